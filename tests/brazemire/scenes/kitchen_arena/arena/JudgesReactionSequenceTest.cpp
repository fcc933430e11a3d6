/*
 * Checks how the judges' reaction starts, can be skipped and ends, on a simulated clock. The
 * fixture's start shows a small arena screen with the judging option and the tutorial state set,
 * then runs a JudgesReactionSequence on an entity of its own. The tests watch three things: the
 * skip button, the plate in the UI layer and the callback that reports the end. The option ends
 * the judging almost at once, while a skip by the player ends it after a short delay.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/JudgesReactionSequence.h"

#include "brazemire/Brazemire.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/scenes/kitchen_arena/ui/DishShowcaser.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/Runtime.h"
#include "engine/SceneLayout.h"

#include <gtest/gtest.h>
#include <memory>

namespace brazemire {
namespace {

using testing::ScreenRun;

constexpr double kFrame = 1.0 / 60;

/// The arena's layer for the plates and its skip button.
constexpr const char* kArenaLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [
  {"name": "ui_layer", "objects": [
    {"name": "continue_button", "type": "image", "picture": "button", "x": 850, "y": 60, "hidden": true}]}]})";

// The button is named by the layout and the plate's background is there for the DishShowcaser that
// appears during the judging.
void addArena(testing::TestPacks& packs) {
    packs.addPicture("screen", "button.png", 120, 60);
    packs.addPicture("screen", "images/ui/judging_plate_bg.png", 400, 280);
}

class JudgesReactionSequenceTest : public ::testing::Test {
protected:
    /// `skipJudging` is the player's option; `learntTheArena` whether the tutorial that unlocks the skip is over.
    void start(bool skipJudging, bool learntTheArena) {
        screen = std::make_unique<ScreenRun>(platform::PixelSize{1025, 771}, addArena, kArenaLayout);
        // Class registration and the root components come before showScreen and the sequence, so
        // that the option and the tutorial state can be read when judging begins.
        Brazemire::registerEditorClasses(screen->run->runtime().layouts().classes());
        auto options = std::make_shared<GameOptions>();
        options->canSkipJudging = skipJudging;
        screen->root().addComponent(options);
        auto debug = std::make_shared<DebugConfig>();
        debug->setOverrides({{TutorialManager::kSkipAllTutorials, engine::Json(learntTheArena)}});
        screen->root().addComponent(debug);
        screen->root().addComponent(std::make_shared<TutorialManager>(
            [](const std::string&) -> const TutorialRecords::Pages* { return nullptr; }));
        screen->showScreen();
        button = screen->screenLayout()->findEntity("continue_button")->sprite();

        judging = std::make_shared<JudgesReactionSequence>(std::weak_ptr<BattleManager>());
        holder = engine::Entity::create("judging");
        screen->screen->entity()->addChild(holder);
        holder->addComponent(judging);
        // The callback counts its calls as well as noting the time, so an end reported twice shows
        // up. It reads startedAt when it runs, which is set just after this call returns.
        judging->startSequence([this] {
            ++ended;
            endedAt = screen->run->now() - startedAt;
        });
        startedAt = screen->run->now();
    }

    // Takes a time since the start of the judging and runs just the part still left, so successive
    // calls need rising times.
    void runUntil(double seconds) { screen->run->runFor(seconds - (screen->run->now() - startedAt)); }
    // Looks in the UI layer and not under the sequence's holder, as the plate is shown there. Null
    // means that no plate is up.
    std::shared_ptr<DishShowcaser> plate() const {
        return screen->screenLayout()->layer("ui_layer")->getComponentFromChildren<DishShowcaser>();
    }

    std::unique_ptr<ScreenRun> screen;
    engine::Sprite* button = nullptr;
    std::shared_ptr<JudgesReactionSequence> judging;
    std::shared_ptr<engine::Entity> holder;
    double startedAt = 0;
    // Counts ends rather than flagging one, so that a repeated callback is noticed.
    int ended = 0;
    double endedAt = -1;
};

TEST_F(JudgesReactionSequenceTest, APlayerWhoSkipsJudgingGoesStraightOnWithNoPlateAndNoButton) {
    start(true, true);
    runUntil(0.2);
    EXPECT_EQ(ended, 1);
    // Three frames are 0.05 seconds, so the judging ends without a visible pause.
    EXPECT_LT(endedAt, 3 * kFrame);
    EXPECT_TRUE(holder->isDisposed());
    EXPECT_FALSE(plate());
    EXPECT_FALSE(button->isVisible());
}

TEST_F(JudgesReactionSequenceTest, BeforeThePlayerHasLearntTheArenaNeitherTheButtonNorBackSkips) {
    start(false, false);
    runUntil(0.3);
    EXPECT_FALSE(button->isVisible());
    // The back key and the button's handler are both tried, because a hidden button alone would
    // not prove that a skip is refused.
    screen->back();
    judging->onContinueButtonClicked();
    runUntil(1.3);
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(plate());
    // 0.42 of the screen height of 771 is 323.82, the height at which the plate comes to rest.
    EXPECT_NEAR(plate()->entity()->sprite()->y.get(), 0.42 * 771, 1e-6) << "the plate has come up";
}

TEST_F(JudgesReactionSequenceTest, ASkipWhileThePlateRisesEndsTheJudgingASecondLaterAndTakesThePlate) {
    start(false, true);
    runUntil(0.3);
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(plate());
    screen->back();
    EXPECT_FALSE(button->isVisible());
    // The skip came at 0.3 and takes about a second to end the judging, so 1.2 lies just before
    // the end and 1.5 just after it.
    runUntil(1.2);
    EXPECT_EQ(ended, 0);
    runUntil(1.5);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 0.3 + JudgesReactionSequence::kSkipEndSeconds, 3 * kFrame);
    // The plate hangs in the UI layer, outside the holder's own children, so it has to be taken
    // away as well when the judging ends.
    EXPECT_FALSE(plate()) << "no plate stands over what follows";
    // Runs well beyond the skipped end to show that no remaining step reports a second one.
    runUntil(4);
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace brazemire
