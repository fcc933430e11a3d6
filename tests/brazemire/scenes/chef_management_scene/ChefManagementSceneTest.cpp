/*
 * Drives the chef management scene with taps, swipes and frames against the layout read from the
 * content directory, then checks its labels, sprites, current chef and signals. The fixture hosts
 * the player on a screen of its own and recruits amelie, bruno and carla in that order, which the
 * cycling and dismissal tests rely on. Each test calls open() before it uses text(), visible() or
 * tapObject(), since these go through the open scene to its layout. Whatever a test needs
 * beforehand, such as learned recipes, a tutorial manager or a toast panel, is set up before that
 * call. Two counters fed by the scene's signals tell how often a dismissal or a closing really
 * happened.
 */
#include "brazemire/scenes/chef_management_scene/ChefManagementScene.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/chef_management_scene/ChefRecipeLibraryTab.h"
#include "brazemire/scenes/chef_management_scene/ChefStatsTab.h"
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "engine/Json.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>
#include <vector>

namespace brazemire {
namespace {

// Copies the whole file through stream iterators. A file that cannot be opened gives an empty
// string here, so the failure only shows later, when the layout is used.
std::string shippedLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/chef_management_scene/ChefManagementScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layout; its pictures are missing, which the run only notes.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("management", "ChefManagementScene.scene", shippedLayout());
    packs.catalogue().setRequiredPacks("ChefManagementScene", {"management"});
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/buttons/close_button", 72, 76},
                                                        {"ui/buttons/help_button", 72, 76},
                                                        {"ui/arrow", 90, 80},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_red", 240, 86}}) {
        packs.addPicture("management", name + ".png", width, height);
    }
}

// Builds a recipe from a small JSON text, so "dish_1" is named "Dish dish_1". The id is pasted in
// unescaped and must hold no quote or backslash, or the parse fails.
std::shared_ptr<Recipe> recipe(const std::string& id, double power) {
    auto made = Recipe::createFromJSON(
        RecipeID(id), engine::Json::parse(R"({"recipeName": "Dish )" + id + R"(", "startPower": 10})").value());
    // Set after creation so that the current power can differ from the start power of 10 and carry
    // a fraction, such as 11.9.
    made->currentPower = power;
    return made;
}

// Holds the player, the host screen and the scene under test. The scene stays in a shared pointer
// for the whole test, so a test may still call it after it has closed.
class ChefManagementSceneTest : public ::testing::Test {
protected:
    ChefManagementSceneTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        // These classes go to the builder before open() pushes the scene, because a layout can
        // only be built from classes its builder knows by then.
        auto& classes = root.getComponent<engine::LayoutBuilder>()->classes();
        pallimo::creator::registerEditorControls(classes);
        classes.add<RecipeIcon>(RecipeIcon::kClassPath);
        classes.add<UpgradeRecipeButton>(UpgradeRecipeButton::kClassPath);
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        root.addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
        // The player is a component on a child of the host screen and gets three frames there
        // before its school is filled.
        auto holder = engine::Entity::create("player");
        screen.screen->entity()->addChild(holder);
        holder->addComponent(player);
        screen.run->frames(3);
        // The order of this list is the recruitment order: next goes from amelie to bruno to carla
        // and then round to amelie again.
        for (const char* id : {"amelie", "bruno", "carla"}) {
            Chef::Row row;
            row.chefID = id;
            // The name label is compared with this text, so "bruno" has to appear as "Chef bruno".
            row.fullName = std::string("Chef ") + id;
            player->getSchool()->addMember(std::make_shared<Chef>(std::move(row), *tables->config()), *tables, nullptr);
        }
    }

    // Gives null for a chef who has been dismissed, which the dismissal test uses as its proof.
    std::shared_ptr<Chef> member(const char* id) { return player->getSchool()->fetchMember(ChefID(id)); }
    // Returns void because ASSERT_TRUE needs it. A failed push ends only this helper, not the
    // calling test. Both counters are connected before the push so that no signal is missed.
    void open(const char* chefID) {
        scene = std::make_shared<ChefManagementScene>(player, ChefID(chefID), nullptr);
        scene->signalOnChefDismissed.connect(*screen.manager, [this] { ++dismissals; });
        scene->signalOnSceneClosed.connect(*screen.manager, [this] { ++closings; });
        ASSERT_TRUE(screen.manager->pushScene(scene));
        // Two seconds of running let the scene finish opening before a test taps it.
        screen.run->runFor(2);
    }
    // Searches upwards from the scene's own entity for the layout and dereferences both, so it
    // needs a scene that has been opened.
    engine::SceneLayout& shown() { return *scene->entity()->getComponentFromParents<engine::SceneLayout>(); }
    std::string text(const std::string& name) { return shown().get<engine::TextSprite>(name).text(); }
    bool visible(const std::string& name) { return shown().findEntity(name)->sprite()->isVisible(); }
    // Finds the sprite's middle in its own coordinates and maps it to the screen, so the tap lands
    // wherever the layout puts the object. A face of 72 by 76 is tapped at (36, 38) before the
    // transform. The tap goes in as input at that point, not to the object by name.
    void tapObject(const std::string& name) {
        auto& face = *shown().findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.naturalWidth() / 2, face.naturalHeight() / 2});
        screen.tap(centre.x, centre.y);
    }
    /// Presses inside the window and releases `dx`, `dy` pixels away.
    void swipe(double dx, double dy) {
        // The press starts at (680, 450), so swipe(-120, 0) lets go at (560, 450).
        platform::InputEvent press;
        press.type = platform::InputEvent::Type::PointerDown;
        press.x = 680;
        press.y = 450;
        screen.run->device().inject(press);
        // A frame runs between press and release, so the two events are not handled in the same
        // one.
        screen.run->frame();
        // Copied from the press so that everything except the type and position stays the same for
        // both events.
        platform::InputEvent release = press;
        release.type = platform::InputEvent::Type::PointerUp;
        release.x += dx;
        release.y += dy;
        screen.run->device().inject(release);
        screen.run->frame();
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    // Members are destroyed in reverse order, so the screen, whose root holds the save manager,
    // goes before the store, the settle queue and the queue owner that the manager was given. Keep
    // those three above it.
    testing::ScreenRun screen;
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<ChefManagementScene> scene;
    int dismissals = 0;
    int closings = 0;
};

