/*
 * Checks which of a chef's traits act on a dish, on a judge and for the school, and how many
 * points they bring. The battle tests build a chef with given traits, apply them to a recipe in a
 * plain or boss round, and read the activated traits and their sum. The judge tests reuse that
 * fixture but roll the traits against a judge of a chosen gender. The chef last built stays in the
 * fixture, so a test can inspect or change its traits afterwards, and tags discovered in the
 * school last until the test ends.
 */
#include "brazemire/managers/TraitsManager.h"

#include "BattleFixture.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include <gtest/gtest.h>
#include <set>

namespace brazemire::test {
namespace {

// Keeps the order in which the traits were activated, because some tests compare that order and
// not just the set.
std::vector<std::string> idsOf(const TraitApplicationResult& result) {
    std::vector<std::string> ids;
    for (const auto& trait : result.getActivatedTraits()) {
        ids.push_back(trait->getTraitID());
    }
    return ids;
}

class BattleTraitsTest : public ::testing::Test {
protected:
    BattleTraitsTest() {
        // Index 0 is a plain round and index 1 a boss round; the round argument of apply picks
        // between them.
        rounds = makeRounds({RoundPlan{}, RoundPlan{.type = CompetitionType::BOSS}}, world.random, competition);
    }

    TraitApplicationResult apply(const std::vector<std::string>& traits, const std::string& recipeID, int round = 0,
                                 int creativity = 1) {
        // Every call replaces the chef, so changes made to an earlier chef's traits are gone after
        // the next apply. The school is shared between calls.
        chef = world.chef("cook", Gender::FEMALE, 8, traits, creativity);
        return TraitsManager::applyBattleTraits(&school, *chef, *rounds[static_cast<std::size_t>(round)],
                                                *world.recipe(recipeID), world.context());
    }

    // Discovery is recorded for a tag together with a recipe, so it has to name the recipe that is
    // cooked later.
    void discover(const std::string& recipeID, const std::string& tag) {
        school.unlockTag(RecipeID(recipeID), std::make_shared<ThemeTag>(tag));
    }

