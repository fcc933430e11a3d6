/*
 * Checks which skeleton a judge figure shows and which animation it plays when seated, asked for a
 * loop, seated again, or left without a skeleton. The fixture packs skeletons for two judges and
 * places one actor that does not set itself up, so each test seats a judge first and then sends
 * requests. Results are read from the Spine movie's track 0, and problems signalled by the
 * services are gathered in a list.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"

#include "brazemire/data/ids/JudgeID.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/RuntimeServices.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

/// A judge's skeleton with every animation a judge has; the region tells the judges apart.
std::string judgeSkeleton(const std::string& region) {
    std::string animations;
    for (const char* name : {"idle", "intro", "cheer", "talk", "taste"}) {
        // Both keys hold angle 0, so nothing moves, but they make each animation 0.5 seconds long.
        animations += std::string(animations.empty() ? "" : ", ") + "\"" + name +
                      R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}}})";
    }
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"path": ")" +
           region + R"(", "width": 8, "height": 8}}}}, "animations": {)" + animations + "}}";
}

class JudgeActorTest : public ::testing::Test {
protected:
    JudgeActorTest() : run(fill(packs)) {
        run.preload({"judges"});
        auto& services = run.runtime().services();
        services.signalProblem.connect(services, [this](const std::string& problem) { problems.push_back(problem); });
        auto entity = engine::Entity::create("judge_1");
        run.root().addChild(entity);
        entity->addComponent(std::make_shared<engine::ImageSprite>());
        judge = std::make_shared<JudgeActor>();
        // Set before the actor joins the entity, so that no judge is seated until a test calls
        // setup.
        judge->setupOnStartup = false;
        entity->addComponent(judge);
        run.frame();
    }

    static TestPacks& fill(TestPacks& packs) {
        spine_adapter::test::addSkeleton(packs, "judges", "actor/duchess", judgeSkeleton("body"));
        spine_adapter::test::addSkeleton(packs, "judges", "actor/nigel", judgeSkeleton("face_open"));
        return packs;
    }

    std::string shown() const {
        const auto& movie = judge->get_spineMoviePlayer();
        return movie ? movie->data()->name() : "nothing";
    }
    std::string playing() const {
        // Needs a seated judge with a skeleton, since the movie is dereferenced without a check;
        // shown handles a missing one.
        const auto* entry = judge->get_spineMoviePlayer()->animationState().current(0);
        return entry != nullptr ? entry->animation->name() : "";
    }

    // Must come before run, whose initializer fills packs and takes it.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<JudgeActor> judge;
    std::vector<std::string> problems;
};

TEST_F(JudgeActorTest, ASeatedJudgeGreetsAndLoopsWhatTheShowAsks) {
    judge->setup(run.assets(), JudgeID("duchess"));
    EXPECT_EQ(shown(), "duchess");
    EXPECT_EQ(playing(), "intro");
    // The animation names differ from the requests in two places: clapping plays cheer and
    // greeting plays intro.
    const std::vector<std::pair<void (JudgeActor::*)(), const char*>> cases{
        {&JudgeActor::loopIdleAnimation, "idle"},   {&JudgeActor::loopClapAnimation, "cheer"},
        {&JudgeActor::loopTalkAnimation, "talk"},   {&JudgeActor::loopTasteAnimation, "taste"},
        {&JudgeActor::loopGreetAnimation, "intro"},
    };
    for (const auto& [operation, animation] : cases) {
        (judge.get()->*operation)();
        // One second is twice an animation's length, so only a looping animation is still there to
        // be read.
        run.runFor(1);
        EXPECT_EQ(playing(), animation);
    }
}

TEST_F(JudgeActorTest, SeatingAgainShowsTheNewJudgeGreetingAfresh) {
    judge->setup(run.assets(), JudgeID("duchess"));
    // Moves the first judge off intro, so that finding intro after the second setup proves a fresh
    // greeting.
    judge->loopTalkAnimation();
    judge->setup(run.assets(), JudgeID("nigel"));
    EXPECT_EQ(shown(), "nigel");
    EXPECT_EQ(playing(), "intro");
    int movies = 0;
    for (const auto& child : judge->entity()->children()) {
        movies += (!child->isDisposed() && child->getComponent<spine_adapter::SpineMovie>()) ? 1 : 0;
    }
    EXPECT_EQ(movies, 1);
}

TEST_F(JudgeActorTest, WhileTheChefsCookAJudgeDoesAnythingButTaste) {
    judge->setup(run.assets(), JudgeID("duchess"));
    std::map<std::string, int> counts;
    // If the four animations are equally likely, each comes up about 100 times in 400; asking for
    // more than 60 leaves wide room for chance.
    for (int i = 0; i < 400; ++i) {
        judge->loopARandomBattleAnimation();
        ++counts[playing()];
    }
    // Uses count because indexing the map would itself insert an entry for taste.
    EXPECT_EQ(counts.count("taste"), 0U);
    for (const char* animation : {"idle", "intro", "cheer", "talk"}) {
        EXPECT_GT(counts[animation], 60) << animation;
    }
}

TEST_F(JudgeActorTest, AJudgeWithoutASkeletonShowsNothingAndIgnoresRequests) {
    // No skeleton is packed under this name, so setup reports a problem and builds no movie; the
    // requests that follow must cope with that.
    judge->setup(run.assets(), JudgeID("gottlieb"));
    EXPECT_EQ(shown(), "nothing");
    EXPECT_FALSE(problems.empty());
    judge->loopTasteAnimation();
    judge->loopARandomBattleAnimation();
    run.runFor(1);
    EXPECT_EQ(shown(), "nothing");
}

} // namespace
} // namespace brazemire
