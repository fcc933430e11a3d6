/*
 * Checks which picture the store finds for a chef's id: nothing before the pack is loaded, the
 * chef's own frame when the sheet has it, and Vedori's frame otherwise. The lookups share one
 * stepped run and their order matters, because preloading changes what the same call returns.
 */
#include "brazemire/scenes/item_store_scene/StoreDetailsScene.h"
#include "engine/AssetLoader.h"
#include "engine/Texture.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

// The frames differ in width, 60 against 40, so the width alone tells which picture came back.
constexpr const char* kStoreChefs = R"({"texturepacker": 1, "atlases": [{"image": "store_chefs.png", "items": [
  {"name": "chef_maksim_neutral", "frame": [0, 0, 60, 60]},
  {"name": "chef_vedori_neutral", "frame": [60, 0, 40, 40]}]}]})";

TEST(StorePicturesTest, AChefOrCostumeTheStoreHasNoPictureOfShowsVedorisAndNoSheetShowsNothing) {
    testing::TestPacks packs;
    packs.addFile("item_store_scene", "images/chefs/store_chefs.json", kStoreChefs);
    packs.addPicture("item_store_scene", "images/chefs/store_chefs.png", 100, 60);
    testing::SteppedRun run(packs);
    EXPECT_EQ(StoreDetailsScene::getStoreChefTexture(run.assets(), "chef_maksim_neutral"), nullptr)
        << "the store's pack is not loaded yet";
    run.preload({"item_store_scene"});
    const auto maksim = StoreDetailsScene::getStoreChefTexture(run.assets(), "chef_maksim_neutral");
    ASSERT_TRUE(maksim);
    EXPECT_DOUBLE_EQ(maksim->width(), 60);
    const auto costume = StoreDetailsScene::getStoreChefTexture(run.assets(), "chef_maksim_neutral_siberian");
    ASSERT_TRUE(costume);
    EXPECT_DOUBLE_EQ(costume->width(), 40) << "Vedori's picture";
}

} // namespace
} // namespace brazemire
