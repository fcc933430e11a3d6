/*
 * Follows the bubbles that rise over a chef from their scheduling to their disposal. A
 * ComponentBubbleSpawner cuts a power into shares, schedules one bubble for each and adds special
 * bubbles behind them; once spawning has started it lets them go as they fall due and signals each
 * release. The fixture listens to that signal and records the bubble with its starting place,
 * which the tests compare with the schedule and with the bubble's later height, size and opacity.
 * The cutting into shares is tested apart, without a screen.
 */
#include "ArenaShowPacks.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubbleSpawner.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeHitBubble.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Random.h"
#include "engine/TextureSheet.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <vector>

namespace brazemire {
namespace {

using testing::ScreenRun;

constexpr double kFrame = 1.0 / 60;
constexpr double kChefX = 300;
constexpr double kChefY = 600;

/// What a listener of the spawner saw: each bubble and where it was placed.
struct Released {
    std::shared_ptr<ComponentBubble> bubble;
    double x;
    double y;
};

class ComponentBubblesTest : public ::testing::Test {
protected:
    // The chef is a bare sprite, as the spawner is given just a sprite to follow. The listener is
    // connected before a test can schedule something, so no release is missed.
    ComponentBubblesTest() : screen({1025, 771}, testing::addShowPictures) {
        screen.showScreen();
        chef = std::make_shared<engine::Sprite>();
        chef->setXY(kChefX, kChefY);
        auto chefEntity = engine::Entity::create("chef");
        chefEntity->addComponent(chef);
        screen.screen->entity()->addChild(chefEntity);
        spawner = std::make_shared<ComponentBubbleSpawner>(chef, 150);
        spawnerEntity = engine::Entity::create("spawner");
        spawnerEntity->addComponent(spawner);
        screen.screen->entity()->addChild(spawnerEntity);
        spawner->get_signalComponentBubbleSpawned().connect(*spawner, [this](const auto& bubble) {
            released.push_back({bubble, bubble->x.get(), bubble->y.get()});
        });
    }

    ScreenRun screen;
    std::shared_ptr<engine::Sprite> chef;
    std::shared_ptr<ComponentBubbleSpawner> spawner;
    std::shared_ptr<engine::Entity> spawnerEntity;
    std::vector<Released> released;
};

TEST(ComponentBubbleSharesTest, APowerIsCutIntoSharesOfOneOrTenWithTheLastCutToWhatRemains) {
    struct Case {
        int power;
        std::vector<double> draws;
        std::vector<int> shares;
    };
    // A draw below 0.3 gives a share of 10 and one from 0.3 up a share of 1. For power 13 the
    // draws 0.5, 0.1, 0.1 give 1, then 10, then a 10 cut to the remaining 2. The draws 0.29 and
    // 0.3 test both sides of the limit, and a power of 0 or less gives no shares.
    const std::vector<Case> cases{
        {0, {0.0}, {}},
        {-4, {0.0}, {}},
        {25, {0.0, 0.0, 0.0}, {10, 10, 5}},
        {13, {0.5, 0.1, 0.1}, {1, 10, 2}},
        {3, {0.9, 0.3, 0.99}, {1, 1, 1}},
        {10, {0.29}, {10}},
    };
    for (const auto& c : cases) {
        std::size_t next = 0;
        // When the listed draws run out the last one is repeated, so a split that takes more draws
        // than expected fails on its shares rather than reading past the end.
        auto draw = [&] { return c.draws[std::min(next++, c.draws.size() - 1)]; };
        EXPECT_EQ(ComponentBubbleSpawner::splitIntoShares(c.power, draw), c.shares) << "power " << c.power;
    }
}

TEST(ComponentBubbleSharesTest, SharesAlwaysAddUpToThePowerAndNoneExceedsTen) {
    engine::Random random(11);
    for (int power = 1; power <= 300; ++power) {
        const auto shares = ComponentBubbleSpawner::splitIntoShares(power, [&random] { return random.next(); });
        ASSERT_EQ(std::accumulate(shares.begin(), shares.end(), 0), power) << power;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_GE(shares[i], 1);
            EXPECT_LE(shares[i], 10);
            // The last share is left out here because it may be cut to any value from 1 to 10.
            if (i + 1 < shares.size()) {
                EXPECT_TRUE(shares[i] == 1 || shares[i] == 10) << "only the last share is cut";
            }
        }
    }
}

TEST_F(ComponentBubblesTest, PowerBubblesSpreadOverTheDurationAndSpecialOnesFollowEvenlyInTheirKindsOrder) {
    spawner->startSpawning(25, 9);
    // A copy, so that its size still counts the power bubbles alone after the special ones have
    // been added.
    const auto plain = spawner->pendingBubbles();
    ASSERT_FALSE(plain.empty());
    const double spacing = 9.0 / static_cast<double>(plain.size());
    int total = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // With three bubbles over 9 seconds the spacing is 3 and the centres are 0, 3 and 6. Each
        // bubble may stray by up to one spacing, which keeps the last below 9.
        const double centre = static_cast<double>(i) * spacing;
        EXPECT_GE(plain[i]->get_timeToSpawn(), centre - spacing);
        EXPECT_LT(plain[i]->get_timeToSpawn(), centre + spacing);
        EXPECT_LT(plain[i]->get_timeToSpawn(), 9);
        EXPECT_EQ(dynamic_cast<SpecialBubble*>(plain[i].get()), nullptr);
        total += plain[i]->get_bubbleValue();
    }
    EXPECT_EQ(total, 25);

