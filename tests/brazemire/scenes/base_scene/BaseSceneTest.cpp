/*
 * Runs the base screen from its shipped layout and checks its counters, chef strip, captions and
 * the buttons that answer at each stage of the tutorial. The fixture puts the save manager and the
 * player into a test screen and gives the school three chefs; a test then prepares recipes or
 * cleared tutorials and calls open(), which pushes the scene. From there the tests tap objects by
 * name or call the scene's own handlers, and read the result back from the layout, the scene
 * manager and the key-value store. Tutorial progress reaches the screen through that same store.
 */
#include "brazemire/scenes/base_scene/BaseScene.h"

#include "brazemire/data/FixtureTables.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/ScreenRun.h"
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

// A file that cannot be opened yields an empty string here, so a wrong content directory shows up
// later, when the layout is used, and not at this point.
std::string shippedLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/base_scene/BaseScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layout with stand-ins of the pictures the buttons need to be tapped; the rest is missing, which
/// the run only notes.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("base", "BaseScene.scene", shippedLayout());
    packs.catalogue().setRequiredPacks("BaseScene", {"base"});
    packs.addFile("base", "ui/icons/base_icons.json", R"({"texturepacker": 1, "atlases": [{"image": "base_icons.png",
        "items": [{"name": "invent_icon", "frame": [0, 0, 80, 80]}, {"name": "upgrade_icon", "frame": [0, 0, 80, 80]},
        {"name": "inventory_icon", "frame": [0, 0, 80, 80]}, {"name": "chef_icon", "frame": [0, 0, 80, 80]},
        {"name": "recipe_icon", "frame": [0, 0, 80, 80]}, {"name": "awards_icon", "frame": [0, 0, 80, 80]},
        {"name": "help_icon", "frame": [0, 0, 80, 80]}, {"name": "options_icon", "frame": [0, 0, 80, 80]}]}]})");
    packs.addPicture("base", "ui/icons/base_icons.png", 80, 80);
    packs.addPicture("base", "ui/buttons/close_button.png", 72, 76);
}

class BaseSceneTest : public ::testing::Test {
protected:
    BaseSceneTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        // The classes are registered before showScreen() and long before any scene is pushed,
        // because the layout builder can only create objects of classes it has been told about.
        auto& classes = root.getComponent<engine::LayoutBuilder>()->classes();
        pallimo::creator::registerEditorControls(classes);
        classes.add<AnimatedChefSelectionButton>(AnimatedChefSelectionButton::kClassPath);
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        root.addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
        auto holder = engine::Entity::create("player");
        screen.screen->entity()->addChild(holder);
        holder->addComponent(player);
        // The player is a component of an entity inside the shown screen, and gets three frames
        // there before its school is filled.
        screen.run->frames(3);
        for (const char* id : {"amelie", "bruno", "carla"}) {
            Chef::Row row;
            row.chefID = id;
            row.fullName = id;
            player->getSchool()->addMember(std::make_shared<Chef>(std::move(row), *tables->config()), *tables, nullptr);
        }
    }

    /// The tutorial with those sections cleared; its pages are missing, so a section it starts ends at once.
    void clearTutorials(const std::string& sectionsJson) {
        // The store is written before the tutorial manager is created and attached, so the cleared
        // sections are already in place when it first runs. Call this before open() for the same
        // reason: the base should meet the tutorial in its final state.
        store->set(SaveManager::kClearedTutorialIDs, sectionsJson);
        tutorials = std::make_shared<TutorialManager>(
            [](const std::string&) -> const TutorialRecords::Pages* { return nullptr; });
        screen.root().addComponent(tutorials);
        // Work waiting in the settle queue runs here only when runDue() is called. Alternating it
        // with frames lets each frame see what the previous round finished.
        for (int frame = 0; frame < 5; ++frame) {
            screen.run->frame();
            settle.runDue();
        }
    }
    // Kept out of the constructor so that a test can change the school or the tutorials first. The
    // helpers below dereference base and its layout, so they are valid only after this call.
    void open() {
        base = std::make_shared<BaseScene>(player, nullptr, nullptr);
        ASSERT_TRUE(screen.manager->pushScene(base));
        screen.run->runFor(1);
    }
    engine::SceneLayout& shown() { return *base->entity()->getComponentFromParents<engine::SceneLayout>(); }
    std::string text(const std::string& name) { return shown().get<engine::TextSprite>(name).text(); }
    bool layerShown(const char* name) { return shown().layer(name)->sprite()->isVisible(); }
    // Figures are numbered from 1, so with three chefs number 3 is the last one visible.
    bool figureShown(int number) {
        return shown().findEntity("chef_selection_button_" + std::to_string(number))->sprite()->isVisible();
    }
    void tapObject(const std::string& name) {
        auto& face = *shown().findEntity(name)->sprite();
        // The middle is taken in the object's own coordinates and then mapped to the screen, so
        // the tap lands even if the layout moves or scales the object. A face 80 by 80 is tapped
        // at its local point (40, 40).
        const auto centre = face.viewTransform().apply({face.naturalWidth() / 2, face.naturalHeight() / 2});
        screen.tap(centre.x, centre.y);
    }
    /// Whether a tap on the object asked for a screen over the base.
    bool opensSomething(const std::string& name) {
        tapObject(name);
        // Read straight after the tap: a change of screen may still be under way, which isBusy()
        // reports, or already be done, in which case the base is no longer on top. The run
        // afterwards lets the change finish, and nothing closes the opened screen again.
        const bool asked = screen.manager->isBusy() || !screen.manager->isTopScene(*base);
        screen.run->runFor(1);
        return asked;
    }

    // Members are destroyed in reverse order, so the store, the settle queue and its owner outlive
    // the screen, whose root carries the save manager built from them.
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<TutorialManager> tutorials;
    std::shared_ptr<BaseScene> base;
};

