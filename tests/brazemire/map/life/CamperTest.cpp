/*
 * Checks how saved friends become campers on the map and what a tap on one does. Each test but the
 * last writes a generation of friends to the store as JSON, then lets the manager load it and set
 * up campers while the harness runs frames. The results are read from the manager's camper list,
 * the cells, the scene's log, the saved data and the visits collected from the manager's signal.
 * The save must be written before loading, and setup runs only from the load callback. The last
 * test asks the manager for cells directly.
 */
#include "LifeFixture.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/map/life/campers/CamperManager.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/RuntimeServices.h"
#include "platform/Clock.h"
#include "tiled/Tile.h"
#include "tiled/TileData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

// The profile manager joins the root before the camper manager is made and attached. Every free
// market visit is noted by its location ID, so a test can check both how many there were and
// where.
struct Campers : ::testing::Test, LifeWorld {
    Campers() {
        harness->runtime->root()->addComponent(std::make_shared<SocialProfileManager>());
        manager = std::make_shared<CamperManager>(scene);
        attach(manager, "campers");
        manager->signalOnFreeMarketVisit.connect(*manager, [this](const std::shared_ptr<MapLocationInfo>& location) {
            visits.push_back(location->get_locationID());
        });
    }

    // Read from the runtime's own clock service, so that the saved ages are measured on the clock
    // the harness runs on.
    std::int64_t wallNow() const {
        return harness->runtime->root()->getComponent<engine::RuntimeServices>()->clock().wallMilliseconds();
    }
    /// Saves a generation of `friends` made `ago` milliseconds before now.
    void storeGeneration(int friends, std::int64_t ago) {
        // Builds the list by hand, with a comma before every entry but the first: two friends give
        // fb0/player0 and fb1/player1, and none gives an empty array. The IDs differ by index, so
        // a consumed friend can be told from those left.
        std::string list;
        for (int index = 0; index < friends; ++index) {
            list += fmt::format(R"({}{{"facebookID": "fb{}", "uid": "player{}", "displayName": "Friend {}"}})",
                                index > 0 ? "," : "", index, index, index);
        }
        store->set(SaveManager::kCamperManagerSaveData,
                   fmt::format(R"({{"lastDateGenerated": {}, "unconsumedCampers": [{}]}})", wallNow() - ago, list));
    }
    // The three frames give loading, placing and the picture requests time to finish, so that
    // campers are ready for a tap on return.
    void setUpCampers() {
        manager->loadData([this] { manager->setupCampers(); });
        harness->frames(3);
    }
    engine::Json saved() const { return engine::Json::parse(*store->get(SaveManager::kCamperManagerSaveData)).value(); }

    std::shared_ptr<CamperManager> manager;
    std::vector<std::string> visits;
};

TEST_F(Campers, AtMostFiveOfTheSavedFriendsCampOnFreeLandNearThePlayer) {
    // One second old, so the saved list is still current. All eight friends are read, as the log
    // line shows, but only five get a camper.
    storeGeneration(8, 1000);
    setUpCampers();
    EXPECT_TRUE(scene->logged("There are unconsumed campers. Generating 8 campers."));
    ASSERT_EQ(manager->get_campers().size(), 5U);
    for (const auto& camper : manager->get_campers()) {
        const auto at = camper->getCurrentCoordinate();
        ASSERT_TRUE(at);
        EXPECT_LE(std::abs(at->col - kStart.col), 20);
        EXPECT_LE(std::abs(at->row - kStart.row), 20);
        const auto ground = cell(at->col, at->row);
        EXPECT_EQ(WorldTiledMap::determineWorldTileType(ground->get_tile()->get_tileIndex(), 0),
                  WorldTileType::LAND_TILE);
        EXPECT_EQ(ground->getAllResidents().size(), 1U) << "alone on its cell";
        EXPECT_FALSE(cell(at->col, at->row, 2)->get_tile()) << "not among trees";
    }
}

TEST_F(Campers, ADayAfterTheLastRequestTheListIsAskedForAgain) {
    struct Case {
        std::int64_t ago;
        bool asksAgain;
    };
    // A day is 24 * 60 * 60 * 1000 = 86,400,000 ms. The limit itself already asks again, while one
    // millisecond less uses the saved friends.
    for (const auto& [ago, asksAgain] : {Case{86'400'000, true}, Case{86'399'999, false}}) {
        // Both cases share one scene, so a line left from the first would satisfy the check in the
        // second.
        scene->logLines.clear();
        storeGeneration(2, ago);
        const auto before = store->get(SaveManager::kCamperManagerSaveData);
        // The manager is shared too, so only the campers added by this case are counted.
        const auto campersBefore = manager->get_campers().size();
        setUpCampers();
        EXPECT_EQ(scene->logged("LastDateGenerated is now more than one day. Generating a new set of campers."),
                  asksAgain)
            << ago;
        EXPECT_EQ(manager->get_campers().size() - campersBefore, asksAgain ? 0U : 2U) << ago;
        EXPECT_EQ(store->get(SaveManager::kCamperManagerSaveData), before)
            << "a request without an answer saves nothing, so the next visit asks again";
    }
}

