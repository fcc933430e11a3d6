/*
 * Runs the invention result scene inside a simulated screen and checks when it may close and which
 * icons it shows. The fixture puts the save manager, the packaged tables and a tutorial manager on
 * the screen's root, and registers the control classes before the screen is shown. Tests then push
 * a result scene, let simulated time pass, and read the scene stack or the visibility of named
 * layout entities. A closing result has to wait for its tutorial section, which is played by a
 * second scene on top of it.
 */
#include "brazemire/scenes/recipe_invention_scene/RecipeResultScene.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/records/RealTables.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialScene.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "engine/LayoutBuilder.h"
#include "engine/RuntimeServices.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

// Loaded once and shared by the tests in this file, because each test builds a new fixture.
const brazemire::testing::RealTables& realTables() {
    static const brazemire::testing::RealTables tables = brazemire::testing::loadRealTables();
    return tables;
}

void addResultPacks(brazemire::testing::TestPacks& packs) {
    const std::string content = BRAZEMIRE_CONTENT_DIR;
    packs.copyFile("base_scene", "RecipeResultScene.scene", content + "/packs/base_scene/RecipeResultScene.scene");
    packs.catalogue().setRequiredPacks("RecipeResultScene", {"base_scene"});
    packs.copyFile("tutorial_scene", "TutorialScene.scene", content + "/packs/tutorial_scene/TutorialScene.scene");
    packs.catalogue().setRequiredPacks("TutorialScene", {"tutorial_scene"});
    packs.addPicture("boot", "ui/chat/chatbox_bg.png", 820, 210);
    packs.addPicture("boot", "transparent.png", 4, 4);
    packs.addPicture("boot", "pose/chef_vedori_success.png", 170, 360);
}

/// The result of an invention over a plain screen, with the tutorial manager of the run and one page for each of
/// the two result sections.
class RecipeResultSceneTest : public ::testing::Test {
protected:
    RecipeResultSceneTest() : world(*realTables().files), screen({1025, 771}, addResultPacks) {
        auto& services = *screen.root().getComponent<engine::RuntimeServices>();
        save = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        // These components go on the root before a result scene is pushed, so they are already in
        // place when the scene looks for its services.
        screen.root().addComponent(save);
        screen.root().addComponent(world.tables);
        for (const char* section : {"base_invention_results1", "base_invention_results2"}) {
            TutorialData::Fields fields;
            fields.tutorialDataID = std::string("tutorial_") + section + "_1";
            fields.section = section;
            fields.sequence = 1;
            fields.dialogue = "Look what we made!";
            fields.vedoriPose = "chef_vedori_success";
            sections[section] = {std::make_shared<TutorialData>(std::move(fields))};
        }
        // Returns a pointer into the fixture's own map, or null for a section without pages. The
        // map is filled beforehand and not changed afterwards, so the pointer stays valid during a
        // test.
        tutorials = std::make_shared<TutorialManager>([this](const std::string& id) -> const TutorialRecords::Pages* {
            const auto found = sections.find(id);
            return found == sections.end() ? nullptr : &found->second;
        });
        screen.root().addComponent(tutorials);
        auto& classes = screen.root().getComponent<engine::LayoutBuilder>()->classes();
        // The layout builder has to know these classes before it builds a layout that names them,
        // so they are registered ahead of the first screen.
        pallimo::creator::registerEditorControls(classes);
        classes.add<IngredientIcon>(IngredientIcon::kClassPath);
        screen.showScreen();
    }

