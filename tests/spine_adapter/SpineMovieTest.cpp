/*
 * Drives SpineMovie over small hand-written skeletons and compares what reaches the screen with
 * values worked out beforehand. A test adds a movie to the run's root, starts an animation if it
 * needs one, steps the run, and then reads the sprites that the movie keeps under its holder, one
 * for each attachment drawn and named after it. What is playing is read from track 0. Wrong names
 * come out in the list of problems, broken folders as a failed load that names the file.
 */
#include "spine_adapter/SpineMovie.h"

#include "engine/Entity.h"
#include "engine/Texture.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/RegionSprite.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::spine_adapter {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;
using namespace test;

constexpr double kTolerance = 1e-6;
/// A frame's step, which is as close as a stepped run can tell when an animation ended.
constexpr double kFrame = 1.0 / 60;

class SpineMovieTest : public ::testing::Test {
protected:
    SpineMovieTest() : run(fill(packs)) {
        run.preload({"fx"});
        recordProblems(run, problems);
    }

    static TestPacks& fill(TestPacks& packs) {
        addSkeleton(packs, "fx", kFolder, kSkeleton);
        addSkeleton(packs, "fx", "actor/skinned", kSkinnedSkeleton);
        addSkeleton(packs, "fx", "actor/broken_atlas", kSkeleton, "tester.png\nbody\n  rotate: false\n  size: 1, 1\n");
        addSkeleton(packs, "fx", "actor/broken_skeleton", R"({"bones": [{"name": "root"}], "slots": [)");
        // Written without addSkeleton, which would add a page picture: the atlas names
        // missing.png, and the pack has no such file.
        packs.addFile("fx", "actor/no_page/no_page.atlas", "\nmissing.png\nsize: 4,4\n");
        packs.addFile("fx", "actor/no_page/no_page.json", R"({"bones": [{"name": "root"}]})");
        return packs;
    }

    std::shared_ptr<SpineMovie> addMovie(const std::string& folder = kFolder,
                                         const std::optional<std::string>& skin = std::nullopt) {
        auto data = SpineData::load(run.assets(), folder);
        EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error());
        auto movie = std::make_shared<SpineMovie>(*data, skin);
        auto entity = engine::Entity::create("movie");
        // The entity joins the tree before it gets the movie, so the movie is attached to a live
        // tree with its skin already passed to the constructor.
        run.root().addChild(entity);
        entity->addComponent(movie);
        return movie;
    }

    /// The picture of an attachment by name, or null when it was never drawn.
    static std::shared_ptr<RegionSprite> picture(const SpineMovie& movie, const std::string& attachment) {
        // A hidden picture stays among the children and is found too, so a test that cares asks
        // isVisible() as well.
        for (const auto& child : movie.holder()->children()) {
            if (child->name() == attachment) {
                return child->getComponent<RegionSprite>();
            }
        }
        return nullptr;
    }

    /// The attachments shown, back to front.
    static std::vector<std::string> shownStack(const SpineMovie& movie) {
        std::vector<std::string> stack;
        // The order of the children is the order of drawing, so the stack can be compared with the
        // slots. Each child has to carry a RegionSprite.
        for (const auto& child : movie.holder()->children()) {
            if (child->getComponent<RegionSprite>()->isVisible()) {
                stack.push_back(child->name());
            }
        }
        return stack;
    }

    std::string playing(const SpineMovie& movie) const {
        const auto* entry = movie.animationState().current(0);
        return entry != nullptr ? entry->animation->name() : "";
    }

    TestPacks packs;
    SteppedRun run;
    std::vector<std::string> problems;
};

TEST_F(SpineMovieTest, EachRegionIsPlacedTurnedAndStretchedByItsBone) {
    auto movie = addMovie();
    run.frame();
    struct Case {
        const char* attachment;
        double x, y, rotation, scaleX, scaleY;
    };
    // Turns are written anticlockwise and come out negative, so 30 is expected as -30, and the
    // bone written at y = -50 is expected at 50. "wide" lies 10 along a bone stretched twofold,
    // which gives x = 200 + 10 * 2 = 220.
    const std::vector<Case> cases{
        // A bone at (100, 50) with no turn and no stretch, the attachment 10 along and turned 30 degrees.
        {"body", 110, 50, -30, 1, 1},
        // The attachment's stretch is added to the bone's, less one: 2 + 1.5 - 1 and 2 + 0.5 - 1.
        {"wide", 220, 0, 0, 2.5, 1.5},
        // A bone turned a quarter anticlockwise carries its attachment upwards on the screen.
        {"tilt", 300, -10, -90, 1, 1},
        // A region stored on its side is turned upright by a further quarter turn.
        {"side", 100, 50, 90, 1, 1},
    };
    for (const Case& c : cases) {
        auto sprite = picture(*movie, c.attachment);
        ASSERT_TRUE(sprite) << c.attachment;
        EXPECT_TRUE(sprite->isVisible()) << c.attachment;
        EXPECT_NEAR(sprite->x, c.x, kTolerance) << c.attachment;
        EXPECT_NEAR(sprite->y, c.y, kTolerance) << c.attachment;
        EXPECT_NEAR(sprite->rotation, c.rotation, kTolerance) << c.attachment;
        EXPECT_NEAR(sprite->scaleX, c.scaleX, kTolerance) << c.attachment;
        EXPECT_NEAR(sprite->scaleY, c.scaleY, kTolerance) << c.attachment;
    }
    EXPECT_EQ(shownStack(*movie), (std::vector<std::string>{"body", "face_open", "wide", "tilt", "side"}));
    EXPECT_TRUE(problems.empty());
}

