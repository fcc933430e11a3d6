/*
 * Checks which characters NPCManager places on the map, when they can be tapped, how travellers
 * walk their legs and when a character leaves. Tests write rows of the characters table as JSON,
 * start a manager on them, spawn within a partition and then move the player, since travellers
 * advance with the player's journeys. Scene flags, locations and saved data that a test needs from
 * the beginning are set before start(), which builds the manager. The distances in the comments
 * are columns and rows between the player or partition centre and the character.
 */
#include "LifeFixture.h"
#include "brazemire/data/records/NPCData.h"
#include "brazemire/map/PartitionManager.h"
#include "brazemire/map/life/npc/MovementSet.h"
#include "brazemire/map/life/npc/NPCAI.h"
#include "brazemire/map/life/npc/NPCManager.h"
#include "brazemire/map/life/npc/NPCMover.h"
#include "brazemire/map/life/npc/RovingNPC.h"
#include "brazemire/map/life/npc/StationaryNPC.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "tiled/TileData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

/// One row of the characters table: a camp or a stand has a cell, a traveller two locations.
std::string npcRow(const std::string& id, const std::string& type, const std::string& move, double chance,
                   const std::string& where) {
    // The text in where goes in as it is and must be one or more "key": value pairs without a
    // comma at the end. The result is a member, not an object: rows are joined with commas, and
    // start() adds the outer braces. Doubled braces are how fmt writes a single one.
    return fmt::format(R"("{}": {{"npc_type": "{}", "move_type": "{}", "chance": {}, {},
                          "npc_camper": "camp_01_a", "dialogue": "Fresh cream from the coast!", "cost": 100}})",
                       id, type, move, chance, where);
}

// The default chance of 1 takes luck out of the spawn, so a missing character is missing because
// of a rule.
std::string standing(const std::string& id, int col, int row, const std::string& type = "merchant",
                     const std::string& move = "camp", double chance = 1) {
    return npcRow(id, type, move, chance, fmt::format(R"("start_x": {}, "start_y": {})", col, row));
}

// The two ends are ids of locations, which the test or NPCWorld has to add to the scene.
std::string roving(const std::string& id, const std::string& from, const std::string& to) {
    return npcRow(id, "merchant", "rove", 1,
                  fmt::format(R"("start_loc": "{}", "end_loc": "{}", "npc_vehicle": "travel_cargotruck_a")", from, to));
}

// Repeats one step count times, with a comma before each but the first. Nothing compares the steps
// with the two ends, which lets a test write a leg that falls short.
std::string leg(MapCoordinate from, MapCoordinate to, const std::string& step, int count) {
    std::string steps;
    for (int index = 0; index < count; ++index) {
        steps += fmt::format(R"({}"{}")", index > 0 ? "," : "", step);
    }
    return fmt::format(R"({{"startCoordinateX": {}, "startCoordinateY": {}, "endCoordinateX": {},
                           "endCoordinateY": {}, "movementArray": [{}]}})",
                       from.col, from.row, to.col, to.row, steps);
}

/// A route along row 103 from "avignon" (20, 103) to "nimes" (24, 103), four cells, below the player's start.
struct NPCWorld : ::testing::Test, LifeWorld {
    static constexpr MapCoordinate kAvignon{20, 103};
    static constexpr MapCoordinate kNimes{24, 103};

    explicit NPCWorld(int madeRadius = 0) : LifeWorld(madeRadius) {
        addLocation("avignon", kAvignon.col, kAvignon.row);
        addLocation("nimes", kNimes.col, kNimes.row);
    }

    /// The legs there and back, the way back in lower case as the table may write it.
    static std::string routeLegs() {
        return "[" + leg(kAvignon, kNimes, "RIGHT", 4) + "," + leg(kNimes, kAvignon, "left", 4) + "]";
    }

