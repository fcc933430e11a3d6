/*
 * Exercises the recipe icon and the upgrade and forget buttons on a small screen with one slot of
 * each. The fixture packs the pictures, shows the screen, and then attaches a widget to a named
 * object of the layout before the test sets it up. Pictures arrive over time, so the icon tests
 * compare the width before and after running the clock. The button tests follow a click through to
 * its effects: the request handed to the next screen, or the chef's recipes, the stored save and
 * the signal.
 */
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/recipe_buttons/ForgetRecipeButton.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;

/// The recipe atlas holds a drawn stand-in for ratatouille and the loading picture for the rest.
constexpr const char* kAtlas = R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
  {"name": "loading", "frame": [0, 0, 40, 40]}, {"name": "ratatouille", "frame": [40, 0, 50, 50]}]}]})";

constexpr const char* kSlots = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "recipe_icon_01", "type": "image", "picture": "recipes/recipes#loading", "x": 200, "y": 200},
    {"name": "recipe_name_label_01", "type": "text", "font": "fonts/roboto", "fontSize": 24, "text": "-",
     "x": 150, "y": 280},
    {"name": "upgrade_button_01", "type": "fill", "x": 400, "y": 180, "width": 80, "height": 50, "fill": "#f28c28"},
    {"name": "forget_button", "type": "fill", "x": 600, "y": 180, "width": 80, "height": 50, "fill": "#d9483b"}]}]})";

// The name is pasted into the JSON text unescaped, so it must hold no quote or backslash. Each
// call builds a separate recipe, even for the same id.
std::shared_ptr<Recipe> makeRecipe(const std::string& id, const std::string& name) {
    auto row = engine::Json::parse(R"({"recipeName": ")" + name + R"(", "startPower": 14, "ingredient1": "chicken"})");
    return Recipe::createFromJSON(RecipeID(id), row.value());
}

class RecipeWidgetsTest : public ::testing::Test {
protected:
    RecipeWidgetsTest()
        : screen(
              {1025, 771},
              [](testing::TestPacks& packs) {
                  packs.addFile("screen", "recipes/recipes.json", kAtlas);
                  // The sheet is 90 by 50 because the frames lie side by side: 40 wide for the
                  // loading picture, then 50 for ratatouille.
                  packs.addPicture("screen", "recipes/recipes.png", 90, 50);
                  // A recipe's own picture lies where the on-demand load looks for it.
                  packs.addPicture("recipes", "coq_au_vin.png", 120, 90);
                  packs.addScene("UpgradeRecipeScene", "upgrade");
              },
              kSlots) {
        // The layout that attach() and nameLabel() search exists only once the screen is shown.
        screen.showScreen();
    }

    // The named object must exist, since the lookup is used unchecked. A frame runs after adding,
    // so the widget has had its first update when it is returned.
    template <typename T>
    std::shared_ptr<T> attach(const char* objectName) {
        auto widget = std::make_shared<T>();
        screen.screenLayout()->findEntity(objectName)->addComponent(widget);
        screen.run->frame();
        return widget;
    }
    engine::TextSprite& nameLabel() { return screen.screenLayout()->get<engine::TextSprite>("recipe_name_label_01"); }
    // Width is enough to tell the pictures apart: 40 is the loading picture, 50 the atlas
    // ratatouille and 120 the separate coq au vin file.
    double pictureWidth(RecipeIcon& icon) { return icon.image()->texture()->width(); }

    ScreenRun screen;
};

TEST_F(RecipeWidgetsTest, AnIconNamesItsRecipeInTheTextItIsGivenWhicheverComesFirst) {
    auto icon = attach<RecipeIcon>("recipe_icon_01");
    auto label = screen.screenLayout()->find<engine::TextSprite>("recipe_name_label_01");
    icon->assignNameLabel(label);
    EXPECT_EQ(nameLabel().text(), "-") << "no recipe yet, the text is left alone";
    icon->setup(makeRecipe("coq_au_vin", "Coq au Vin"));
    EXPECT_EQ(nameLabel().text(), "Coq au Vin");

    auto later = attach<RecipeIcon>("recipe_icon_01");
    later->setup(makeRecipe("ratatouille", "Ratatouille"));
    // The second icon has a recipe but no label yet, so the text still shows what the first icon
    // wrote. Assigning the label then writes the name at once.
    EXPECT_EQ(nameLabel().text(), "Coq au Vin");
    later->assignNameLabel(label);
    EXPECT_EQ(nameLabel().text(), "Ratatouille");
    later->removeAssignedRecipe();
    EXPECT_FALSE(later->getRecipe());
}

TEST_F(RecipeWidgetsTest, AnIconShowsAStandInUntilTheRecipesOwnPictureArrives) {
    auto icon = attach<RecipeIcon>("recipe_icon_01");
    icon->setup(makeRecipe("coq_au_vin", "Coq au Vin"));
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 40) << "the loading picture first";
    screen.run->runFor(1);
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 120);
    // The anchor is half of 120, so the icon stays centred although the new picture is wider than
    // the one it replaces.
    EXPECT_DOUBLE_EQ(icon->image()->anchorX, 60);

    // Once loaded, the picture comes at once.
    icon->setup(makeRecipe("coq_au_vin", "Coq au Vin"));
    // No frame runs between setup and this check, so a width of 120 shows that the loaded picture
    // is reused without a wait.
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 120);

    // A recipe without a picture file keeps its atlas stand-in for good.
    icon->setup(makeRecipe("ratatouille", "Ratatouille"));
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 50);
    screen.run->runFor(1);
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 50);
}

