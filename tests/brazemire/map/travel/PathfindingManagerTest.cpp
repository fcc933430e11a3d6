/*
 * Drives the tap-to-travel logic through a real map, vehicle and renderer, with a fake scene,
 * pop-up and calendar recording what they are told. A tap fetches the drawn tile of a cell and
 * hands it to the manager, which either starts a journey or refuses; the tests then read the
 * manager's state, its markers and the fakes' records. Journeys only advance while the harness
 * runs frames, so a test that needs the arrival has to run them until the manager stops moving.
 * Signals append to one shared event list, which makes their relative order testable.
 */
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"

#include "TravelFixture.h"
#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/travel/pathfinding/PathfindingMarkerManager.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "tiled/TileData.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

// Each test gets a fresh world with a visible vehicle on 112,116 and the manager attached to its
// own entity. One frame runs before the handlers are connected, so events holds only what the test
// itself causes.
struct TapToMove : ::testing::Test, TravelWorld {
    TapToMove() {
        addVehicle();
        manager = std::make_shared<PathfindingManager>(scene);
        auto holder = engine::Entity::create("pathfinding");
        holder->addComponent(manager);
        harness->runtime->root()->addChild(holder);
        harness->frames(1);
        // This handler runs inside onTileClicked, which is why tests can read `started` straight
        // after a tap. It also checks that the vehicle already counts as standing on the target
        // before it has driven a single cell.
        manager->signalOnStartedMovement.connect(*manager, [this](int steps, const MovementDescription& way) {
            events.push_back("started " + std::to_string(steps));
            started = way;
            EXPECT_EQ(scene->player->getCurrentCoordinate(), target) << "registered on the target from the start";
        });
        scene->player->getMapPathfinder()->signalOnReachedTile.connect(
            *manager, [this](const MapCoordinate& cell) { events.push_back("cell " + std::to_string(cell.col)); });
        manager->signalOnReachedDestination.connect(*manager, [this](const MapCoordinate& cell) {
            events.push_back("arrived " + std::to_string(cell.col) + "," + std::to_string(cell.row));
        });
    }

    // The target is stored before the click because the started handler compares the vehicle's
    // coordinate with it during the call.
    void tap(int col, int row) {
        target = MapCoordinate{col, row};
        manager->onTileClicked(viewAt(col, row));
    }
    bool markerShown() const { return manager->get_pathfindingMarkerManager()->get_targetMarker()->isVisible(); }
    bool arrowShown() const { return manager->get_pathfindingMarkerManager()->get_arrowMarker()->isVisible(); }
    bool flagShown() const { return manager->get_pathfindingMarkerManager()->get_flagMarker()->isVisible(); }

    std::shared_ptr<PathfindingManager> manager;
    // Holds the started, cell and arrived entries in the order their signals fired.
    std::vector<std::string> events;
    MovementDescription started;
    MapCoordinate target;
};

// Follows a journey of three cells along row 116, from column 112 to 115, through start,
// interruption and arrival.
TEST_F(TapToMove, OneTapStartsTheJourneyAndTapsWhileDrivingAreIgnored) {
    tap(115, 116);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
    EXPECT_TRUE(markerShown());
    EXPECT_TRUE(flagShown());
    EXPECT_FALSE(arrowShown());
    EXPECT_EQ(started.horizontalDirection, MovementDirection::RIGHT);
    EXPECT_EQ(started.verticalDirection, MovementDirection::STAY);
    EXPECT_EQ(started.horizontalDistance, 3);

    wait(0.3);
    // Calls the manager directly instead of tap(), so target keeps naming 115,116, the journey
    // still under way.
    manager->onTileClicked(viewAt(112, 118));
    EXPECT_EQ(scene->player->getCurrentCoordinate(), (MapCoordinate{115, 116})) << "a tap while driving is ignored";

    ASSERT_TRUE(harness->runUntil([&] { return !manager->getIsCurrentlyMoving(); }));
    // The start cell is not reported: columns 113 to 115 give three cell events for three steps,
    // and the arrival comes after the last of them.
    EXPECT_EQ(events, (std::vector<std::string>{"started 3", "cell 113", "cell 114", "cell 115", "arrived 115,116"}));
    EXPECT_FALSE(markerShown());
    // The fake calendar adds 0.1 per call, so three steps make 0.3. The tolerance absorbs the
    // rounding of summing 0.1 in binary.
    EXPECT_NEAR(calendar->days, 0.3, 1e-9);
    EXPECT_EQ(scene->currentLocationRemoved, 1) << "the journey ended where no location stands";
    // The cell left behind must no longer list the vehicle among its residents.
    const auto start = map->get_tiledMapData()->getTileDataAt(0, 112, 116);
    EXPECT_FALSE(start->hasResidentOfType<PlayerMapObject>());
}