    // One discovery and two theme hit bubbles share the 9 seconds evenly, 9 / 3 = 3 apart. They
    // start again from 0 and are not placed after the power bubbles in time, just behind them in
    // the list.
    spawner->spawnSpecialBubbles(9, 1, 2, 0, 0);
    const auto& all = spawner->pendingBubbles();
    ASSERT_EQ(all.size(), plain.size() + 3);
    const std::vector<std::pair<SpecialBubbleType, double>> expected{{SpecialBubbleType::DISCOVERY_BUBBLE, 0},
                                                                     {SpecialBubbleType::THEME_HIT_BUBBLE, 3},
                                                                     {SpecialBubbleType::THEME_HIT_BUBBLE, 6}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        auto* special = dynamic_cast<SpecialBubble*>(all[plain.size() + k].get());
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(special->bubbleType(), expected[k].first);
        EXPECT_DOUBLE_EQ(special->get_timeToSpawn(), expected[k].second);
        EXPECT_EQ(special->get_bubbleValue(), 10);
        EXPECT_DOUBLE_EQ(special->scaleX.get(), 1.5);
    }
}

TEST_F(ComponentBubblesTest, BubblesGoUpOverTheChefAsTheyFallDueInTheOrderTheyWereScheduled) {
    // Four bubbles over 8 seconds fall due at 0, 2, 4 and 6, counted from startSpawning and not
    // from this call.
    spawner->spawnSpecialBubbles(8, 1, 1, 1, 1);
    screen.run->runFor(1);
    EXPECT_TRUE(released.empty()) << "special bubbles wait for the power bubbles' start";

    // A power of 0 adds no bubbles of its own but starts the clock for those already waiting.
    spawner->startSpawning(0, 8);
    screen.run->frame();
    ASSERT_EQ(released.size(), 1U) << "the first special bubble goes on the first update";
    // The extra frame carries the clock past 2 seconds, so rounding cannot leave the second bubble
    // waiting.
    screen.run->runFor(2 + kFrame);
    ASSERT_EQ(released.size(), 2U);
    const std::vector<SpecialBubbleType> order{SpecialBubbleType::DISCOVERY_BUBBLE,
                                               SpecialBubbleType::THEME_HIT_BUBBLE};
    for (std::size_t i = 0; i < released.size(); ++i) {
        EXPECT_EQ(dynamic_cast<SpecialBubble&>(*released[i].bubble).bubbleType(), order[i]);
        // The allowed range runs from 175 to 325: it is 150 wide and centred 50 to the left of the
        // chef.
        EXPECT_GE(released[i].x, kChefX - 50 - 75);
        EXPECT_LT(released[i].x, kChefX - 50 + 75);
        EXPECT_DOUBLE_EQ(released[i].y, kChefY - 250);
    }

    // The chef moves to another station: the next bubble follows.
    chef->x = 700;
    screen.run->runFor(2);
    ASSERT_EQ(released.size(), 3U);
    // The new lower limit is 575, well above the old upper limit of 325, so a bubble placed by the
    // chef's former position would fail.
    EXPECT_GE(released[2].x, 700 - 50 - 75);

    spawner->stopSpawning();
    screen.run->runFor(4);
    EXPECT_EQ(released.size(), 3U) << "a stopped spawner lets nothing more go";
    // Of the four bubbles three have gone; the one due at 6 stays in the list although its time
    // has passed.
    EXPECT_EQ(spawner->pendingBubbles().size(), 1U);
}