TEST_F(SpineMovieTest, ARegionCutsItsRectangleFromThePageAndHangsByItsMiddle) {
    auto movie = addMovie();
    run.frame();
    auto upright = picture(*movie, "body");
    auto onItsSide = picture(*movie, "side");
    ASSERT_TRUE(upright && onItsSide);

    EXPECT_EQ(upright->texture()->region().x, 0);
    EXPECT_EQ(upright->texture()->region().y, 0);
    // The atlas gives its page as 999 x 999 while the picture is 64 x 64, so this also shows that
    // a region's size is taken in pixels and not scaled by the page's stated size.
    EXPECT_DOUBLE_EQ(upright->getNaturalWidth(), 20);
    EXPECT_DOUBLE_EQ(upright->getNaturalHeight(), 10);
    EXPECT_DOUBLE_EQ(upright->anchorX, 10);
    EXPECT_DOUBLE_EQ(upright->anchorY, 5);

    // Ten wide and six high upright, the stored picture covers six across and ten down.
    EXPECT_EQ(onItsSide->texture()->region().y, 20);
    EXPECT_DOUBLE_EQ(onItsSide->getNaturalWidth(), 6);
    EXPECT_DOUBLE_EQ(onItsSide->getNaturalHeight(), 10);
    EXPECT_DOUBLE_EQ(onItsSide->anchorX, 3) << "the stored picture's middle, so the turn keeps it on its bone";
    EXPECT_DOUBLE_EQ(onItsSide->anchorY, 5);
}

TEST_F(SpineMovieTest, AOneShotReturnsToTheLoopFromTheMomentItEnds) {
    auto movie = addMovie();
    movie->loop(0, "front_idle");
    run.runFor(0.3);
    movie->play(0, "turn");
    run.runFor(0.25);
    EXPECT_EQ(playing(*movie), "turn");
    EXPECT_NEAR(picture(*movie, "tilt")->rotation, -70, kTolerance) << "the one-shot holds the bone at -20";

    // This ends 0.75 after the start of a one-shot that lasts 0.5, which leaves 0.25 for the loop.
    // Had the loop gone on from where it was interrupted, at 0.3, it would stand at 0.55.
    run.runFor(0.25 + 0.25);
    EXPECT_EQ(playing(*movie), "front_idle");
    const auto* entry = movie->animationState().current(0);
    EXPECT_TRUE(entry->loop);
    EXPECT_NEAR(entry->time, 0.25, kFrame) << "the loop starts afresh where the one-shot ended";
    // The loop turns the bone 40 degrees a second, so at 0.25 it stands at 90 + 10 = 100. One
    // frame of doubt about the time is 40 / 60 of a degree, hence the wider tolerance.
    EXPECT_NEAR(picture(*movie, "tilt")->rotation, -(90 + 40 * 0.25), 40 * kFrame);

    run.runFor(1);
    EXPECT_EQ(playing(*movie), "front_idle") << "and goes on looping";
}

TEST_F(SpineMovieTest, AOneShotWithoutALoopKeepsItsLastPose) {
    auto movie = addMovie();
    movie->play(0, "turn");
    run.runFor(1);
    EXPECT_EQ(movie->animationState().current(0), nullptr);
    // Back in the setup pose the bone would give -90 and the face would be open.
    EXPECT_NEAR(picture(*movie, "tilt")->rotation, -70, kTolerance);
    EXPECT_TRUE(picture(*movie, "face_shut")->isVisible());
}

