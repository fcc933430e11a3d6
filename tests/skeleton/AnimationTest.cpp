/*
 * Checks animation playback on two levels over one JSON skeleton. The Timelines tests apply a
 * single animation to a fresh skeleton at a chosen time and read the bones, slots and draw order
 * it leaves. The AnimationState tests go through Player, which advances the state first and then
 * writes the pose, so the skeleton shows a change only after a step. Bone 1 ("arm") is set up at
 * rotation 10, position (10, 20) and scale (2, 1), and the expected numbers combine those values
 * with the keyed ones.
 */
#include "Fixture.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

#include <gmock/gmock.h>

namespace brazemire::skeleton {
namespace {

using test::fixtureSkeleton;
using ::testing::ElementsAre;

constexpr double kNear = 1e-6;

// One bone, three slots, and an animation per timeline kind and curve.
constexpr const char* kAnimated = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20, "rotation": 10, "scaleX": 2}],
  "slots": [
    {"name": "back", "bone": "arm", "attachment": "a"},
    {"name": "middle", "bone": "arm", "color": "ffffff80"},
    {"name": "front", "bone": "root", "attachment": "b"}
  ],
  "skins": {"default": {"back": {"a": {"width": 8, "height": 4}, "b": {"width": 8, "height": 4}},
                        "front": {"b": {"width": 8, "height": 4}}}},
  "animations": {
    "linear": {"bones": {"arm": {
      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}],
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": -8}],
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}}},
    "stepped": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 40}]}}},
    "bezier": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                                            {"time": 1, "angle": 40}]}}},
    "wrap": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}},
    "late": {"bones": {"arm": {"rotate": [{"time": 0.5, "angle": 30}, {"time": 1, "angle": 60}]}}},
    "swap": {"slots": {"back": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.5, "name": "b"},
                                               {"time": 0.75, "name": null}]}}},
    "tint": {"slots": {"middle": {"color": [{"time": 0, "color": "ff000000"}, {"time": 2, "color": "0000ffff"}]}}},
    "restack": {"drawOrder": [{"time": 0.5, "offsets": [{"slot": "back", "offset": 2}]}, {"time": 1}]}
  }
})";

/// A fresh skeleton of the fixture posed by one animation at one moment.
Skeleton posedAt(const char* animation, double time, bool loop = false) {
    Skeleton skeleton(fixtureSkeleton(kAnimated));
    // The name must be one that kAnimated declares, because the result of the lookup is
    // dereferenced at once.
    skeleton.data().findAnimation(animation)->apply(skeleton, time, loop);
    return skeleton;
}

TEST(Timelines, BoneKeysBlendFromTheSetupPose) {
    const auto skeleton = posedAt("linear", 0.25);
    const auto& arm = skeleton.bones()[1];
    // At 0.25 s a quarter of each key's change is in: 40 degrees give 10, and the move (4, -8)
    // gives (1, -2). Rotation and translation are added to the setup values.
    EXPECT_NEAR(arm.rotation, 10 + 10, kNear);
    EXPECT_NEAR(arm.x, 10 + 1, kNear);
    EXPECT_NEAR(arm.y, 20 - 2, kNear);
    // Scale keys multiply the setup scale instead: x is 1 + (3 - 1) * 0.25 = 1.5 times 2, and y is
    // 1 + (0.5 - 1) * 0.25 = 0.875 times 1.
    EXPECT_NEAR(arm.scaleX, 2 * 1.5, kNear);
    EXPECT_NEAR(arm.scaleY, 1 * 0.875, kNear);
    // Past the last key the last key holds.
    EXPECT_NEAR(posedAt("linear", 7).bones()[1].rotation, 50, kNear);
}

TEST(Timelines, CurvesShapeTheWayBetweenKeys) {
    // Each angle is the keyed part alone, without the arm's setup rotation. For the ease at 0.1 s
    // the curve parameter is about 0.12, which gives a share of about 0.04, so the bone has turned
    // some 1.6 degrees where a straight line would give 4.
    const struct {
        const char* animation;
        double time;
        double angle;
    } cases[] = {
        {"stepped", 0.99, 0},
        {"stepped", 1, 40},
        // A symmetric ease is halfway at half time, slower near the ends than a straight line.
        {"bezier", 0.5, 20},
        {"bezier", 0.1, 40 * 0.0398},
        {"bezier", 0.9, 40 * 0.9602},
    };
    for (const auto& c : cases) {
        // Taking off 10 removes the setup rotation. The tolerance is wider than kNear because the
        // expected shares are rounded to four places.
        EXPECT_NEAR(posedAt(c.animation, c.time).bones()[1].rotation - 10, c.angle, 0.05)
            << c.animation << " at " << c.time;
    }
}

