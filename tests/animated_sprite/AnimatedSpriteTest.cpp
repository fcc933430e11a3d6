/*
 * Checks flipbook sprites, and the layout objects that place them, in a run whose clock the tests
 * advance themselves. The fixture fills a pack before the run is built from it and then preloads
 * it; its helpers attach a sprite and tell the visible picture by its width. Timed checks look at
 * the middle of a picture's time, away from the moment of change, so small rounding in the steps
 * cannot flip them. A second fixture builds a layout on top, with objects that differ in how they
 * start.
 */
#include "animated_sprite/AnimatedSprite.h"

#include "animated_sprite/AnimatedSpriteObject.h"
#include "animated_sprite/AnimatedSpritePlayer.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/Texture.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::animated_sprite {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

// The flipbook file is named after the folder's last part, here fireworks.json, and the sprites
// are given the folder alone.
constexpr const char* kDirectory = "world_map/map_ui/fireworks";

// Pictures told apart by their widths: picture k is 10 × (k + 1) units wide.
constexpr const char* kFlipbook = R"({
  "textureArray": ["f0", "f1", "burst/f2"],
  "comment": "keys other than the two are ignored",
  "animations": {
    "idle": {"frameArray": [1, 0], "fps": 0.5, "xOffset": 0, "yOffset": 0},
    "slow": {"frameArray": [0, 1], "fps": 0.25, "xOffset": 0, "yOffset": 0},
    "open": {"frameArray": [2, 1, 0], "fps": 1, "xOffset": -11, "yOffset": 0},
    "still": {"frameArray": [0], "fps": 1}
  }
})";

// The three objects cover the ways to start: "placed" is set up and plays at once, "waiting" is
// not set up until asked, and "quiet" is set up but does not play.
constexpr const char* kLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "placed", "type": "empty", "x": 512, "y": 318, "anchor": [4, 6],
     "class": "animated_sprite.AnimatedSpriteObject",
     "properties": {"directory": "world_map/map_ui/fireworks", "startingAnimation": "open",
                    "loopStartingAnimation": false}},
    {"name": "waiting", "type": "empty", "x": 200, "y": 100, "width": 80, "height": 40,
     "class": "animated_sprite.AnimatedSpriteObject",
     "properties": {"directory": "world_map/map_ui/fireworks", "startingAnimation": "idle",
                    "setupOnStartup": false}},
    {"name": "quiet", "type": "empty", "x": 10, "y": 10,
     "class": "animated_sprite.AnimatedSpriteObject",
     "properties": {"directory": "world_map/map_ui/fireworks", "startingAnimation": "idle",
                    "playOnStartup": false}}
  ]}]})";

/// A run with the fireworks flipbook loaded, and a flipbook sprite on an entity under the root.
class AnimatedSpriteTest : public ::testing::Test {
protected:
    AnimatedSpriteTest() : run(makePacks(packs)) {
        // Registered before a layout is built, because the layout names the class by this path.
        run.runtime().layouts().classes().add<AnimatedSpriteObject>(AnimatedSpriteObject::kClassPath);
        run.preload({"fx"});
    }

    static TestPacks& makePacks(TestPacks& packs) {
        const std::string folder = std::string(kDirectory) + "/";
        packs.addFile("fx", folder + "fireworks.json", kFlipbook);
        packs.addPicture("fx", folder + "f0.png", 10, 10);
        packs.addPicture("fx", folder + "f1.png", 20, 10);
        packs.addPicture("fx", folder + "burst/f2.png", 30, 10);
        packs.addFile("fx", "Flipbooks.scene", kLayout);
        return packs;
    }

    std::shared_ptr<AnimatedSprite> addSprite() {
        auto sprite = std::make_shared<AnimatedSprite>();
        EXPECT_TRUE(sprite->setupFromFile(run.assets(), kDirectory));
        auto holder = engine::Entity::create("flipbook");
        run.root().addChild(holder);
        holder->addComponent(sprite);
        return sprite;
    }