    // Kept apart from the constructor so that a test can first prepare the scene, the store or
    // more locations. Passing std::nullopt leaves out the path table, while the default gives both
    // legs between avignon and nimes.
    void start(const std::string& rows, const std::optional<std::string>& paths = routeLegs()) {
        manager =
            std::make_shared<NPCManager>(scene, records("{" + rows + "}", paths), 0.2, exportFolder / "paths.json");
        attach(manager, "npc_manager");
        manager->signalOnNPCSelected.connect(*manager, [this](const std::shared_ptr<NPCMapObject>& npc) {
            selected.push_back(npc->getNPCData()->getNPCID());
        });
    }
    // Uses the same 23 columns and 15 rows as the player's search window in LifeWorld, round the
    // cell where the player stands now. From the start that is columns -3 to 43 and rows 85 to
    // 115.
    void spawnAroundPlayer() {
        const auto at = *scene->player->getCurrentCoordinate();
        manager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(at.col, at.row, 23, 15));
        harness->frames(2);
    }
    // Null means the character is not placed at the moment, either not yet or no longer. Tests
    // that look at one after it has left must keep the pointer from before.
    std::shared_ptr<NPCMapObject> npc(const std::string& id) const {
        for (const auto& placed : manager->get_npcObjects()) {
            if (placed->getNPCData()->getNPCID() == id) {
                return placed;
            }
        }
        return nullptr;
    }
    // Also null for a character that is placed but does not rove.
    std::shared_ptr<RovingNPC> rover(const std::string& id) const {
        return std::dynamic_pointer_cast<RovingNPC>(npc(id));
    }
    // Asks about the ground view of the cell, drawing it if needed, so the cell must have been
    // made.
    bool tappable(int col, int row) { return manager->hasNPCOnTile(*viewAt(col, row)); }
    // Reports the talk as finished with a yes; the character must be on the map, or a null pointer
    // is passed on.
    void accept(const std::string& id) { manager->onFinishedInteracting(npc(id), true); }

    platform::testing::TemporaryFolder exportFolder;
    std::shared_ptr<NPCManager> manager;
    std::vector<std::string> selected;
};

TEST(MovementSetTest, StepsBetweenCellsGoAlongRowsAndColumnsOnly) {
    struct Case {
        MapCoordinate from;
        MapCoordinate to;
        MovementDirection expected;
    };
    // Rows grow downward, so a higher row is DOWN. Staying put and a diagonal both give STAY,
    // because one step changes a column or a row but not both.
    for (const auto& [from, to, expected] : std::vector<Case>{
             {{5, 5}, {6, 5}, MovementDirection::RIGHT},
             {{5, 5}, {4, 5}, MovementDirection::LEFT},
             {{5, 5}, {5, 6}, MovementDirection::DOWN},
             {{5, 5}, {5, 4}, MovementDirection::UP},
             {{5, 5}, {5, 5}, MovementDirection::STAY},
             {{5, 5}, {6, 6}, MovementDirection::STAY},
         }) {
        EXPECT_EQ(MovementSet::getMovementDirection(from, to), expected)
            << from.col << "," << from.row << " to " << to.col << "," << to.row;
    }
    MovementSet set;
    // Four cells make three steps: (1, 1) to (2, 1) is RIGHT, to (2, 2) is DOWN, and back to (2,
    // 1) is UP.
    set.setMovementArrayFromCoordinates({{1, 1}, {2, 1}, {2, 2}, {2, 1}});
    EXPECT_EQ(set.getMovementArray(),
              (std::vector{MovementDirection::RIGHT, MovementDirection::DOWN, MovementDirection::UP}));
    EXPECT_EQ(set.getStartCoordinate(), (MapCoordinate{1, 1}));
    EXPECT_EQ(set.getEndCoordinate(), (MapCoordinate{2, 1}));
    EXPECT_TRUE(set.leadsToItsEnd());
    // One step right from (1, 1) reaches (2, 1), not the stated end (3, 1). Legs with this
    // mismatch are what keeps a traveller off the map in a later test.
    set.setMovementArray({MovementDirection::RIGHT}, {1, 1}, {3, 1});
    EXPECT_FALSE(set.leadsToItsEnd());
}

TEST_F(NPCWorld, NobodyAppearsBeforeTheUpgradeResultsOfTheTutorial) {
    scene->allTutorialsCleared = false;
    start(standing("npc_camp_cream", 25, 100) + "," +
          standing("black_market_france", 26, 101, "black_market", "stand"));
    spawnAroundPlayer();
    EXPECT_TRUE(manager->get_spawnedNPCs().empty());

    // The same spawn is repeated with one section cleared, so nothing but the tutorial can explain
    // the difference.
    scene->cleared.insert("base_upgrade_results1");
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_camp_cream", "black_market_france"}));
    EXPECT_TRUE(cell(25, 100)->hasResidentOfType<StationaryNPC>());
    EXPECT_TRUE(scene->logged("########### spawned: npc_camp_cream"));
}