TEST(Timelines, RotationTakesTheShortWayRound) {
    // From 170 to -170 is 20 degrees by way of 180, so half time gives 180 and a quarter gives
    // 175. Blending the raw numbers would pass through 0 at half time. The sum with the setup
    // rotation is not brought back under 180: the bone holds 190 here.
    EXPECT_NEAR(posedAt("wrap", 0.5).bones()[1].rotation - 10, 180, kNear);
    EXPECT_NEAR(posedAt("wrap", 0.25).bones()[1].rotation - 10, 175, kNear);
}

TEST(Timelines, NothingChangesBeforeTheFirstKey) {
    // The first key stands at 0.5 s, so at 0.25 s the arm keeps its setup 10 and does not take the
    // first key's 30 early.
    EXPECT_NEAR(posedAt("late", 0.25).bones()[1].rotation, 10, kNear);
    // Halfway from 30 to 60 is 45, plus the setup 10.
    EXPECT_NEAR(posedAt("late", 0.75).bones()[1].rotation, 55, kNear);
}

TEST(Timelines, AttachmentKeysSwapAndEmptyTheSlot) {
    // Attachment keys do not blend: the latest key at or before the time decides, here the one at
    // 0.
    EXPECT_EQ(posedAt("swap", 0.25).slots()[0].attachment->region.name, "a");
    EXPECT_EQ(posedAt("swap", 0.6).slots()[0].attachment->region.name, "b");
    // A key whose name is null leaves the slot with no attachment, so the pointer must be tested
    // before use.
    EXPECT_EQ(posedAt("swap", 0.8).slots()[0].attachment, nullptr);
    // Looping wraps the time into the animation.
    EXPECT_EQ(posedAt("swap", 1.4, true).slots()[0].attachment->region.name, "b");
}

TEST(Timelines, ColourKeysBlendEveryChannel) {
    // Half a second is a quarter of the way to the key at 2 s. The keyed colour replaces the
    // slot's setup colour: alpha is a plain 0.25 and is not scaled by the setup alpha of 80 hex.
    const auto color = posedAt("tint", 0.5).slots()[1].color;
    EXPECT_NEAR(color.r, 0.75, kNear);
    EXPECT_NEAR(color.g, 0, kNear);
    EXPECT_NEAR(color.b, 0.25, kNear);
    EXPECT_NEAR(color.a, 0.25, kNear);
}

TEST(Timelines, DrawOrderKeysRestackAndRestore) {
    EXPECT_THAT(posedAt("restack", 0.25).drawOrder(), ElementsAre(0, 1, 2));
    // Offset 2 moves slot 0 ("back") two places later, and the other slots close up in their old
    // order.
    EXPECT_THAT(posedAt("restack", 0.75).drawOrder(), ElementsAre(1, 2, 0));
    // The key at 1 s lists no offsets, which means setup order, and it holds past the end.
    EXPECT_THAT(posedAt("restack", 1.5).drawOrder(), ElementsAre(0, 1, 2));
}

/// Steps the state and the skeleton as a frame would.
struct Player {
    // Must stay declared before the state, whose initialiser reads the skeleton's shared data;
    // members are built in declaration order.
    Skeleton skeleton{fixtureSkeleton(kAnimated)};
    AnimationState state{skeleton.sharedData()};

    void step(double delta) {
        state.update(delta);
        state.apply(skeleton);
    }
    // Name of the animation on track 0, or an empty string when the track has no entry.
    std::string playing() const {
        const auto* entry = state.current(0);
        return entry == nullptr ? "" : entry->animation->name();
    }
};

TEST(AnimationState, AOneShotReturnsToTheQueuedLoop) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "linear", false).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "wrap", true, 0).ok());
    player.step(0);
    player.step(0.9);
    EXPECT_EQ(player.playing(), "linear");
    // The loop starts when the one-shot ends, keeping the time that ran past it.
    player.step(0.2);
    EXPECT_EQ(player.playing(), "wrap");
    // The steps add up to 1.1 s and "linear" lasts 1 s, which leaves 0.1 s for the loop.
    EXPECT_NEAR(player.state.current(0)->time, 0.1, kNear);
    EXPECT_EQ(player.state.queued(0), 0U);
}