TEST_F(ComponentBubblesTest, TwoBubblesDueInOneFrameGoInScheduleOrderAndAllShowWithinTheirFirstFrames) {
    // A power of 1 over a short time is due at once or within it; any special one is due at 0.
    spawner->startSpawning(30, 0.01);
    const std::size_t plainCount = spawner->pendingBubbles().size();
    spawner->spawnSpecialBubbles(0.01, 0, 2);
    // Copied before time runs, since released bubbles leave the pending list.
    std::vector<std::shared_ptr<ComponentBubble>> scheduled = spawner->pendingBubbles();
    screen.run->runFor(3 * kFrame);
    ASSERT_EQ(released.size(), scheduled.size());
    // The special bubbles have early due times but were scheduled last. When one frame makes
    // several due, their place in the list decides and not their times.
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        EXPECT_EQ(released[i].bubble, scheduled[i]) << i;
    }
    EXPECT_GT(plainCount, 0U);
}

TEST_F(ComponentBubblesTest, APowerBubbleFadesInRisesAndIsGoneAfterASecondASpecialOneAfterTwo) {
    spawner->startSpawning(1, 0.001);
    spawner->spawnSpecialBubbles(0.001, 0, 1);
    screen.run->runFor(2 * kFrame);
    ASSERT_EQ(released.size(), 2U);
    auto plain = released[0].bubble;
    auto special = std::dynamic_pointer_cast<SpecialBubble>(released[1].bubble);
    ASSERT_TRUE(special);
    EXPECT_LT(plain->alpha.get(), 0.2);
    // The scale grows by 0.05 for each point of value: a value of 1 gives 1.05 and a value of 10
    // gives 1.5.
    EXPECT_DOUBLE_EQ(plain->scaleX.get(), 1.05);
    ASSERT_TRUE(plain->get_iconSprite());
    EXPECT_EQ(plain->get_iconSprite()->texture(),
              screen.run->assets().getSheet("ui/icons/ui_icons")->texture("power_icon"));
    EXPECT_DOUBLE_EQ(plain->get_iconSprite()->scaleX.get(), 1);
    ASSERT_TRUE(special->get_iconSprite());
    EXPECT_EQ(special->get_iconSprite()->texture(),
              screen.run->assets().getSheet("ui/icons/ui_icons")->texture("theme_hit_icon"));
    EXPECT_DOUBLE_EQ(special->get_iconSprite()->scaleX.get(), 0.5);
    // The sunburst turns behind the icon.
    ASSERT_TRUE(special->get_sunburstSprite());
    EXPECT_EQ(special->entity()->children().front(), special->get_sunburstSprite()->entity());

    // Two frames have already passed, so the checks below fall at about 0.33, 0.83, 1.13 and 2.13
    // seconds. They lie in the power bubble's full opacity, in its fade after 0.75, past its end
    // at 1, and past the special bubble's end at 2.
    screen.run->runFor(0.3);
    EXPECT_NEAR(plain->alpha.get(), 1, 1e-9);
    EXPECT_LT(plain->y.get(), released[0].y - 25);
    const double turned = special->get_sunburstSprite()->rotation.get();
    EXPECT_GT(turned, 0);
    screen.run->runFor(0.5);
    EXPECT_LT(plain->alpha.get(), 1) << "fading out from three quarters of its life";
    screen.run->runFor(0.3);
    EXPECT_TRUE(plain->isDisposed());
    EXPECT_FALSE(special->isDisposed());
    EXPECT_NEAR(special->y.get(), released[1].y - 120, 6);
    screen.run->runFor(1);
    EXPECT_TRUE(special->isDisposed());
}

