/*
 * Checks the chefs on both sides of a battle before any judging: how a group records who cooked,
 * how a battler remembers its recipes, how an opponent chooses one, and how a chosen recipe
 * becomes a dish. In each case a recipe must be chosen before a dish can be made; without one the
 * result is null. The player's dish takes its power from recipe and chef, the opponent's from the
 * number handed in.
 */
#include "BattleFixture.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// Supplies a school, the tables and a single default round, which is all that the battlers need
// here.
class BattlersTest : public ::testing::Test {
protected:
    // Makes a new chef and a new battler on each call, so two battlers share nothing but the
    // school and the round.
    std::shared_ptr<Battler> battler(const std::string& chefID) {
        return std::make_shared<Battler>(school, world.chef(chefID, Gender::MALE, 8), rounds.front());
    }

    std::shared_ptr<TableFiles> files = smallTables();
    BattleWorld world{*files};
    std::shared_ptr<School> school = std::make_shared<School>(3, 8);
    // Must stay above `rounds`, whose initialiser fills it through the out parameter of
    // makeRounds. Declared below, it would be initialised afterwards and end up null again.
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds = makeRounds({RoundPlan{}}, world.random, competition);
};

// The record holds one battler for each round. Round 2 is set twice and the later choice replaces
// the earlier, so the list reads vedori, maksim, vedori.
TEST_F(BattlersTest, AGroupRemembersWhoCookedEachRound) {
    BattlerGroup group;
    const auto vedori = battler("vedori");
    const auto maksim = battler("maksim");
    group.addBattler(vedori);
    group.addBattler(maksim);
    group.setSelectedBattler(vedori, 1);
    group.setSelectedBattler(vedori, 2);
    group.setSelectedBattler(maksim, 2);
    group.setSelectedBattler(vedori, 3);
    EXPECT_EQ(group.getSelectedBattlers(), (std::vector<std::shared_ptr<Battler>>{vedori, maksim, vedori}));
    EXPECT_EQ(group.getBattlerByID("maksim"), maksim);
    EXPECT_EQ(group.getBattlerByID("nobody"), nullptr);

    BattlerGroup opponents;
    // Making a battler current doesn't add it to the group, and the lookup by ID finds only
    // battlers that were added.
    opponents.setCurrentBattler(std::make_shared<EnemyBattler>(world.chef("rival", Gender::FEMALE, 5), rounds[0]));
    EXPECT_EQ(opponents.getBattlerByID("rival"), nullptr);
}

// Recipes are compared by ID and not by object, so a freshly made coq_au_vin counts as cooked
// before. The memory belongs to the battler: maksim doesn't know the recipe even when given the
// same object.
TEST_F(BattlersTest, ARecipeCookedOnceIsKnownByItsIDToThatChefAlone) {
    const auto vedori = battler("vedori");
    const auto maksim = battler("maksim");
    const auto cooked = world.recipe("coq_au_vin");
    vedori->setSelectedRecipe(cooked);
    EXPECT_TRUE(vedori->hasBeenSelectedBefore(*world.recipe("coq_au_vin")));
    EXPECT_FALSE(vedori->hasBeenSelectedBefore(*world.recipe("honey_cake")));
    EXPECT_FALSE(maksim->hasBeenSelectedBefore(*cooked));
    // Until the next choice the battler still holds the last round's recipe.
    EXPECT_EQ(vedori->get_selectedRecipe(), cooked);
    vedori->setSelectedRecipe(world.recipe("honey_cake"));
    EXPECT_EQ(vedori->get_selectedRecipesArray().size(), 2U);
}

// Skill 5 multiplies the recipe's power by 5 / 10 + 0.2 = 0.7 and the result is rounded; a power
// of 15, for instance, gives 10.5 and so 11.
TEST_F(BattlersTest, TheDishCarriesTheRecipeAndThePowerTheChefGivesIt) {
    const auto weak = std::make_shared<Battler>(school, world.chef("cook", Gender::MALE, 5), rounds.front());
    EXPECT_EQ(weak->turnSelectedRecipeToDish(world.context()), nullptr);
    weak->setSelectedRecipe(world.recipe("quiche_au_fromage"));
    const auto dish = weak->turnSelectedRecipeToDish(world.context());
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->get_recipeID().get_recipeIDString(), "quiche_au_fromage");
    EXPECT_EQ(dish->get_dishName(), "Quiche au Fromage");
    EXPECT_EQ(dish->get_power(), 11);
}

