/*
 * Plays one judge's verdict panel on a stepped clock and checks what it shows at chosen moments.
 * The fixture fills a pack with plain pictures and small skeletons under the paths the panel asks
 * for, shows a layout holding the panel, and finds the panel in it. A test then calls setUp to
 * hand the panel a judge, a reaction and a score, moves time on with runUntil, and reads the
 * panel's movies, label and sprites. Taps come back through a callback into a list shared by the
 * fixture.
 */
#include "brazemire/scenes/judge_reaction_scene/creator_objects/ui/JudgeReactionContainer.h"

#include "brazemire/Brazemire.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/Runtime.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "gantrel/utils/ClickableArea.h"
#include "skeleton/AnimationState.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineMovie.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::ScreenRun;

/// One panel of the verdict, small, as the layout seats it, with its frame and score.
constexpr const char* kPanelLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [
  {"name": "reaction_layer", "objects": [
    {"name": "reaction_container_1", "type": "image", "picture": "bgs/normal_judge_reaction_bg", "anchor": "center",
     "class": "brazemire.scenes.judge_reaction_scene.creator_objects.ui.JudgeReactionContainer",
     "x": 200, "y": 300, "scale": 0.4},
    {"name": "container_frame_1", "type": "image", "picture": "bgs/bg_frame", "anchor": "center",
     "x": 200, "y": 300, "scale": 0.4},
    {"name": "judge_score_1", "type": "text", "font": "fonts/roboto", "anchor": "center", "x": 200, "y": 450,
     "text": "0"}]}]})";

// Builds a one-bone skeleton in which each named animation turns the root for half a second. That
// gives every animation a real end, so a test can see what follows it. The comma goes before each
// name but the first, which keeps the JSON valid.
std::string skeletonWith(std::initializer_list<const char*> animations) {
    std::string list;
    for (const char* name : animations) {
        list += std::string(list.empty() ? "" : ", ") + "\"" + name +
                R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}})";
    }
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"width": 20, "height": 10}}}}, "animations": {)" +
           list + "}}";
}

void addVerdictArt(testing::TestPacks& packs) {
    packs.addPicture("screen", "bgs/normal_judge_reaction_bg.png", 900, 540);
    packs.addPicture("screen", "bgs/bg_frame.png", 900, 540);
    const auto reactions =
        skeletonWith({"reaction_start_loop", "disgust", "disgust_end_loop", "cautious", "cautious_end_loop", "good",
                      "good_end_loop", "orgasmic", "orgasmic_end_loop"});
    for (const char* judge : {"duchess", "chairman"}) {
        spine_adapter::test::addSkeleton(packs, "screen", std::string("judge_reactions/") + judge, reactions);
    }
    const auto background = skeletonWith({"Reveal", "Loop"});
    // Backgrounds lie in a folder named after their reaction. There is none for the cautious
    // reaction, whose case expects no background.
    for (const char* folder :
         {"bgs/disgust/BG_Disgust_3", "bgs/disgust/BG_Disgust_1", "bgs/good/BG_Good_1", "bgs/orgasmic/BG_Orgasmic_1"}) {
        spine_adapter::test::addSkeleton(packs, "screen", folder, background);
    }
    spine_adapter::test::addSkeleton(packs, "screen", "effects/fx_confetti", skeletonWith({"confetti_pop"}));
}

// Only the disgust background varies between tests, because the two that are packed behave
// differently: after "Reveal", BG_Disgust_3 goes on to "Loop" while BG_Disgust_1 stays on its last
// pose.
std::shared_ptr<Judge> judgeWithBackgrounds(const std::string& id, const std::string& disgust) {
    auto data = std::make_shared<JudgeData>(JudgeID(id), id, "", std::nullopt, ScalingFactors{},
                                            std::vector<JudgingThreshold>{}, std::vector<JudgePreference>{});
    data->setReactionBGs("BG_Orgasmic_1", "BG_Good_1", "", disgust);
    return std::make_shared<Judge>(data);
}

// An empty name can mean a missing movie as well as an idle track 0. A test that must tell them
// apart checks the movie first, as the reveal test does for the background.
std::string playing(const std::shared_ptr<spine_adapter::SpineMovie>& movie) {
    const auto* entry = movie ? movie->animationState().current(0) : nullptr;
    return entry != nullptr ? entry->animation->name() : "";
}

