/*
 * Runs the battle traits and judge traits of the packaged tables against the packaged recipes and
 * judges, to show that each one can take effect. For a battle trait, the row's tag, ingredient or
 * geography picks a matching recipe, and the trait must then raise the dish's power in a plain or
 * a boss round. For a judge trait, chefs of three genders roll against the judges until one roll
 * wins points. The tables are loaded once and shared, while the world, school and rounds are made
 * anew for each test.
 */
#include "BattleFixture.h"
#include "brazemire/computations/DishComputations.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/records/RealTables.h"
#include "engine/Json.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace brazemire::test {
namespace {

/// The packaged tables, read once for the suite.
const testing::RealTables& realTables() {
    // A function-local static is loaded on the first call and lives until the program ends, so the
    // worlds built from it can keep using its files.
    static const testing::RealTables tables = testing::loadRealTables();
    return tables;
}

class RealTraitsTest : public ::testing::Test {
protected:
    RealTraitsTest() {
        // The body runs after every member is initialised, so world and competition are ready here
        // although they are declared further down. The plain round comes first, the boss round
        // second.
        rounds = makeRounds({RoundPlan{}, RoundPlan{.type = CompetitionType::BOSS}}, world.random, competition);
    }

    engine::Json rows(const char* table) const {
        return OfflineDatabaseReaderWriter::getData(table, *realTables().files, "data");
    }

    /// A recipe of the real table that passes the test, or null.
    std::shared_ptr<Recipe> findRecipe(const std::function<bool(const Recipe&)>& wanted) {
        // The table's own entry is only tested; what is returned is the world's recipe for the
        // same id.
        for (const auto& recipe : world.tables->recipes->getRecipeArray()) {
            if (wanted(*recipe)) {
                return world.recipe(recipe->get_recipeID().get_recipeIDString());
            }
        }
        return nullptr;
    }

    /// Whether the trait raises the chef's dish of that recipe in a plain or a boss round.
    bool raisesTheDish(const std::string& traitID, const Recipe& recipe) {
        // The chef carries only the trait under test, so any gain can come from nothing else.
        const auto chef = world.chef("cook", Gender::FEMALE, 8, {traitID}, 3, 3);
        for (const auto& round : rounds) {
            const auto effect = TraitsManager::applyBattleTraits(school.get(), *chef, *round, recipe, world.context());
            // Exactly one trait must have acted, and it must be the chef's own.
            const bool listed = effect.getActivatedTraits().size() == 1 &&
                                effect.getActivatedTraits().front() == chef->getTraits().front();
            const int with =
                DishComputations::computeAdjustedPowerValue(school.get(), *chef, *round, recipe, world.context());
            // The extra true asks for the value without the trait's effect, as the baseline for
            // the comparison.
            const int without =
                DishComputations::computeAdjustedPowerValue(school.get(), *chef, *round, recipe, world.context(), true);
            // Points alone are not enough. Both values are whole numbers, so a gain too small to
            // move the result does not count as raising the dish.
            if (listed && effect.getPointIncrease() > 0 && with > without) {
                return true;
            }
        }
        return false;
    }