    std::shared_ptr<TableFiles> files = smallTables();
    BattleWorld world{*files};
    School school{3, 8};
    std::shared_ptr<Chef> chef;
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
};

TEST_F(BattleTraitsTest, TagTraitsActOnlyOnTagsTheSchoolHasDiscovered) {
    // Naturalist stays silent until the school knows a fitting tag, while hidden_potential needs
    // none and brings its 0.1 at once.
    const auto undiscovered = apply({"hidden_potential", "naturalist"}, "coq_au_vin");
    EXPECT_EQ(idsOf(undiscovered), std::vector<std::string>{"hidden_potential"});
    EXPECT_DOUBLE_EQ(undiscovered.getPointIncrease(), 0.1);

    discover("coq_au_vin", "earthy");
    const auto discovered = apply({"naturalist", "hidden_potential"}, "coq_au_vin");
    // The table's order, not the chef's slots, decides the order of effect.
    EXPECT_EQ(idsOf(discovered), (std::vector<std::string>{"hidden_potential", "naturalist"}));
    // An exact comparison works because the expected value is the same sum of doubles; a literal
    // 0.3 would differ from 0.1 + 0.2 in the last bits.
    EXPECT_EQ(discovered.getPointIncrease(), 0.1 + 0.2);
}

TEST_F(BattleTraitsTest, ATraitWithTwoDiscoveredTagsActsOnce) {
    discover("coq_au_vin", "earthy");
    discover("coq_au_vin", "vegetarian");
    // Both tags fit, but the trait adds its 0.2 once, not 0.4.
    EXPECT_EQ(apply({"naturalist"}, "coq_au_vin").getPointIncrease(), 0.2);
}

TEST_F(BattleTraitsTest, EachTriggerActsOnlyWhereItApplies) {
    struct Case {
        std::string trait;
        std::string recipe;
        int round;
        bool acts;
    };
    // Most traits appear with a recipe or round that sets them off and one that does not. Crusader
    // has the same recipe twice, so only the round, 1 for boss and 0 for plain, decides.
    const Case cases[] = {
        {"restauranteur", "lobster_thermidor", 0, true},
        {"restauranteur", "coq_au_vin", 0, false},
        {"sweet_tooth", "honey_cake", 0, true},
        {"sweet_tooth", "coq_au_vin", 0, false},
        {"crusader", "coq_au_vin", 1, true},
        {"crusader", "coq_au_vin", 0, false},
        {"french_prodigy", "coq_au_vin", 0, true},
        {"italian_prodigy", "coq_au_vin", 0, false},
        {"cassanova", "coq_au_vin", 0, false},
    };
    for (const auto& c : cases) {
        const auto result = apply({c.trait}, c.recipe, c.round);
        EXPECT_EQ(result.getActivatedTraits().size(), c.acts ? 1U : 0U) << c.trait << " on " << c.recipe;
        EXPECT_EQ(result.getPointIncrease(), c.acts ? 0.2 : 0) << c.trait << " on " << c.recipe;
    }
}

TEST_F(BattleTraitsTest, ALockedTraitDoesNothing) {
    auto result = apply({"hidden_potential"}, "coq_au_vin");
    ASSERT_EQ(result.getActivatedTraits().size(), 1U);
    chef->getTraitByID("hidden_potential")->setUnlockStatus(false);
    // Calls the manager directly because apply would build a new chef and lose the lock just set
    // on this one's trait.
    result = TraitsManager::applyBattleTraits(&school, *chef, *rounds[0], *world.recipe("coq_au_vin"), world.context());
    EXPECT_TRUE(result.getActivatedTraits().empty());
    EXPECT_EQ(result.getPointIncrease(), 0);
}

TEST_F(BattleTraitsTest, AStatTraitKeepsWhatTheStatMadeOfIt) {
    const auto result = apply({"genius"}, "coq_au_vin", 0, 3);
    // Creativity 3 multiplies the base of 0.05. The product is stored on the trait as its adjusted
    // increase, while the base stays unchanged, so applying the trait again would not compound it.
    EXPECT_EQ(result.getPointIncrease(), 0.05 * 3);
    EXPECT_EQ(chef->getTraitByID("genius")->getAdjustedPowerIncrease(), 0.05 * 3);
    EXPECT_EQ(chef->getTraitByID("genius")->getPowerIncrease(), 0.05);
}

class JudgeTraitsTest : public BattleTraitsTest {
protected:
    // Needs neither school, round nor recipe: only the chef and the judge's data enter. The chef
    // is kept so that a test can read what the roll left on its traits.
    TraitApplicationResult roll(const std::vector<std::string>& traits, Gender chefGender, Gender judgeGender) {
        chef = world.chef("cook", chefGender, 8, traits);
        return TraitsManager::getPointFromBattleJudgeTraits(*chef, *makeJudge("judge", judgeGender), world.context());
    }
};

TEST_F(JudgeTraitsTest, PairingsDecideWhetherATraitRollsAtAll) {
    struct Case {
        std::string trait;
        Gender chef;
        Gender judge;
        int points;
    };
    // Stunning needs a male chef with a female judge here, and animal needs both sides to be
    // animals. Lovable scores 0 for another reason: it does roll, but at a chance of 0.
    const Case cases[] = {
        {"mystic", Gender::ANIMAL, Gender::MALE, 2},     {"stunning", Gender::MALE, Gender::FEMALE, 1},
        {"stunning", Gender::FEMALE, Gender::FEMALE, 0}, {"stunning", Gender::ANIMAL, Gender::FEMALE, 0},
        {"stunning", Gender::MALE, Gender::ANIMAL, 0},   {"animal", Gender::ANIMAL, Gender::ANIMAL, 1},
        {"animal", Gender::ANIMAL, Gender::MALE, 0},     {"lovable", Gender::MALE, Gender::FEMALE, 0},
    };
    for (const auto& c : cases) {
        // Clears what earlier rolls left in the overlay, so that each case starts from the same
        // empty state.
        world.overlay.clear();
        const auto result = roll({c.trait}, c.chef, c.judge);
        EXPECT_EQ(result.getPointIncrease(), c.points) << c.trait;
        EXPECT_EQ(result.getActivatedTraits().size(), c.points != 0 ? 1U : 0U) << c.trait;
    }
    // A skipped pairing is not even rolled; a roll at chance 0 is, and loses.
    world.overlay.clear();
    roll({"stunning"}, Gender::FEMALE, Gender::FEMALE);
    // The overlay tells the two kinds of zero apart: it stays empty when the pairing is skipped
    // and gains one entry when a roll is made and lost.
    EXPECT_TRUE(world.overlay.empty());
    roll({"lovable"}, Gender::FEMALE, Gender::FEMALE);
    EXPECT_EQ(world.overlay.size(), 1U);
}

TEST_F(JudgeTraitsTest, AwkwardDrawsItsSignForEveryJudgeAndLeavesItOnTheTrait) {
    std::set<double> seen;
    for (int judge = 0; judge < 40; ++judge) {
        const auto result = roll({"awkward"}, Gender::MALE, Gender::FEMALE);
        // Read from the base increase, not the adjusted one: the drawn sign is written to the
        // trait itself. Each pass makes a new chef, so no sign carries over from the pass before.
        const double drawn = chef->getTraitByID("awkward")->getPowerIncrease();
        EXPECT_EQ(result.getPointIncrease(), drawn);
        seen.insert(drawn);
    }
    // Forty draws must produce both signs and nothing else; a 0 or any other value would add a
    // third member to the set.
    EXPECT_EQ(seen, (std::set<double>{-1, 1}));
}

TEST_F(JudgeTraitsTest, ATraitWonFromEveryJudgeIsListedOnce) {
    chef = world.chef("cook", Gender::MALE, 8, {"mystic", "stunning"});
    DishJudgingResults results;
    std::vector<std::shared_ptr<Judge>> judges;
    // Only the first element spells out its type; it fixes the element type of the list, to which
    // the other braces are converted.
    for (const auto& [id, gender] :
         {std::pair{"anna", Gender::FEMALE}, {"nigel", Gender::MALE}, {"duchess", Gender::FEMALE}}) {
        judges.push_back(std::make_shared<Judge>(makeJudge(id, gender)));
        const auto traits =
            TraitsManager::getPointFromBattleJudgeTraits(*chef, *judges.back()->get_judgeData(), world.context());
        // The first five values are 0, so the final score consists of the trait points alone.
        results.addJudgeScore(judges.back(), 2, std::make_shared<DishJudgeScores>(0, 0, 0, 0, 0, traits));
    }
    // Mystic brings 2 from every judge here, and stunning 1 from the female ones only: 2 + 1 = 3
    // for anna, 2 for nigel.
    EXPECT_EQ(results.getDishJudgesScore(*judges[0], 2)->getFinalScore(), 3);
    EXPECT_EQ(results.getDishJudgesScore(*judges[1], 2)->getFinalScore(), 2);
    std::vector<std::string> listed;
    // Mystic was won from three judges and stunning from two, yet each is listed once, in the
    // order first met.
    for (const auto& trait : TraitsManager::getUniqueTraitActivatedArray(judges, results, 2)) {
        listed.push_back(trait->getTraitID());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"mystic", "stunning"}));
    // The scores were stored for round 2, so round 1 has nothing to list.
    EXPECT_TRUE(TraitsManager::getUniqueTraitActivatedArray(judges, results, 1).empty());
}