TEST_F(NPCWorld, ThePartitionNamesTheCandidatesAndATravellerStartsAtItsStart) {
    addLocation("arles", 80, 103);
    // From column 80 to nimes at column 24 is 56 steps. Arles lies outside the player's partition
    // and nimes inside, so the traveller qualifies by its far end, while the camp at column 80
    // does not.
    const std::string legs = "[" + leg({80, 103}, kNimes, "LEFT", 56) + "," + leg(kNimes, {80, 103}, "RIGHT", 56) + "]";
    start(standing("npc_camp_near", 30, 110) + "," + standing("npc_camp_far", 80, 100) + "," +
              roving("npc_arles_salt", "arles", "nimes"),
          legs);
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_camp_near", "npc_arles_salt"}))
        << "a traveller counts when one end of its route is in the partition";
    EXPECT_EQ(rover("npc_arles_salt")->getNPCCell(), (MapCoordinate{80, 103}));
    EXPECT_TRUE(cell(80, 103)->hasResidentOfType<RovingNPC>());
}

TEST_F(NPCWorld, TradersCountTowardTheCapOfThreeAndArePlacedOnce) {
    // The three camps already reach the cap, yet the traders are still added, giving six.
    // npc_camp_c comes last in the table but is placed before them.
    start(standing("npc_camp_a", 25, 100) + "," + standing("npc_camp_b", 26, 100) + "," +
          standing("black_market_a", 27, 101, "black_market", "stand") + "," +
          standing("black_market_b", 28, 101, "black_market", "stand") + "," +
          standing("black_market_far", 120, 10, "black_market", "stand") + "," + standing("npc_camp_c", 29, 100));
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(),
              (std::vector<std::string>{"npc_camp_a", "npc_camp_b", "npc_camp_c", "black_market_a", "black_market_b",
                                        "black_market_far"}))
        << "traders are placed wherever they stand, after the ordinary characters";

    accept("npc_camp_a");
    EXPECT_FALSE(manager->isNPCActive("npc_camp_a"));
    // Spawning twice would show a trader being placed a second time.
    spawnAroundPlayer();
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_camp_b", "npc_camp_c", "black_market_a",
                                                                    "black_market_b", "black_market_far"}))
        << "five active: no ordinary character joins, and no trader twice";
}

TEST_F(NPCWorld, TheLastTwoConsumedStayAwayAndAcceptedCampsForGood) {
    start(standing("npc_info_tip", 25, 100, "info", "stand") + "," + standing("npc_camp_cream", 26, 100) + "," +
          standing("npc_info_second", 27, 100, "info", "stand"));
    spawnAroundPlayer();
    // Two characters are finished, and both go on the waitlist. The camp is also recorded for good
    // and saved; the info character is not.
    accept("npc_info_tip");
    accept("npc_camp_cream");
    EXPECT_EQ(manager->get_consumedCampers(), (std::vector<std::string>{"npc_camp_cream"}));
    // Comparing parsed values keeps the check independent of how the saved text is spaced.
    EXPECT_EQ(engine::Json::parse(*store->get(SaveManager::kNpcManagerSaveData)).value(),
              engine::Json::parse(R"(["npc_camp_cream"])").value());

    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_info_second"}))
        << "both are on the waitlist, though their chance is 1";

    // The waitlist holds two. A third entry pushes out the oldest, npc_info_tip, which may then
    // appear again, whereas npc_camp_cream is held back by the consumed list as well.
    accept("npc_info_second");
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_info_tip"}))
        << "the oldest left the waitlist; an accepted camp never comes back";
}

