/*
 * Drives a step-by-step show with a hand-stepped clock and checks when steps run, how the show
 * ends and what happens once its entity is gone. A show is attached to the holder entity and then
 * started, and its steps run on later clock updates, each one calling playNextSequence or
 * endSequence itself. The tests record step names and end calls in a Stage, whose entities hang
 * below the clock's root.
 */
#include "pallimo/sequence/SequenceHandler.h"

#include "engine/Entity.h"
#include "gantrel/TreeClock.h"
#include "gantrel/utils/MiscUtils.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::pallimo {
namespace {

using gantrel::testing::TreeClock;

/// A show whose steps are written by each test; a step gets the handler to move on or to end.
class Show final : public SequenceHandler {
public:
    using SequenceHandler::SequenceHandler;
};

struct Stage {
    TreeClock clock;
    std::shared_ptr<engine::Entity> scene = engine::Entity::create("scene");
    std::shared_ptr<engine::Entity> holder = engine::Entity::create("show");
    std::vector<std::string> steps;
    int ended = 0;

    // Scene and holder are separate levels, so a test can see the show remove its own entity or
    // dispose of the scene above it.
    Stage() {
        clock.root->addChild(scene);
        scene->addChild(holder);
    }
};

TEST(SequenceHandler, StepsThatMoveOnAtOnceAllRunInOneUpdate) {
    Stage stage;
    std::shared_ptr<Show> show;
    // The show is captured by reference because it is still null when the steps are made; a copy
    // taken here would stay null. The name is copied, since the parameter is gone by the time the
    // step runs.
    auto step = [&](const std::string& name) {
        return [&stage, &show, name] {
            stage.steps.push_back(name);
            show->playNextSequence();
        };
    };
    show = std::make_shared<Show>(
        std::vector<SequenceHandler::Step>{step("intro"), step("cook"), step("intro"), [&] { show->endSequence(); }});
    stage.holder->addComponent(show);
    show->startSequence([&] { ++stage.ended; });
    EXPECT_TRUE(stage.steps.empty()) << "steps run on the runner's update, not inside the start";
    stage.clock.frame();
    EXPECT_EQ(stage.steps, (std::vector<std::string>{"intro", "cook", "intro"}));
    EXPECT_EQ(stage.ended, 1);
    EXPECT_TRUE(stage.holder->isDisposed());
    EXPECT_TRUE(stage.scene->children().empty()) << "nothing of the show is left under the scene";
}

TEST(SequenceHandler, AStepThatWaitsHoldsTheNextOneBackAndEndingCancelsWhatIsPending) {
    Stage stage;
    std::shared_ptr<Show> show;
    // A negative time marks a second step that has not run yet.
    double secondStepAt = -1;
    bool strayCallRan = false;
    show = std::make_shared<Show>(
        std::vector<SequenceHandler::Step>{[&] {
                                               gantrel::MiscUtils::callWithDelay(
                                                   show->entityPointer(), [&] { show->playNextSequence(); }, 1);
                                               // This call is due at 5 seconds, well after the show
                                               // ends at about 1, so it runs only if ending fails
                                               // to cancel it.
                                               gantrel::MiscUtils::callWithDelay(
                                                   show->entityPointer(), [&] { strayCallRan = true; }, 5);
                                           },
                                           [&] {
                                               secondStepAt = stage.clock.now();
                                               show->endSequence();
                                               show->endSequence();
                                           }});
    stage.holder->addComponent(show);
    show->startSequence([&] { ++stage.ended; });
    stage.clock.runUntil(0.9);
    EXPECT_LT(secondStepAt, 0);
    // Running to 8 seconds passes the moment at which the stray call was due, so its absence means
    // something.
    stage.clock.runUntil(8);
    // Two frames of tolerance are allowed because time moves in whole frames.
    EXPECT_NEAR(secondStepAt, 1, 2 * TreeClock::kFrame);
    EXPECT_EQ(stage.ended, 1) << "the end callback runs once, however often the show ends";
    EXPECT_FALSE(strayCallRan);
}

TEST(SequenceHandler, StartedBeforeItIsAttachedItRunsNothing) {
    Stage stage;
    auto show = std::make_shared<Show>(std::vector<SequenceHandler::Step>{[&] { stage.steps.push_back("ran"); }});
    // A start without an entity is lost and not kept for later: attaching the show afterwards does
    // not set it going.
    show->startSequence();
    stage.holder->addComponent(show);
    stage.clock.runUntil(1);
    EXPECT_TRUE(stage.steps.empty());
}

TEST(SequenceHandler, AShowWhoseSceneWentAwayIgnoresLateCalls) {
    Stage stage;
    std::shared_ptr<Show> show;
    // The first step neither moves on nor ends, so the show is still waiting when its scene goes
    // away.
    show = std::make_shared<Show>(std::vector<SequenceHandler::Step>{[] {}, [&] { stage.steps.push_back("late"); }});
    stage.holder->addComponent(show);
    show->startSequence([&] { ++stage.ended; });
    stage.clock.frame();
    stage.scene->dispose();
    // The local pointer keeps the show object alive after its entity is disposed of, which makes
    // this late call possible. It must run neither the second step nor the end callback.
    show->playNextSequence();
    stage.clock.runUntil(1);
    EXPECT_TRUE(stage.steps.empty());
    EXPECT_EQ(stage.ended, 0);
}

} // namespace
} // namespace brazemire::pallimo
