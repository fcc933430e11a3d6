/*
 * Plays the arena's cooking show on a simulated clock and checks poses, places, bubbles, countdown
 * and the end callback at chosen moments. The fixture's start builds a screen from a small layout,
 * sets the option and the tutorial state, and then starts a BattleSequence on an entity of its
 * own. The tests move time on with runUntil, skip through the back key or the button's handler,
 * and read the result from the two chefs, the button and the callback's counters. An unskipped
 * show prepares, cooks, plates and finishes within about ten seconds.
 */
#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleSequence.h"

#include "ArenaShowPacks.h"
#include "brazemire/Brazemire.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/ui/AudienceCheerSprite.h"
#include "brazemire/scenes/kitchen_arena/ui/CountdownUI.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubbleSpawner.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/Runtime.h"
#include "engine/SceneLayout.h"
#include "skeleton/AnimationState.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineMovie.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire {
namespace {

using testing::ScreenRun;

// Length of one simulated frame, the unit for the timing tolerances below.
constexpr double kFrame = 1.0 / 60;
/// Each of the show's steps begins on the frame after the one before hands on, so its end drifts by a frame a
/// step.
constexpr double kStepsDrift = 6 * kFrame;
// These repeat the marker positions in kArenaLayout, so a marker moved there must be moved here
// too.
constexpr double kPrepX = 170;
constexpr double kCookX = 250;
constexpr double kOpponentPrepX = 855;
constexpr double kOpponentCookX = 775;
constexpr double kStationY = 690;

/// The arena's stations as the show finds them: two chefs, their four markers and the skip button.
constexpr const char* kArenaLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [
  {"name": "cooking_layer", "objects": [
    {"name": "player_prep_area", "x": 170, "y": 690}, {"name": "player_cooking_area", "x": 250, "y": 690},
    {"name": "opponent_prep_area", "x": 855, "y": 690}, {"name": "opponent_cooking_area", "x": 775, "y": 690},
    {"name": "player_chef", "x": 100, "y": 600,
     "class": "brazemire.scenes.kitchen_arena.creator_objects.characters.ChefActor",
     "properties": {"directory": "actor/vedori", "startingAnimation": "idle"}},
    {"name": "opponent_chef", "x": 900, "y": 600,
     "class": "brazemire.scenes.kitchen_arena.creator_objects.characters.ChefActor",
     "properties": {"directory": "actor/vedori", "startingAnimation": "idle", "scaleX": -1}}]},
  {"name": "ui_layer", "objects": [
    {"name": "continue_button", "type": "image", "picture": "button", "x": 850, "y": 40, "hidden": true}]}]})";

// Builds a one-bone skeleton with the poses the show may ask for. Each lasts half a second and
// keeps the bone at angle 0, so a chef's position changes just through the show. There is no
// "Dishes" bone, which brings in the fallback offset that the cooking checks expect.
std::string chefSkeleton() {
    std::string animations;
    for (const char* name : {"idle", "intro", "prep1", "prep2", "cook1", "cook2", "plating", "done", "passion"}) {
        // The separator goes in front of each entry but the first, as a trailing comma would make
        // the JSON invalid.
        animations += std::string(animations.empty() ? "" : ", ") + "\"" + name +
                      R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}}})";
    }
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"path": "body", "width": 8, "height": 8}}}}, "animations": {)" +
           animations + "}}";
}

// The skeleton's directory must match the one both chefs name in kArenaLayout, and the button's
// picture the one named there.
void addArena(testing::TestPacks& packs) {
    spine_adapter::test::addSkeleton(packs, "screen", "actor/vedori", chefSkeleton());
    packs.addPicture("screen", "button.png", 120, 60);
    for (const char* name : {"3", "2", "1", "fight", "done"}) {
        packs.addPicture("screen", std::string("images/ui/countdown/") + name + ".png", 120, 100);
    }
    testing::addShowPictures(packs);
}

class BattleSequenceTest : public ::testing::Test {
protected:
    /// `skipCooking` is the player's option; `learntTheArena` whether the tutorial that unlocks the skip is over.
    void start(bool skipCooking = false, bool learntTheArena = true) {
        // The editor classes are registered and the options, debug settings and tutorial manager
        // are put on the root before showScreen, so they are in place when the layout with its
        // ChefActor objects is looked up and the show starts.
        screen = std::make_unique<ScreenRun>(platform::PixelSize{1025, 771}, addArena, kArenaLayout);
        Brazemire::registerEditorClasses(screen->run->runtime().layouts().classes());
        auto options = std::make_shared<GameOptions>();
        options->canSkipCooking = skipCooking;
        screen->root().addComponent(options);
        auto debug = std::make_shared<DebugConfig>();
        // Overriding the skip-all-tutorials setting stands in for a player's progress: true makes
        // the arena count as learnt, false leaves its tutorial still to come.
        debug->setOverrides({{TutorialManager::kSkipAllTutorials, engine::Json(learntTheArena)}});
        screen->root().addComponent(debug);
        screen->root().addComponent(std::make_shared<TutorialManager>(
            [](const std::string&) -> const TutorialRecords::Pages* { return nullptr; }));
        screen->showScreen();
        auto layout = screen->screenLayout();
        player = layout->find<ChefActor>("player_chef");
        opponent = layout->find<ChefActor>("opponent_chef");
        button = layout->findEntity("continue_button")->sprite();

        // The battle manager pointer is empty, so the show has to run without a battle behind it.
        show = std::make_shared<BattleSequence>(std::weak_ptr<BattleManager>());
        showEntity = engine::Entity::create("battle sequence");
        screen->screen->entity()->addChild(showEntity);
        showEntity->addComponent(show);
        show->startSequence([this] {
            ++ended;
            endedAt = screen->run->now() - startedAt;
        });
        // Set once startSequence has returned. A callback made inside that call would measure from
        // the initial 0, so endedAt is meaningful for ends that come on a later frame.
        startedAt = screen->run->now();
    }