    /// Which picture shows, by its width; -1 for none.
    static int shownPicture(const AnimatedSprite& sprite) {
        const auto& movie = sprite.player()->movieEntity();
        auto picture = movie ? movie->getComponent<engine::ImageSprite>() : nullptr;
        if (!picture || !picture->texture()) {
            return -1;
        }
        // A width of 30 gives 30 / 10 - 1 = 2, the third picture.
        return static_cast<int>(picture->texture()->width() / 10) - 1;
    }

    /// The pictures shown at the middle of each of `count` steps of `stepSeconds`.
    std::vector<int> sample(const AnimatedSprite& sprite, double stepSeconds, int count) {
        std::vector<int> shown;
        // The half step puts the samples mid-picture: with steps of 0.2 s they fall at 0.1, 0.3
        // and 0.5 s. On return the clock stands half a step past the end of the last sampled
        // picture.
        run.runFor(stepSeconds / 2);
        for (int i = 0; i < count; ++i) {
            shown.push_back(shownPicture(sprite));
            run.runFor(stepSeconds);
        }
        return shown;
    }

    // Declared before the run, because members are built in this order and the run's constructor
    // argument fills the packs. It also outlives the run, as destruction goes the other way.
    TestPacks packs;
    SteppedRun run;
};

TEST_F(AnimatedSpriteTest, EachPictureShowsForATenthOfTheFileRate) {
    struct Case {
        const char* animation;
        double secondsPerPicture;
        std::vector<int> pictures;
    };
    // A picture stays for 0.1 / fps seconds, so 0.5 gives 0.2 s and 0.25 gives 0.4 s. Where there
    // are more samples than pictures, the extra ones prove that the loop wraps round.
    const std::vector<Case> cases{
        {"idle", 0.2, {1, 0, 1, 0, 1}},
        {"slow", 0.4, {0, 1, 0, 1}},
        {"still", 0.1, {0, 0, 0}},
        {"open", 0.1, {2, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        // A new sprite for each case, so that no case starts from the state another one left.
        auto sprite = addSprite();
        sprite->loopAnimation(c.animation);
        EXPECT_EQ(sample(*sprite, c.secondsPerPicture, static_cast<int>(c.pictures.size())), c.pictures) << c.animation;
    }
}

TEST_F(AnimatedSpriteTest, AOneShotPlaysOnceAndTheLoopGoesOnWhereItWasInterrupted) {
    auto sprite = addSprite();
    sprite->loopAnimation("idle");
    // Stops the loop a quarter of the way into its first picture, which lasts 0.2 s.
    run.runFor(0.05);
    sprite->playAnimation("open");
    // Three pictures at "fps" 1: 0.3 s in all, from its first picture.
    EXPECT_EQ(sample(*sprite, 0.1, 3), (std::vector<int>{2, 1, 0}));
    // Sampling ended 0.35 s after the one-shot began, 0.05 s past its end. Together with the 0.05
    // s before the interruption the loop is 0.1 s in, still on picture 1.
    EXPECT_EQ(shownPicture(*sprite), 1) << "back on the loop's first picture, where it stood";
    EXPECT_EQ(sprite->player()->oneShotName(), "");
    // This brings the loop to 0.25 s, past the change at 0.2 s. Had it gone on running beneath the
    // one-shot, it would be at 0.55 s and back on picture 1.
    run.runFor(0.15);
    EXPECT_EQ(shownPicture(*sprite), 0);
}

TEST_F(AnimatedSpriteTest, LoopingTheRunningLoopAgainStartsItFromItsFirstPicture) {
    auto sprite = addSprite();
    sprite->loopAnimation("idle");
    // At 0.3 s the loop is halfway through its second picture, number 0, so a restart is visible
    // as a jump back to 1.
    run.runFor(0.3);
    ASSERT_EQ(shownPicture(*sprite), 0);
    sprite->loopAnimation("idle");
    // Checked without advancing the clock: the restart shows its first picture at once.
    EXPECT_EQ(shownPicture(*sprite), 1);

    run.runFor(0.3);
    sprite->loopAnimation("idle", false);
    EXPECT_EQ(shownPicture(*sprite), 0) << "without a restart the loop goes on";
}

TEST_F(AnimatedSpriteTest, AnAnimationIsDrawnAtItsOffsetWhileItRuns) {
    auto sprite = addSprite();
    sprite->loopAnimation("idle");
    sprite->playAnimation("open");
    EXPECT_DOUBLE_EQ(sprite->offsetSprite()->x, -11);
    const auto& movie = sprite->player()->movieEntity();
    // Both points go through the full view transform, so their difference is the offset alone,
    // wherever the sprite stands.
    const engine::Point drawnAt = movie->sprite()->viewTransform().apply({0, 0});
    const engine::Point origin = sprite->viewTransform().apply({0, 0});
    EXPECT_DOUBLE_EQ(drawnAt.x - origin.x, -11);

    // A newly started loop takes over from the running one-shot at once, and its own offset of 0
    // replaces the -11.
    sprite->loopAnimation("idle");
    EXPECT_DOUBLE_EQ(sprite->offsetSprite()->x, 0);
}

TEST_F(AnimatedSpriteTest, AnUnknownNameChangesNothingAndIsReportedAsAProblem) {
    auto sprite = addSprite();
    std::vector<std::string> problems;
    // Connected before the first request, so that a problem raised by the valid names would be
    // counted as well.
    run.runtime().services().signalProblem.connect(run.runtime().services(),
                                                   [&](const std::string& message) { problems.push_back(message); });
    sprite->loopAnimation("idle");
    sprite->playAnimation("open");
    sprite->loopAnimation("hide_and_show");
    sprite->playAnimation("hide_and_show");
    EXPECT_FALSE(sprite->isAnimationExisting("hide_and_show"));
    // The failed requests must leave the running one-shot and its offset untouched.
    EXPECT_EQ(sprite->player()->oneShotName(), "open");
    EXPECT_DOUBLE_EQ(sprite->offsetSprite()->x, -11);
    // Asking whether the name exists has to stay silent, or the count would be 3.
    ASSERT_EQ(problems.size(), 2U) << "once for the loop and once for the one-shot";
    EXPECT_NE(problems[0].find("\"hide_and_show\""), std::string::npos) << problems[0];
}

TEST_F(AnimatedSpriteTest, ItDrawsNothingItselfAndKeepsItsAnchorWhenCentred) {
    auto sprite = addSprite();
    // The map's tile view centres its animations in the same way, so this must not shift the
    // drawing.
    sprite->centerAnchor();
    EXPECT_DOUBLE_EQ(sprite->anchorX, 0);
    EXPECT_DOUBLE_EQ(sprite->anchorY, 0);
    EXPECT_FALSE(sprite->player()->isCacheEnabled());
    EXPECT_EQ(shownPicture(*sprite), -1) << "nothing shows before the first animation starts";
}

TEST_F(AnimatedSpriteTest, ADisposedSpriteTakesItsPlayerWithItAndIgnoresRequests) {
    auto sprite = addSprite();
    sprite->loopAnimation("idle");
    // The movie and the holder are fetched while the sprite is alive, so that they can be examined
    // after it is disposed of.
    auto movie = sprite->player()->movieEntity();
    auto holder = sprite->entity();
    sprite->dispose();
    EXPECT_TRUE(movie->isDisposed());
    // The entity itself stays; it merely has no sprite any more.
    EXPECT_EQ(holder->sprite(), nullptr);
    sprite->loopAnimation("idle");
    sprite->playAnimation("open");
    EXPECT_FALSE(sprite->isAnimationExisting("idle"));
    // Steps the run once more, so that an update still reaching the disposed sprite would come to
    // light here.
    run.runFor(0.1);
}

TEST_F(AnimatedSpriteTest, AMissingFlipbookLeavesAnEmptySprite) {
    auto sprite = std::make_shared<AnimatedSprite>();
    // The failed set-up is reported by the return value, and the sprite is then attached and asked
    // to play all the same, which must be harmless.
    EXPECT_FALSE(sprite->setupFromFile(run.assets(), "world_map/nothing_here", false));
    auto holder = engine::Entity::create("flipbook");
    run.root().addChild(holder);
    holder->addComponent(sprite);
    sprite->loopAnimation("idle");
    run.runFor(0.1);
    EXPECT_EQ(shownPicture(*sprite), -1);
}

// Adds the built layout to the base fixture, whose constructor has by then registered the object
// class and loaded the pack that holds the scene.
class AnimatedSpriteObjectTest : public AnimatedSpriteTest {
protected:
    AnimatedSpriteObjectTest() { layout = run.runtime().layouts().build("Flipbooks", run.root()); }

    // The name must be one from the layout, since the entity found is used directly.
    std::shared_ptr<AnimatedSpriteObject> object(const char* name) const {
        return layout->findEntity(name)->getComponent<AnimatedSpriteObject>();
    }

    std::shared_ptr<engine::SceneLayout> layout;
};

TEST_F(AnimatedSpriteObjectTest, APlacedFlipbookTakesThePlaceholdersPlaceAndFallsBackToItsLoop) {
    ASSERT_TRUE(layout);
    auto placed = object("placed");
    ASSERT_TRUE(placed->get_isSetup());
    const auto& sprite = placed->get_animatedSprite();
    ASSERT_TRUE(sprite);
    // The flipbook has become the entity's own sprite in the placeholder's stead, taking over the
    // position and anchor given in the layout.
    EXPECT_EQ(placed->entity()->sprite(), sprite.get());
    EXPECT_DOUBLE_EQ(sprite->x, 512);
    EXPECT_DOUBLE_EQ(sprite->y, 318);
    EXPECT_DOUBLE_EQ(sprite->anchorX, 4);
    EXPECT_DOUBLE_EQ(sprite->anchorY, 6);

    // Not only looped: it plays once first, then repeats as the loop.
    EXPECT_EQ(sprite->player()->oneShotName(), "open");
    EXPECT_EQ(sprite->player()->loopingName(), "open");
    // Three pictures of 0.1 s end at 0.3 s, so the one-shot is over by now and the loop of the
    // same name carries on.
    run.runFor(0.35);
    EXPECT_EQ(sprite->player()->oneShotName(), "");
}

TEST_F(AnimatedSpriteObjectTest, AnObjectSetUpLaterWithoutAPlaceholderStandsWhereTheLayoutPlacedIt) {
    auto waiting = object("waiting");
    EXPECT_FALSE(waiting->get_isSetup());
    EXPECT_FALSE(waiting->get_animatedSprite());
    // Without the placeholder sprite there is no position to copy, so the set-up has to fall back
    // on the layout's own numbers.
    waiting->entity()->removeComponent(engine::Sprite::kKind);

    waiting->setupAnimatedSprite(run.assets());
    const auto& sprite = waiting->get_animatedSprite();
    ASSERT_TRUE(sprite);
    // The layout gives 200, 100 for a box of 80 by 40 and names no anchor. The result is the box's
    // upper left corner when centred there: 200 - 40 = 160 and 100 - 20 = 80.
    EXPECT_DOUBLE_EQ(sprite->x, 160);
    EXPECT_DOUBLE_EQ(sprite->y, 80);
    EXPECT_EQ(sprite->player()->loopingName(), "idle");

    waiting->setupAnimatedSprite(run.assets());
    EXPECT_EQ(waiting->get_animatedSprite(), sprite) << "a second set-up is refused";
}

TEST_F(AnimatedSpriteObjectTest, AnObjectThatDoesNotPlayOnStartupShowsNothingUntilAsked) {
    const auto& sprite = object("quiet")->get_animatedSprite();
    // Set-up and playing are separate: the sprite exists from the start, though no picture shows.
    ASSERT_TRUE(sprite);
    run.runFor(0.2);
    EXPECT_EQ(shownPicture(*sprite), -1);
    sprite->loopAnimation("idle");
    // The first entry of "idle" is picture 1, visible before any time passes.
    EXPECT_EQ(shownPicture(*sprite), 1);
}

} // namespace
} // namespace brazemire::animated_sprite
