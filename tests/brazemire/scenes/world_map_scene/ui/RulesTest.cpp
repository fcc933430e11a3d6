/*
 * Checks the rules behind the world map's UI as plain function calls, with no screen or scene
 * behind them. Day counts and tutorial progress go to WorldMapUIRules; prices, names, widths and
 * competition rounds go to LocationPopUpRules. Progress and competitionOf build the inputs, and
 * the tests share no state, so their order does not matter.
 */
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpRules.h"
#include "brazemire/scenes/world_map_scene/ui/WorldMapUIRules.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace brazemire {
namespace {

// The day is cut to a whole number first, so 1.99 still gives 170 - 1 = 169. Past the show the
// count runs over the year's end: day 171 of 180 gives 180 - 171 + 170 = 179.
TEST(WorldMapUIRules, CountsTheDaysToTheAwardsShowIntoTheNextYearOnceItIsPast) {
    struct Case {
        double day;
        int left;
    };
    for (const Case& c : {Case{1, 169}, Case{1.99, 169}, Case{169.5, 1}, Case{170, 0}, Case{170.9, 0}, Case{171, 179},
                          Case{180.5, 170}}) {
        EXPECT_EQ(WorldMapUIRules::daysLeftToAwards(c.day, 170, 180), c.left) << c.day;
    }
    EXPECT_EQ(WorldMapUIRules::daysLeftText(169), "\"169 DAYS\" TO DUZOZO");
}

/// The sections of the tutorial in order of play, as far as the gates ask after them.
struct Progress {
    std::set<std::string> cleared;
    bool has(const std::string& section) const { return cleared.contains(section); }
};

TEST(WorldMapUIRules, TheGatesFollowTheTriggerSequenceTheVehicleAndTheTutorial) {
    const Progress done{{"base_upgrade_results1", "world_market_ingredientreveal2"}};
    const Progress early{{"world_market_ingredientreveal2"}};
    // With world_afterbattle2 cleared but world_questlog_firsttime still open, the quest log is
    // the one control let through. Clearing the latter, as in the next set, lifts that limit.
    const Progress questLogWindow{{"base_upgrade_results1", "world_market_ingredientreveal2", "world_afterbattle2"}};
    const Progress afterQuestLog{
        {"base_upgrade_results1", "world_market_ingredientreveal2", "world_afterbattle2", "world_questlog_firsttime"}};
    const auto allowed = [](WorldMapControl control, const Progress& progress, bool triggers, bool moving) {
        WorldMapUIRules::GateState state;
        state.triggerSequenceFinished = triggers;
        state.vehicleMoving = moving;
        // Capturing by reference holds because isControlAllowed is called before this lambda
        // returns, while even a temporary Progress argument is still alive.
        state.hasClearedTutorial = [&progress](const std::string& section) { return progress.has(section); };
        return WorldMapUIRules::isControlAllowed(control, state);
    };
    using C = WorldMapControl;
    const C all[] = {C::Store,   C::Options,    C::Help,     C::Social,      C::QuestLog,
                     C::ZoomOut, C::FastTravel, C::HomeBase, C::VillainMeter};
    for (C control : all) {
        SCOPED_TRACE(static_cast<int>(control));
        EXPECT_TRUE(allowed(control, done, true, false));
        // Only options is let through while the trigger sequence runs.
        EXPECT_EQ(allowed(control, done, false, false), control == C::Options);
        // Only the quest log, the overview and fast travel wait for the vehicle to stand still.
        const bool waits = control == C::QuestLog || control == C::ZoomOut || control == C::FastTravel;
        EXPECT_EQ(allowed(control, done, true, true), !waits);
        // Before the upgrade results only the home base opens, and it needs the ingredient reveal.
        EXPECT_EQ(allowed(control, early, true, false), control == C::HomeBase);
        EXPECT_EQ(allowed(control, questLogWindow, true, false), control == C::QuestLog);
        EXPECT_TRUE(allowed(control, afterQuestLog, true, false));
    }
    // The home base needs the ingredient reveal even when the upgrade results are already cleared.
    EXPECT_FALSE(allowed(C::HomeBase, Progress{{"base_upgrade_results1"}}, true, false));
    EXPECT_FALSE(allowed(C::Store, Progress{}, true, false));
}

TEST(LocationPopUpRules, TheMiserTakesTenOffTheMarketButNeverPaysThePlayer) {
    struct Case {
        int cost;
        bool miser;
        int price;
    };
    // The price is the cost less ten, held at zero: 30 gives 20, while 5 gives 0 and not -5.
    for (const Case& c : {Case{30, false, 30}, Case{30, true, 20}, Case{10, true, 0}, Case{5, true, 0},
                          Case{0, true, 0}, Case{5, false, 5}}) {
        EXPECT_EQ(LocationPopUpRules::marketPriceFor(c.cost, c.miser), c.price) << c.cost << " " << c.miser;
    }
}

// "São Paulo Süd" has 13 characters but 15 bytes in UTF-8, so counting bytes would give it the
// long plate.
TEST(LocationPopUpRules, NamesOfFourteenCharactersOrMoreTakeTheLongPlate) {
    EXPECT_FALSE(LocationPopUpRules::needsLongPlate("Buenos Aires!")); // 13
    EXPECT_TRUE(LocationPopUpRules::needsLongPlate("Rio de Janeiro")); // 14
    // Characters, not bytes: "São Paulo" and "Zürich" are short names.
    EXPECT_FALSE(LocationPopUpRules::needsLongPlate("São Paulo Süd"));
    EXPECT_TRUE(LocationPopUpRules::needsLongPlate("Ciudad de México"));
}

// Positions are the items' centres, measured from the middle of the row. Two of 80 with a gap of
// 15 span 175, so the first begins at -87.5 and has its centre at -87.5 + 40 = -47.5.
TEST(LocationPopUpRules, ARowStandsCentredWithItsGaps) {
    EXPECT_TRUE(LocationPopUpRules::rowPositions({}, 15).empty());
    EXPECT_EQ(LocationPopUpRules::rowPositions({80}, 15), (std::vector<double>{0}));
    EXPECT_EQ(LocationPopUpRules::rowPositions({80, 80}, 15), (std::vector<double>{-47.5, 47.5}));
    EXPECT_EQ(LocationPopUpRules::rowPositions({80, 80, 80, 80}, 15),
              (std::vector<double>{-142.5, -47.5, 47.5, 142.5}));
    // The mini icons: points 50 apart.
    EXPECT_EQ(LocationPopUpRules::rowPositions({0, 0}, 50), (std::vector<double>{-25, 25}));
}

std::shared_ptr<Competition> competitionOf(const std::string& id, const std::vector<CompetitionType>& roundTypes) {
    auto competition = std::make_shared<Competition>(id);
    int number = 1;
    for (CompetitionType type : roundTypes) {
        CompetitionRound::Fields fields;
        // The number has to be read before the addRound call increments it, so that a round's name
        // and its number agree: the first is id_1.
        fields.competitionID = id + "_" + std::to_string(number);
        fields.competitionType = type;
        competition->addRound(std::make_shared<CompetitionRound>(fields), number++);
    }
    return competition;
}

TEST(LocationPopUpRules, TheBattleButtonWearsTheBossLookUntilEveryBossRoundIsCleared) {
    Player player;
    const auto plain = competitionOf("paris_cafe", {CompetitionType::DEFAULT});
    const auto boss = competitionOf("paris_boss", {CompetitionType::DEFAULT, CompetitionType::BOSS});
    EXPECT_FALSE(LocationPopUpRules::hasUnclearedBoss({}, player));
    EXPECT_FALSE(LocationPopUpRules::hasUnclearedBoss({plain}, player));
    EXPECT_TRUE(LocationPopUpRules::hasUnclearedBoss({plain, boss}, player));
    // Clearing is recorded by round. BOSS is second in its list, hence _2; the default round
    // paris_boss_1 stays uncleared and does not matter.
    player.getClearedCompetitions().push_back("paris_boss_2");
    EXPECT_FALSE(LocationPopUpRules::hasUnclearedBoss({plain, boss}, player));
}

} // namespace
} // namespace brazemire
