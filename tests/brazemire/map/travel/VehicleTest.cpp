/*
 * Drives the player's vehicle over a small world and checks its paths, timing, pictures, fade-in,
 * camera and cell record. Tests place the vehicle first with addVehicle, then ask it for a path
 * and hand that path to traversePath. Time moves on only through the harness, by frames, waits or
 * runUntil, so signals are connected before the drive and their results read after it. The
 * pathfinder reports each cell entered and then the destination, while the calendar gains a tenth
 * of a day per cell.
 */
#include "TravelFixture.h"
#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/travel/map_objects/vedoz/VedozMapObject.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "engine/Entity.h"
#include "tiled/TileData.h"
#include "tiled/TiledMapCamera.h"
#include "tiled/TiledMapRenderer.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

struct VehicleTest : ::testing::Test, TravelWorld {
    /// Walks the vehicle along a straight row from its cell to `toCol`, recording each cell it reports.
    void driveAlongRow(int toCol) {
        // The search yields nothing when the goal is the vehicle's own cell. The assertion then
        // leaves only this helper, so the calling test goes on without a drive.
        const auto path = scene->player->getPathToTile(toCol, scene->player->getCurrentCoordinate()->row);
        ASSERT_TRUE(path);
        scene->player->traversePath(*path);
    }
};

TEST_F(VehicleTest, ThreeCellsTakeThreeStepsOfAFifthOfASecondAndAdvanceTheCalendarPerCell) {
    addVehicle();
    std::vector<std::pair<int, double>> reached;
    bool arrived = false;
    const double start = now();
    scene->player->getMapPathfinder()->signalOnReachedTile.connect(
        *scene->player, [&](const MapCoordinate& cell) { reached.emplace_back(cell.col, now() - start); });
    scene->player->getMapPathfinder()->signalOnReachedDestination.connect(*scene->player, [&](const MapCoordinate&) {
        // Compared inside the handler, because a count taken after the walk could not show which
        // of the two signals came first.
        EXPECT_EQ(reached.size(), 3u) << "the last cell is reported before the end of the walk";
        arrived = true;
    });

    driveAlongRow(115);
    ASSERT_TRUE(harness->runUntil([&] { return arrived; }));

    ASSERT_EQ(reached.size(), 3u);
    for (std::size_t step = 0; step < reached.size(); ++step) {
        // The start cell, column 112, is in the path but is not reported, so the first entry is
        // 113 and the third 115.
        EXPECT_EQ(reached[step].first, 113 + static_cast<int>(step));
        // Expected times are 0.2, 0.4 and 0.6 s. The tolerance is there because a step can only be
        // noticed on a frame.
        EXPECT_NEAR(reached[step].second, 0.2 * static_cast<double>(step + 1), 0.02);
    }
    // Three cells at 0.1 day each. Adding 0.1 in binary is not exact, so this is a near
    // comparison.
    EXPECT_NEAR(calendar->days, 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(scene->player->x, 115 * kTile);
    EXPECT_DOUBLE_EQ(scene->player->y, (116 - 1) * kTile) << "an object stands drawn one row up from its cell";
}

TEST_F(VehicleTest, BecomesAShipAtSeaAndACarAgainOnLand) {
    addVehicle({118, 40});
    std::vector<std::pair<int, bool>> shipOnCell;
    scene->player->getMapPathfinder()->signalOnReachedTile.connect(*scene->player, [&](const MapCoordinate& cell) {
        // The picture is read while the signal is being sent, so the vehicle must already have
        // changed by the time listeners hear of the cell.
        shipOnCell.emplace_back(cell.col, scene->player->isShowingSeaVehicle());
    });
    driveAlongRow(127);
    // From column 118 to 127 the vehicle enters nine cells, 119 to 127.
    ASSERT_TRUE(harness->runUntil([&] { return shipOnCell.size() == 9; }));
    for (const auto& [col, ship] : shipOnCell) {
        EXPECT_EQ(ship, col >= kSeaFrom && col <= kSeaTo) << "column " << col;
        EXPECT_NE(scene->player->get_animatedSpriteLand()->isVisible(), scene->player->isShowingSeaVehicle());
    }
}

TEST_F(VehicleTest, KeepsItsPictureWherePlacedAndOnCellsWithoutARecord) {
    addVehicle({122, 40});
    EXPECT_FALSE(scene->player->isShowingSeaVehicle()) << "a vehicle placed at sea is a car until its first step";
    // Forcing the ship first makes the next check meaningful: a cell with no record must leave the
    // ship, while the land cell after it must bring back the car.
    scene->player->convertToSeaVehicle();
    scene->player->onReachedTile({-3, 500});
    EXPECT_TRUE(scene->player->isShowingSeaVehicle());
    scene->player->onReachedTile({100, 40});
    EXPECT_FALSE(scene->player->isShowingSeaVehicle());
    EXPECT_NEAR(calendar->days, 0.2, 1e-9) << "the calendar is told of every cell, recorded or not";
}

TEST_F(VehicleTest, StaysHiddenUntilItsEntranceFadesItIn) {
    addVehicle(kStart, false);
    harness->frames(3);
    EXPECT_FALSE(scene->player->isVisible());
    scene->player->playEnterAnimation();
    EXPECT_TRUE(scene->player->isVisible());
    EXPECT_DOUBLE_EQ(scene->player->alpha, 0);
    // A quarter of a second lands near the middle of the fade, hence the wide band from 0.3 to
    // 0.7. By 0.55 s in all it must have ended at exactly 1.
    wait(0.25);
    EXPECT_GT(scene->player->alpha, 0.3);
    EXPECT_LT(scene->player->alpha, 0.7);
    wait(0.3);
    EXPECT_DOUBLE_EQ(scene->player->alpha, 1);
}

TEST_F(VehicleTest, TheCameraFollowsOnlyWhileTheVehicleMoves) {
    addVehicle();
    const auto& camera = scene->renderer->get_tiledMapCamera();
    ASSERT_TRUE(camera);
    const double onVehicle = camera->get_cameraX() - scene->player->x;
    // The camera is moved away on purpose, so that any following by a vehicle at rest would show
    // up as a change.
    camera->moveCameraToPos(0, 0);
    const double elsewhere = camera->get_cameraX();
    harness->frames(3);
    EXPECT_DOUBLE_EQ(camera->get_cameraX(), elsewhere) << "a vehicle standing still leaves the camera alone";

    driveAlongRow(113);
    for (int frame = 0; frame < 4; ++frame) {
        harness->frames(1);
        EXPECT_GT(scene->player->x, 112 * kTile);
        // The first moving frame must already restore the offset measured before the camera was
        // sent to 0, 0.
        EXPECT_DOUBLE_EQ(camera->get_cameraX() - scene->player->x, onVehicle) << "frame " << frame;
    }
}

TEST_F(VehicleTest, SearchesOnlyInsideTheLatestPartition) {
    addVehicle();
    EXPECT_FALSE(scene->player->getPathToTile(150, 116)) << "outside the partition round the start";
    scene->player->setCurrentPartition(tiled::TiledMapPartition(110, 110, 160, 130));
    const auto path = scene->player->getPathToTile(150, 116);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->front(), (MapCoordinate{112, 116}));
    EXPECT_EQ(path->back(), (MapCoordinate{150, 116}));
    // Both ends are part of the path: 150 - 112 + 1 = 39 cells.
    EXPECT_EQ(path->size(), 39u);
    EXPECT_FALSE(scene->player->getPathToTile(100, 116)) << "the old window is gone";
}

