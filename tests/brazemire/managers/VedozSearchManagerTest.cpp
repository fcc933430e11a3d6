/*
 * Plays the hunt for Vedoz on a fake world map: a search places an airship at a hide-out, the
 * calendar counts its days down, and a tap near the airship offers a fight. MapScene stands on the
 * host side and notes each request, while the fixture feeds the manager one hide-out and one fight
 * from tables in memory. Control runs from the calendar or a tap into the manager, and from there
 * to the host, the two countdown signals and the stored status. That status is what a newly made
 * manager resumes from, so some tests write it before they call startSearch.
 */
#include "brazemire/managers/VedozSearchManager.h"

#include "CampaignRun.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/VedozSearchHost.h"
#include "brazemire/objects/competition/Competition.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "gantrel/SceneProbes.h"

#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

// The table's one hide-out, so a new search can only land on cell 545, 213. Its vedozfight_id must
// match the key in the competition table below, or accepting the offer finds no fight.
constexpr const char* kHideOuts = R"({"version": "1_0_0", "data": {
    "tibet": {"location_description": "meditating at the Potala Palace", "location_short_description": "Potala Palace",
              "mapX": 545, "mapY": 213, "vedozfight_id": "vedozfight_tibet"}}})";

/// The world map as the search sees it: airships are plain entities, notices are probes, and fights are noted.
class MapScene final : public VedozSearchHost {
public:
    MapScene(engine::Entity& root, gantrel::testing::Journal& journal) : _journal(journal) { root.addChild(_map); }

    std::shared_ptr<engine::Entity> spawnVedozAirship(int column, int row) override {
        auto airship = engine::Entity::create("airship");
        _map->addChild(airship);
        // Entries are never removed, so the size counts how often an airship was placed, even
        // after one has gone.
        airships.push_back({column, row, airship});
        return airship;
    }
    std::shared_ptr<gantrel::SceneComponent> makeLastSeenNotice(const std::string& description) override {
        lastSeen.push_back(description);
        // Both kinds of notice are probes of the same name, so a journal count of "Notice" covers
        // the last-seen notice and the fight offer together.
        return std::make_shared<gantrel::testing::Probe>("Notice", _journal);
    }
    std::shared_ptr<gantrel::SceneComponent> makeFightOffer(std::function<void()> onAccepted) override {
        // Kept so that a test can accept in the player's place. A later offer overwrites it, so it
        // belongs to the offer made last.
        accept = std::move(onAccepted);
        ++offers;
        auto offer = std::make_shared<gantrel::testing::Probe>("Notice", _journal);
        // The world map uncovers itself on this signal.
        offer->signalOnSceneClosed.connect(*_map->getComponent<engine::Sprite>(), [this] { ++offersGone; });
        return offer;
    }
    void startVedozFight(const Competition& fight) override { fights.push_back(fight.getCompetitionID()); }

    struct Airship {
        int column;
        int row;
        std::shared_ptr<engine::Entity> entity;
    };
    std::vector<Airship> airships;
    std::vector<std::string> lastSeen;
    std::vector<std::string> fights;
    std::function<void()> accept;
    int offers = 0;
    int offersGone = 0;

private:
    gantrel::testing::Journal& _journal;
    // The sprite has to be on the map before an offer is made, because makeFightOffer dereferences
    // it to connect the closing signal.
    std::shared_ptr<engine::Entity> _map = [] {
        auto map = engine::Entity::create("map");
        map->addComponent(std::make_shared<engine::Sprite>());
        return map;
    }();
};

class VedozSearchManagerTest : public ::testing::Test {
protected:
    VedozSearchManagerTest() : run([](testing::TestPacks& packs) { packs.addScene("Notice", "notice"); }) {
        run.screen.showScreen();
        MemoryTableFiles files;
        files.put("vedoz_locations.json", kHideOuts);
        files.put("competition.json", R"({"version": "1_0_0", "data": {"vedozfight_tibet": {"location_id": "tibet",
            "competitionType": "vedozfight", "competitionLevel": 6, "rounds": 1}}})");
        hideOuts = std::make_shared<VedozLocationRecords>(files, engine::Json());
        competitions = std::make_shared<CompetitionRecords>(files, engine::Json(), random);
        run.add(calendar);
    }

    // Makes a manager as a newly loaded world map would, and may be called twice in a test to
    // stand for the next map. The signals are connected before the manager is added, because a
    // stored search with an unknown hide-out ends while it is being added and that ending has to
    // be counted too.
    std::shared_ptr<VedozSearchManager> startSearch() {
        search = std::make_shared<VedozSearchManager>(scene, hideOuts, *calendar);
        search->setCompetitionRecords(competitions);
        search->signalOnCountedDown.connect(*search, [this](int left) { counted.push_back(left); });
        search->signalOnCountdownEnded.connect(*search, [this] { ++ended; });
        return run.add(search);
    }
    // The fixture's own pointer keeps the entity alive after it leaves the map, so disposal is
    // what tells that the airship is gone.
    bool airshipShown() const { return !scene->airships.empty() && !scene->airships.back().entity->isDisposed(); }

    CampaignRun run;
    gantrel::testing::Journal journal;
    engine::Random random{7};
    // Its initialiser uses run and journal, so both must stay declared above it.
    std::shared_ptr<MapScene> scene = std::make_shared<MapScene>(run.screen.root(), journal);
    std::shared_ptr<VedozLocationRecords> hideOuts;
    std::shared_ptr<CompetitionRecords> competitions;
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    std::shared_ptr<VedozSearchManager> search;
    std::vector<int> counted;
    int ended = 0;
};

