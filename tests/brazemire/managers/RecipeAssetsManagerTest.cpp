/*
 * Checks how a recipe's picture is handed out: a small atlas item at once, then the full picture
 * through a callback when its file has been read. The fixture builds a run on made-up packs whose
 * pictures all differ in width, so a width tells which source answered: 40 or 50 for the atlas,
 * 120 or 130 for the files. Loads finish while runFor steps the run, which keeps what a call
 * returns apart from what arrives later. Releasing a pack then shows which pictures belonged to
 * it.
 */
#include "brazemire/managers/RecipeAssetsManager.h"

#include "engine/AssetLoader.h"
#include "engine/Texture.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

/// Stand-ins of 40 (loading) and 50 (default) units; the real pictures are wider.
constexpr const char* kAtlas = R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
  {"name": "loading", "frame": [0, 0, 40, 40]}, {"name": "default", "frame": [40, 0, 50, 50]}]}]})";

class RecipeAssetsManagerTest : public ::testing::Test {
protected:
    RecipeAssetsManagerTest() {
        packs.addFile("a_icons", "recipes/recipes.json", kAtlas);
        // The sheet just holds both frames: 40 + 50 across, and 50 for the taller one.
        packs.addPicture("a_icons", "recipes/recipes.png", 90, 50);
        packs.addPicture("recipes", "coq_au_vin.png", 120, 90);
        packs.addPicture("recipes", "default.png", 130, 90);
        run = std::make_unique<SteppedRun>(packs);
        // The atlas alone is loaded up front, so the two files of the recipes pack still have to
        // be fetched when a test begins.
        run->preload({"a_icons"});
    }

    std::shared_ptr<engine::Texture> ask(const std::string& id, RecipeAssetsManager::Loaded onLoaded = nullptr,
                                         const std::optional<std::string>& pack = std::nullopt) {
        return RecipeAssetsManager::getRecipeTexture(id, run->assets(), run->root(), std::move(onLoaded), pack);
    }
    bool inMemory(const std::string& id) { return run->assets().getTexture(id, false) != nullptr; }

    TestPacks packs;
    std::unique_ptr<SteppedRun> run;
};

TEST_F(RecipeAssetsManagerTest, WithoutACallbackOnlyTheStandInComesAndNothingLoads) {
    auto coq = ask("coq_au_vin");
    ASSERT_TRUE(coq);
    EXPECT_DOUBLE_EQ(coq->width(), 40) << "the loading item";
    // This name exists both as an atlas item 50 wide and as a file 130 wide, so 50 proves that the
    // file was not used.
    auto named = ask("default");
    ASSERT_TRUE(named);
    EXPECT_DOUBLE_EQ(named->width(), 50) << "the atlas item of the recipe's own name";
    EXPECT_FALSE(run->assets().isBusy());
    run->runFor(1);
    EXPECT_FALSE(inMemory("coq_au_vin"));
    EXPECT_FALSE(inMemory("default"));
}

TEST_F(RecipeAssetsManagerTest, TheRealPictureArrivesThroughTheCallbackAndThenComesAtOnce) {
    std::vector<double> arrived;
    auto first = ask(
        "coq_au_vin", [&](const auto& picture) { arrived.push_back(picture->width()); },
        RecipeAssetsManager::kOpponentRecipesPack);
    EXPECT_DOUBLE_EQ(first->width(), 40);
    EXPECT_TRUE(arrived.empty()) << "never within the call";
    run->runFor(1);
    EXPECT_EQ(arrived, std::vector<double>{120});

    // Once in memory the picture is the answer, and nothing is loaded again, with or without a callback.
    EXPECT_DOUBLE_EQ(ask("coq_au_vin")->width(), 120);
    // The callback is passed but must stay silent, because the returned picture is already the
    // real one; the count below stays at 1.
    EXPECT_DOUBLE_EQ(ask("coq_au_vin", [&](const auto& picture) { arrived.push_back(picture->width()); })->width(),
                     120);
    EXPECT_FALSE(run->assets().isBusy());
    run->runFor(1);
    EXPECT_EQ(arrived.size(), 1U);

    // The battle's pictures go with their pack.
    run->assets().releasePack(RecipeAssetsManager::kOpponentRecipesPack);
    EXPECT_FALSE(inMemory("coq_au_vin"));
}

TEST_F(RecipeAssetsManagerTest, APictureThatCannotBeReadLeavesTheStandInForGood) {
    int arrivals = 0;
    // No pack holds a file of this name, so the load fails and the callback is never called.
    auto standIn = ask("ratatouille", [&](const auto&) { ++arrivals; });
    EXPECT_DOUBLE_EQ(standIn->width(), 40);
    run->runFor(1);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(inMemory("ratatouille"));
}

TEST_F(RecipeAssetsManagerTest, APackOfPicturesHoldsOnlyThoseNotInMemoryYet) {
    ask("coq_au_vin", [](const auto&) {});
    run->runFor(1);
    // Left empty until the callback comes, so a load that never reports differs from one that
    // reports false.
    std::optional<bool> finished;
    RecipeAssetsManager::loadRecipeAssets({"coq_au_vin", "default"}, run->assets(),
                                          std::string(RecipeAssetsManager::kDuzozoRecipesPack), run->root(),
                                          [&](bool loaded) { finished = loaded; });
    run->runFor(1);
    EXPECT_EQ(finished, true);
    run->assets().releasePack(RecipeAssetsManager::kDuzozoRecipesPack);
    EXPECT_FALSE(inMemory("default"));
    EXPECT_TRUE(inMemory("coq_au_vin")) << "a picture loaded before the pack is not the pack's to release";
}

} // namespace
} // namespace brazemire
