/*
 * Pushes the villain's pop-ups onto a stepped screen, built from the shipped layout files, and
 * checks their labels, bars, buttons and closing. The fixture hands its packs to the run's
 * constructor, puts a plain screen up, then adds the managers the pop-ups read from. Tests change
 * those managers first and then push a pop-up with show(), which also tallies closings. Objects
 * are looked up by their names in the layout files, so renaming one there affects these tests.
 * Time moves only when the run is stepped, so effects of a push or a press are read after a short
 * run.
 */
#include "CampaignRun.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/zazevuvediv_scene/VedozFightNotificationScene.h"
#include "brazemire/scenes/zazevuvediv_scene/VedozLastSeenScene.h"
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivPopUpScene.h"
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivReducedScene.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

// The fight id is the one the meter test's save data names, which is how the search finds this
// hide-out. The short description is what the meter shows, in capitals: "Potala Palace" becomes
// "LAST LOCATION: POTALA PALACE".
constexpr const char* kHideOuts = R"({"version": "1_0_0", "data": {
    "tibet": {"location_description": "meditating at the Potala Palace", "location_short_description": "Potala Palace",
              "mapX": 545, "mapY": 213, "vedozfight_id": "vedozfight_tibet"}}})";

// Reads the whole file through stream iterators. A file that cannot be opened gives an empty
// string and no error here, so a wrong name shows up only once the layout is used.
std::string shipped(const std::string& name) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/zazevuvediv_scene/" + name + ".scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The four shipped layouts over grey stand-ins of their pictures, and a bare layout to show them in instead.
void fillPacks(testing::TestPacks& packs) {
    for (const char* layout :
         {"ZazevuvedivPopUpScene", "VedozLastSeenScene", "VedozFightNotificationScene", "ZazevuvedivReducedScene"}) {
        // The file name and the catalogue entry must both match the scene name, because a pop-up
        // is pushed by that name and its required packs are looked up under it.
        packs.addFile("villain", std::string(layout) + ".scene", shipped(layout));
        packs.catalogue().setRequiredPacks(layout, {"villain"});
    }
    // Has none of the objects the meter pop-up looks for, which is what the missing-section test
    // relies on.
    packs.addFile("bare", "Bare.scene", testing::kPlainLayout);
    packs.catalogue().setRequiredPacks("Bare", {"bare"});
    for (const char* picture :
         {"ui/windows/rounded_wide_window", "ui/windows/header_bg", "ui/effects/sunburst", "images/evil_recipe",
          "images/spyglass", "world_map/vehicles/travel_vedoz/travel_vedoz_01", "ui/buttons/button_bg_orange",
          "ui/buttons/button_bg_red"}) {
        packs.addPicture("boot", std::string(picture) + ".png", 200, 100);
    }
}

class VillainPopUpsTest : public ::testing::Test {
protected:
    // The search is made in the body and not beside its member, because it needs the hide-outs,
    // which are parsed here first.
    VillainPopUpsTest() : run(fillPacks) {
        // Registered before the first screen goes up, so the layout builder already knows these
        // classes when it builds a layout.
        pallimo::creator::registerEditorControls(run.screen.root().getComponent<engine::LayoutBuilder>()->classes());
        run.screen.showScreen();
        MemoryTableFiles files;
        files.put("vedoz_locations.json", kHideOuts);
        hideOuts = std::make_shared<VedozLocationRecords>(files, engine::Json());
        run.add(calendar);
        run.add(meter);
        search = run.add(std::make_shared<VedozSearchManager>(std::weak_ptr<VedozSearchHost>(), hideOuts, *calendar));
    }