// Lets a new opponent choose from the pool and returns the ID of its choice, or "none" when
// nothing could be cooked. It also checks that the returned recipe is the one the opponent has
// kept, both being null in the last case. The local competition stays alive until the choice is
// made.
std::string pickFrom(BattleWorld& world, std::vector<std::string> pool, const ThemeList& themes,
                     const PvpCompetition* arena = nullptr, CompetitionType type = CompetitionType::DEFAULT) {
    std::shared_ptr<Competition> competition;
    const auto rounds = makeRounds({RoundPlan{.type = type, .dishPool = std::move(pool)}}, world.random, competition);
    EnemyBattler opponent(world.chef("rival", Gender::FEMALE, 3), rounds.front());
    const auto picked = opponent.pickRecipeToUse(themes, *rounds.front(), arena, *world.tables);
    EXPECT_EQ(picked, opponent.get_selectedRecipe());
    return picked ? picked->get_recipeID().get_recipeIDString() : "none";
}

// The number of theme hits decides first and the place in the pool second: saltimbocca wins from
// the first place against the quiche. IDs missing from the tables are passed over, and a pool with
// nothing else yields no recipe.
TEST_F(BattlersTest, TheOpponentCooksWhatHitsTheMostThemesTheLaterOnEqualCounts) {
    ThemeList drawn = themes(ThemeKind::TAG, {"meaty"});
    for (const auto& theme : themes(ThemeKind::GEOGRAPHY, {"italian"})) {
        drawn.push_back(theme);
    }
    drawn.push_back(CompetitionTheme::create(ThemeKind::INGREDIENT, "tomato"));
    EXPECT_EQ(pickFrom(world, {"saltimbocca", "pollo_alla_cacciatora"}, drawn), "pollo_alla_cacciatora");
    EXPECT_EQ(pickFrom(world, {"saltimbocca", "quiche_au_fromage"}, drawn), "saltimbocca");
    EXPECT_EQ(pickFrom(world, {"honey_cake", "quiche_au_fromage"}, drawn), "quiche_au_fromage");
    EXPECT_EQ(pickFrom(world, {"no_such_dish", "honey_cake"}, drawn), "honey_cake");
    EXPECT_EQ(pickFrom(world, {"no_such_dish"}, drawn), "none");
}

// The recorded dish isn't in the pool, so getting it shows that the pool is bypassed.
TEST_F(BattlersTest, AnArenaOpponentCooksItsRecordedRecipeWhenItHasOne) {
    PvpCompetition arena(*rounds.front());
    arena.setupOpponent(2, "rival", std::nullopt, 100, "coq_au_vin", 50, false);
    EXPECT_EQ(pickFrom(world, {"honey_cake"}, {}, &arena, CompetitionType::PVP), "coq_au_vin");
    // A second setup on the same arena replaces the first, so the coq_au_vin no longer applies.
    arena.setupOpponent(2, "rival", std::nullopt, 100, "", 50, false);
    EXPECT_EQ(pickFrom(world, {"honey_cake"}, {}, &arena, CompetitionType::PVP), "honey_cake");
}

// Were chef and trait counted, skill 10 would give 1.2 and the trait another 0.1, turning 50 into
// 65. The dish stays at 50 because an opponent's power is final when it is handed in.
TEST_F(BattlersTest, TheOpponentsDishHasThePowerHandedInWhateverItsRecipeAndChef) {
    EnemyBattler opponent(world.chef("rival", Gender::FEMALE, 10, {"hidden_potential"}), rounds.front());
    EXPECT_EQ(opponent.turnSelectedRecipeToDishWithPower(50), nullptr);
    // With no themes there are no hits to compare, and the single dish of the default pool is
    // taken.
    opponent.pickRecipeToUse({}, *rounds.front(), nullptr, *world.tables);
    const auto dish = opponent.turnSelectedRecipeToDishWithPower(50);
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->get_power(), 50);
    EXPECT_EQ(dish->get_recipeID().get_recipeIDString(), "quiche_au_fromage");
}

} // namespace
} // namespace brazemire::test