TEST_F(SpineMovieTest, SwappedAttachmentsAndANewDrawOrderRestackInTheSameFrame) {
    auto movie = addMovie();
    movie->play(0, "turn");
    run.frame();
    EXPECT_EQ(picture(*movie, "face_shut"), nullptr) << "a picture is made when it is first drawn";
    const auto first = picture(*movie, "face_open");

    // The draw order key moves "body" on by 4, from place 0 to place 4, the last of the five
    // slots, and the others close up in their old order.
    run.runFor(0.25);
    // The face shows its other picture, and the body moved to the front, both in the frame the keys fell in.
    EXPECT_EQ(shownStack(*movie), (std::vector<std::string>{"face_shut", "wide", "tilt", "side", "body"}));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(picture(*movie, "face_open"), first) << "hidden, not removed";

    // Six by now, as both faces have been drawn. The count must hold past the end of the
    // animation.
    const auto pictures = movie->holder()->children().size();
    run.runFor(1);
    EXPECT_EQ(movie->holder()->children().size(), pictures) << "one picture an attachment for the movie's life";
}

TEST_F(SpineMovieTest, ASkeletonOfSeveralSkinsWearsTheNamedOne) {
    struct Case {
        std::optional<std::string> skin;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"skinned", "face_open"}, {"other", "face_shut"}, {std::nullopt, "face_open"}, // the first skin after "default"
    };
    for (const Case& c : cases) {
        auto movie = addMovie("actor/skinned", c.skin);
        run.frame();
        ASSERT_EQ(movie->holder()->children().size(), 1U) << c.shown;
        // Both outfits name their attachment "body", so only the region tells them apart:
        // face_open starts at x = 20 of the page, face_shut at x = 28.
        EXPECT_EQ(picture(*movie, "body")->texture()->region().x, c.shown == std::string("face_open") ? 20 : 28)
            << c.shown;
    }

    auto movie = addMovie("actor/skinned", "skinned");
    movie->setSkin("other");
    run.frame();
    EXPECT_EQ(picture(*movie, "body")->texture()->region().x, 28);
    EXPECT_EQ(movie->skin(), "other");
    EXPECT_TRUE(problems.empty());
}

// The skeleton has no other skin to choose, so the unknown name raises no problem, unlike "plaid"
// further down, which is asked of a skeleton with several.
TEST_F(SpineMovieTest, ASkeletonWithOnlyItsDefaultSkinIgnoresTheName) {
    auto movie = addMovie(kFolder, "tester_siberian");
    run.frame();
    EXPECT_TRUE(picture(*movie, "body")->isVisible());
    EXPECT_TRUE(problems.empty());
}

TEST_F(SpineMovieTest, AnUnknownNameIsReportedAndTheMovieGoesOn) {
    auto movie = addMovie();
    movie->loop(0, "front_idle");
    run.runFor(0.2);
    movie->loop(0, "moonwalk");
    movie->play(0, "cartwheel");
    run.runFor(0.2);
    EXPECT_EQ(playing(*movie), "front_idle");
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_NE(problems[0].find("moonwalk"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("cartwheel"), std::string::npos) << problems[1];

    // No frame runs after this: attaching the movie is enough to bring out the report about the
    // skin it was constructed with.
    auto skinned = addMovie("actor/skinned", "plaid");
    ASSERT_EQ(problems.size(), 3U) << "a refusal made before the movie is on the tree is told once it is";
    EXPECT_NE(problems[2].find("plaid"), std::string::npos) << problems[2];
}

TEST_F(SpineMovieTest, ABrokenFolderFailsToLoadNamingTheFile) {
    struct Case {
        const char* folder;
        const char* named;
    };
    // The file named is the one that fails: the page picture when atlas and skeleton are there,
    // the atlas when the folder is absent altogether.
    const std::vector<Case> cases{
        {"actor/broken_atlas", "actor/broken_atlas/broken_atlas.atlas"},
        {"actor/broken_skeleton", "actor/broken_skeleton/broken_skeleton.json"},
        {"actor/no_page", "actor/no_page/missing.png"},
        {"actor/absent", "actor/absent/absent.atlas"},
    };
    for (const Case& c : cases) {
        auto data = SpineData::load(run.assets(), c.folder);
        ASSERT_FALSE(data.ok()) << c.folder;
        EXPECT_NE(data.error().find(c.named), std::string::npos) << data.error();
    }
}

TEST_F(SpineMovieTest, DisposingTheMovieTakesItsPicturesOffTheScreen) {
    auto movie = addMovie();
    run.frame();
    // Fetched before the disposal, so the check does not depend on what the disposed movie
    // answers.
    auto holder = movie->holder();
    movie->entity()->dispose();
    run.frame();
    EXPECT_TRUE(holder->isDisposed());
}

} // namespace
} // namespace brazemire::spine_adapter
