/*
 * Checks the rules that decide whether a player may enter a battle, without any screen. Each test
 * fills the school with chefs through member(), describes a round with a RoundOf and passes both
 * through check(), which also supplies the number of rounds, a purse and a lookup for chef names.
 * The verdict is to enter, to refuse with a text, or to ask first. The tests cover who may cook,
 * whether their recipes suffice, the fees, and the questions about a full school or a gem prize.
 */
#include "brazemire/scenes/battle_selection_scene/BattleEntryRules.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionCost.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// Tests fill this by position, so the order of the fields matters: {std::nullopt, DEFAULT, 0, 5}
// is a fee of 5 gems and no cash. What is left out keeps its default, an open and free round
// without a gem prize.
struct RoundOf {
    std::optional<std::vector<std::string>> restrictions;
    CompetitionType type = CompetitionType::DEFAULT;
    int cashCost = 0;
    int gemCost = 0;
    int gemReward = 0;
};

class BattleEntryRulesTest : public ::testing::Test {
protected:
    std::shared_ptr<CompetitionRound> round(const RoundOf& plan) {
        CompetitionRound::Fields fields;
        fields.competitionID = "harbour_cup";
        fields.competitionType = plan.type;
        fields.chefRestrictions = plan.restrictions;
        fields.competitionCost = CompetitionCost(plan.cashCost, plan.gemCost);
        fields.competitionRewards =
            std::make_shared<CompetitionRewards>(100, 20, plan.gemReward, std::nullopt, std::nullopt, world.random);
        return std::make_shared<CompetitionRound>(std::move(fields));
    }

    /// A member of the school who knows these recipes.
    std::shared_ptr<Chef> member(const std::string& id, Gender gender, const std::vector<std::string>& recipes = {}) {
        auto chef = world.chef(id, gender, 5);
        for (const auto& recipe : recipes) {
            chef->learnRecipe(world.recipe(recipe));
        }
        school->addMember(chef, *world.tables, nullptr);
        return chef;
    }

    // The default purse of 1000 cash and 1000 gems keeps the fees out of tests that are about
    // something else.
    EntryVerdict check(const RoundOf& plan, int rounds = 1, BattleEntryRules::Purse purse = {1000, 1000}) {
        // The round is a temporary, which lives until the end of this statement; the verdict is
        // returned by value and does not depend on it.
        return BattleEntryRules::check(*round(plan), rounds, *school, purse, names);
    }

    BattleWorld world{*smallTables()};
    // Three chef slots, so three members make the school full.
    std::shared_ptr<School> school = std::make_shared<School>(3, 8);
    // Knows two chefs only. An id without a name is left out of the refusal text, as the case with
    // nobody_known shows.
    BattleEntryRules::ChefNameLookup names = [](const std::string& id) -> std::optional<std::string> {
        if (id == "vedori") {
            return "Vedori Lanne";
        }
        if (id == "astrid") {
            return "Astrid Holm";
        }
        return std::nullopt;
    };
};

TEST_F(BattleEntryRulesTest, WhoMayCookIsRefusedInWordsAndGenderEntriesAreLookedForFirst) {
    member("bruno", Gender::MALE, {"quiche_au_fromage"});
    auto dismissed = member("astrid", Gender::FEMALE, {"honey_cake"});
    // A dismissed chef does not count although she is still in the school. Without this flag
    // astrid would satisfy both the female entry and her own name, and the first three cases would
    // be admitted.
    dismissed->setDismissStatus(true);
    struct Case {
        std::optional<std::vector<std::string>> restrictions;
        EntryVerdict::Kind kind;
        std::string text;
    };
    // In {"vedori", "female"} the gender entry decides the text although a name stands before it.
    // "any" opens the battle to everybody, so bruno gets in beside a list that names only astrid.
    const std::vector<Case> cases = {
        {std::vector<std::string>{"female"}, EntryVerdict::Kind::REFUSED, "Only female chefs can join this battle!"},
        {std::vector<std::string>{"vedori", "female"}, EntryVerdict::Kind::REFUSED,
         "Only female chefs can join this battle!"},
        {std::vector<std::string>{"vedori", "nobody_known", "astrid"}, EntryVerdict::Kind::REFUSED,
         "Only the following chefs can join this battle: Vedori Lanne, Astrid Holm!"},
        {std::vector<std::string>{"male"}, EntryVerdict::Kind::ENTER, ""},
        {std::vector<std::string>{"bruno"}, EntryVerdict::Kind::ENTER, ""},
        {std::vector<std::string>{"astrid", "any"}, EntryVerdict::Kind::ENTER, ""},
        {std::nullopt, EntryVerdict::Kind::ENTER, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.empty() ? "admitted" : c.text);
        const EntryVerdict verdict = check({c.restrictions});
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_EQ(verdict.text, c.text);
        if (c.kind == EntryVerdict::Kind::REFUSED) {
            EXPECT_EQ(verdict.header, "Sorry!");
            EXPECT_EQ(verdict.leftButton, "OK");
        }
    }
}

