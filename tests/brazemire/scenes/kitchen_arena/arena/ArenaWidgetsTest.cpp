/*
 * Drives the arena's small widgets through a simulated screen and checks what they show at chosen
 * moments. A test places a component under the shown screen, starts it, steps the run forward by
 * seconds and then reads textures, positions, scales and visibility. The packs get pictures but no
 * sounds, so a sound that was asked for is read back from the screen's list of missing assets. The
 * later tests need no screen: they call static functions for scales, row positions, durations,
 * portrait names and the versus splash with plain values.
 */
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/IntroLines.h"
#include "brazemire/scenes/kitchen_arena/ui/CountdownUI.h"
#include "brazemire/scenes/kitchen_arena/ui/RoundLabel.h"
#include "brazemire/scenes/kitchen_arena/ui/ThemeCard.h"
#include "brazemire/scenes/kitchen_arena/ui/ThemeShowcaser.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::ScreenRun;

// Added to a wait so that a check falls just past the end of an animation and not right on it.
constexpr double kFrame = 1.0 / 60;

// The sizes matter to the tests: a label picture is 90 high, and the banner test expects the
// banner to hide at y = -90.
void addArenaPictures(testing::TestPacks& packs) {
    for (const char* name : {"3", "2", "1", "fight", "done"}) {
        packs.addPicture("screen", std::string("images/ui/countdown/") + name + ".png", 120, 100);
    }
    for (const char* name : {"round_1", "round_2", "round_3"}) {
        packs.addPicture("screen", std::string("images/ui/round_labels/") + name + ".png", 300, 90);
    }
}

class ArenaWidgetsTest : public ::testing::Test {
protected:
    // Expected positions come from this size, such as 1025 / 2 for the middle. The screen has to
    // be shown here because place() hangs its entities under it.
    ArenaWidgetsTest() : screen({1025, 771}, addArenaPictures) { screen.showScreen(); }

    /// A new entity under the screen, holding the component.
    std::shared_ptr<engine::Entity> place(const std::shared_ptr<engine::Component>& component) {
        auto entity = engine::Entity::create("widget");
        screen.screen->entity()->addChild(entity);
        entity->addComponent(component);
        screen.run->frame();
        return entity;
    }

    // Names are looked up without the .png they were added with.
    std::shared_ptr<engine::Texture> picture(const std::string& name) { return screen.run->assets().getTexture(name); }

    ScreenRun screen;
};