    // Takes a time counted from the start of the show, not a length: runUntil(3.5) after
    // runUntil(0.5) runs about three more seconds. Times within a test must therefore rise.
    void runUntil(double showSeconds) { screen->run->runFor(showSeconds - (screen->run->now() - startedAt)); }
    // Reads the animation on track 0; an empty string means none is playing, which matches no
    // expected pose.
    static std::string pose(const ChefActor& chef) {
        const auto* entry = chef.get_spineMoviePlayer()->animationState().current(0);
        return entry != nullptr ? entry->animation->name() : "";
    }
    static double xOf(const ChefActor& chef) { return chef.entity()->sprite()->x.get(); }
    // Gives null while no countdown is on the screen, so tests use it both to reach the countdown
    // and to check that there is none.
    std::shared_ptr<CountdownUI> countdown() const {
        return screen->screen->entity()->getComponentFromChildren<CountdownUI>();
    }

    // Declared first and so destroyed last, after the pointers to the chefs and the show are
    // released. The raw button pointer is good as long as this screen keeps its layout.
    std::unique_ptr<ScreenRun> screen;
    std::shared_ptr<ChefActor> player;
    std::shared_ptr<ChefActor> opponent;
    engine::Sprite* button = nullptr;
    std::shared_ptr<BattleSequence> show;
    std::shared_ptr<engine::Entity> showEntity;
    double startedAt = 0;
    int ended = 0;
    // Stays at -1 until the callback runs, so an end that never came cannot pass for one at time
    // 0.
    double endedAt = -1;
};

// Samples each section away from its edges, at 0.5, 3.5, 6.5 and 9.5 seconds, so a few frames of
// drift cannot put a check in the neighbouring section.
TEST_F(BattleSequenceTest, TheShowRunsPreparingCookingAndPlatingIntoACountdownAndEndsOnceAtTen) {
    start();
    runUntil(0.5);
    EXPECT_TRUE(pose(*player) == "prep1" || pose(*player) == "prep2") << pose(*player);
    EXPECT_DOUBLE_EQ(xOf(*player), kPrepX);
    EXPECT_DOUBLE_EQ(player->entity()->sprite()->y.get(), kStationY);
    EXPECT_TRUE(button->isVisible());

    runUntil(3.5);
    EXPECT_TRUE(pose(*player) == "cook1" || pose(*player) == "cook2") << pose(*player);
    // A figure without a "Dishes" bone holds its pan a little left of its origin; a mirrored one the same way.
    EXPECT_DOUBLE_EQ(xOf(*player), kCookX - BattleSequence::kMissingDishesBoneOffset);
    EXPECT_DOUBLE_EQ(xOf(*opponent), kOpponentCookX - BattleSequence::kMissingDishesBoneOffset);

    runUntil(6.5);
    EXPECT_EQ(pose(*player), "plating");
    EXPECT_DOUBLE_EQ(xOf(*opponent), kOpponentPrepX);
    // An assertion rather than an expectation, because the countdown is dereferenced further down
    // and a null one must stop the test here.
    ASSERT_TRUE(countdown());
    EXPECT_FALSE(button->isVisible());

    runUntil(9.5);
    EXPECT_EQ(pose(*player), "done");
    EXPECT_EQ(pose(*opponent), "done");
    EXPECT_EQ(countdown()->imageSprite()->texture(), screen->run->assets().getTexture("images/ui/countdown/done"));
    EXPECT_EQ(ended, 0);

    runUntil(10.1);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 10, kStepsDrift);
    EXPECT_TRUE(showEntity->isDisposed());
    EXPECT_EQ(pose(*player), "idle");
    EXPECT_DOUBLE_EQ(xOf(*player), kPrepX);
    EXPECT_DOUBLE_EQ(xOf(*opponent), kOpponentPrepX);
    // Three more seconds show that the callback is not repeated and that the countdown goes away
    // by itself.
    runUntil(13);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(countdown());
}