    BattleWorld world{*realTables().files};
    /// A new school for every trigger, so that no tag found for one trait helps another.
    std::unique_ptr<School> school = std::make_unique<School>(3, 8);
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
};

TEST_F(RealTraitsTest, EveryBattleTraitOfTheTableRaisesADishOfTheRealRecipesThroughEachOfItsTriggers) {
    ASSERT_TRUE(realTables().problems.empty()) << realTables().problems.front();
    int battleTraits = 0;
    for (const auto& [traitID, row] : rows("traits").members()) {
        if (RowReader::text(row["category"]) != "battle_recipe") {
            continue;
        }
        ++battleTraits;
        const auto tags = RowReader::list(row["tag"]);
        const auto ingredients = RowReader::list(row["ingredient"]);
        // The branches exclude each other in this order: a row with tags is tried through its tags
        // only, even if it also lists ingredients.
        if (tags) {
            for (const auto& tag : *tags) {
                const auto recipe = findRecipe([&](const Recipe& r) { return r.containsThemeTag(tag); });
                // ASSERT leaves the test at once, which matters because the recipe is dereferenced
                // below.
                ASSERT_NE(recipe, nullptr) << "no recipe carries " << tag << " for " << traitID;
                school = std::make_unique<School>(3, 8);
                // The same recipe is tried before and after its tag is unlocked, which shows that
                // the discovery, not the recipe alone, sets the trait off.
                EXPECT_FALSE(raisesTheDish(traitID, *recipe)) << traitID << " acts before " << tag << " is found";
                school->unlockTag(recipe->get_recipeID(), std::make_shared<ThemeTag>(tag));
                EXPECT_TRUE(raisesTheDish(traitID, *recipe)) << traitID << " on " << tag;
            }
        } else if (ingredients) {
            for (const auto& ingredient : *ingredients) {
                const auto recipe = findRecipe([&](const Recipe& r) {
                    // The rare trigger is not the name of an ingredient; it is met by a recipe
                    // holding any ingredient of rare rarity.
                    return ingredient == TraitsManager::kRareIngredientTrigger
                               ? r.containsIngredientOfRarityType(RarityType::RARE, *world.tables)
                               : r.containsIngredient(ingredient);
                });
                ASSERT_NE(recipe, nullptr) << "no recipe holds " << ingredient << " for " << traitID;
                EXPECT_TRUE(raisesTheDish(traitID, *recipe)) << traitID << " on " << ingredient;
            }
        } else if (traitID.find("[geo]") != std::string::npos) {
            // The table holds a template id, and a chef's trait needs a real geography in it. The
            // 5 is the length of "[geo]", so "[geo]_prodigy" becomes "italian_prodigy".
            std::string italian = traitID;
            italian.replace(italian.find("[geo]"), 5, "italian");
            const auto recipe = findRecipe([](const Recipe& r) { return r.get_geography() == "italian"; });
            ASSERT_NE(recipe, nullptr);
            EXPECT_TRUE(raisesTheDish(italian, *recipe)) << italian;
            const auto other = findRecipe([](const Recipe& r) { return r.get_geography() == "french"; });
            ASSERT_NE(other, nullptr);
            EXPECT_FALSE(raisesTheDish(italian, *other)) << italian << " on a French dish";
        } else {
            // With no tag, ingredient or geography to satisfy, any recipe will do, so the first
            // one is used. A trait that needs a boss round is still reached, since both rounds are
            // tried.
            EXPECT_TRUE(raisesTheDish(traitID, *world.tables->recipes->getRecipeArray().front())) << traitID;
        }
    }
    // If no row had the category, the loop would check nothing and the test would pass; this makes
    // that case fail.
    EXPECT_GT(battleTraits, 0);
}

TEST_F(RealTraitsTest, EveryJudgeTraitOfTheTableWinsItsPointsFromARealJudge) {
    for (const auto& [traitID, row] : rows("traits").members()) {
        if (RowReader::text(row["category"]) != "battle_judge") {
            continue;
        }
        std::optional<double> won;
        for (Gender gender : {Gender::MALE, Gender::FEMALE, Gender::ANIMAL}) {
            const auto chef = world.chef("cook", gender, 8, {traitID});
            for (const auto& judge : world.tables->judges->getJudgeArray()) {
                // Winning depends on a roll, so each pairing gets up to 20 tries. Once won is set,
                // the remaining pairings skip this loop.
                for (int roll = 0; roll < 20 && !won; ++roll) {
                    const auto result = TraitsManager::getPointFromBattleJudgeTraits(*chef, *judge, world.context());
                    // A loss counts too: the points only have to differ from 0, since a trait may
                    // draw a negative sign.
                    if (!result.getActivatedTraits().empty() && result.getPointIncrease() != 0) {
                        won = result.getPointIncrease();
                    }
                }
            }
        }
        EXPECT_TRUE(won.has_value()) << traitID << " never wins a point";
    }
}

} // namespace
} // namespace brazemire::test
