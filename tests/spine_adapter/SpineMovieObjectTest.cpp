/*
 * Checks how a layout object turns into a skeleton: a placeholder image in a scene gives way to a
 * SpineMovie built from the properties written beside it. The fixture builds the whole scene anew
 * for each test, so startup has already happened when a test body begins, and the tests look at
 * what it left or call the setup again by hand. Problems raised on the way are gathered in one
 * list, which by then holds an entry for the object whose folder does not exist.
 */
#include "spine_adapter/SpineMovieObject.h"

#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::spine_adapter {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;
using namespace test;

// One object for each way of starting. Only "placed" has offsets and a skeleton scale, and its
// placeholder carries an anchor, a turn, an alpha and a scale of 3 to show that none of them reach
// the skeleton.
constexpr const char* kLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "placed", "type": "image", "picture": "stand_in", "x": 400, "y": 300, "anchor": "center",
     "scale": 3, "rotation": 12, "alpha": 0.5,
     "class": "spine_adapter.SpineMovieObject",
     "properties": {"directory": "actor/tester", "startingAnimation": "turn", "xOffset": 20, "yOffset": -10,
                    "scaleX": 0.4, "scaleY": 0.4}},
    {"name": "once", "type": "image", "picture": "stand_in", "x": 10, "y": 10,
     "class": "spine_adapter.SpineMovieObject",
     "properties": {"directory": "actor/tester", "startingAnimation": "turn", "isLooping": false}},
    {"name": "still", "type": "image", "picture": "stand_in", "x": 10, "y": 10,
     "class": "spine_adapter.SpineMovieObject",
     "properties": {"directory": "actor/tester", "startingAnimation": "turn", "playOnStartUp": false}},
    {"name": "later", "type": "image", "picture": "stand_in", "x": 50, "y": 60,
     "class": "spine_adapter.SpineMovieObject",
     "properties": {"directory": "actor/tester", "setupOnStartup": false}},
    {"name": "nowhere", "type": "image", "picture": "stand_in", "x": 50, "y": 60,
     "class": "spine_adapter.SpineMovieObject",
     "properties": {"directory": "actor/missing"}}
  ]}]})";

class SpineMovieObjectTest : public ::testing::Test {
protected:
    SpineMovieObjectTest() : run(fill(packs)) {
        // The class has to be known, and the pack loaded, before the layout that uses them is
        // built. Problems are recorded from before the build too, or the report about "nowhere"
        // would be missed.
        run.runtime().layouts().classes().add<SpineMovieObject>(SpineMovieObject::kClassPath);
        run.preload({"fx"});
        recordProblems(run, problems);
        layout = run.runtime().layouts().build("Skeletons", run.root());
    }

    static TestPacks& fill(TestPacks& packs) {
        addSkeleton(packs, "fx", kFolder, kSkeleton);
        addSkeleton(packs, "fx", "actor/skinned", kSkinnedSkeleton);
        packs.addPicture("fx", "stand_in.png", 30, 40);
        packs.addFile("fx", "Skeletons.scene", kLayout);
        return packs;
    }

    std::shared_ptr<SpineMovieObject> placed(const std::string& name) {
        return layout->findEntity(name)->getComponent<SpineMovieObject>();
    }

    /// The entities under the object that carry a movie.
    static int movieCount(const SpineMovieObject& object) {
        int count = 0;
        for (const auto& child : object.entity()->children()) {
            // Disposed children are left out, so a skeleton that was given up but is still listed
            // does not count.
            count += (!child->isDisposed() && child->getComponent<SpineMovie>()) ? 1 : 0;
        }
        return count;
    }

    // Declared before `run`, which is built from it: members are initialised in the order they are
    // declared.
    TestPacks packs;
    SteppedRun run;
    std::vector<std::string> problems;
    std::shared_ptr<engine::SceneLayout> layout;
};

