/*
 * Checks which flipbook animation an announcer figure loops, both right after a request and as
 * stepped time passes. The fixture packs one small flipbook with its pictures, preloads the pack,
 * hangs the actor on an entity that already has an ImageSprite and runs one frame, so every test
 * begins with the actor in place. A test then calls the actor, moves time on with runFor and
 * compares the looping animation's name.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"

#include "animated_sprite/AnimatedSprite.h"
#include "animated_sprite/AnimatedSpritePlayer.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

// The looking and pointing animations share frames 2 and 3, so the picture cannot tell them apart
// and the tests go by name. Announcing alone has an xOffset other than 0, so a sprite at -11 shows
// that its offset was applied.
constexpr const char* kFlipbook = R"({"textureArray": ["idle/idle_01", "announcing/announcing_01", "look/look_left",
  "look/look_right"], "animations": {
  "idle": {"frameArray": [0], "fps": 1, "xOffset": 0, "yOffset": 0},
  "announcing": {"frameArray": [1], "fps": 1, "xOffset": -11, "yOffset": 0},
  "pointing_left": {"frameArray": [2], "fps": 1, "xOffset": 0, "yOffset": 0},
  "pointing_right": {"frameArray": [3], "fps": 1, "xOffset": 0, "yOffset": 0},
  "look_left": {"frameArray": [2], "fps": 1, "xOffset": 0, "yOffset": 0},
  "look_right": {"frameArray": [3], "fps": 1, "xOffset": 0, "yOffset": 0}}})";

class AnnouncerActorTest : public ::testing::Test {
protected:
    AnnouncerActorTest() : run(fill(packs)) {
        run.preload({"arena"});
        auto entity = engine::Entity::create("announcer_actor");
        run.root().addChild(entity);
        entity->addComponent(std::make_shared<engine::ImageSprite>());
        announcer = std::make_shared<AnnouncerActor>();
        // The layout's properties, as the arena sets them.
        announcer->setProperty("directory", engine::Json("images/characters/announcer"));
        announcer->setProperty("startingAnimation", engine::Json("idle"));
        entity->addComponent(announcer);
        run.frame();
    }

    static TestPacks& fill(TestPacks& packs) {
        packs.addFile("arena", "images/characters/announcer/announcer.json", kFlipbook);
        for (const char* picture : {"idle/idle_01", "announcing/announcing_01", "look/look_left", "look/look_right"}) {
            packs.addPicture("arena", std::string("images/characters/announcer/") + picture + ".png", 10, 10);
        }
        return packs;
    }

    std::string pose() const { return announcer->get_animatedSprite()->player()->loopingName(); }

    // Must stay declared before run: members are built in this order, and run's initializer fills
    // packs and takes it.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<AnnouncerActor> announcer;
};

TEST_F(AnnouncerActorTest, EachPoseLoopsUntilAnotherIsChosen) {
    EXPECT_EQ(pose(), "idle");
    struct Case {
        void (AnnouncerActor::*operation)(LookDirection);
        LookDirection direction;
        const char* pose;
    };
    const std::vector<Case> cases{
        {&AnnouncerActor::loopLookAnimation, LookDirection::LEFT, "look_left"},
        {&AnnouncerActor::loopLookAnimation, LookDirection::RIGHT, "look_right"},
        {&AnnouncerActor::loopPointingAnimation, LookDirection::LEFT, "pointing_left"},
        {&AnnouncerActor::loopPointingAnimation, LookDirection::RIGHT, "pointing_right"},
    };
    for (const Case& c : cases) {
        (announcer.get()->*c.operation)(c.direction);
        // A whole second passes before the check, so a pose that ended by itself would be caught.
        run.runFor(1);
        EXPECT_EQ(pose(), c.pose);
    }
    announcer->loopAnnouncingAnimation();
    EXPECT_EQ(pose(), "announcing");
    EXPECT_DOUBLE_EQ(announcer->get_animatedSprite()->offsetSprite()->x, -11);
}

TEST_F(AnnouncerActorTest, TheCountdownGlancesLeftRightAndLeftThenIdles) {
    announcer->playCountdownAnimation();
    EXPECT_EQ(pose(), "look_left") << "at once";
    // The glance changes at about 1, 2 and 3 seconds; each moment lies half a second from a
    // change, so a frame more or less does not matter.
    const std::vector<std::pair<double, const char*>> timeline{
        {0.5, "look_left"}, {1.5, "look_right"}, {2.5, "look_left"}, {3.5, "idle"}};
    double at = 0;
    for (const auto& [moment, expected] : timeline) {
        // The moments count from the start while runFor takes a duration: from 0.5 to 1.5 it runs
        // 1 second.
        run.runFor(moment - at);
        at = moment;
        EXPECT_EQ(pose(), expected) << moment << " s";
    }
}

TEST_F(AnnouncerActorTest, APoseChosenDuringTheGlanceGivesWayToItsNextStep) {
    announcer->playCountdownAnimation();
    run.runFor(0.5);
    announcer->loopAnnouncingAnimation();
    EXPECT_EQ(pose(), "announcing");
    // Now 1.5 seconds into the countdown, which went on underneath the announcing pose; two more
    // seconds make 3.5, past its end.
    run.runFor(1);
    EXPECT_EQ(pose(), "look_right");
    run.runFor(2);
    EXPECT_EQ(pose(), "idle");
}

TEST_F(AnnouncerActorTest, ASecondCountdownStartsTheGlanceAfresh) {
    announcer->playCountdownAnimation();
    run.runFor(1.5);
    announcer->playCountdownAnimation();
    EXPECT_EQ(pose(), "look_left");
    // 2.9 seconds into the second countdown is 4.4 seconds after the first began; another 0.2
    // makes 3.1 and passes the second one's end.
    run.runFor(2.9);
    EXPECT_EQ(pose(), "look_left") << "the first glance would have idled at 3 s";
    run.runFor(0.2);
    EXPECT_EQ(pose(), "idle");
}

} // namespace
} // namespace brazemire