class JudgeReactionContainerTest : public ::testing::Test {
protected:
    // The layout names the panel's class as text, so the classes are registered before the screen
    // is shown and the panel is looked up only afterwards.
    JudgeReactionContainerTest() : screen({1025, 771}, addVerdictArt, kPanelLayout) {
        Brazemire::registerEditorClasses(screen.run->runtime().layouts().classes());
        screen.showScreen();
        panel = screen.screenLayout()->find<JudgeReactionContainer>("reaction_container_1");
    }

    // Not the framework's SetUp, so it does not run by itself: each test calls it, and again after
    // showing a new screen. It notes the current time, from which runUntil counts. The panel is
    // given index 0, which a tap should hand back.
    void setUp(const std::shared_ptr<Judge>& judge, JudgeReactionType type, double score) {
        panel->setup(0, judge, type, score, [this](int index) { taps.push_back(index); });
        setUpAt = screen.run->now();
    }
    // Takes a moment counted from setUp, not a duration: after runUntil(1.9), runUntil(2.1) runs
    // only 0.2 seconds more. Moments within one setUp must therefore rise.
    void runUntil(double seconds) { screen.run->runFor(seconds - (screen.run->now() - setUpAt)); }
    engine::ImageSprite& panelImage() { return static_cast<engine::ImageSprite&>(*panel->entity()->sprite()); }

    ScreenRun screen;
    std::shared_ptr<JudgeReactionContainer> panel;
    std::vector<int> taps;
    double setUpAt = 0;
};

TEST_F(JudgeReactionContainerTest, TheReactionRevealsScoreAndGroundAfterTwoSeconds) {
    struct Case {
        JudgeReactionType type;
        double score;
        const char* disgustBackground;
        const char* word;
        /// What the background plays once "Reveal" is over ("" holds its last pose); null for no background.
        const char* groundAfterReveal;
        bool gold;
    };
    const Case cases[] = {
        {JudgeReactionType::ORGASMIC, 10, "BG_Disgust_1", "orgasmic", "", true},
        {JudgeReactionType::ORGASMIC, 9, "BG_Disgust_1", "orgasmic", "", false},
        {JudgeReactionType::GOOD, 6, "BG_Disgust_1", "good", "", false},
        {JudgeReactionType::CAUTIOUS, 4, "BG_Disgust_1", "cautious", nullptr, false},
        {JudgeReactionType::DISGUST, 2, "BG_Disgust_3", "disgust", "Loop", false},
        {JudgeReactionType::DISGUST, 1, "BG_Disgust_1", "disgust", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Each case gets a new screen, so nothing of the last verdict remains; the panel has to be
        // looked up again, as the old pointer belongs to the previous screen.
        screen.showScreen();
        panel = screen.screenLayout()->find<JudgeReactionContainer>("reaction_container_1");
        setUp(judgeWithBackgrounds("duchess", c.disgustBackground), c.type, c.score);
        const auto& label = panel->judgeScoreLabel();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), std::to_string(static_cast<int>(c.score)));
        // Text and colour are already set here, although the label stays transparent until the
        // reveal. Gold is for the 10 alone: a 9 with the same reaction is black.
        EXPECT_EQ(label->color(), engine::colorFromRgb(c.gold ? 0xFFAA17 : 0x000000));
        EXPECT_EQ(panelImage().texture(), screen.run->assets().getTexture("bgs/normal_judge_reaction_bg"));

        // The checks at 1.9 and 2.1 stand on either side of the two-second reveal, leaving room
        // for the size of a step.
        runUntil(1.9);
        EXPECT_EQ(playing(panel->reactionPlayer()), "reaction_start_loop");
        EXPECT_DOUBLE_EQ(label->alpha.get(), 0);
        EXPECT_DOUBLE_EQ(panel->scoreContainer()->alpha.get(), 0);
        EXPECT_FALSE(panel->animatedContainer());
        EXPECT_FALSE(panel->isClickable());

        runUntil(2.1);
        EXPECT_EQ(playing(panel->reactionPlayer()), c.word);
        EXPECT_TRUE(panel->isClickable());
        if (c.groundAfterReveal != nullptr) {
            ASSERT_TRUE(panel->animatedContainer());
            EXPECT_EQ(playing(panel->animatedContainer()), "Reveal");
        }
        runUntil(2.4);
        EXPECT_DOUBLE_EQ(label->alpha.get(), 1);
        EXPECT_DOUBLE_EQ(panel->scoreContainer()->alpha.get(), 1);

        // The half-second reaction and "Reveal" are both over by now, so what follows them is on
        // show.
        runUntil(4);
        EXPECT_EQ(playing(panel->reactionPlayer()), std::string(c.word) + "_end_loop");
        if (c.groundAfterReveal == nullptr) {
            EXPECT_FALSE(panel->animatedContainer());
        } else {
            ASSERT_TRUE(panel->animatedContainer());
            EXPECT_EQ(playing(panel->animatedContainer()), c.groundAfterReveal);
            // Drawn over the plain ground and under the judge.
            EXPECT_EQ(panel->entity()->children().front(), panel->animatedContainer()->entity());
        }
        EXPECT_FALSE(panel->effectsPlayer()) << "the duchess has no confetti";
    }
}