    // Lists the scene names in the order the director holds them, which puts a newly pushed scene
    // last. A scene without an EzScene component shows up as "?".
    Names stack() {
        Names names;
        for (const auto& scene : screen.run->director().scenes()) {
            auto shown = scene->getComponent<gantrel::EzScene>();
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }
    std::vector<std::shared_ptr<InventorySlot>> pot(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<InventorySlot>> slots;
        slots.reserve(ids.size());
        for (const auto& id : ids) {
            // Quantity 0 matches the state after Go, when the pot has taken the last unit of a
            // slot. The result scene only needs to know which ingredients were used.
            slots.push_back(std::make_shared<InventorySlot>(world.tables->fetchIngredient(id, true), 0));
        }
        return slots;
    }
    void playTutorialPage() {
        // Waits out the delay before the dialogue and then the time during which taps are ignored,
        // plus a tenth of a second so the tap does not land on the limit. The second wait lets the
        // window slide away and the tutorial scene leave the stack.
        screen.run->runFor(TutorialScene::kDialogueDelaySeconds + DialogueWindow::kTapGuardSeconds + 0.1);
        screen.tap(300, 300);
        screen.run->runFor(DialogueWindow::kSlideSeconds + 1);
    }

    test::BattleWorld world;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    brazemire::testing::ScreenRun screen;
    std::shared_ptr<SaveManager> save;
    std::shared_ptr<TutorialManager> tutorials;
    std::map<std::string, TutorialRecords::Pages> sections;
};

TEST_F(RecipeResultSceneTest, ATutorialResultClosesOnlyOnceItsSectionHasRunAndFinishesBeforeItsCloseSignal) {
    std::vector<std::string> heard;
    auto result = std::make_shared<RecipeResultScene>(
        true, nullptr, world.recipe("quiche_au_fromage"), world.chef("vedori", Gender::FEMALE, 2),
        pot({"egg", "milk", "flour"}), [&] { heard.push_back("finished"); });
    result->signalOnSceneClosed.connect(*screen.manager, [&] { heard.push_back("closed"); });
    ASSERT_TRUE(screen.manager->pushScene(result));
    // Long enough for the result to be up, but too short for its tutorial section to have started,
    // as the stack check confirms.
    screen.run->runFor(0.3);
    ASSERT_EQ(stack(), (Names{"Screen", "RecipeResultScene"}));

    // Before its section has started, and while it plays, the result stays.
    screen.back();
    // Back and the close button are tried separately, since both can close the result and both
    // must be held off until the section has been played.
    result->onCloseButtonClicked();
    screen.run->runFor(1);
    EXPECT_EQ(stack(), (Names{"Screen", "RecipeResultScene", "TutorialScene"}));
    result->onCloseButtonClicked();
    // Neither the callback nor the signal may come from a close attempt that was turned down.
    EXPECT_TRUE(heard.empty());

    playTutorialPage();
    ASSERT_TRUE(tutorials->hasClearedTutorial("base_invention_results1"));
    ASSERT_EQ(stack(), (Names{"Screen", "RecipeResultScene"}));
    // The same key that did nothing before now closes the result, because the section counts as
    // cleared.
    screen.back();
    EXPECT_EQ(heard, (std::vector<std::string>{"finished", "closed"}));
    EXPECT_EQ(stack(), Names{"Screen"});
    // The second result of the tutorial is a later screen's to play.
    EXPECT_FALSE(tutorials->hasClearedTutorial("base_invention_results2"));
}

TEST_F(RecipeResultSceneTest, AFailureShowsThePotsRightIngredientsAndHidesTheRestBehindMysteries) {
    // Coq au vin holds wine, thyme and chicken among others; the pot's butter is no part of it.
    const auto target = world.recipe("coq_au_vin");
    ASSERT_TRUE(target);
    auto result = std::make_shared<RecipeResultScene>(false, nullptr, target, world.chef("vedori", Gender::FEMALE, 2),
                                                      pot({"wine", "butter", "thyme"}));
    ASSERT_TRUE(screen.manager->pushScene(result));
    screen.run->runFor(0.3);
    auto layout = screen.manager->getTopScene()->getComponentFromChildren<engine::SceneLayout>();
    ASSERT_TRUE(layout);
    // A missing entity or one without a sprite also counts as not shown. A false answer therefore
    // does not prove that the entity exists in the layout.
    auto shown = [&](const std::string& name) {
        auto entity = layout->findEntity(name);
        return entity && entity->sprite() && entity->sprite()->isVisible();
    };
    EXPECT_TRUE(shown("correct_icon_1"));
    EXPECT_TRUE(shown("correct_icon_2"));
    // Only wine and thyme belong to the recipe, so two places are filled and the third stays
    // hidden.
    EXPECT_FALSE(shown("correct_icon_3"));
    EXPECT_TRUE(shown("salvage_button"));
    EXPECT_FALSE(shown("missing_box_blue"));
    // The two right guesses are taken off the recipe's ingredient count. A recipe of six would
    // leave four missing, so the icons at places 1 to 4 would show and the later ones stay hidden.
    const int missing = static_cast<int>(target->get_ingredientsArray().size()) - 2;
    for (int place = 1; place <= RecipeResultScene::kMissingPlaces; ++place) {
        EXPECT_EQ(shown("missing_icon_" + std::to_string(place)), place <= missing) << place;
    }
    // A chef without the eccentric trait lets slip no more than one.
    EXPECT_LE(result->revealedMissingCount(), 1);
}

} // namespace
} // namespace brazemire