TEST(AnimationState, AnEntryThatStartsLeavesNothingOfTheOneBeforeIt) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "swap", false).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "restack", false, 0).ok());
    player.step(0.6);
    ASSERT_EQ(player.skeleton.slots()[0].attachmentName, "b");
    // "restack" keys no attachment, so the back slot shows its setup picture again.
    player.step(0.75);
    // The steps add up to 1.35 s, less 0.75 s of "swap": "restack" stands at 0.6 s, between its
    // two draw order keys.
    ASSERT_EQ(player.playing(), "restack");
    EXPECT_EQ(player.skeleton.slots()[0].attachmentName, "a");
    ASSERT_THAT(player.skeleton.drawOrder(), ElementsAre(1, 2, 0));
    // "linear" keys no draw order, so the slots stand in setup order again.
    ASSERT_TRUE(player.state.setAnimation(0, "linear", true).ok());
    player.step(0.1);
    EXPECT_THAT(player.skeleton.drawOrder(), ElementsAre(0, 1, 2));
}

TEST(AnimationState, QueuedEntriesPlayInOrderAndAfterTheirDelays) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "swap", false).ok());
    // A positive delay counts from the start of the entry before, so "tint" cuts in 0.25 s into
    // "swap". Zero waits for the end, and a negative delay counts back from it.
    ASSERT_TRUE(player.state.addAnimation(0, "tint", false, 0.25).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "linear", false, -0.5).ok());
    EXPECT_EQ(player.state.queued(0), 2U);
    player.step(0.2);
    EXPECT_EQ(player.playing(), "swap");
    player.step(0.1);
    EXPECT_EQ(player.playing(), "tint");
    // "linear" waits for the end of "tint" (2 s) less half a second.
    player.step(1.4);
    // "tint" is at 0.05 + 1.4 = 1.45 s, just short of the 1.5 s at which "linear" takes over.
    EXPECT_EQ(player.playing(), "tint");
    player.step(0.2);
    EXPECT_EQ(player.playing(), "linear");
    // One long step runs through several entries: 0.75 s of "swap", 1 s of "linear", then "wrap".
    ASSERT_TRUE(player.state.setAnimation(0, "swap", false).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "linear", false, 0).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "wrap", true, 0).ok());
    player.step(2.5);
    EXPECT_EQ(player.playing(), "wrap");
    EXPECT_NEAR(player.state.current(0)->time, 0.75, kNear);
}

TEST(AnimationState, AOneShotAloneHoldsItsLastPoseAndEmptiesTheTrack) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "linear", false).ok());
    player.step(0.6);
    player.step(0.6);
    // The second step runs past the end at 1 s, yet the last key is still written: 10 + 40. The
    // step after it finds the track empty and leaves that pose alone.
    EXPECT_NEAR(player.skeleton.bones()[1].rotation, 50, kNear);
    player.step(0.1);
    EXPECT_EQ(player.state.current(0), nullptr);
    EXPECT_NEAR(player.skeleton.bones()[1].rotation, 50, kNear);
}

TEST(AnimationState, SettingATrackDropsItsQueue) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "linear", false).ok());
    ASSERT_TRUE(player.state.addAnimation(0, "wrap", true, 0).ok());
    ASSERT_TRUE(player.state.setAnimation(0, "tint", true).ok());
    EXPECT_EQ(player.state.queued(0), 0U);
    // With nothing queued the loop keeps the track; 5 s is two and a half rounds of the 2 s
    // "tint".
    player.step(5);
    EXPECT_EQ(player.playing(), "tint");
}

TEST(AnimationState, UnknownAnimationIsRefusedAndChangesNothing) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "linear", true).ok());
    // A refused call must leave both the playing entry and the queue as they were, which the
    // checks below confirm.
    const auto refused = player.state.setAnimation(0, "dance", true);
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.error(), ::testing::HasSubstr("dance"));
    EXPECT_FALSE(player.state.addAnimation(0, "dance", true, 0).ok());
    EXPECT_EQ(player.playing(), "linear");
    EXPECT_EQ(player.state.queued(0), 0U);
}

TEST(AnimationState, HigherTracksOverrideLowerOnes) {
    Player player;
    ASSERT_TRUE(player.state.setAnimation(0, "linear", true).ok());
    ASSERT_TRUE(player.state.setAnimation(1, "stepped", true).ok());
    player.step(0.5);
    // "stepped" still holds angle 0 at 0.5 s, so track 1 replaces the 20 degrees of track 0 and
    // adds nothing to them. It keys no translation, so x keeps 10 + 2 from "linear".
    EXPECT_NEAR(player.skeleton.bones()[1].rotation, 10, kNear);
    EXPECT_NEAR(player.skeleton.bones()[1].x, 12, kNear);
}

} // namespace
} // namespace brazemire::skeleton
