/*
 * Checks the rules behind the recipe selection screen without building a scene: the order and
 * number of cards, who may cook, when cooked recipes return and how theme names are shortened. The
 * fixture adds a chef to the school and a battler for that chef to one group, so both keep the
 * same order. Tests then mark recipes as cooked on the battlers and hand the group, a round and
 * the school to the rules. A chef has to be added before his recipes can be marked as cooked.
 */
#include "brazemire/scenes/recipe_selection/RecipeSelectionRules.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

class RecipeSelectionRulesTest : public ::testing::Test {
protected:
    // Builds a chef who may know more recipes than he has slots. The order of calls matters,
    // because tests read battlers by index and expect the first one as the fallback.
    std::shared_ptr<Chef> member(const std::string& id, Gender gender, const std::vector<std::string>& recipes,
                                 int slots = 5) {
        auto chef = world.chef(id, gender, 5);
        // The slots are widened to the number of recipes while the chef learns and set to the
        // wanted count afterwards. With four recipes and `slots` at 2 he learns with 4 slots and
        // ends with 2; with no recipes the count still starts at 1.
        chef->setSlotCountTo(static_cast<int>(std::max<std::size_t>(recipes.size(), 1)));
        for (const auto& recipe : recipes) {
            chef->learnRecipe(world.recipe(recipe));
        }
        chef->setSlotCountTo(slots);
        school->addMember(chef, *world.tables, nullptr);
        group.addBattler(std::make_shared<Battler>(school, chef, nullptr));
        return chef;
    }

    std::shared_ptr<CompetitionRound> round(std::optional<std::vector<std::string>> restrictions) {
        CompetitionRound::Fields fields;
        fields.competitionID = "market_cup";
        fields.chefRestrictions = std::move(restrictions);
        return std::make_shared<CompetitionRound>(std::move(fields));
    }

    // Keeps the order and replaces pointers by IDs, so a failed comparison prints readable names.
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<Recipe>>& recipes) {
        std::vector<std::string> out;
        out.reserve(recipes.size());
        for (const auto& recipe : recipes) {
            out.push_back(recipe->get_recipeID().get_recipeIDString());
        }
        return out;
    }

    /// The battler of a chef cooked these recipes in earlier rounds of the battle.
    void cooked(const std::string& chefID, const std::vector<std::string>& recipeIDs) {
        // Needs a chef already added through `member`. The recipe is looked up on that battler's
        // own chef, so the ID must be one he has learned.
        const auto battler = group.getBattlerByID(chefID);
        for (const auto& id : recipeIDs) {
            battler->addToSelectedRecipes(battler->get_chef()->getRecipe(RecipeID(id)));
        }
    }

    BattleWorld world{*smallTables()};
    std::shared_ptr<School> school = std::make_shared<School>(4, 8);
    BattlerGroup group;
};

TEST_F(RecipeSelectionRulesTest, CountedThemeHitsComeFirstThenBasePowerDecidesWhateverTheUpgrades) {
    auto chef = member("bruno", Gender::MALE,
                       {"quiche_au_fromage", "cheesecake_parisien", "saltimbocca", "pollo_alla_cacciatora",
                        "lobster_thermidor", "coq_au_vin"});
    // Changes the current power and not the base power. A sort by current power would carry the
    // quiche to the front of the recipes without a hit.
    chef->getRecipe(RecipeID("quiche_au_fromage"))->currentPower = 99;
    // The tag theme has to stay at the front, because the test later casts `themes.front()` to a
    // `ThemeTag`, and that cast yields null for a theme of another type.
    const ThemeList themes = [] {
        ThemeList all = test::themes(ThemeKind::TAG, {"cheesy"});
        const ThemeList italian = test::themes(ThemeKind::GEOGRAPHY, {"italian"});
        all.insert(all.end(), italian.begin(), italian.end());
        return all;
    }();
    EXPECT_EQ(ids(RecipeSelectionRules::sortRecipes(chef->getCurrentRecipes(), *school, themes)),
              (std::vector<std::string>{"saltimbocca", "pollo_alla_cacciatora", "lobster_thermidor", "coq_au_vin",
                                        "cheesecake_parisien", "quiche_au_fromage"}))
        << "an undiscovered tag is no counted hit, and the quiche's upgrade does not move it";

    // The discovery is stored for this recipe and this tag. It lifts the quiche from sixth to
    // third place and leaves the other five in their order.
    school->unlockTag(RecipeID("quiche_au_fromage"), std::dynamic_pointer_cast<ThemeTag>(themes.front()));
    EXPECT_EQ(ids(RecipeSelectionRules::sortRecipes(chef->getCurrentRecipes(), *school, themes)),
              (std::vector<std::string>{"saltimbocca", "pollo_alla_cacciatora", "quiche_au_fromage",
                                        "lobster_thermidor", "coq_au_vin", "cheesecake_parisien"}))
        << "a discovered tag moves the recipe into the hit group, below stronger hits";
}

