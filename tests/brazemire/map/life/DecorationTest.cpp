/*
 * Checks WorldMapPopulator and the decorations it places, on the small world of LifeWorld and its
 * stepped clock. A test calls the populator's setup methods on chosen cells, runs a few frames,
 * and then reads the decorations back as residents of a cell or as components under the map's last
 * layer. Since kinds, cells and headings vary from draw to draw, the tests repeat a draw many
 * times or compare the outcome with what was drawn. Time limits are checked by stepping the clock
 * to either side of them.
 */
#include "LifeFixture.h"
#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/life/decorations/SheepTileDecoration.h"
#include "brazemire/map/life/decorations/SkyDecoration.h"
#include "brazemire/map/life/decorations/TileDecoration.h"
#include "brazemire/map/life/decorations/WorldMapPopulator.h"
#include "engine/Entity.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"
#include "tiled/TiledMapRenderer.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

// LifeWorld is a base class, so the scene already has its map, renderer and player when the
// constructor body hands it to the populator.
struct Decorations : ::testing::Test, LifeWorld {
    Decorations() {
        populator = std::make_shared<WorldMapPopulator>(scene);
        attach(populator, "populator");
    }

    // The dynamic cast counts residents of derived types too. The cell must exist; without a
    // radius LifeWorld makes the whole grid, so columns and rows from 0 to 129 will do.
    template <typename T>
    int residentsOf(int col, int row) const {
        int count = 0;
        for (const auto& resident : cell(col, row)->getAllResidents()) {
            count += std::dynamic_pointer_cast<T>(resident) != nullptr ? 1 : 0;
        }
        return count;
    }
    // Returns shared pointers, so a test can still read a decoration's position, life and disposal
    // after it has left the layer.
    std::vector<std::shared_ptr<SkyDecoration>> skyDecorations() const {
        std::vector<std::shared_ptr<SkyDecoration>> found;
        for (const auto& child : map->get_layers().back()->entity()->children()) {
            if (auto sky = child->getComponent<SkyDecoration>()) {
                found.push_back(sky);
            }
        }
        return found;
    }

    std::shared_ptr<WorldMapPopulator> populator;
};

// Nine cells either way of the start (20, 100) means columns 11 to 29 and rows 91 to 109. The
// bounds are compared for equality, so the 900 draws must reach both ends: were the 19 columns
// equally likely, a given one would be missed with a chance of (18/19)^900, about 10^-21.
TEST_F(Decorations, AWaveDrawsThreeCellsWithinTheRadiusAndTheFixedCell) {
    // The start values lie outside the map's 0 to 129, so the first draw replaces them.
    int lowestCol = 1000;
    int highestCol = -1000;
    int lowestRow = 1000;
    int highestRow = -1000;
    for (int wave = 0; wave < 300; ++wave) {
        const auto cells = populator->getRandomTiles(kStart.col, kStart.row, 9);
        ASSERT_EQ(cells.size(), 4U);
        for (std::size_t index = 0; index < 3; ++index) {
            ASSERT_TRUE(cells[index]);
            lowestCol = std::min(lowestCol, cells[index]->get_colIndex());
            highestCol = std::max(highestCol, cells[index]->get_colIndex());
            lowestRow = std::min(lowestRow, cells[index]->get_rowIndex());
            highestRow = std::max(highestRow, cells[index]->get_rowIndex());
        }
        EXPECT_EQ(cells[3], cell(WorldMapPopulator::kFixedCol, WorldMapPopulator::kFixedRow));
    }
    EXPECT_EQ(lowestCol, kStart.col - 9);
    EXPECT_EQ(highestCol, kStart.col + 9);
    EXPECT_EQ(lowestRow, kStart.row - 9);
    EXPECT_EQ(highestRow, kStart.row + 9);
}

// Cell (25, 95) is plain grass without river, tree or mountain. Forty draws on each cell give a
// sheep ample chance to turn up there, which gives its absence from the other two cells some
// weight.
TEST_F(Decorations, SheepGrazeOnlyOnOpenLand) {
    for (int wave = 0; wave < 40; ++wave) {
        populator->setupTileDecoration(cell(kOak.col, kOak.row));
        populator->setupTileDecoration(cell(kMountain.col, kMountain.row));
        populator->setupTileDecoration(cell(25, 95));
    }
    harness->frames(2);
    EXPECT_EQ(residentsOf<SheepTileDecoration>(kOak.col, kOak.row), 0);
    EXPECT_EQ(residentsOf<SheepTileDecoration>(kMountain.col, kMountain.row), 0);
    EXPECT_GT(residentsOf<TileDecoration>(kOak.col, kOak.row), 0) << "a bunny or a butterfly under the oak";
    EXPECT_GT(residentsOf<SheepTileDecoration>(25, 95), 0);
    for (const auto& resident : cell(kOak.col, kOak.row)->getAllResidents()) {
        const auto animal = std::dynamic_pointer_cast<TileDecoration>(resident);
        ASSERT_TRUE(animal && animal->get_animatedSprite()) << "a land animal shows a picture";
    }
}

