/*
 * Pushes the yes/no question over a running screen and answers it as a player would, by taps or
 * the back key, checking which answer arrives, what is on top at that moment and what is left
 * afterwards. The fixture feeds the shipped layout file into a test pack, so the taps look for
 * buttons by the names used in the real scene. A test calls ask() first, which leaves the question
 * open, then press() or back(), and reads the result through topName(). Time moves only through
 * runFor(), so each step is followed by enough of it for the scenes to settle.
 */
#include "brazemire/scenes/recipe_library_scene/InstaLearnScene.h"

#include "brazemire/data/FixtureTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace brazemire::test {
namespace {

// Gives an empty string when the file cannot be opened, so a wrong content folder shows up later,
// as a layout without its buttons.
std::string shippedLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/recipe_library_scene/InstaLearnScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The question in its shipped layout over the screen, answered the ways a player can answer it.
class InstaLearnSceneTest : public ::testing::Test {
protected:
    // The control classes are registered before the first scene is shown, so the layout builder
    // knows them by the time ask() has the question's layout built.
    InstaLearnSceneTest()
        : screen({1025, 771}, [](testing::TestPacks& packs) {
              packs.addFile("recipe_library_scene", "InstaLearnScene.scene", shippedLayout());
              packs.catalogue().setRequiredPacks("InstaLearnScene", {"recipe_library_scene"});
              packs.addScene("Wait", "wait");
              for (const char* picture : {"ui/windows/rounded_wide_window", "ui/windows/header_bg",
                                          "ui/buttons/button_bg_orange", "ui/buttons/button_bg_red"}) {
                  packs.addPicture("recipe_library_scene", std::string(picture) + ".png", 240, 86);
              }
          }) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.showScreen();
    }

    /// Pushes the question; `onAnswer` runs inside its callback.
    std::shared_ptr<InstaLearnScene> ask(std::function<void(bool)> onAnswer) {
        auto question = std::make_shared<InstaLearnScene>(tables.fetchChefData(ChefID("vedori")),
                                                          tables.createRecipeInstance(RecipeID("quiche_au_fromage")),
                                                          std::move(onAnswer));
        EXPECT_TRUE(screen.manager->pushScene(question));
        // One second lets the question finish arriving before a test taps it.
        screen.run->runFor(1);
        return question;
    }
    /// Taps the button, then taps its place `times - 1` more, a player's quick second tap.
    void press(const char* button, int times = 1) {
        // A failed ASSERT here leaves only press(), not the test that called it, so the caller's
        // own checks still run.
        auto top = screen.manager->getTopScene();
        auto layout = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        auto entity = layout ? layout->findEntity(button) : nullptr;
        ASSERT_TRUE(entity && entity->sprite()) << button;
        auto& face = *entity->sprite();
        // Worked out once, before the first tap: the later taps go to the same spot even when the
        // button has gone from it.
        const auto at = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        for (int tap = 0; tap < times; ++tap) {
            screen.tap(at.x, at.y);
            screen.run->runFor(0.5);
        }
    }
    std::string topName() {
        auto top = screen.manager->getTopScene();
        auto shown = top ? top->getComponentFromChildren<gantrel::SceneComponent>() : nullptr;
        return shown ? shown->className() : "<none>";
    }

    testing::ScreenRun screen;
    FixtureTables tables;
};

TEST_F(InstaLearnSceneTest, EachAnswerIsGivenOnceWhileTheQuestionStillShowsAndThenItCloses) {
    struct Case {
        const char* how;
        std::optional<const char*> button;
        bool answer;
    };
    for (const Case& played :
         {Case{"yes", "yes_button", true}, Case{"no", "no_button", false}, Case{"back", std::nullopt, false}}) {
        // A list rather than a single bool, so that a second answer is caught: one yes gives
        // {true}, a repeated one {true, true}.
        std::vector<bool> answers;
        std::string shownWhenAnswered;
        // The callback holds this round's locals by reference, so the question has to be answered
        // and closed before the round ends.
        ask([&](bool yes) {
            answers.push_back(yes);
            shownWhenAnswered = topName();
        });
        ASSERT_EQ(topName(), "InstaLearnScene") << played.how;
        if (played.button) {
            press(*played.button, 2);
        } else {
            // The second back comes half a second later and must not answer again.
            screen.back();
            screen.run->runFor(0.5);
            screen.back();
            screen.run->runFor(0.5);
        }
        EXPECT_EQ(answers, std::vector<bool>{played.answer}) << played.how;
        EXPECT_EQ(shownWhenAnswered, "InstaLearnScene") << played.how;
        EXPECT_EQ(topName(), testing::ScreenRun::kScreen) << played.how;
    }
}

// A yes goes online behind a "Connecting..." cover, which the answer puts up before the question closes.
TEST_F(InstaLearnSceneTest, ACoverThatTheAnswerPutsUpShowsOverTheScreenWithTheQuestionGone) {
    auto cover = std::make_shared<gantrel::testing::Probe>("Wait", screen.journal);
    // The cover is asked for from inside the answer, while the question is still the top scene.
    ask([&](bool) { screen.manager->pushSceneWhenFree(cover); });
    press("yes_button");
    screen.run->runFor(1);
    ASSERT_EQ(topName(), "Wait");
    // Closing the cover uncovers whatever lies beneath it, which has to be the screen.
    EXPECT_TRUE(screen.manager->closeScene(*cover));
    screen.run->runFor(1);
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen) << "the question does not come back from under the cover";
}

} // namespace
} // namespace brazemire::test