    template <typename T>
    std::shared_ptr<T> show(std::shared_ptr<T> popUp) {
        // Connected before the push, so that a pop-up which closes while it is being pushed is
        // still counted.
        popUp->signalOnSceneClosed.connect(*run.screen.manager, [this] { ++closings; });
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(run.screen.manager->pushScene(popUp));
        run.screen.run->runFor(1);
        return popUp;
    }
    std::shared_ptr<engine::SceneLayout> shown(const gantrel::SceneComponent& popUp) {
        return popUp.entity()->getComponentFromParents<engine::SceneLayout>();
    }
    // True only if the object exists and neither it nor an ancestor has a hidden sprite. Entities
    // without a sprite are passed over. A name the layout lacks also gives false, so false alone
    // does not tell hidden from absent.
    bool visible(const gantrel::SceneComponent& popUp, const char* name) {
        auto object = shown(popUp)->findEntity(name);
        for (engine::Entity* at = object.get(); at != nullptr; at = at->parentPointer()) {
            if (at->sprite() != nullptr && !at->sprite()->isVisible()) {
                return false;
            }
        }
        return object != nullptr;
    }
    std::string highlighted(const gantrel::SceneComponent& popUp, const char* name) {
        auto label = shown(popUp)->find<gantrel::HighlightableTextSprite>(name);
        return label ? label->fullString() : "<none>";
    }
    // Presses where the sprite's anchor lands on the output, as the run takes output pixels and
    // not layout units. The layout must have the name, with a sprite on it, because the lookup is
    // dereferenced directly.
    void tap(const gantrel::SceneComponent& popUp, const char* name) {
        auto& face = *shown(popUp)->findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        run.screen.tap(centre.x, centre.y);
        run.screen.run->runFor(1);
    }
    bool isOnTop(const gantrel::SceneComponent& popUp) { return run.screen.manager->isTopScene(popUp); }

    CampaignRun run;
    std::shared_ptr<VedozLocationRecords> hideOuts;
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    std::shared_ptr<ZazevuvedivManager> meter = std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>());
    std::shared_ptr<VedozSearchManager> search;
    // Shared by all the pop-ups of one test. gtest makes a new fixture for each test, so it starts
    // from zero every time.
    int closings = 0;
};

TEST_F(VillainPopUpsTest, TheMeterShowsItsBarsItsShareAndTheSearchOnlyWhileOneRuns) {
    struct Case {
        int ticks;
        bool searching;
        const char* percentage;
        int bars;
    };
    for (const auto& [ticks, searching, percentage, bars] :
         {Case{0, false, "Vedoz's Evil Recipe: 0% Complete", 0}, Case{4, true, "Vedoz's Evil Recipe: 40% Complete", 4},
          Case{10, false, "Vedoz's Evil Recipe: 100% Complete", 10}}) {
        SCOPED_TRACE(ticks);
        meter->setCurrentTickAmount(ticks);
        // The fight id and the 58 days are present in every case and only the flag changes, so
        // hiding the location depends on the flag and not on absent data.
        search->loadSaveData(engine::Json::parse(std::string(R"({"vedozFightID":"vedozfight_tibet",)") +
                                                 R"("currentCountdownCount":58,"hasVedozSearchStarted":)" +
                                                 (searching ? "true}" : "false}"))
                                 .value());
        auto popUp = show(std::make_shared<ZazevuvedivPopUpScene>(meter, search));
        EXPECT_EQ(highlighted(*popUp, "percentage_label"), percentage);
        int shownBars = 0;
        // Bars are named by percentage in tens and one tick lights one bar: 4 ticks show 40% and 4
        // visible bars out of 10. Only the number of bars is compared, not which ones they are.
        for (int bar = 10; bar <= 100; bar += 10) {
            shownBars += visible(*popUp, ("zazevuvediv_" + std::to_string(bar)).c_str()) ? 1 : 0;
        }
        EXPECT_EQ(shownBars, bars);
        EXPECT_EQ(visible(*popUp, "last_location_label"), searching);
        EXPECT_EQ(visible(*popUp, "stop_vedoz_label"), !searching);
        if (searching) {
            EXPECT_EQ(highlighted(*popUp, "last_location_label"), "LAST LOCATION: POTALA PALACE");
            EXPECT_EQ(highlighted(*popUp, "time_left_label"), "TIME LEFT: 58 DAYS");
        }
        // Each case closes its pop-up before the next is pushed, which adds up to the three
        // closings checked after the loop.
        run.screen.back();
        run.screen.run->runFor(1);
        EXPECT_FALSE(isOnTop(*popUp));
    }
    EXPECT_EQ(closings, 3);
    // The helpers put the value in quotes, while the label above reads without them: quotes mark
    // the part to highlight and are not shown.
    EXPECT_EQ(ZazevuvedivPopUpScene::timeLeftText(7), "TIME LEFT: \"7\" DAYS");
    EXPECT_EQ(ZazevuvedivPopUpScene::lastLocationText("Kola Bay"), "LAST LOCATION: \"KOLA BAY\"");
}

