/*
 * Checks the bookkeeping around a battle: which asset packs are released on the way back to the
 * world, what is kept of the world meanwhile, and whether a switch that cannot happen is reported.
 * One switcher serves the whole run and carries the extra packs from enterBattle to leaveBattle,
 * which uses them up. The saved world state stays after that. The second test calls the static
 * switch into an arena battle and expects false with the screen unchanged.
 */
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"

#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/records/RealTables.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

// Gives the expected release list. Lists are compared in order, so the arena's own packs come
// first, then the battle's extras, then the opponent's recipes.
Names afterArena(const Names& more) {
    auto released = AssetPacksManager::copyOf(AssetPacksManager::kitchenArenaSceneToDispose);
    released.insert(released.end(), more.begin(), more.end());
    released.emplace_back("to_dispose_opponent_recipes");
    return released;
}

TEST(ModuleSwitchManagerTest, EachBattleReleasesItsOwnPacksOnlyAndTheWorldStateOutlivesTheWayBack) {
    auto root = engine::Entity::create("root");
    auto child = engine::Entity::create("scene");
    root->addChild(child);
    auto switcher = ModuleSwitchManager::forRun(*child);
    EXPECT_EQ(ModuleSwitchManager::forRun(*root), switcher) << "one switcher for the run, on the root";
    ASSERT_TRUE(switcher->getAdditionalLoadedAssetsToWorld());
    EXPECT_TRUE(switcher->getAdditionalLoadedAssetsToWorld()->empty());

    auto kept = std::make_shared<WorldSceneSavedState>();
    kept->playerPosition = {120, 98};
    // The name is entered twice and then passed to leaveBattle, which drops both entries and
    // releases just "anna".
    switcher->enterBattle(kept, {"maksim", "maksim", "anna"});
    EXPECT_EQ(switcher->leaveBattle("maksim", nullptr), afterArena({"anna"}));
    // Null now, whereas before the first battle it was an empty list, so callers must check the
    // pointer before reading it.
    EXPECT_FALSE(switcher->getAdditionalLoadedAssetsToWorld()) << "no battle under way";
    EXPECT_EQ(switcher->getWorldSceneSavedState(), kept);

    switcher->enterBattle(std::make_shared<WorldSceneSavedState>(), {"luigi"});
    EXPECT_EQ(switcher->leaveBattle(std::nullopt, nullptr), afterArena({"luigi"}))
        << "nothing of the first battle again";
    EXPECT_EQ(switcher->leaveBattle(std::nullopt, nullptr), afterArena({})) << "a second way back has no extras left";
}

// The arena takes the entry fee before it switches: a switch that cannot happen must say so, or the arena
// waits for a battle that never comes.
TEST(ModuleSwitchManagerTest, AnArenaBattleTheRunCannotEnterSwitchesNothingAndSaysSo) {
    testing::ScreenRun screen;
    screen.showScreen();
    auto tables = testing::loadRealTables();
    engine::Random random{3};
    PvpCompetitionRecords arenas{*tables.files, engine::Json()};
    auto competition = arenas.getCompetition("paris", "paris_pvparena1", random);
    ASSERT_TRUE(competition);
    auto round = arenas.getArenaRound(*competition);
    ASSERT_TRUE(round);
    // Built on its own and never given a player, which is why the first call must fail although
    // its round is valid. The second call also passes no round.
    auto noPlayer = std::make_shared<WorldMapScene>();

    EXPECT_FALSE(ModuleSwitchManager::switchFromWorldToPvp(screen.run->assets(), round, *screen.manager, *noPlayer));
    EXPECT_FALSE(ModuleSwitchManager::switchFromWorldToPvp(screen.run->assets(), nullptr, *screen.manager, *noPlayer));
    // Leaves time for a switch that was started in spite of the answer to show itself.
    screen.run->runFor(1);
    EXPECT_TRUE(screen.manager->isTopScene(*screen.screen)) << "nothing was switched";
}

} // namespace
} // namespace brazemire