TEST_F(BattleEntryRulesTest, OnlyTheRecipesOfChefsWhoMayCookAreCounted) {
    member("bruno", Gender::MALE, {"quiche_au_fromage", "saltimbocca", "coq_au_vin"});
    auto clara = member("clara", Gender::FEMALE, {"honey_cake", "lobster_thermidor"});
    // bruno's three recipes and clara's two make five, enough for three rounds. In a female-only
    // battle clara's two alone count: too few for three rounds, just enough for two, and too few
    // again once she forgets one.
    EXPECT_EQ(check({}, 3).kind, EntryVerdict::Kind::ENTER) << "recipes of several chefs add up";
    EXPECT_EQ(check({std::vector<std::string>{"female"}}, 3).text,
              "This battle has 3 rounds, you don't have enough recipes to compete!")
        << "the male chef's three recipes could never be cooked in a female-only battle";
    EXPECT_EQ(check({std::vector<std::string>{"female"}}, 2).kind, EntryVerdict::Kind::ENTER);
    clara->forgetRecipeByID(RecipeID("honey_cake"));
    EXPECT_EQ(check({std::vector<std::string>{"female"}}, 2).kind, EntryVerdict::Kind::REFUSED)
        << "a forgotten recipe does not count";
}

TEST_F(BattleEntryRulesTest, FeesAreRefusedInWordsUntilThePurseHoldsThem) {
    member("bruno", Gender::MALE, {"quiche_au_fromage"});
    // The purse is given as cash, then gems. 99 against a fee of 100 is refused while exactly 100
    // passes, so the comparison includes equality.
    EXPECT_EQ(check({std::nullopt, CompetitionType::DEFAULT, 100}, 1, {99, 0}).text,
              "You don't have enough cash to join this competition!");
    EXPECT_EQ(check({std::nullopt, CompetitionType::DEFAULT, 100}, 1, {100, 0}).kind, EntryVerdict::Kind::ENTER);
    EXPECT_EQ(check({std::nullopt, CompetitionType::DEFAULT, 0, 5}, 1, {0, 4}).text,
              "You don't have enough gems to join this competition!");
    EXPECT_EQ(check({std::nullopt, CompetitionType::DEFAULT, 100, 5}, 1, {99, 4}).text,
              "You don't have enough cash to join this competition!")
        << "cash is checked before gems";
    EXPECT_EQ(check({std::nullopt, CompetitionType::DEFAULT, 0, 0}, 1, {0, 0}).kind, EntryVerdict::Kind::ENTER)
        << "a free battle passes whatever the counters hold";
}

TEST_F(BattleEntryRulesTest, AFullSchoolBeforeARecruitFightIsAskedAboutAloneAndGemBattlesWarn) {
    for (const char* id : {"bruno", "carlo", "dario"}) {
        member(id, Gender::MALE, {"quiche_au_fromage"});
    }
    // The school is full and the round also pays 5 gems, so both questions would apply. Only the
    // one about the full school is asked; the same prize in an ordinary battle brings up the gem
    // warning.
    const EntryVerdict full = check({std::nullopt, CompetitionType::RECRUIT, 0, 0, 5});
    EXPECT_EQ(full.kind, EntryVerdict::Kind::ASK);
    EXPECT_EQ(full.header, "Are you sure?");
    EXPECT_EQ(full.leftButton, "YES");
    EXPECT_EQ(full.rightButton, "NO");

    const EntryVerdict gems = check({std::nullopt, CompetitionType::DEFAULT, 0, 0, 5});
    EXPECT_EQ(gems.kind, EntryVerdict::Kind::ASK);
    EXPECT_EQ(gems.header, "Gem Battle!");
    EXPECT_EQ(gems.leftButton, "OK");
    EXPECT_EQ(gems.rightButton, "CANCEL");

    // A fourth slot leaves room for the recruit, and this round pays no gems, so neither question
    // has a reason left.
    school->setChefSlotCount(4);
    EXPECT_EQ(check({std::nullopt, CompetitionType::RECRUIT}).kind, EntryVerdict::Kind::ENTER)
        << "a free slot lets the recruit fight start at once";
}

} // namespace
} // namespace brazemire::test