TEST_F(VillainPopUpsTest, OnlyTheFirstTickPopUpStartsTheVillainsTutorial) {
    std::vector<std::string> asked;
    // The page lookup notes each section asked for and returns null, so the test sees the request
    // without any tutorial pages.
    run.screen.root().addComponent(
        std::make_shared<TutorialManager>([&asked](const std::string& section) -> const TutorialRecords::Pages* {
            asked.push_back(section);
            return nullptr;
        }));
    auto fromHud = show(std::make_shared<ZazevuvedivPopUpScene>(meter, search));
    run.screen.run->runFor(2);
    EXPECT_TRUE(asked.empty());
    fromHud->onContinueButtonClicked();
    run.screen.run->runFor(1);

    // The third argument marks the pop-up as the first tick's. The earlier one left it out and
    // asked for nothing in the same two seconds.
    show(std::make_shared<ZazevuvedivPopUpScene>(meter, search, true));
    run.screen.run->runFor(2);
    EXPECT_EQ(asked, (std::vector<std::string>{ZazevuvedivPopUpScene::kFirstTickTutorial}));
}

TEST_F(VillainPopUpsTest, AMeterLayoutWithoutItsSearchSectionClosesAtOnceAndSaysSo) {
    // Connected by hand because show() pushes a pop-up under its own scene name, and this one has
    // to open in the "Bare" layout. The push itself succeeds; the closing follows within the next
    // second.
    auto popUp = std::make_shared<ZazevuvedivPopUpScene>(meter, search);
    popUp->signalOnSceneClosed.connect(*run.screen.manager, [this] { ++closings; });
    ASSERT_TRUE(run.screen.manager->pushSceneWithSceneName(popUp, "Bare"));
    run.screen.run->runFor(1);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(isOnTop(*popUp));
}

TEST_F(VillainPopUpsTest, TheFightStartsOnlyOnYesAndOnlyOnceTheOfferHasClosed) {
    int fights = 0;
    bool closedFirst = false;
    std::shared_ptr<VedozFightNotificationScene> offer;
    // Captures the offer variable by reference, so it looks at whichever offer is current when the
    // fight starts. The flag becomes true only if that offer has already left the top of the
    // stack.
    const auto fight = [&] {
        ++fights;
        closedFirst = !isOnTop(*offer);
    };
    offer = show(std::make_shared<VedozFightNotificationScene>(fight));
    run.screen.back();
    run.screen.run->runFor(1);
    EXPECT_EQ(fights, 0) << "back declines";
    EXPECT_FALSE(isOnTop(*offer));

    offer = show(std::make_shared<VedozFightNotificationScene>(fight));
    tap(*offer, "no_button");
    EXPECT_EQ(fights, 0);

    offer = show(std::make_shared<VedozFightNotificationScene>(fight));
    tap(*offer, "yes_button");
    // A second yes after the tap must neither start another fight nor count as another closing:
    // three offers give three closings.
    offer->onYesButtonClicked();
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(closings, 3);
}

TEST_F(VillainPopUpsTest, TheSightingAndTheSetbackCloseOnContinue) {
    auto seen = show(std::make_shared<VedozLastSeenScene>("meditating at the Potala Palace"));
    auto label = shown(*seen)->find<engine::TextSprite>("last_seen_label");
    ASSERT_TRUE(label);
    // The scene adds the exclamation mark itself; the description is passed in without one.
    EXPECT_EQ(label->text(), "meditating at the Potala Palace!");
    EXPECT_EQ(engine::rgbOf(label->color()), VedozLastSeenScene::kDescriptionColor);
    tap(*seen, "continue_button");
    EXPECT_FALSE(isOnTop(*seen));

    auto reduced = show(std::make_shared<ZazevuvedivReducedScene>());
    // Checked before the tap, since a pop-up that never came up would also pass the check after
    // it.
    EXPECT_TRUE(isOnTop(*reduced));
    tap(*reduced, "continue_button");
    EXPECT_FALSE(isOnTop(*reduced));
    EXPECT_EQ(closings, 2);
}

} // namespace
} // namespace brazemire::test