TEST_F(ArenaWidgetsTest, TheCountdownShowsAPictureASecondWithItsBeepAndCallsBackOnceAtFour) {
    for (const bool intro : {true, false}) {
        // The second pass would otherwise also count the four sounds of the first.
        screen.missing.clear();
        auto countdown = std::make_shared<CountdownUI>(intro);
        auto entity = place(countdown);
        int calls = 0;
        countdown->startCountdown([&calls] { ++calls; });
        const std::vector<std::string> expected{"3", "2", "1", intro ? "fight" : "done"};
        for (const auto& name : expected) {
            screen.run->runFor(0.5);
            ASSERT_TRUE(countdown->imageSprite());
            EXPECT_EQ(countdown->imageSprite()->texture(), picture("images/ui/countdown/" + name)) << name;
            EXPECT_LT(countdown->imageSprite()->scaleX.get(), 1);
            // The last wait is shorter: three full seconds plus 0.5 + 0.4 leave the clock at 3.9,
            // just before the callback is due.
            screen.run->runFor(name == expected.back() ? 0.4 : 0.5);
        }
        EXPECT_EQ(calls, 0);
        screen.run->runFor(0.1 + 2 * kFrame);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(entity->isDisposed());
        screen.run->runFor(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(screen.missingWith("audio/sfx/countdown"),
                  (std::vector<std::string>{"audio/sfx/countdown_beep", "audio/sfx/countdown_beep",
                                            "audio/sfx/countdown_beep", "audio/sfx/countdown_beep_high"}));
    }
}

TEST_F(ArenaWidgetsTest, AStoppedCountdownHidesAtOnceAndNeverCallsBack) {
    auto countdown = std::make_shared<CountdownUI>(true);
    auto entity = place(countdown);
    int calls = 0;
    countdown->startCountdown([&calls] { ++calls; });
    // Pictures begin at 0 and 1 second, so two beeps have been asked for by now; the third would
    // come at 2.
    screen.run->runFor(1.5);
    countdown->stopCountdown();
    EXPECT_FALSE(countdown->imageSprite()->isVisible());
    screen.run->runFor(5);
    EXPECT_EQ(calls, 0);
    // Stopping leaves the entity alive, unlike running to the end, which disposes of it.
    EXPECT_FALSE(entity->isDisposed());
    EXPECT_EQ(screen.missingWith("audio/sfx/countdown").size(), 2U);
}

TEST_F(ArenaWidgetsTest, TheRoundBannerSlidesInForFourSecondsAndOut) {
    auto label = std::make_shared<RoundLabel>();
    place(label);
    EXPECT_DOUBLE_EQ(label->x.get(), 1025.0 / 2);
    EXPECT_DOUBLE_EQ(label->hiddenYPosition(), -90);
    EXPECT_DOUBLE_EQ(label->y.get(), -90);

    label->show(2);
    EXPECT_EQ(label->labelSprite()->texture(), picture("images/ui/round_labels/round_2"));
    screen.run->runFor(0.25 + kFrame);
    EXPECT_DOUBLE_EQ(label->y.get(), RoundLabel::kShownY);
    // The clock now stands near 3.97, so the banner is still down. The next wait takes it to about
    // 4.33, past four seconds and the 0.25 second slide back.
    screen.run->runFor(3.7);
    EXPECT_DOUBLE_EQ(label->y.get(), RoundLabel::kShownY);
    screen.run->runFor(0.1 + 0.25 + kFrame);
    EXPECT_DOUBLE_EQ(label->y.get(), -90);

    // Banners are drawn for three rounds; a fourth shows the last of them rather than nothing.
    label->show(4);
    EXPECT_EQ(label->labelSprite()->texture(), picture("images/ui/round_labels/round_3"));
}

TEST_F(ArenaWidgetsTest, AThemeCardDropsTurnsUnfoldsItsNameAndFallsAway) {
    struct Case {
        const char* theme;
        const char* folded;
        // Zero marks a name whose scale is not fixed but must fit the face.
        double scale;
    };
    const std::vector<Case> cases{
        {"spicy", "Spicy", ThemeCard::kTextScale},
        {"hot_and_sour", "Hot\nAnd\nSour", ThemeCard::kTextScale},
        {"mediterranean", "Mediterranean", 0},
    };
    for (const Case& c : cases) {
        auto card =
            std::make_shared<ThemeCard>(CompetitionTheme::create(ThemeKind::TAG, c.theme), screen.screenLayout());
        auto entity = place(card);
        engine::Sprite* sprite = entity->sprite();
        ASSERT_NE(sprite, nullptr);
        // The card starts half a screen above the top edge, at -385.5; its entrance should bring
        // it to 385.5, the middle.
        sprite->y = -771.0 / 2;
        ASSERT_TRUE(card->textSprite());
        EXPECT_EQ(card->textSprite()->text(), c.folded);
        if (c.scale > 0) {
            EXPECT_DOUBLE_EQ(card->textScale(), c.scale) << c.theme;
        } else {
            // Too wide even at the smaller scale: it is fitted inside the card's face.
            EXPECT_LT(card->textScale(), ThemeCard::kWideTextScale);
            EXPECT_LE(card->textSprite()->naturalWidth() * card->textScale(), ThemeCard::kFaceTextWidth + 1e-9);
        }
        // A horizontal scale of 0 keeps the folded name unseen until the card has turned.
        EXPECT_DOUBLE_EQ(card->textSprite()->scaleX.get(), 0);

        card->playEnterAnimation();
        screen.run->runFor(0.4 + kFrame);
        EXPECT_DOUBLE_EQ(entity->sprite()->y.get(), 771.0 / 2);
        EXPECT_DOUBLE_EQ(card->textSprite()->scaleX.get(), 0);
        screen.run->runFor(0.6 + kFrame);
        EXPECT_DOUBLE_EQ(card->textSprite()->scaleX.get(), card->textScale());
        screen.run->runFor(1.9 + kFrame);
        EXPECT_DOUBLE_EQ(entity->sprite()->y.get(), 1.5 * 771);
        entity->dispose();
    }
    EXPECT_EQ(screen.missingWith("audio/sfx/cardflip").size(), cases.size());
}

TEST(ThemeCardTest, ANameUnfoldsLargeButNeverPastTheCardsFace) {
    struct Case {
        double width;
        double height;
        double scale;
    };
    // The tighter side decides: a name 300 wide is scaled by the face's width over 300, so it
    // comes out as wide as the face, while one 300 high is held by the height.
    const std::vector<Case> cases{
        {100, 50, ThemeCard::kTextScale},
        {170, 50, ThemeCard::kFaceTextWidth / 170},
        {300, 50, ThemeCard::kFaceTextWidth / 300},
        {100, 300, ThemeCard::kFaceTextHeight / 300},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ThemeCard::unfoldedScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

TEST(ThemeShowcaserTest, CardsSitInACentredRowAndTheShowLastsLongerForMoreCards) {
    EXPECT_DOUBLE_EQ(ThemeShowcaser::cardX(0, 1, 1000), 500);
    EXPECT_EQ((std::vector<double>{ThemeShowcaser::cardX(0, 3, 1000), ThemeShowcaser::cardX(1, 3, 1000),
                                   ThemeShowcaser::cardX(2, 3, 1000)}),
              (std::vector<double>{200, 500, 800}));
    // 3.5 seconds plus a quarter for each card: three cards give 3.5 + 0.75 = 4.25.
    EXPECT_DOUBLE_EQ(ThemeShowcaser::showDuration(0), 3.5);
    EXPECT_DOUBLE_EQ(ThemeShowcaser::showDuration(1), 3.75);
    EXPECT_DOUBLE_EQ(ThemeShowcaser::showDuration(3), 4.25);
}

TEST(IntroLinesTest, ACompetitionsOwnSpeakerShowsTheirOwnFace) {
    struct Case {
        std::optional<CharacterType> type;
        const char* id;
        const char* portrait;
    };
    // The type picks the prefix and the id fills the rest; with no type at all the prefix is that
    // of a chef.
    const std::vector<Case> cases{
        {CharacterType::JUDGES, "duchess", "judge_duchess_portrait"},
        {CharacterType::ENEMY, "gorda", "enemy_gorda_portrait"},
        {CharacterType::CHEF, "vedori", "chef_vedori_portrait"},
        // The host speaks with his own face, never a chef's.
        {CharacterType::ANNOUNCER, "jimmy", "announcer_jimmy_portrait"},
        {std::nullopt, "stranger", "chef_stranger_portrait"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntroLines::speakerPortraitItem(c.type, c.id), c.portrait);
    }
}

TEST(IntroLinesTest, OnlyBossAndRecruitFightsOpenWithTheVersusSplash) {
    // Walking the table of names covers each named type, so a type added there is checked too; it
    // relies on the values counting up from 0.
    for (int i = 0; i < static_cast<int>(EnumNames<CompetitionType>::names.size()); ++i) {
        const auto type = static_cast<CompetitionType>(i);
        EXPECT_EQ(IntroLines::showsVersusSplash(type),
                  type == CompetitionType::BOSS || type == CompetitionType::RECRUIT)
            << EnumNames<CompetitionType>::names[static_cast<std::size_t>(i)];
    }
    EXPECT_FALSE(IntroLines::showsVersusSplash(std::nullopt));
}

} // namespace
} // namespace brazemire