TEST_F(ComponentBubblesTest, ATapOnTheIconOrTheSunburstPopsTheBubbleOnceWithASound) {
    spawner->spawnSpecialBubbles(0.001, 0, 0, 2);
    spawner->startSpawning(0, 0.001);
    screen.run->runFor(0.5);
    ASSERT_EQ(released.size(), 2U);
    // Both bubbles rise from the same height; apart, so each can be tapped alone.
    auto first = released[0].bubble;
    auto second = std::dynamic_pointer_cast<SpecialBubble>(released[1].bubble);
    first->x = 200;
    second->x = 700;
    // Runs a frame after the move, before the view transforms are read for the taps.
    screen.run->frame();

    // The point is given in the icon's own coordinates and turned into screen coordinates, so the
    // tap hits the icon wherever the bubble has risen to.
    const auto iconAt = first->get_iconSprite()->viewTransform().apply({50, 50});
    screen.tap(iconAt.x, iconAt.y);
    EXPECT_TRUE(first->get_hasBeenClicked());
    EXPECT_FALSE(first->isPointerEnabled());
    EXPECT_FALSE(second->get_hasBeenClicked());
    // Well outside the icon, on the glow.
    const auto glowAt = second->get_sunburstSprite()->viewTransform().apply({300, 80});
    screen.tap(glowAt.x, glowAt.y);
    EXPECT_TRUE(second->get_hasBeenClicked());
    // Each pop leaves one entry in this list, so two equal entries mean one sound for each bubble.
    EXPECT_EQ(screen.missingWith("audio/sfx/treasure"),
              (std::vector<std::string>{"audio/sfx/treasure_none", "audio/sfx/treasure_none"}));

    // Calls the handler directly, because the popped bubble no longer takes pointer input and a
    // second tap would not show that the handler itself ignores repeats.
    first->onClicked();
    screen.run->runFor(0.4);
    EXPECT_EQ(screen.missingWith("audio/sfx/treasure").size(), 2U) << "a popped bubble does not pop again";
    EXPECT_GT(first->scaleX.get(), 1.5);
    EXPECT_LT(first->alpha.get(), 1);
    // The pop has had 0.6 seconds by now: the scale has gone from 1.5 to 2 and the opacity to 0,
    // yet the bubble lives out its two seconds.
    screen.run->runFor(0.2);
    EXPECT_NEAR(first->scaleX.get(), 2, 1e-9);
    EXPECT_NEAR(first->alpha.get(), 0, 1e-9);
    EXPECT_FALSE(first->isDisposed()) << "the pop does not cut the bubble's life short";
    screen.run->runFor(1.2);
    EXPECT_TRUE(first->isDisposed());
}

TEST_F(ComponentBubblesTest, AValueAboveTenShowsAsTen) {
    // The value of 15 is cut to 10 before the scale is worked out: 1 + 10 * 0.05 = 1.5, where 15
    // would give 1.75.
    auto bubble = std::make_shared<ComponentBubble>(screen.run->assets(), screen.run->runtime().random(), 0, 15);
    EXPECT_EQ(bubble->get_bubbleValue(), 10);
    EXPECT_DOUBLE_EQ(bubble->scaleX.get(), 1.5);
    EXPECT_GE(bubble->get_bubbleBounceHeight(), 50);
    EXPECT_LT(bubble->get_bubbleBounceHeight(), 75);
}

} // namespace
} // namespace brazemire