TEST_F(ChefManagementSceneTest, TheArrowsAndSidewaysSwipesCycleRoundTheSchoolInRecruitmentOrder) {
    // Bruno is the middle of three, so the first step is a plain one to carla and only the second
    // has to wrap round to amelie.
    open("bruno");
    EXPECT_EQ(text("chef_name_label"), "Chef bruno");
    tapObject("next_button");
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "carla");
    tapObject("next_button");
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "amelie") << "from the last, next shows the first";
    tapObject("previous_button");
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "carla") << "from the first, previous shows the last";
    // The label is checked as well as the id, to prove that the shown page follows the change of
    // chef.
    EXPECT_EQ(text("chef_name_label"), "Chef carla");

    swipe(-120, 0);
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "amelie") << "a swipe to the left is next";
    swipe(120, 0);
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "carla");
    swipe(40, 0);
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "carla") << "under 50 pixels is a tap, which the stats ignore";
}

TEST_F(ChefManagementSceneTest, ADismissalShowsTheChefBeforeItAndNeverEmptiesTheSchool) {
    open("amelie");
    // Calls the scene's handler directly instead of going through the stats tab and its dialogue.
    // With amelie gone the school is bruno, carla, and the chef before the first is the last,
    // carla.
    scene->onChefDismissed(ChefID("amelie"));
    EXPECT_TRUE(member("amelie") == nullptr);
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "carla") << "dismissing the first shows the new last";
    EXPECT_EQ(text("chef_name_label"), "Chef carla");
    EXPECT_EQ(dismissals, 1);

    scene->onChefDismissed(ChefID("carla"));
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "bruno");
    // Bruno is the only one left, so this call is refused: he stays a member and the counter stays
    // at 2.
    scene->onChefDismissed(ChefID("bruno"));
    EXPECT_TRUE(member("bruno") != nullptr) << "the last chef stays";
    EXPECT_EQ(dismissals, 2);
    // With true the list includes the dismissed, so bruno, amelie and carla still make three.
    EXPECT_EQ(player->getSchool()->getRecruitedChefsArray(true).size(), 3U) << "the dismissed stay on the records";
}

TEST_F(ChefManagementSceneTest, TheRecipesTabPagesFourAtATimeAndCountsAgainstTheSlots) {
    const auto bruno = member("bruno");
    // Powers run from 11.9 to 15.9. Five recipes fill one page of four and leave a single one on
    // the second.
    for (int n = 1; n <= 5; ++n) {
        bruno->learnRecipe(recipe("dish_" + std::to_string(n), 10 + n + 0.9));
    }
    const int learned = static_cast<int>(bruno->getCurrentRecipes().size());
    // The page checks below depend on exactly five recipes, so the test stops here if the chef
    // knew others to begin with.
    ASSERT_EQ(learned, 5);
    // Fewer slots than recipes, which makes the label read 5/5 where a plain count against the
    // slots would read 5/3.
    bruno->setSlotCountTo(3);
    open("bruno");
    EXPECT_FALSE(visible("recipe_icon_01")) << "the stats tab is on show first";
    EXPECT_FALSE(visible("invention_button"));
    tapObject("recipes_button");
    EXPECT_TRUE(visible("invention_button"));
    EXPECT_EQ(text("learned_recipes_label"),
              "LEARNED RECIPES: " + std::to_string(learned) + "/" + std::to_string(learned))
        << "more recipes than slots counts them against themselves";
    EXPECT_EQ(text("power_label_01"), "11") << "a power of 11.9 shows its whole part";

    // Pages count from zero. Page 1 starts at index 4 of the recipe list, and that fifth recipe
    // takes the first icon and label.
    scene->getRecipeTab()->goToNextPage();
    EXPECT_EQ(scene->getRecipeTab()->getPage(), 1);
    const auto fifth = bruno->getCurrentRecipes()[4];
    EXPECT_EQ(text("recipe_name_label_01"), fifth->get_recipeName());
    EXPECT_TRUE(visible("recipe_icon_01"));
    EXPECT_FALSE(visible("recipe_icon_02")) << "the slots past the list are emptied";
    EXPECT_FALSE(visible("upgrade_button_04"));
    scene->getRecipeTab()->goToNextPage();
    EXPECT_EQ(scene->getRecipeTab()->getPage(), 1) << "there is no third page";
    // Only the vertical distance is set, so this turns the page and leaves the chef alone.
    swipe(0, 120);
    EXPECT_EQ(scene->getRecipeTab()->getPage(), 0) << "a swipe down turns back";
    EXPECT_TRUE(visible("recipe_icon_04"));

    // Another chef lists its own recipes from the first page, and the stats tab hides the invention button.
    tapObject("next_button");
    EXPECT_EQ(scene->getRecipeTab()->getCurrentChefID().chefIDString, "carla");
    // rfind with position 0 is a test for the beginning of the text. Just the prefix is checked,
    // so the counts for carla are left open.
    EXPECT_EQ(text("learned_recipes_label").rfind("LEARNED RECIPES: ", 0), 0U);
    tapObject("stats_button");
    EXPECT_FALSE(visible("invention_button"));
    EXPECT_FALSE(visible("recipe_icon_01"));
}