TEST_F(RecipeWidgetsTest, APictureArrivingForARecipeTheSlotNoLongerShowsIsDropped) {
    auto icon = attach<RecipeIcon>("recipe_icon_01");
    icon->setup(makeRecipe("coq_au_vin", "Coq au Vin"));
    // The second setup comes before any time has passed, while the first recipe's picture is still
    // on its way. If that picture were applied on arrival, the width would end at 120 instead of
    // 50.
    icon->setup(makeRecipe("ratatouille", "Ratatouille"));
    screen.run->runFor(1);
    EXPECT_DOUBLE_EQ(pictureWidth(*icon), 50);
}

TEST_F(RecipeWidgetsTest, TheUpgradeButtonOpensTheUpgradeScreenForWhatItWasGiven) {
    auto button = attach<UpgradeRecipeButton>("upgrade_button_01");
    auto player = std::make_shared<Player>();
    auto recipe = makeRecipe("coq_au_vin", "Coq au Vin");
    int upgrades = 0;
    std::vector<UpgradeRecipeButton::Request> requests;
    std::shared_ptr<gantrel::testing::Probe> upgradeScreen;
    // The factory runs when the button is tapped, not here. It keeps the request for the checks
    // below and returns a probe in place of a real upgrade screen.
    button->setSceneFactory([&](const UpgradeRecipeButton::Request& request) {
        requests.push_back(request);
        upgradeScreen = std::make_shared<gantrel::testing::Probe>("UpgradeRecipeScene", screen.journal);
        return upgradeScreen;
    });
    button->setup(player, recipe);
    button->setToCallOnUpgradeSuccessful([&] { ++upgrades; });

    // The centre of the button: 400 + 80 / 2 and 180 + 50 / 2.
    screen.tap(440, 205);
    // Gives the change of screen time to finish before the probe is expected on top.
    screen.run->runFor(2);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].player, player);
    EXPECT_EQ(requests[0].recipe, recipe);
    EXPECT_FALSE(requests[0].chef) << "without a chef the upgrade screen takes the school's first";
    EXPECT_TRUE(screen.manager->isTopScene(*upgradeScreen));
    EXPECT_EQ(screen.missingWith("audio/sfx/button_default").size(), 1U);
    // The probe never upgrades anything, so the test calls the callback itself to show that the
    // request carries the one given to the button.
    requests[0].onUpgradeSuccessful();
    EXPECT_EQ(upgrades, 1);
}

TEST_F(RecipeWidgetsTest, ForgettingKeepsTheChefsCopyAndSavesOnceASetUp) {
    MemoryTableFiles files;
    files.put("global_config.json",
              R"({"version": "1_0_0", "data": {"startingRecipeSlots": 5, "maxRecipeSlots": 20}})");
    GlobalConfig config;
    config.setup(files, engine::Json(), nullptr);
    Chef::Row row;
    row.chefID = "amelie";
    row.fullName = "Amelie";
    auto chef = std::make_shared<Chef>(std::move(row), config);
    auto recipe = makeRecipe("coq_au_vin", "Coq au Vin");
    // Differs from the row's starting power of 14, so the check after forgetting would notice a
    // recipe built afresh.
    recipe->currentPower = 31;
    chef->learnRecipe(recipe);
    ASSERT_TRUE(chef->hasAlreadyLearnedRecipeByID(RecipeID("coq_au_vin")));

    auto store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    auto queueOwner = engine::Entity::create("queue owner");
    // The manager writes to the in-memory store, which lets the test see whether forgetting led to
    // a save.
    screen.root().addComponent(
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));

    auto button = attach<ForgetRecipeButton>("forget_button");
    int signals = 0;
    button->signalOnClicked.connect(*button, [&] { ++signals; });
    button->setup(chef, RecipeID("coq_au_vin"), std::make_shared<Player>());
    button->forgetRecipe();
    EXPECT_FALSE(chef->hasAlreadyLearnedRecipeByID(RecipeID("coq_au_vin")));
    // The chef no longer counts the recipe as learned but still hands out the same object, with
    // its power intact.
    EXPECT_EQ(chef->getRecipe(RecipeID("coq_au_vin")), recipe);
    EXPECT_DOUBLE_EQ(recipe->currentPower, 31);
    EXPECT_TRUE(store->get(SaveManager::kPlayerSaveData));
    EXPECT_EQ(signals, 1);

    // A second "Yes" finds nothing left to forget.
    store->remove(SaveManager::kPlayerSaveData);
    // Learning the recipe again gives the second call something it could forget. That it stays
    // learned, with no save and no new signal, shows that the button acts once for each setup.
    chef->learnRecipe(recipe);
    button->forgetRecipe();
    EXPECT_TRUE(chef->hasAlreadyLearnedRecipeByID(RecipeID("coq_au_vin")));
    EXPECT_FALSE(store->get(SaveManager::kPlayerSaveData));
    EXPECT_EQ(signals, 1);
}

} // namespace
} // namespace brazemire
