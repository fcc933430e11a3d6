/*
 * Runs the countdown widget against a real search manager and calendar, with a stub map in place
 * of the world map. The fixture shows a small screen, loads one hide-out and its fight from
 * in-memory tables, and hangs the widget on the screen. The test then drives the search and the
 * calendar and reads the result back from the layout's background and label, so the path from
 * calendar to search to widget is covered as a whole.
 */
#include "brazemire/scenes/world_map_scene/ui/VedozSearchCountdownUI.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/CampaignRun.h"
#include "brazemire/managers/VedozSearchHost.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "engine/Random.h"
#include "engine/TextSprite.h"
#include "gantrel/SceneProbes.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// The two object names are the ones that shown() and text() look up. The "?" is never an expected
// text, so a label the widget failed to write is noticed.
constexpr const char* kCountdownLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "vedoz_countdown_bg", "type": "fill", "x": 200, "y": 80, "width": 160, "height": 40, "fill": "#3b2a35"},
    {"name": "vedoz_countdown_label", "type": "text", "font": "fonts/roboto", "fontSize": 20, "text": "?",
     "x": 280, "y": 100}
  ]}]})";

/// The villain's hide-outs and fights that the search needs, and a map that only counts airships.
class QuietMap final : public VedozSearchHost {
public:
    explicit QuietMap(engine::Entity& root) { root.addChild(_map); }
    // Both arguments are ignored: the search gets a bare entity, hung under the map so that it
    // belongs to the scene tree.
    std::shared_ptr<engine::Entity> spawnVedozAirship(int, int) override {
        auto airship = engine::Entity::create("airship");
        _map->addChild(airship);
        return airship;
    }
    // A null notice and a null offer keep pop-ups out of this test.
    std::shared_ptr<gantrel::SceneComponent> makeLastSeenNotice(const std::string&) override { return nullptr; }
    std::shared_ptr<gantrel::SceneComponent> makeFightOffer(std::function<void()>) override { return nullptr; }
    void startVedozFight(const Competition&) override {}

private:
    std::shared_ptr<engine::Entity> _map = engine::Entity::create("map");
};

class VedozSearchCountdownUITest : public ::testing::Test {
protected:
    VedozSearchCountdownUITest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("countdown", "Countdown.scene", kCountdownLayout);
              packs.catalogue().setRequiredPacks("Countdown", {"countdown"});
          }) {
        run.screen.screen = std::make_shared<gantrel::testing::Probe>("Countdown", journal);
        run.screen.manager->switchScene(run.screen.screen);
        // The scene switch gets two seconds to run before the widget is hung on the screen below.
        run.screen.run->runFor(2);
        MemoryTableFiles files;
        // The tables point at each other: tibet names vedozfight_tibet as its fight, and that
        // competition names tibet as its location. Rename one and the other has to follow.
        files.put("vedoz_locations.json",
                  R"({"version": "1_0_0", "data": {"tibet": {"location_description": "at the Potala Palace",
            "mapX": 545, "mapY": 213, "vedozfight_id": "vedozfight_tibet"}}})");
        files.put("competition.json", R"({"version": "1_0_0", "data": {"vedozfight_tibet": {"location_id": "tibet",
            "competitionType": "vedozfight", "competitionLevel": 6, "rounds": 1}}})");
        hideOuts = std::make_shared<VedozLocationRecords>(files, engine::Json());
        competitions = std::make_shared<CompetitionRecords>(files, engine::Json(), random);
        run.add(calendar);
        search = std::make_shared<VedozSearchManager>(map, hideOuts, *calendar);
        search->setCompetitionRecords(competitions);
        run.add(search);
        countdown = std::make_shared<VedozSearchCountdownUI>(search);
        auto holder = engine::Entity::create("countdown");
        holder->addComponent(countdown);
        run.screen.screen->entity()->addChild(holder);
        // One frame lets the new component start, so a test begins with the widget already in its
        // resting state.
        run.screen.run->frame();
    }
    // Background and label must agree. A mismatch fails the test but does not stop it, and the
    // background's state is what is returned.
    bool shown() {
        auto& layout = *run.screen.screenLayout();
        const bool background = layout.get<engine::Sprite>("vedoz_countdown_bg").isVisible();
        EXPECT_EQ(layout.get<engine::Sprite>("vedoz_countdown_label").isVisible(), background);
        return background;
    }
    std::string text() { return run.screen.screenLayout()->get<engine::TextSprite>("vedoz_countdown_label").text(); }

    CampaignRun run;
    gantrel::testing::Journal journal;
    engine::Random random{7};
    // Needs run to be built already, so it must stay declared after it.
    std::shared_ptr<QuietMap> map = std::make_shared<QuietMap>(run.screen.root());
    std::shared_ptr<VedozLocationRecords> hideOuts;
    std::shared_ptr<CompetitionRecords> competitions;
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    std::shared_ptr<VedozSearchManager> search;
    std::shared_ptr<VedozSearchCountdownUI> countdown;
};

TEST_F(VedozSearchCountdownUITest, ShowsTheDaysLeftOnlyWhileASearchIsUnderWay) {
    EXPECT_FALSE(shown());
    search->startVedozSearch(false);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "60 DAYS LEFT!");
    // One fast travel takes two days off the search, 60 to 58, and the label follows without a
    // frame being run.
    calendar->increaseAfterFastTravel();
    EXPECT_EQ(text(), "58 DAYS LEFT!");
    search->endVedozSearch();
    EXPECT_FALSE(shown());
    // A signal of the countdown while no search runs keeps it hidden.
    countdown->onCountedDown(3);
    EXPECT_FALSE(shown());
    // A second search starts again from 60, keeping neither the 58 of the first nor the 3
    // signalled while hidden.
    search->startVedozSearch(false);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "60 DAYS LEFT!");
}

} // namespace
} // namespace brazemire::test