TEST_F(SpineMovieObjectTest, ThePlaceholderMakesWayForAnEmptySpriteAtItsPlacePlusTheOffsets) {
    ASSERT_TRUE(layout);
    auto object = placed("placed");
    ASSERT_TRUE(object->get_spineMoviePlayer());
    const engine::Sprite* sprite = object->entity()->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(dynamic_cast<const engine::ImageSprite*>(sprite), nullptr) << "the placeholder picture is gone";
    // 400 + 20 and 300 - 10: the placeholder's place with xOffset and yOffset added.
    EXPECT_DOUBLE_EQ(sprite->x, 420);
    EXPECT_DOUBLE_EQ(sprite->y, 290);
    // The placeholder's anchor, turn and alpha stay behind; the skeleton takes the object's own scale.
    EXPECT_DOUBLE_EQ(sprite->anchorX, 0);
    EXPECT_DOUBLE_EQ(sprite->rotation, 0);
    EXPECT_DOUBLE_EQ(sprite->alpha, 1);
    // The 0.4 replaces the placeholder's scale of 3; multiplied, they would give 1.2.
    EXPECT_DOUBLE_EQ(sprite->scaleX, 0.4);
    EXPECT_DOUBLE_EQ(sprite->scaleY, 0.4);
    EXPECT_EQ(movieCount(*object), 1);
    EXPECT_EQ(object->get_spineMoviePlayer()->loopAnimation(), "turn");
}

TEST_F(SpineMovieObjectTest, TheStartingAnimationLoopsPlaysOnceOrWaitsAsTheLayoutSays) {
    // "turn" has its last key at 0.5, so a second is enough for the loop to go round and for the
    // single play to end.
    run.runFor(1);
    const auto* looping = placed("placed")->get_spineMoviePlayer()->animationState().current(0);
    ASSERT_NE(looping, nullptr);
    EXPECT_EQ(looping->animation->name(), "turn");
    EXPECT_EQ(placed("once")->get_spineMoviePlayer()->animationState().current(0), nullptr)
        << "played once, the track empties and the last pose stays";
    // The movie itself exists here, unlike in "later": only its track is empty.
    EXPECT_EQ(placed("still")->get_spineMoviePlayer()->animationState().current(0), nullptr);
    EXPECT_EQ(placed("later")->get_spineMoviePlayer(), nullptr) << "not set up at start";
    EXPECT_NE(placed("later")->entity()->getComponent<engine::ImageSprite>(), nullptr) << "the placeholder stays";
}

TEST_F(SpineMovieObjectTest, ARebuildLeavesExactlyOneSkeleton) {
    // The build has reported "nowhere" already, so the later count is compared with this one and
    // not with zero.
    const auto problemsAtStart = problems.size();
    auto object = placed("later");
    object->directory = "actor/skinned";
    object->startingAnimation = "idle";
    object->startupSetup(run.assets());
    run.frame();
    // Held on to so that the old movie can still be asked about after the rebuild.
    const auto first = object->get_spineMoviePlayer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->skeleton().skin()->name(), "skinned") << "a skeleton of several skins wears its folder's";
    EXPECT_DOUBLE_EQ(object->entity()->sprite()->x, 50) << "replaced once, at the placeholder's place";

    object->directory = kFolder;
    object->startingAnimation = "front_idle";
    object->setupSpineMoviePlayer(run.assets());
    // Asked before any frame runs: the rebuild itself has to dispose the old movie and its holder.
    EXPECT_TRUE(first->isDisposed()) << "the old skeleton is gone before the new one shows";
    EXPECT_TRUE(first->holder()->isDisposed());
    run.frame();
    EXPECT_EQ(movieCount(*object), 1);
    EXPECT_EQ(object->get_spineMoviePlayer()->data()->name(), "tester");
    EXPECT_EQ(problems.size(), problemsAtStart);
}

TEST_F(SpineMovieObjectTest, AFolderWithoutItsAtlasIsReportedAndBuildsNothing) {
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "Cannot get file with actor/missing - missing");
    EXPECT_EQ(placed("nowhere")->get_spineMoviePlayer(), nullptr);

    auto object = placed("placed");
    // This object did get a skeleton at startup, so the failed rebuild has something to remove.
    object->directory = "actor/missing";
    object->setupSpineMoviePlayer(run.assets());
    EXPECT_EQ(object->get_spineMoviePlayer(), nullptr);
    EXPECT_EQ(movieCount(*object), 0) << "the skeleton built before is removed all the same";
    run.runFor(0.5);
    EXPECT_FALSE(layout->entity()->isDisposed()) << "the scene goes on";
}

} // namespace
} // namespace brazemire::spine_adapter