TEST_F(NPCWorld, AcceptedCampsAreRememberedAcrossRestartsUpToElevenOfThem) {
    // Has to be stored before start(), since the manager takes over the remembered camps from the
    // save data.
    store->set(SaveManager::kNpcManagerSaveData, R"(["npc_camp_cream"])");
    start(standing("npc_camp_cream", 25, 100) + "," + standing("npc_camp_truffle", 26, 100));
    spawnAroundPlayer();
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_camp_truffle"}));

    // With npc_camp_cream from the save data these make twelve. Eleven are kept, so the oldest,
    // npc_camp_cream, drops out and npc_camp_0 moves to the front.
    for (int index = 0; index < 11; ++index) {
        manager->addToConsumedCampers(fmt::format("npc_camp_{}", index));
    }
    ASSERT_EQ(manager->get_consumedCampers().size(), 11U) << "the configured 10, plus one";
    EXPECT_EQ(manager->get_consumedCampers().front(), "npc_camp_0") << "the first remembered has been pushed out";
    EXPECT_EQ(engine::Json::parse(*store->get(SaveManager::kNpcManagerSaveData)).value().size(), 11U);
}

TEST_F(NPCWorld, DecliningOrGatedTapsLeaveTheCharacterWhereItIs) {
    start(standing("npc_camp_cream", 25, 100));
    spawnAroundPlayer();
    ASSERT_TRUE(tappable(25, 100));

    scene->triggersFinished = false;
    manager->onTileClicked(viewAt(25, 100));
    scene->triggersFinished = true;
    scene->allTutorialsCleared = false;
    // After battle2_resultscreen, and without the two world_ sections inserted below, the tutorial
    // is in the stretch where taps on characters are ignored.
    scene->cleared = {"base_upgrade_results1", "battle2_resultscreen"};
    manager->onTileClicked(viewAt(25, 100));
    EXPECT_TRUE(selected.empty()) << "not while the sequence runs, nor in that stretch of the tutorial";

    scene->cleared.insert("world_afterbattle2");
    scene->cleared.insert("world_questlog_firsttime");
    manager->onTileClicked(viewAt(25, 100));
    EXPECT_EQ(selected, (std::vector<std::string>{"npc_camp_cream"}));

    manager->onFinishedInteracting(npc("npc_camp_cream"), false);
    EXPECT_TRUE(tappable(25, 100)) << "declined, or not paid for";
    EXPECT_TRUE(manager->get_consumedCampers().empty());
    // Accepting removes the character from the manager, so npc() would then return null; the
    // pointer is kept to check its disposal.
    const auto camp = npc("npc_camp_cream");
    manager->onFinishedInteracting(camp, true);
    EXPECT_FALSE(tappable(25, 100));
    EXPECT_TRUE(camp->isDisposed());
    EXPECT_TRUE(manager->get_spawnedNPCs().empty());
}

struct UnmadeCells : NPCWorld {
    // A radius of 30 round column 20 leaves the columns beyond 50 without cells.
    UnmadeCells() : NPCWorld(30) {}
};

TEST_F(UnmadeCells, ACharacterWhoseCellIsNotMadeYetIsLeftForLater) {
    start(standing("npc_camp_far", 70, 100));
    ASSERT_FALSE(cell(70, 100));
    // Columns 37 to 83 take in column 70, so the camp is a candidate and is held back just because
    // its cell is missing.
    manager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(60, 100, 23, 15));
    EXPECT_TRUE(manager->get_spawnedNPCs().empty()) << "not counted as placed";

    // The new square covers columns 40 to 100. The same spawn call now succeeds, which shows that
    // the first attempt left no mark on the character.
    makeCells({70, 100}, 30);
    manager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(60, 100, 23, 15));
    EXPECT_EQ(manager->get_spawnedNPCs(), (std::vector<std::string>{"npc_camp_far"}));
    EXPECT_TRUE(cell(70, 100)->hasResidentOfType<StationaryNPC>());
}