TEST_F(BattleSequenceTest, ASkipEndsTheShowASecondLaterWithoutACountdown) {
    start();
    // A skip at 1 should end the show near 2, so the checks at 1.9 and 2.2 stand on either side of
    // it.
    runUntil(1);
    screen->back();
    EXPECT_EQ(pose(*player), "done");
    EXPECT_FALSE(button->isVisible());
    runUntil(1.9);
    EXPECT_EQ(ended, 0);
    runUntil(2.2);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 1 + BattleSequence::kSkipEndSeconds, 3 * kFrame);
    // Runs past the time of a full show, so that a leftover step would reveal itself as a late
    // countdown or a second callback.
    runUntil(12);
    EXPECT_FALSE(countdown());
    EXPECT_EQ(ended, 1);
}

TEST_F(BattleSequenceTest, ASectionDueDuringTheSkipsSecondStillChangesThePoses) {
    start();
    // Cooking falls due at about 3 and the skipped show ends at about 3.9. The skip at 2.9 thus
    // leaves room for the change of section to replace the "done" pose before the end sets the
    // chefs to idle.
    runUntil(2.9);
    show->onContinueButtonClicked();
    EXPECT_EQ(pose(*player), "done");
    runUntil(3.3);
    EXPECT_TRUE(pose(*player) == "cook1" || pose(*player) == "cook2") << pose(*player);
    runUntil(4);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(pose(*player), "idle");
    EXPECT_DOUBLE_EQ(xOf(*player), kPrepX);
}

TEST_F(BattleSequenceTest, OnceTheCountdownHasBegunTheShowCanNoLongerBeSkipped) {
    start();
    // The countdown is up by now. Had either skip been accepted, the show would have ended near
    // 7.2, so no end by 7.5 means both were ignored.
    runUntil(6.2);
    screen->back();
    show->onContinueButtonClicked();
    runUntil(7.5);
    EXPECT_EQ(ended, 0);
    runUntil(10.1);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 10, kStepsDrift);
}

TEST_F(BattleSequenceTest, BeforeThePlayerHasLearntTheArenaThereIsNoSkip) {
    start(false, false);
    runUntil(1);
    EXPECT_FALSE(button->isVisible());
    // Both ways to skip are tried, since hiding the button does not by itself stop the back key or
    // a direct call to its handler.
    screen->back();
    show->onContinueButtonClicked();
    runUntil(9.9);
    EXPECT_EQ(ended, 0);
    runUntil(10.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(BattleSequenceTest, WithCookingSkippedTheShowEndsAtOnceWithTheChefsIdleAtTheirStations) {
    start(true);
    // The end needs a few frames at most, yet the chefs must still have been moved from their
    // layout places, x 100 and 900, to the preparation markers.
    runUntil(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(countdown());
    EXPECT_EQ(pose(*player), "idle");
    EXPECT_DOUBLE_EQ(xOf(*player), kPrepX);
    EXPECT_DOUBLE_EQ(xOf(*opponent), kOpponentPrepX);
}

TEST_F(BattleSequenceTest, BubblesRiseFromTheFirstStepUntilTheChefsAreDoneAndGoWithTheShow) {
    start();
    runUntil(0.5);
    ASSERT_TRUE(show->audienceCheerSprite());
    // The spawners and the crowd are held here because they are checked again after the show has
    // ended and disposed of them.
    auto playerBubbles = show->playerBubbleSpawner();
    auto opponentBubbles = show->opponentBubbleSpawner();
    ASSERT_TRUE(playerBubbles && opponentBubbles);
    EXPECT_TRUE(playerBubbles->canSpawn());
    EXPECT_TRUE(opponentBubbles->canSpawn());
    auto crowd = show->audienceCheerSprite();
    // 1.1 times the screen height of 771 is 848.1, which lies below the visible area.
    EXPECT_DOUBLE_EQ(crowd->y.get(), 1.1 * 771) << "the crowd waits below the edge";
    // The checks at 8.9 and 9.1 enclose the change to the "done" pose at about 9 seconds.
    runUntil(8.9);
    EXPECT_TRUE(playerBubbles->canSpawn());
    runUntil(9.1);
    EXPECT_FALSE(playerBubbles->canSpawn());
    EXPECT_FALSE(opponentBubbles->canSpawn());
    runUntil(10.1);
    ASSERT_EQ(ended, 1);
    EXPECT_TRUE(playerBubbles->isDisposed());
    EXPECT_TRUE(crowd->isDisposed());
}

TEST_F(BattleSequenceTest, ASkipStopsTheBubblesAtOnce) {
    start();
    runUntil(1);
    auto playerBubbles = show->playerBubbleSpawner();
    ASSERT_TRUE(playerBubbles && playerBubbles->canSpawn());
    // No time is run between the skip and the checks, so the spawners must stop within the skip
    // itself and not when the show ends a second later.
    screen->back();
    EXPECT_FALSE(playerBubbles->canSpawn());
    EXPECT_FALSE(show->opponentBubbleSpawner()->canSpawn());
}

} // namespace
} // namespace brazemire