// The limit counts path entries, and the start cell is one of them. With a visible width of 6,
// say, longest is 12: column 124 needs the 13 entries 112 to 124 and is refused, while column 123
// needs 12 and is driven.
TEST_F(TapToMove, APathOfTwiceTheVisibleWidthIsTheLongestFollowed) {
    const int longest = 2 * map->getVisibleNumberOfHorizontalTiles();
    tap(112 + longest, 116);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "one entry too many";
    EXPECT_TRUE(manager->get_pathfindingMarkerManager()->isShowingImpassable());
    EXPECT_TRUE(manager->get_calculatedPath()) << "the too long path stays pending";

    // No reset is needed in between: the new tap replaces the pending path, and starting the
    // journey clears it.
    tap(112 + longest - 1, 116);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
    EXPECT_FALSE(manager->get_pathfindingMarkerManager()->isShowingImpassable());
    EXPECT_FALSE(manager->get_calculatedPath());
}

// A refused cell shows the marker in its impassable form without the arrow, while the vehicle's
// own cell shows the arrow although there is nowhere to drive.
TEST_F(TapToMove, CellsThatCannotBeReachedOrAreTheVehiclesOwnMoveNothing) {
    struct Case {
        const char* what;
        MapCoordinate cell;
        bool impassable;
    };
    // The mountain column spans rows 105 to 125, so 116 hits it. The vehicle searches 15 rows
    // either way, 101 to 131, which leaves row 150 outside.
    for (const Case& tapped : {Case{"a mountain", {kMountainCol, 116}, true},
                               Case{"off the search window", {112, 150}, true}, Case{"its own cell", kStart, false}}) {
        tap(tapped.cell.col, tapped.cell.row);
        EXPECT_FALSE(manager->getIsCurrentlyMoving()) << tapped.what;
        EXPECT_TRUE(markerShown()) << tapped.what;
        EXPECT_EQ(manager->get_pathfindingMarkerManager()->isShowingImpassable(), tapped.impassable) << tapped.what;
        EXPECT_EQ(arrowShown(), !tapped.impassable) << tapped.what;
        EXPECT_EQ(scene->player->getCurrentCoordinate(), kStart) << tapped.what;
    }
    // The marker and path outlive a tap that starts no journey, until they are reset.
    manager->resetPathfind();
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(manager->get_calculatedPath());
}

// Each condition is restored before the next is broken, so every refusal has a single cause. The
// last tap, with all of them met, shows that the cell itself was reachable.
TEST_F(TapToMove, TapsAreRefusedWhileInputIsClosedOrTheVehicleHasNotAppeared) {
    scene->triggersFinished = false;
    tap(113, 116);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "trigger sequence running";
    scene->triggersFinished = true;

    scene->player->setVisible(false);
    tap(113, 116);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "vehicle not shown yet";
    EXPECT_FALSE(markerShown());
    scene->player->setVisible(true);

    auto view = viewAt(113, 116);
    view->setCurrentLayerNumber(1);
    // The view goes in directly because its layer number was changed by hand. target still holds
    // 113,116 from the tap above, as the started handler requires.
    manager->onTileClicked(view);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "a picture of another layer";
    view->setCurrentLayerNumber(0);
    manager->onTileClicked(view);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
}