TEST_F(NPCWorld, ATravellerWaitsUnseenThenKeepsPaceWithThePlayer) {
    start(roving("npc_avignon_melons", "avignon", "nimes"));
    spawnAroundPlayer();
    const auto melons = rover("npc_avignon_melons");
    ASSERT_TRUE(melons);
    EXPECT_TRUE(melons->getIsHidden());
    EXPECT_FALSE(tappable(kAvignon.col, kAvignon.row)) << "unseen until the player's first journey";

    // The checks right after this run while the first step is under way. The traveller already
    // counts as standing on the cell ahead, (21, 103), and no longer on the one it is leaving.
    travelTo(23, 100);
    EXPECT_FALSE(melons->getIsHidden());
    EXPECT_TRUE(tappable(21, 103)) << "it stands on the cell it is entering";
    EXPECT_FALSE(tappable(kAvignon.col, kAvignon.row));
    arrive();
    // Gives the traveller a moment to finish its last step after the player has arrived.
    wait(0.1);
    EXPECT_EQ(melons->getNPCCell(), (MapCoordinate{23, 103})) << "three cells for the player's three";
    EXPECT_DOUBLE_EQ(melons->x, 23 * kTile);
    EXPECT_TRUE(melons->isVisible());

    // The player goes three cells, but the traveller has one left from column 23 to nimes at 24,
    // where it starts to rest.
    travelTo(26, 100);
    arrive();
    wait(0.1);
    EXPECT_EQ(melons->getNPCCell(), kNimes) << "its leg ended after one cell; the rest is not walked";
    EXPECT_TRUE(melons->isResting());
    EXPECT_FALSE(tappable(kNimes.col, kNimes.row)) << "resting";

    // When the rest is over, the player at (26, 100) is 2 columns and 3 rows away, near enough for
    // the traveller to stay. It takes up the leg back, whose "left" in the table was read as LEFT.
    wait(10);
    EXPECT_FALSE(melons->isResting());
    EXPECT_TRUE(melons->getNPCMover()->getCanMove()) << "within 9 columns and 4 rows, it waits for the next journey";
    EXPECT_EQ(melons->getNPCMover()->get_movementArray(), std::vector<MovementDirection>(4, MovementDirection::LEFT));
    travelTo(25, 100);
    arrive();
    wait(0.1);
    EXPECT_EQ(melons->getNPCCell(), (MapCoordinate{23, 103})) << "it walks the way back";
}

TEST_F(NPCWorld, ATravellerAtItsEndWhileThePlayerIsAwayLeavesTheMap) {
    start(roving("npc_avignon_melons", "avignon", "nimes"));
    spawnAroundPlayer();
    const auto melons = rover("npc_avignon_melons");
    // Four cells for the player bring the traveller over its four cells to nimes.
    travelTo(24, 100);
    arrive();
    wait(0.1);
    ASSERT_TRUE(melons->isResting());
    // From column 34 it is 10 columns to nimes, one more than the 9 that count as near, so the end
    // of the rest removes the traveller and puts it on the waitlist.
    travelTo(34, 100);
    arrive();
    wait(10);
    EXPECT_TRUE(melons->isDisposed());
    EXPECT_FALSE(cell(kNimes.col, kNimes.row)->hasResidentOfType<RovingNPC>());
    EXPECT_FALSE(manager->isNPCActive("npc_avignon_melons"));
    EXPECT_TRUE(manager->isNPCInWaitlist("npc_avignon_melons"));
}

TEST_F(NPCWorld, ATravellerBecomesAShipAsItHeadsOutToSea) {
    addLocation("sete", 58, 103);
    addLocation("agde", 66, 103);
    start(roving("npc_sete_oysters", "sete", "agde"),
          "[" + leg({58, 103}, {66, 103}, "RIGHT", 8) + "," + leg({66, 103}, {58, 103}, "LEFT", 8) + "]");
    manager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(60, 100, 23, 15));
    harness->frames(2);
    const auto oysters = rover("npc_sete_oysters");
    ASSERT_TRUE(oysters);
    // Two cells for the player are two for the traveller: 58 to the shore at 59, then out to the
    // first sea column, 60.
    travelTo(22, 100);
    // At this moment the second step is under way: the cell is already the sea cell, while the
    // position is still short of it. The ship must show during the step, not after it.
    wait(0.25);
    EXPECT_EQ(oysters->getNPCCell(), (MapCoordinate{60, 103}));
    EXPECT_LT(oysters->x, 59.9 * kTile) << "still driving onto the shore";
    EXPECT_TRUE(oysters->isShowingSeaVehicle()) << "the ship shows once the step out to sea has begun";
}

TEST_F(NPCWorld, ATravellerWithAWrongLegStaysOffTheMap) {
    start(roving("npc_avignon_melons", "avignon", "nimes"),
          "[" + leg(kAvignon, kNimes, "RIGHT", 3) + "," + leg(kNimes, kAvignon, "LEFT", 4) + "]");
    spawnAroundPlayer();
    EXPECT_TRUE(manager->get_spawnedNPCs().empty());
    EXPECT_FALSE(cell(kAvignon.col, kAvignon.row)->hasResidentOfType<RovingNPC>());
}