TEST_F(ChefManagementSceneTest, UntilTheTrainingLessonIsThroughOnlyTheTrainingTabAnswers) {
    // A tutorial manager that has nothing cleared: the lesson's pages are missing, so nothing plays.
    screen.root().addComponent(
        std::make_shared<TutorialManager>([](const std::string&) -> const TutorialRecords::Pages* { return nullptr; }));
    // The manager gets its frames before the scene opens, so the scene meets a running tutorial
    // from the start.
    screen.run->frames(3);
    open("amelie");
    tapObject("recipes_button");
    EXPECT_EQ(scene->getCurrentTab(), ChefManagementSceneTab::STATS_TAB);
    tapObject("next_button");
    EXPECT_EQ(scene->getCurrentChefID().chefIDString, "amelie");
    // Both ways out are tried, the button and the back key. Neither may send the closing signal or
    // take the scene off the top.
    tapObject("close_button");
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(screen.manager->isTopScene(*scene));
    // The one control that answers comes last. It goes through the same tapObject path, which
    // shows that the earlier taps were ignored and not merely missed.
    tapObject("training_button");
    EXPECT_EQ(scene->getCurrentTab(), ChefManagementSceneTab::TRAINING_TAB);
}

TEST_F(ChefManagementSceneTest, TheTrainingTabShownAgainUnderASpendsToastBringsItsArrowsOnlyOnceTheToastHasGone) {
    auto toasts = std::make_shared<NotificationPanel>();
    screen.root().addComponent(toasts);
    screen.run->frames(1);
    open("amelie");
    tapObject("training_button");
    ASSERT_EQ(scene->getCurrentTab(), ChefManagementSceneTab::TRAINING_TAB);
    ASSERT_TRUE(visible("down_arrow"));

    // The toast is pushed straight to the panel, so no money has to change hands for it.
    toasts->pushCashNotification(-50);
    // Leaving for the stats tab and coming back makes the training tab show itself again while the
    // toast is still up.
    tapObject("stats_button");
    tapObject("training_button");
    ASSERT_EQ(scene->getCurrentTab(), ChefManagementSceneTab::TRAINING_TAB);
    EXPECT_FALSE(visible("down_arrow")) << "the toast stands where the arrow is";
    // The toast's time on screen plus its exit, with half a second to spare for the arrows to
    // return.
    screen.run->runFor(NotificationPanel::kOnScreenSeconds + NotificationPanel::kExitSeconds + 0.5);
    EXPECT_TRUE(visible("down_arrow"));
}

TEST_F(ChefManagementSceneTest, CloseAndBackCloseOnceAndOnlyFromTheTop) {
    open("carla");
    auto cover = std::make_shared<gantrel::testing::Probe>(testing::ScreenRun::kScreen, screen.journal);
    ASSERT_TRUE(screen.manager->pushScene(cover));
    screen.run->runFor(1);
    // Called directly, because a tap would go to the covering screen. The scene must refuse by
    // itself when it is not on top.
    scene->onCloseButtonClicked();
    screen.run->runFor(1);
    EXPECT_EQ(closings, 0) << "covered by another screen, it stays";
    screen.manager->closeScene(*cover);
    screen.run->runFor(1);
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(closings, 1);
    // The scene has already closed, yet the fixture still owns it, so the call is valid and must
    // not signal a second closing.
    scene->onCloseButtonClicked();
    screen.run->runFor(1);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(screen.manager->isTopScene(*screen.screen));
}

} // namespace
} // namespace brazemire
