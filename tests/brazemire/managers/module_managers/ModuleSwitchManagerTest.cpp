#include "brazemire/managers/module_managers/ModuleSwitchManager.h"

#include "brazemire/managers/AssetPacksManager.h"
#include "engine/Entity.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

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
    switcher->enterBattle(kept, {"maksim", "maksim", "anna"});
    EXPECT_EQ(switcher->leaveBattle("maksim"), afterArena({"anna"}));
    EXPECT_FALSE(switcher->getAdditionalLoadedAssetsToWorld()) << "no battle under way";
    EXPECT_EQ(switcher->getWorldSceneSavedState(), kept);

    switcher->enterBattle(std::make_shared<WorldSceneSavedState>(), {"luigi"});
    EXPECT_EQ(switcher->leaveBattle(std::nullopt), afterArena({"luigi"})) << "nothing of the first battle again";
    EXPECT_EQ(switcher->leaveBattle(std::nullopt), afterArena({})) << "a second way back has no extras left";
}

} // namespace
} // namespace brazemire