TEST_F(NPCWorld, ACampIsDrawnNearTheCurrentZoomAndLeavesBeyondTheOverview) {
    start(standing("npc_camp_edge", 30, 104) + "," + standing("npc_camp_view", 40, 100) + "," +
          standing("npc_camp_gone", 46, 100) + "," + standing("black_market_far", 46, 101, "black_market", "stand"));
    // As after a fast travel that landed farther east.
    manager->spawnNPCsAtPartition(PartitionManager::getMapPartitionOfPos(30, 100, 23, 15));
    harness->frames(2);
    for (const char* id : {"npc_camp_edge", "npc_camp_view", "npc_camp_gone", "black_market_far"}) {
        ASSERT_TRUE(npc(id)) << id;
        EXPECT_TRUE(npc(id)->isVisible()) << id << " is drawn from its placing, however far";
    }
    const auto gone = npc("npc_camp_gone");
    // A single step makes the manager look at the distances again. From column 21 the four stand
    // 9, 19, 25 and 25 columns away: near, out of view but kept, removed, and kept as a trader.
    travelTo(21, 100);
    EXPECT_TRUE(npc("npc_camp_edge")->isVisible()) << "9 columns and 4 rows away is still near";
    EXPECT_FALSE(npc("npc_camp_view")->isVisible());
    EXPECT_TRUE(manager->isNPCActive("npc_camp_view")) << "within the overview's 23 columns it stays";
    EXPECT_TRUE(gone->isDisposed()) << "25 columns away it leaves";
    EXPECT_FALSE(npc("black_market_far")->isVisible());
    EXPECT_TRUE(manager->isNPCActive("black_market_far")) << "a trader never leaves";
}

TEST_F(NPCWorld, WithoutAPathTableTheRoutesAreSearchedAndWrittenToAFile) {
    addLocation("orange", 20, 110);
    start(roving("npc_avignon_melons", "avignon", "nimes") + "," + standing("npc_camp_cream", 25, 100) + "," +
              roving("npc_orange_honey", "orange", "avignon"),
          std::nullopt);
    std::string exported;
    // Connected before the search begins so that the exported text is caught whenever it comes.
    manager->signalOnPathsExported.connect(*manager, [&](const std::string& text) { exported = text; });
    manager->generatePathJSON();
    EXPECT_EQ(manager->get_spawnedNPCs().size(), 3U) << "every row, whatever its chance or place";
    // The routes are not ready when generatePathJSON returns; the search and the export go on over
    // the following frames.
    wait(1.1);
    ASSERT_FALSE(exported.empty());
    const auto written = platform::files::readText(exportFolder / "paths.json");
    ASSERT_TRUE(written);
    EXPECT_EQ(written.value(), exported);

    const auto paths = engine::Json::parse(exported).value()["paths"].elements();
    ASSERT_EQ(paths.size(), 4U) << "two legs for each traveller, none for the camp";
    // The legs follow the order of the rows, for each traveller the way out and then the way back.
    // The camp between the two travellers adds nothing, so index 2 already belongs to
    // npc_orange_honey.
    const std::vector<std::pair<MapCoordinate, MapCoordinate>> ends{
        {kAvignon, kNimes}, {kNimes, kAvignon}, {{20, 110}, kAvignon}, {kAvignon, {20, 110}}};
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const auto& path = paths[index];
        EXPECT_EQ(path.members().front().first, "startCoordinateX");
        // Reads each exported leg back through a characters table with no rows and a path table
        // holding that one leg. This shows that the written form is one the game can load, with
        // steps that lead to the expected end.
        const auto legFound =
            NPCAI::legFromTable(*records("{}", "[" + path.dump() + "]"), ends[index].first.col, ends[index].first.row,
                                ends[index].second.col, ends[index].second.row);
        EXPECT_TRUE(legFound) << "leg " << index << " leads from its first cell to its last: " << path.dump();
    }
    // Both ends lie in row 103, four columns apart, so the straight way is four steps to the
    // right.
    EXPECT_EQ(paths[0]["movementArray"].dump(), R"(["RIGHT","RIGHT","RIGHT","RIGHT"])");
}

} // namespace
} // namespace brazemire::testing