TEST_F(VehicleTest, WalksRoundWhatCannotBeCrossedAndGivesNoneForItsOwnCell) {
    addVehicle();
    const auto path = scene->player->getPathToTile(104, 116);
    ASSERT_TRUE(path);
    for (const auto& cell : *path) {
        EXPECT_FALSE(cell.col == kMountainCol && cell.row >= kMountainFromRow && cell.row <= kMountainToRow)
            << cell.col << "," << cell.row;
    }
    // A goal that cannot be entered gives no path at all, not one that stops beside it.
    EXPECT_FALSE(scene->player->getPathToTile(kMountainCol, 116));
    EXPECT_FALSE(scene->player->getPathToTile(112, 116));
}

TEST_F(VehicleTest, ObjectsCopyTheirCellAndTellTheTerrainUnderThem) {
    addVehicle();
    auto cell = scene->player->getCurrentCoordinate();
    ASSERT_TRUE(cell);
    // Writes to the returned cell only. If the getter shared the object's own record, the next
    // line would read 3 instead of 112.
    cell->col = 3;
    EXPECT_EQ(scene->player->getCurrentCoordinate()->col, 112);
    EXPECT_TRUE(scene->player->getTileTypeOfTileParent());

    auto airship = std::make_shared<VedozMapObject>(map, kTile, kTile);
    EXPECT_FALSE(airship->getCurrentCoordinate());
    EXPECT_FALSE(airship->getTileTypeOfTileParent());
    map->placeMapObjectAt(airship, 130, 40, 4, true, false);
    harness->frames(1);
    ASSERT_TRUE(airship->get_animatedSpriteLand());
    EXPECT_TRUE(airship->get_animatedSpriteLand()->isVisible());
    EXPECT_FALSE(airship->get_animatedSpriteSea()->isVisible());
    // The land picture hangs half a tile to the left of the object's origin, plus the airship's
    // own shift.
    EXPECT_DOUBLE_EQ(airship->get_animatedSpriteLand()->x, -kTile / 2.0 - VedozMapObject::kAirshipShiftLeft);
    EXPECT_FALSE(airship->getCurrentCoordinate()) << "the airship is placed without standing on the cell";
}

} // namespace
} // namespace brazemire::testing