TEST_F(BattleTraitsTest, TooltipsSplitAtTheFirstBlankAndNameTheGeography) {
    struct Case {
        std::string trait;
        std::string left;
        std::string right;
    };
    // Only the first blank splits: "Trait (Italian Prodigy)" keeps its later ones. Without a blank
    // the left side is empty and the whole text goes right. The "[n]" of genius stays as a
    // placeholder, since no chef's stat is known here.
    const Case cases[] = {
        {"cassanova", "+20%", "Trait (Cassanova)"},
        {"italian_prodigy", "+20%", "Trait (Italian Prodigy)"},
        {"genius", "+[n]%", "Trait (Genius)"},
        {"shy", "", "Shy"},
    };
    for (const auto& c : cases) {
        const auto strings = TraitsManager::getTooltipStringsForTrait(*world.tables->createTraitInstance(c.trait));
        EXPECT_EQ(strings.leftString, c.left) << c.trait;
        EXPECT_EQ(strings.rightString, c.right) << c.trait;
    }
}

TEST_F(BattleTraitsTest, TheSchoolLendsAPerkOnlyFromACurrentChefWhoUnlockedIt) {
    auto first = world.chef("first", Gender::MALE, 5, {"hidden_potential", "mechanic"});
    auto second = world.chef("second", Gender::FEMALE, 5, {"french_prodigy", "mechanic"});
    // Both chefs have mechanic, but the first one's is locked, so the search has to pass over him
    // and return the trait of the second.
    first->getTraitByID("mechanic")->setUnlockStatus(false);
    school.addMember(first, *world.tables, nullptr);
    school.addMember(second, *world.tables, nullptr);
    EXPECT_EQ(TraitsManager::getUnlockedChefTrait("mechanic", school), second->getTraitByID("mechanic"));
    // A geography trait answers to neither its own id nor its template's.
    EXPECT_EQ(TraitsManager::getUnlockedChefTrait("[geo]_prodigy", school), nullptr);
    // The second chef does hold this trait, so the null comes from its kind and not from a missing
    // owner.
    EXPECT_EQ(TraitsManager::getUnlockedChefTrait("french_prodigy", school), nullptr);
    school.removeMember(second->get_chefID());
    // The first chef is still a member, but his mechanic is locked, so nobody is left to lend it.
    EXPECT_EQ(TraitsManager::getUnlockedChefTrait("mechanic", school), nullptr);
}

} // namespace
} // namespace brazemire::test