TEST_F(VedozSearchManagerTest, AWonHideOutBattlePlacesTheAirshipAndTellsWhereHeWasSeen) {
    startSearch()->startVedozSearch();
    EXPECT_TRUE(search->getHasVedozSearchStarted());
    EXPECT_EQ(search->getCurrentCountdownCount(), 60);
    ASSERT_EQ(scene->airships.size(), 1U);
    EXPECT_EQ(scene->airships[0].column, 545);
    EXPECT_EQ(scene->airships[0].row, 213);
    EXPECT_TRUE(search->isVedozShipOnTile(545, 213));
    EXPECT_FALSE(search->isVedozShipOnTile(545, 214));
    run.screen.run->runFor(1.5);
    EXPECT_EQ(scene->lastSeen, (std::vector<std::string>{"meditating at the Potala Palace"}));
    EXPECT_EQ(journal.count("Notice"), 1);

    // Another won hide-out battle moves nothing and restarts nothing.
    calendar->increaseAfterFastTravel();
    search->startVedozSearch();
    EXPECT_EQ(search->getCurrentCountdownCount(), 58);
    EXPECT_EQ(scene->airships.size(), 1U);
    // 60 days less the two of the fast travel. The stored text is compared whole, so the order of
    // the keys counts as well.
    EXPECT_EQ(run.stored(SaveManager::kVedozSearchStatus).dump(),
              R"({"vedozFightID":"vedozfight_tibet","currentCountdownCount":58,"hasVedozSearchStarted":true})");
}

TEST_F(VedozSearchManagerTest, OnlyWholeDaysCountDown) {
    // With false the search starts without the last-seen notice.
    startSearch()->startVedozSearch(false);
    calendar->increaseAfterTravel();
    calendar->increaseAfterBattle();
    calendar->increaseAfterBattle();
    calendar->increaseAfterFastTravel();
    // Four calls give two announcements: the part days of the first three add up to one new day,
    // 60 to 59, and the fast travel takes two more, 59 to 57.
    EXPECT_EQ(counted, (std::vector<int>{59, 57}));
}

TEST_F(VedozSearchManagerTest, WhenTheDaysRunOutHeEscapes) {
    // Stored before startSearch, since the manager reads its status when it is added.
    run.storeRecord(SaveManager::kVedozSearchStatus,
                    R"({"vedozFightID":"vedozfight_tibet","currentCountdownCount":1,"hasVedozSearchStarted":true})");
    startSearch();
    EXPECT_TRUE(airshipShown()) << "a saved search puts the airship back";
    EXPECT_TRUE(scene->lastSeen.empty());
    calendar->increaseAfterFastTravel();
    // One day was left and the fast travel takes two, so the count goes to 1 - 2 = -1 and is
    // announced as it is, not held at zero.
    EXPECT_EQ(counted, (std::vector<int>{-1}));
    EXPECT_FALSE(search->getHasVedozSearchStarted());
    EXPECT_EQ(ended, 1);
    // The airship is given a second to leave before it is looked for.
    run.screen.run->runFor(1);
    EXPECT_FALSE(airshipShown());

    // The next world map places no airship.
    startSearch();
    EXPECT_FALSE(search->getHasVedozSearchStarted());
    // Still the one airship that the first manager placed.
    EXPECT_EQ(scene->airships.size(), 1U);
}

TEST_F(VedozSearchManagerTest, TheAirshipAnswersOnlyWithinTwoCells) {
    startSearch()->startVedozSearch(false);
    // The first pair is the airship's cell. Here the columns differ by 3, and in the next call the
    // rows do, so neither is near enough.
    search->onTileClicked(545, 213, 548, 213);
    search->onTileClicked(545, 213, 545, 210);
    EXPECT_EQ(scene->offers, 0);
    // Two cells off in both directions still counts, so the limit holds for columns and rows
    // separately and not for their sum, which is 4 here.
    search->onTileClicked(545, 213, 547, 215);
    EXPECT_EQ(scene->offers, 1);
    // A second tap while the offer is on its way is refused, and that offer leaves the map uncovered.
    search->onTileClicked(545, 213, 545, 213);
    EXPECT_EQ(scene->offersGone, 1);
    run.screen.run->runFor(1);
    EXPECT_EQ(journal.count("Notice"), 1);
    ASSERT_TRUE(scene->accept);
    scene->accept();
    EXPECT_EQ(scene->fights, (std::vector<std::string>{"vedozfight_tibet"}));
    // Accepting starts the fight but does not end the search; its outcome is not known yet.
    EXPECT_TRUE(search->getHasVedozSearchStarted());
}

TEST_F(VedozSearchManagerTest, AnUnknownHideOutOrFightEndsTheSearch) {
    run.storeRecord(
        SaveManager::kVedozSearchStatus,
        R"({"vedozFightID":"vedozfight_atlantis","currentCountdownCount":30,"hasVedozSearchStarted":true})");
    startSearch();
    EXPECT_FALSE(search->getHasVedozSearchStarted());
    EXPECT_TRUE(scene->airships.empty());
    EXPECT_EQ(run.stored(SaveManager::kVedozSearchStatus)["hasVedozSearchStarted"].boolean(true), false);

    // Empty tables give records that know no fight, while the hide-out is still found. The search
    // can therefore start and make its offer, and fails only when that is accepted.
    search->setCompetitionRecords(std::make_shared<CompetitionRecords>(MemoryTableFiles(), engine::Json(), random));
    search->startVedozSearch(false);
    search->onTileClicked(545, 213, 545, 213);
    scene->accept();
    EXPECT_TRUE(scene->fights.empty());
    EXPECT_FALSE(search->getHasVedozSearchStarted());
    // One ending for the unknown hide-out in the save and one for the unknown fight.
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace brazemire::test