TEST_F(RecipeSelectionRulesTest, AChefShowsOneCardMoreThanHisSlotsAndNeverMoreThanTwenty) {
    auto chef = member("bruno", Gender::MALE, {"quiche_au_fromage"});
    struct Case {
        int slots;
        int recipes;
        int shown;
    };
    // The count is the smallest of slots plus one, the given number of recipes and 20. Five slots
    // with 7 recipes show 6, 5 slots with 3 recipes show 3, and 20 slots with 25 recipes would
    // give 21 but stop at 20.
    for (const Case& c : std::vector<Case>{{5, 7, 6}, {5, 3, 3}, {5, 6, 6}, {20, 25, 20}, {5, 0, 0}}) {
        chef->setSlotCountTo(c.slots);
        EXPECT_EQ(RecipeSelectionRules::shownCardCount(*chef, c.recipes), c.shown)
            << c.recipes << " recipes in " << c.slots << " slots";
    }
}

TEST_F(RecipeSelectionRulesTest, TheFirstRoundsListRefusesTabsAndPicksTheFirstAdmittedChef) {
    member("bruno", Gender::MALE, {"quiche_au_fromage"});
    member("clara", Gender::FEMALE, {"honey_cake"});
    struct Case {
        std::optional<std::vector<std::string>> list;
        bool brunoRefused;
        bool claraRefused;
        std::string starting;
    };
    // One matching entry is enough, so `any` beside `female` lets the male chef in. A missing list
    // and an empty one refuse nobody. When both chefs are refused, the starting chef falls back to
    // the first battler, so the chef returned may be a refused one.
    const std::vector<Case> cases = {
        {std::vector<std::string>{"female"}, true, false, "clara"},
        {std::vector<std::string>{"any", "female"}, false, false, "bruno"},
        {std::vector<std::string>{}, false, false, "bruno"},
        {std::nullopt, false, false, "bruno"},
        {std::vector<std::string>{"nobody_here"}, true, true, "bruno"},
    };
    for (const auto& c : cases) {
        const auto first = round(c.list);
        const auto& battlers = group.get_battlerArray();
        SCOPED_TRACE(c.list ? std::to_string(c.list->size()) + " entries" : "no list");
        EXPECT_EQ(RecipeSelectionRules::isChefRefused(*first, *battlers[0]->get_chef()), c.brunoRefused);
        EXPECT_EQ(RecipeSelectionRules::isChefRefused(*first, *battlers[1]->get_chef()), c.claraRefused);
        EXPECT_EQ(RecipeSelectionRules::getStartingChef(group, *first)->get_chefID().chefIDString, c.starting);
    }
}

TEST_F(RecipeSelectionRulesTest, CookedCardsComeBackOnlyWhenNoChefWhoMayCookHasAnotherCard) {
    member("bruno", Gender::MALE, {"quiche_au_fromage", "saltimbocca"});
    member("clara", Gender::FEMALE, {"honey_cake"});
    cooked("clara", {"honey_cake"});
    const ThemeList none;
    EXPECT_FALSE(RecipeSelectionRules::mustAllowUsedRecipes(group, *round(std::nullopt), *school, none))
        << "the male chef still has cards";
    EXPECT_TRUE(
        RecipeSelectionRules::mustAllowUsedRecipes(group, *round(std::vector<std::string>{"female"}), *school, none))
        << "only the female chef may cook, and she has cooked her only recipe";
    // Without a list both chefs count, so the male chef's two recipes must be cooked as well
    // before the answer changes.
    cooked("bruno", {"quiche_au_fromage", "saltimbocca"});
    EXPECT_TRUE(RecipeSelectionRules::mustAllowUsedRecipes(group, *round(std::nullopt), *school, none));
}

TEST_F(RecipeSelectionRulesTest, ARecipeBeyondTheShownCardsOffersNothing) {
    // Two slots show three cards; the weakest of the four recipes never shows.
    member("bruno", Gender::MALE, {"lobster_thermidor", "coq_au_vin", "saltimbocca", "quiche_au_fromage"}, 2);
    // The quiche stays uncooked, but only 2 + 1 = 3 cards show and it is the fourth. Counting it
    // as a remaining choice would give false and leave the player with three greyed cards.
    cooked("bruno", {"lobster_thermidor", "coq_au_vin", "saltimbocca"});
    EXPECT_TRUE(RecipeSelectionRules::mustAllowUsedRecipes(group, *round(std::nullopt), *school, {}));
}

TEST_F(RecipeSelectionRulesTest, ThemeNamesKeepTheFirstWordAndTheSecondsInitial) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // A run of spaces counts as one gap and words after the second are dropped. The initial is a
    // whole character: É takes two bytes in UTF-8, and cutting after the first would leave broken
    // text. A single word gets no full stop, and an empty name stays empty.
    for (const Case& c : std::vector<Case>{{"Pub Grub", "Pub G."},
                                           {"Cheesy", "Cheesy"},
                                           {"Fruits of the Sea", "Fruits o."},
                                           {"Crème  Brûlée", "Crème B."},
                                           {"Épices Étoilées", "Épices É."},
                                           {"", ""}}) {
        EXPECT_EQ(RecipeSelectionRules::abbreviateThemeName(c.name), c.shown) << c.name;
    }
}

} // namespace
} // namespace brazemire::test