// Sections are added to the cleared set one stage at a time, and the cell that may be entered
// changes with them: first 115,116, then 117,117, and finally free movement.
TEST_F(TapToMove, TheTutorialWalkAllowsOnlyItsCells) {
    scene->allTutorialsCleared = false;
    tap(113, 116);
    EXPECT_FALSE(manager->getIsCurrentlyMoving());
    ASSERT_EQ(scene->logLines.size(), 1u);
    EXPECT_EQ(scene->logLines[0], "Cannot move to 113, 116. Not finished world_afterbattle1_part1 tutorial yet.");
    tap(115, 116);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
    EXPECT_EQ(scene->arrowHidden, 1);
    // The journey has to end before the next tap, since a tap while driving would be ignored for
    // that reason and prove nothing about the tutorial.
    ASSERT_TRUE(harness->runUntil([&] { return !manager->getIsCurrentlyMoving(); }));

    scene->cleared.insert("world_afterbattle1_part2");
    tap(116, 116);
    EXPECT_EQ(scene->logLines.back(), "Cannot move to 116, 116. Not finished world_afterbattle1_part2 tutorial yet.");
    tap(117, 117);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
    ASSERT_TRUE(harness->runUntil([&] { return !manager->getIsCurrentlyMoving(); }));

    scene->cleared.insert("world_afterbattle1_part3");
    // The same cell is tapped three times from the same place, so only the cleared sections can
    // explain why the third tap succeeds.
    tap(118, 117);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "until the base upgrade's results are seen";
    scene->cleared.insert({"base_upgrade_results1", "world_afterbattle2"});
    tap(118, 117);
    EXPECT_FALSE(manager->getIsCurrentlyMoving()) << "between the second after-battle and the quest log";
    scene->cleared.insert("world_questlog_firsttime");
    tap(118, 117);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
}

// Paris lies under the vehicle and is unlocked by hand; Rouen is a city, so it starts locked.
// Tapping Rouen from afar and again after arriving separates what distance hides from what the
// lock hides.
TEST_F(TapToMove, ALocationsPopUpOffersButtonsOnlyWhereTheVehicleStands) {
    auto paris = addLocation("paris", false, 112, 116);
    paris->unlocked = true;
    paris->competitionTypes = {CompetitionType::BOSS};
    auto rouen = addLocation("rouen", false, 114, 114);
    harness->frames(1);

    tap(112, 116);
    EXPECT_TRUE(scene->popUp.saw("buttons paris"));
    EXPECT_TRUE(scene->popUp.saw("popUpAt paris"));
    // The letters stand for locked, boss, recruit and mission in that order, with a dash for each
    // that is false.
    EXPECT_TRUE(scene->popUp.saw("icons -B--"));
    EXPECT_FALSE(manager->getIsCurrentlyMoving());

    scene->popUp.calls.clear();
    tap(114, 114);
    EXPECT_TRUE(manager->getIsCurrentlyMoving());
    EXPECT_EQ(scene->regenerated, (std::vector<std::string>{"paris", "rouen"}));
    // Compares the whole list, since the old pop-up has to be closed and its buttons and padlock
    // hidden before the new one opens.
    EXPECT_EQ(scene->popUp.calls,
              (std::vector<std::string>{"close", "hideButtons", "hideLock", "popUpAt rouen", "icons L---"}));
    ASSERT_TRUE(harness->runUntil([&] { return !manager->getIsCurrentlyMoving(); }));
    // Arriving on a location keeps it current, unlike the first test's journey, which ended on an
    // empty cell and removed it once.
    EXPECT_EQ(scene->currentLocationRemoved, 0);

    scene->popUp.calls.clear();
    tap(114, 114);
    EXPECT_TRUE(scene->popUp.saw("lock")) << "a locked city shows its padlock and no buttons";
    EXPECT_FALSE(scene->popUp.saw("buttons rouen"));
}

TEST_F(TapToMove, AHiddenTownGetsNoPopUpAndLeavingALocationClosesIt) {
    scene->cleared = {"world_afterbattle1_part2", "world_afterbattle1_part3", "base_upgrade_results1",
                      "world_afterbattle2", "world_questlog_firsttime"};
    // This flag overrides the cleared set, so it must be off for the missing market section to
    // count.
    scene->allTutorialsCleared = false;
    addLocation("hamlet", true, 130, 116);
    harness->frames(1);
    tap(112, 116);
    EXPECT_FALSE(scene->popUp.saw("close")) << "closing waits for the market tutorial";
    tap(130, 116);
    EXPECT_FALSE(manager->getIsCurrentlyMoving());
    EXPECT_FALSE(scene->popUp.saw("popUpAt hamlet")) << "the town is too far to have popped in";
    // Four dashes are what an unlocked town without competitions would produce. The record is not
    // emptied in this test, so the check covers both taps so far.
    EXPECT_FALSE(scene->popUp.saw("icons ----")) << "nor its small icons";
    scene->cleared.insert("world_market_selectchef");
    tap(112, 116);
    EXPECT_TRUE(scene->popUp.saw("close"));
}

} // namespace
} // namespace brazemire::testing