TEST_F(JudgeReactionContainerTest, APanelAnswersItsFirstTapAfterTheRevealOnly) {
    setUp(judgeWithBackgrounds("duchess", "BG_Disgust_1"), JudgeReactionType::GOOD, 7);
    // The panel stands at 200, 300, 360 x 216 units at this scale.
    runUntil(1);
    // A width of 360 and a height of 216 around 200, 300 cover x from 20 to 380 and y from 192 to
    // 408. This tap lands inside, so only the early moment can make the panel ignore it.
    screen.tap(200, 300);
    EXPECT_TRUE(taps.empty());
    runUntil(2.1);
    screen.tap(500, 250);
    EXPECT_TRUE(taps.empty()) << "outside the panel";
    screen.tap(200, 300);
    screen.tap(200, 300);
    runUntil(3);
    // Still inside the panel, at 250, 350, so it is the earlier accepted tap that closes it. Four
    // taps within its bounds leave a single 0 in the list.
    screen.tap(250, 350);
    EXPECT_EQ(taps, std::vector<int>{0});
    EXPECT_FALSE(panel->isClickable());
}

TEST_F(JudgeReactionContainerTest, TheChairmansConfettiFallsOnlyForHisDelightAndOnlyForAMoment) {
    setUp(judgeWithBackgrounds("chairman", "BG_Disgust_1"), JudgeReactionType::GOOD, 8);
    // The chairman's panel has the effect even for a good reaction; it just stays invisible, so
    // visibility is what the test checks.
    ASSERT_TRUE(panel->effectsPlayer());
    runUntil(6);
    EXPECT_FALSE(panel->effectsPlayer()->entity()->sprite()->isVisible());

    screen.showScreen();
    panel = screen.screenLayout()->find<JudgeReactionContainer>("reaction_container_1");
    setUp(judgeWithBackgrounds("chairman", "BG_Disgust_1"), JudgeReactionType::ORGASMIC, 10);
    const auto& effect = panel->effectsPlayer();
    ASSERT_TRUE(effect);
    // The confetti appears between 2.4 and 2.6, after the reveal, and is gone between 3.9 and 4.1.
    // It stays visible longer than the half-second its animation lasts.
    runUntil(2.4);
    EXPECT_FALSE(effect->entity()->sprite()->isVisible());
    runUntil(2.6);
    EXPECT_TRUE(effect->entity()->sprite()->isVisible());
    EXPECT_EQ(playing(effect), "confetti_pop");
    runUntil(3.9);
    EXPECT_TRUE(effect->entity()->sprite()->isVisible());
    runUntil(4.1);
    EXPECT_FALSE(effect->entity()->sprite()->isVisible());
}

TEST_F(JudgeReactionContainerTest, TheChosenPanelComesUpTheMiddleAtFullSize) {
    setUp(judgeWithBackgrounds("duchess", "BG_Disgust_1"), JudgeReactionType::GOOD, 7);
    runUntil(2.1);
    // Asked for after the reveal and given 1.4 seconds to finish. The panel goes from 200, 300 at
    // scale 0.4 to the middle of the 1025-wide screen, x 512.5, at scale 1. The scales are
    // compared with a small tolerance, the positions as exact doubles.
    panel->playEmphasizeAnimation();
    runUntil(3.5);
    const engine::Sprite& shown = *panel->entity()->sprite();
    EXPECT_DOUBLE_EQ(shown.x.get(), 1025.0 / 2);
    EXPECT_DOUBLE_EQ(shown.y.get(), 0.35 * 771);
    EXPECT_NEAR(shown.scaleX.get(), 1, 1e-3);
    EXPECT_DOUBLE_EQ(panel->scoreContainer()->x.get(), 0.23 * 1025);
    EXPECT_NEAR(panel->judgeScoreLabel()->scaleX.get(), 1.5, 1e-3);
}

} // namespace
} // namespace brazemire