TEST_F(BaseSceneTest, TheStripShowsTheRecruitedChefsAndTheCountersSumTheSchoolUp) {
    // The recipe is learned before open(), so the counter must be right on first show: one recipe
    // among three chefs gives "1".
    player->getSchool()
        ->fetchMember(ChefID("bruno"))
        ->learnRecipe(Recipe::createFromJSON(
            RecipeID("coq_au_vin"), engine::Json::parse(R"({"recipeName": "Coq au Vin", "startPower": 10})").value()));
    open();
    EXPECT_EQ(text("chef_count_label"), "3");
    EXPECT_EQ(text("recipe_count_label"), "1");
    EXPECT_EQ(text("awards_count_label"), "0");
    EXPECT_TRUE(figureShown(3));
    EXPECT_FALSE(figureShown(4)) << "figures without a chef stay hidden";
    EXPECT_FALSE(layerShown(BaseScene::kButtonLabelsLayer)) << "no tutorial to teach, no captions";

    // A dismissal closes the gap in the strip and the chef counter follows it; the dismissed chef's recipe still
    // counts among the school's discoveries.
    player->getSchool()->removeMember(ChefID("bruno"));
    // The school is changed directly and the scene is then told by hand. With bruno, the second of
    // three, gone, two chefs remain for figures 1 and 2, and figure 3 has to hide without a
    // further frame being run.
    base->onChefDismissed();
    EXPECT_TRUE(figureShown(2));
    EXPECT_FALSE(figureShown(3));
    EXPECT_EQ(text("chef_count_label"), "2");
    base->onPopUpSceneClosed();
    EXPECT_EQ(text("recipe_count_label"), "1");
    EXPECT_TRUE(store->get(SaveManager::kPlayerSaveData)) << "the dismissal is saved";
}

TEST_F(BaseSceneTest, DuringTheInventionLessonOnlyInventAndTheOptionsAnswer) {
    // With only the opening section cleared, the invention lesson is the next one due.
    clearTutorials(R"(["base_main"])");
    open();
    EXPECT_TRUE(layerShown(BaseScene::kButtonLabelsLayer)) << "the captions help a player still learning";
    for (const char* refused : {"inventory_button", "chef_stats_button", "recipes_button", "awards_button",
                                "help_button", "upgrade_button"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(opensSomething(refused));
        EXPECT_TRUE(layerShown(BaseScene::kMainLayer));
    }
    screen.back();
    screen.run->runFor(1);
    EXPECT_TRUE(screen.manager->isTopScene(*base)) << "the base cannot be left before the lesson ends";
    // The accepted button comes last because it covers the base; the refused ones need the base on
    // top to be tapped at all.
    EXPECT_TRUE(opensSomething("invent_button"));
    EXPECT_FALSE(layerShown(BaseScene::kMainLayer)) << "the base hides beneath what it opened";
}

TEST_F(BaseSceneTest, AfterTheSecondInventionTheUpgradeIsNextAndTheArrowPointsAtIt) {
    clearTutorials(R"(["base_main", "base_invention", "base_invention_results1", "base_invention_results2"])");
    open();
    EXPECT_FALSE(opensSomething("invent_button"));
    // No invention screen was opened in this test, so its closing is reported by hand. That is the
    // moment after which the arrow is expected to exist and be visible.
    base->onPopUpSceneClosed();
    ASSERT_TRUE(tutorials->getTutorialArrow());
    EXPECT_TRUE(tutorials->getTutorialArrow()->isVisible());
    EXPECT_TRUE(opensSomething("upgrade_button"));
    EXPECT_FALSE(tutorials->getTutorialArrow()->isVisible()) << "the tap that follows the arrow takes it away";
}

} // namespace
} // namespace brazemire