TEST_F(Campers, NoFriendsLeftMeansNoCampers) {
    // Dated now, so the empty list is taken as used up rather than as out of date.
    store->set(SaveManager::kCamperManagerSaveData,
               fmt::format(R"({{"lastDateGenerated": {}, "unconsumedCampers": []}})", wallNow()));
    setUpCampers();
    EXPECT_TRUE(scene->logged("No more unconsumed campers. No more campers to generate."));
    EXPECT_TRUE(manager->get_campers().empty());
}

TEST_F(Campers, ATapConsumesASetUpCamperOnceAndGivesAFreeMarketVisitNearby) {
    // Only rouen is in reach of a camper placed near the start; lyon is there to show that a
    // distant location is not picked.
    addLocation("rouen", 30, 95);
    addLocation("lyon", 80, 100);
    storeGeneration(3, 1000);
    manager->loadData([this] { manager->setupCampers(); });
    // Stops at the first frame with a camper, before its setup is complete. setUpCampers would run
    // past that moment, and the early tap could not be tested.
    ASSERT_TRUE(harness->runUntil([&] { return !manager->get_campers().empty(); }));
    const auto camper = manager->get_campers().front();
    const auto at = *camper->getCurrentCoordinate();
    manager->onTileClicked(cell(at.col, at.row));
    EXPECT_FALSE(camper->getIsConsumed()) << "no tap before its picture request has answered";

    harness->frames(2);
    ASSERT_TRUE(camper->getIsSetupComplete());
    // Kept from before the tap, to check below that this friend is the one gone from the saved
    // list.
    const auto friendRecord = camper->getCamperUser();
    manager->onTileClicked(cell(at.col, at.row));
    // The second tap must change nothing: one visit, and 3 - 1 = 2 friends left both in the
    // manager and in the save.
    manager->onTileClicked(cell(at.col, at.row));
    EXPECT_TRUE(camper->getIsConsumed());
    EXPECT_EQ(visits, (std::vector<std::string>{"rouen"})) << "once, at a location within 23 columns and 15 rows";
    EXPECT_EQ(manager->generateUnconsumedCampers().size(), 2U);
    EXPECT_EQ(saved()["unconsumedCampers"].size(), 2U);
    for (const auto& left : saved()["unconsumedCampers"].elements()) {
        EXPECT_NE(FriendRecord::fromJson(left), friendRecord);
    }
    // Waits out the fade, after which the camper no longer counts as a resident of its cell.
    wait(1.1);
    EXPECT_FALSE(cell(at.col, at.row)->hasResidentOfType<CamperMapObject>()) << "it leaves its cell as it fades";
}

TEST_F(Campers, WithNoLocationNearbyTheCamperIsStillConsumed) {
    // The only location is too far away, so the tap finds nowhere to send a visit, yet the camper
    // is used up all the same.
    addLocation("lyon", 80, 100);
    storeGeneration(1, 1000);
    setUpCampers();
    ASSERT_EQ(manager->get_campers().size(), 1U);
    const auto at = *manager->get_campers().front()->getCurrentCoordinate();
    manager->onTileClicked(cell(at.col, at.row));
    EXPECT_TRUE(manager->get_campers().front()->getIsConsumed());
    EXPECT_TRUE(visits.empty());
}

TEST_F(Campers, ACellIsFoundOnlyOnEmptyOpenLand) {
    // The last argument is how far from the given cell to look. With 0 only that cell can be
    // chosen, so each check below tests a single kind of ground, and the one open cell must come
    // back itself.
    EXPECT_FALSE(manager->getValidRandomTileFromCoordinate(62, 100, 2)) << "all sea";
    EXPECT_FALSE(manager->getValidRandomTileFromCoordinate(kOak.col, kOak.row, 0));
    EXPECT_FALSE(manager->getValidRandomTileFromCoordinate(kMountain.col, kMountain.row, 0));
    EXPECT_FALSE(manager->getValidRandomTileFromCoordinate(kShoreCol, 100, 0));
    EXPECT_EQ(manager->getValidRandomTileFromCoordinate(25, 95, 0), cell(25, 95));
    EXPECT_FALSE(manager->getValidRandomTileFromCoordinate(kStart.col, kStart.row, 0)) << "the vehicle is there";
}

} // namespace
} // namespace brazemire::testing
