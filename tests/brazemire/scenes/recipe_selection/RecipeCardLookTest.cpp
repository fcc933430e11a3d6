/*
 * Lays out four cards of recipes from the real tables over the baked packs, puts them in different
 * states and saves a picture of the result for a person to look at. The constructor tries to
 * borrow the baked packs while the screen is being built and leaves the outcome in `baked`, and
 * the test skips itself when that failed. Few things are checked by code: that the tables loaded,
 * one power figure, and that no asset was reported missing. The whole runs once for each screen
 * size.
 */
#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/records/RealTables.h"
#include "brazemire/scenes/recipe_selection/BakedPacks.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "pallimo/ui/HelpIconButton.h"
#include "pallimo/ui/Tooltip.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

const testing::RealTables& realTables() {
    // A local static, so the tables are loaded on the first call and shared by both screen sizes.
    static const testing::RealTables tables = testing::loadRealTables();
    return tables;
}

// lendBakedPacks() gives false if a single one of these is not baked, and the test is then
// skipped.
const std::vector<std::string> kBakedPacks = {"common", "a_icons", "recipe_selection_scene", "recipes"};

/// Recipe cards of real recipes over the baked packs, as the recipe choice lays them side by side.
class RecipeCardLookTest : public ::testing::TestWithParam<platform::PixelSize> {
protected:
    RecipeCardLookTest()
        : screen(GetParam(),
                 [this](testing::TestPacks& packs) { baked = testing::lendBakedPacks(packs, kBakedPacks); }) {
        // Without the packs the screen is never shown and `rounds` stays empty, so the test body
        // has to check `baked` before it uses either.
        if (!baked) {
            return;
        }
        screen.showScreen();
        screen.run->preload({"common", "a_icons", "recipe_selection_scene", "recipes"});
        rounds = test::makeRounds({test::RoundPlan{}}, world.random, competition);
    }

    std::shared_ptr<RecipeCardUI> addCard(engine::Entity& strip, double x, double y) {
        auto entity = engine::Entity::create("recipe_card");
        strip.addChild(entity);
        auto picture = std::make_shared<engine::ImageSprite>(screen.run->assets().getTexture("ui/bgs/dish_card_bg"));
        picture->setXY(x, y);
        entity->addComponent(picture);
        auto card = std::make_shared<RecipeCardUI>();
        entity->addComponent(card);
        return card;
    }

    // Must stay declared before `screen`: the screen's constructor runs the callback that sets
    // this flag, and a later declaration would reset it to false afterwards.
    bool baked = false;
    test::BattleWorld world{*realTables().files};
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
    testing::ScreenRun screen;
};

TEST_P(RecipeCardLookTest, CardsOfRealRecipesAsThePlayerSeesThem) {
    if (!baked) {
        GTEST_SKIP() << "the packs have not been baked";
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(realTables().problems.empty()) << realTables().problems.front();
    auto layer = screen.screen->entity();
    auto backdrop = engine::Entity::create("backdrop");
    backdrop->addComponent(std::make_shared<engine::FillSprite>(engine::colorFromRgb(0x5ec4dc), 1025, 771));
    layer->addChild(backdrop);
    auto strip = engine::Entity::create("strip");
    strip->addComponent(std::make_shared<engine::Sprite>());
    layer->addChild(strip);

    const auto& recipes = world.tables->recipes->getRecipeArray();
    // The loop below takes the recipes at 0, 1 and 2 and the last one; with four or more these are
    // all different.
    ASSERT_GE(recipes.size(), 4U);
    struct Shown {
        int skill;
        double power;
        std::vector<std::string> traits;
    };
    // The skills and powers cover a lowered power, a fractional one, one raised by a trait and an
    // unchanged one.
    const std::vector<Shown> shown = {{5, 15, {}}, {8, 12.9, {}}, {9, 40, {"hidden_potential"}}, {8, 20, {}}};
    std::vector<std::shared_ptr<RecipeCardUI>> cards;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // The cards stand 250 apart, at 10, 260, 510 and 760.
        cards.push_back(addCard(*strip, 10 + 250.0 * static_cast<double>(k), 400));
    }
    screen.run->frame();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        auto& card = cards[k];
        // The recipe pictures are baked one file each, named by the recipe.
        card->setPictureLookup([this](const Recipe& recipe, const RecipeCardUI::PictureLoaded&) {
            // The texture is returned directly, so the loaded callback is left unused. The lookup
            // is set before assignRecipe(), which is what asks for the picture.
            return screen.run->assets().getTexture(recipe.get_recipeID().get_recipeIDString());
        });
        const auto chef = world.chef("cook", Gender::FEMALE, shown[k].skill, shown[k].traits, 3);
        // The first recipes of the table and its last.
        const auto& recipe = recipes[k == 3 ? recipes.size() - 1 : k];
        card->assignRecipe(nullptr, *chef, *rounds.front(),
                           world.recipe(recipe->get_recipeID().get_recipeIDString(), shown[k].power), world.context());
    }
    // One state to each card: the first is raised, the second wears the badge, the last is greyed,
    // and the third keeps its plain look to show the trait.
    cards[0]->select();
    cards[1]->showThemeHitBadge();
    cards[3]->disable();
    // Skill 5 takes 30% off the power of 15, which leaves 10.5, shown as 11.
    EXPECT_EQ(cards[0]->adjustedLabel()->text(), "11");
    cards[0]->helpIconSprite()->get_tooltip()->show();
    screen.run->runFor(0.5);
    // The width in the name keeps the two screen sizes from overwriting each other's picture.
    testing::saveShot(*screen.run, "recipe-cards-" + std::to_string(GetParam().width));
    EXPECT_TRUE(screen.missing.empty()) << screen.missing.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, RecipeCardLookTest,
                         ::testing::Values(platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}));

} // namespace
} // namespace brazemire