TEST_F(Decorations, ADecorationFadesInStaysAndLeavesItsCell) {
    populator->setupTileDecoration(cell(kShoreCol, 100));
    populator->setupTileDecoration(cell(kRiverCol, 100));
    populator->setupTileDecoration(cell(kSeaFrom, 100));
    harness->frames(2);
    // These pointers keep the decorations alive for the test, which reads the sea one again after
    // it has left its cell.
    const auto shore = cell(kShoreCol, 100)->getResidentOfType<TileDecoration>();
    const auto sea = cell(kSeaFrom, 100)->getResidentOfType<TileDecoration>();
    ASSERT_TRUE(shore && sea);
    EXPECT_FALSE(shore->get_animatedSprite()) << "nothing to see on a shore";
    EXPECT_FALSE(cell(kRiverCol, 100)->getResidentOfType<TileDecoration>()->get_animatedSprite());
    ASSERT_TRUE(sea->get_animatedSprite()) << "a whale or sea foam";
    wait(2);
    EXPECT_DOUBLE_EQ(sea->get_animatedSprite()->alpha, 1);

    // 2 s and 7.5 s make 9.5 s, just short of the 10 s; the 8 s after that lead to 17.5 s, just
    // past the 17 s.
    wait(7.5);
    EXPECT_TRUE(cell(kSeaFrom, 100)->hasResidentOfType<TileDecoration>()) << "not before 10 s";
    wait(8);
    EXPECT_FALSE(cell(kSeaFrom, 100)->hasResidentOfType<TileDecoration>()) << "gone by 17 s";
    EXPECT_FALSE(cell(kShoreCol, 100)->hasResidentOfType<TileDecoration>());
    EXPECT_TRUE(sea->isDisposed());
}

TEST_F(Decorations, WavesGoOnWhileTheMapIsOnTopAndEndForGoodWhenItIsNot) {
    ASSERT_TRUE(populator->hasPendingWave());
    wait(31);
    EXPECT_TRUE(populator->hasPendingWave()) << "the next wave is armed";
    // What counts is the scene's state when the pending wave comes due. Under another screen it is
    // not armed again, and being back on top later does not restart the chain. The 31 s must
    // therefore be longer than the gap between two waves.
    scene->onTop = false;
    wait(31);
    EXPECT_FALSE(populator->hasPendingWave());
    scene->onTop = true;
    wait(31);
    EXPECT_FALSE(populator->hasPendingWave()) << "not again in this visit to the map";
}

TEST_F(Decorations, BirdsDriftWithTheirHeadingAndCloudsAcrossAndBothGo) {
    const double homeX = 25 * kTile;
    const double homeY = 95 * kTile;
    for (int drawn = 0; drawn < 12; ++drawn) {
        populator->setupSkyDecoration(cell(25, 95));
    }
    harness->frames(2);
    // Gathered before the flight ends, because afterwards the layer can no longer be searched for
    // them.
    auto skies = skyDecorations();
    ASSERT_EQ(skies.size(), 12U);
    EXPECT_FALSE(cell(25, 95)->hasResidentOfType<TileDecoration>()) << "the sky stands on no cell";
    // Clouds live longest, less than 80 s, so after 81 s the birds and the clouds have both
    // finished.
    wait(81);
    int birds = 0;
    int clouds = 0;
    for (const auto& sky : skies) {
        ASSERT_TRUE(sky->get_skyDecorationType());
        EXPECT_TRUE(sky->isDisposed()) << "gone after its flight";
        const double driftX = sky->x - homeX;
        const double driftY = sky->y - homeY;
        if (*sky->get_skyDecorationType() == SkyDecorationType::CLOUD) {
            ++clouds;
            EXPECT_DOUBLE_EQ(std::abs(driftX), 500);
            EXPECT_DOUBLE_EQ(driftY, 0);
            EXPECT_GE(sky->get_lifeSeconds(), 60);
            EXPECT_LT(sky->get_lifeSeconds(), 80);
            continue;
        }
        ++birds;
        ASSERT_TRUE(sky->get_animatedSprite());
        const double heading = sky->get_animatedSprite()->rotation;
        // The picture's rotation tells the direction of flight: 0 gives (+500, +500), 90 gives
        // (-500, +500), 180 gives (-500, -500) and 270 gives (+500, -500). 500 is five cells of
        // 100.
        const double expectedX = (heading == 0 || heading == 270) ? 500 : -500;
        const double expectedY = (heading == 0 || heading == 90) ? 500 : -500;
        EXPECT_DOUBLE_EQ(driftX, expectedX) << "heading " << heading;
        EXPECT_DOUBLE_EQ(driftY, expectedY) << "heading " << heading;
        EXPECT_GE(sky->get_lifeSeconds(), 15);
        EXPECT_LT(sky->get_lifeSeconds(), 20);
    }
    EXPECT_GT(birds, 0);
    EXPECT_GT(clouds, 0);
}

TEST_F(Decorations, SomeSingleTreesSwayButForestsNever) {
    scene->renderer->renderMap(kOak.col, kOak.row, 0, 1, 0, 0);
    harness->frames(1);
    const auto oak = std::dynamic_pointer_cast<MapTile>(cell(kOak.col, kOak.row, 2)->get_tiledMapTile());
    const auto forest = std::dynamic_pointer_cast<MapTile>(cell(kForest.col, kForest.row, 2)->get_tiledMapTile());
    ASSERT_TRUE(oak && forest);
    // Swaying is a matter of chance, so the setup callback is repeated until the oak gets its
    // sprite, 60 times at most. The forest gets the full 60 calls and must still have none.
    for (int drawn = 0; drawn < 60 && !oak->getAnimatedSprite(); ++drawn) {
        populator->onMapTileFinishedSetup(oak);
    }
    for (int drawn = 0; drawn < 60; ++drawn) {
        populator->onMapTileFinishedSetup(forest);
    }
    EXPECT_TRUE(oak->getAnimatedSprite());
    EXPECT_FALSE(forest->getAnimatedSprite());
}

} // namespace
} // namespace brazemire::testing
