/*
 * Checks the invention rules from filling the pot to closing the result. Most tests build rules,
 * choose a chef, fill the pot and read the chance, which follows each pot or chef change without
 * an explicit recalculation. Those that go further press Go, show the result, perhaps pay a
 * salvage, and then finish the reveal. Inventory quantities, the save count and the overlay lines
 * serve as evidence of what happened at each step.
 */
#include "InventionFixture.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Entity.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace brazemire::test {
namespace {

using Outcome = RecipeInventionRules::Attempt::Outcome;

// Sets make the comparison independent of ingredient order, so two recipes with the same
// ingredients compare as equal even when their IDs differ.
std::set<std::string> ingredientSet(const Recipe& recipe) {
    std::set<std::string> ids;
    for (const auto& id : recipe.get_ingredientsArray()) {
        ids.insert(id.get_ingredientIDString());
    }
    return ids;
}

class RecipeInventionRulesTest : public InventionFixture {};

TEST_F(RecipeInventionRulesTest, APotMatchingARecipeExactlyTakesTheFirstPassCappedAtOne) {
    struct Case {
        std::size_t size;
        int creativity;
        double chance;
    };
    // The expected values fit 0.6 plus 0.05 per creativity point, whatever the recipe's size.
    // Creativity 3 gives 0.6 + 0.15 = 0.75, creativity 8 gives exactly 1.0, and creativity 10
    // would give 1.1 but is capped at 1.0.
    for (const Case& c : {Case{3, 0, 0.6}, Case{4, 3, 0.75}, Case{5, 8, 1.0}, Case{3, 10, 1.0}}) {
        SCOPED_TRACE(c.size);
        auto rules = makeRules();
        const auto recipe = recipeWith([&](const Recipe& r) { return r.get_ingredientsArray().size() == c.size; });
        ASSERT_TRUE(recipe);
        rules->setCurrentChef(chef(c.creativity));
        fillPot(*rules, recipe->get_ingredientsArray());
        EXPECT_DOUBLE_EQ(rules->getCalculatedSuccessChance(), c.chance);
        ASSERT_TRUE(rules->getRecipeToBeInvented());
        // Compares ingredients rather than IDs, because another recipe with the same set would be
        // an equally valid target.
        EXPECT_EQ(ingredientSet(*rules->getRecipeToBeInvented()), ingredientSet(*recipe));
        EXPECT_TRUE(rules->canAttempt());
        // rfind with position 0 can only match at the start, so this is a prefix test. The last
        // overlay line is the one written for the full pot, after the lines for the partly filled
        // ones.
        EXPECT_EQ(overlay.back().rfind("First pass ; Got recipe - ", 0), 0U) << overlay.back();
    }
}

TEST_F(RecipeInventionRulesTest, FourIngredientsOfAFiveIngredientRecipeTakeTheConsolationPassWithFourHits) {
    auto rules = makeRules();
    const auto& all = tables().recipes->getRecipeArray();
    // A five-ingredient recipe whose first four ingredients are no recipe's whole set.
    const auto recipe = recipeWith([&](const Recipe& r) {
        if (r.get_ingredientsArray().size() != 5) {
            return false;
        }
        std::vector<std::string> four;
        four.reserve(4);
        for (int i = 0; i < 4; ++i) {
            four.push_back(r.get_ingredientsArray()[static_cast<std::size_t>(i)].get_ingredientIDString());
        }
        // If these four were some recipe's whole set, the first pass would take the pot and give
        // 0.75 at creativity 3, and the consolation pass would never be reached.
        return !RecipeInventionRules::getRecipesThatContainsAllIngredients(all, four);
    });
    ASSERT_TRUE(recipe);
    std::vector<IngredientID> four(recipe->get_ingredientsArray().begin(), recipe->get_ingredientsArray().begin() + 4);
    rules->setCurrentChef(chef(3));
    fillPot(*rules, four);
    // Creativity 3 gives 0.15 and four hits at 0.08 each give 0.32, together 0.47.
    EXPECT_DOUBLE_EQ(rules->getCalculatedSuccessChance(), 0.47);
    EXPECT_EQ(rules->getPercentText(), "47%");
    ASSERT_TRUE(rules->getRecipeToBeInvented());
    // The target may be a different recipe from the one searched for, so only the four shared
    // ingredients are required of it.
    for (const auto& id : four) {
        EXPECT_TRUE(rules->getRecipeToBeInvented()->containsIngredient(id.get_ingredientIDString()));
    }
    // The whole log is searched, so the line does not have to be the last one. The target's ID and
    // the exact spelling of the sum are both part of the match.
    EXPECT_NE(std::find(overlay.begin(), overlay.end(),
                        "Consolation pass ; Got recipe - " +
                            rules->getRecipeToBeInvented()->get_recipeID().get_recipeIDString() +
                            " ; 0.05 * 3 + (4 * 0.08) = 0.47"),
              overlay.end());
}

TEST_F(RecipeInventionRulesTest, IngredientsInNoRecipeAimAtAnyNewRecipeOnCreativityAlone) {
    for (int creativity : {0, 3}) {
        auto rules = makeRules();
        rules->setCurrentChef(chef(creativity));
        fillPot(*rules, {IngredientID("moon_dust"), IngredientID("comet_tail"), IngredientID("star_anise_x")});
        // With no hits nothing is added for ingredients, so creativity 0 gives 0 and creativity 3
        // gives 0.15.
        EXPECT_DOUBLE_EQ(rules->getCalculatedSuccessChance(), 0.05 * creativity);
        EXPECT_TRUE(rules->getRecipeToBeInvented());
        // With a chance of 0 there is a target, but nothing to press Go for.
        EXPECT_EQ(rules->canAttempt(), creativity > 0);
    }
}

TEST_F(RecipeInventionRulesTest, AChefWhoKnowsEveryBestCandidateHasNoTargetEvenWhenEccentric) {
    const std::vector<IngredientID> pot{IngredientID("fig"), IngredientID("foie_gras"), IngredientID("vinegar")};
    const std::vector<std::string> ids{"fig", "foie_gras", "vinegar"};
    // The best candidates are those that share the most ingredients with the pot. Three hits out
    // of three mean each of them holds the whole pot.
    const auto best = RecipeInventionRules::getRecipesWithTheMostHits(tables().recipes->getRecipeArray(), ids);
    ASSERT_EQ(best.maxNumOfHits, 3);
    ASSERT_TRUE(best.recipeArray);
    for (bool eccentric : {false, true}) {
        auto rules = makeRules();
        auto cook = chef(5, eccentric ? std::vector<std::string>{"eccentric"} : std::vector<std::string>{});
        // Learning all of the best candidates leaves none to aim at. The rules do not fall back to
        // recipes with fewer hits, so the chance drops to 0.
        for (const auto& recipe : *best.recipeArray) {
            cook->learnRecipeByID(recipe->get_recipeID(), tables());
        }
        rules->setCurrentChef(cook);
        fillPot(*rules, pot);
        // The eccentric bonus is not added when there is no target; otherwise the second round
        // would show 10%.
        EXPECT_EQ(rules->getCalculatedSuccessChance(), 0);
        EXPECT_EQ(rules->getPercentText(), "0%");
        EXPECT_FALSE(rules->getRecipeToBeInvented());
        EXPECT_FALSE(rules->canAttempt());
        EXPECT_EQ(overlay.back(), "Passes unsuccesful: Probability is now set to zero");
    }
}

TEST_F(RecipeInventionRulesTest, AnUnlockedEccentricTraitLiftsTheChancePastTheCap) {
    const auto recipe = recipeWith([](const Recipe& r) { return r.get_ingredientsArray().size() == 3; });
    ASSERT_TRUE(recipe);
    struct Case {
        int creativity;
        bool unlocked;
        double chance;
        const char* label;
    };
    // The trait adds 0.1 after the cap: creativity 10 is first held at 1.0 and then becomes 1.1.
    // Creativity 2 gives 0.6 + 0.1 + 0.1 = 0.8. With the trait locked, creativity 10 stays at 1.0.
    for (const Case& c : {Case{10, true, 1.1, "110%"}, Case{2, true, 0.8, "80%"}, Case{10, false, 1.0, "100%"}}) {
        SCOPED_TRACE(c.label);
        auto rules = makeRules();
        auto cook = chef(c.creativity, {"eccentric"});
        // The chef helper unlocks the traits it is given, so the last case has to lock this one
        // again. The status is set before the chef is handed to the rules, since the chance is
        // worked out from the chef's state at that time.
        cook->getTraitByID("eccentric")->setUnlockStatus(c.unlocked);
        rules->setCurrentChef(cook);
        fillPot(*rules, recipe->get_ingredientsArray());
        EXPECT_DOUBLE_EQ(rules->getCalculatedSuccessChance(), c.chance);
        EXPECT_EQ(rules->getPercentText(), c.label);
    }
}

TEST_F(RecipeInventionRulesTest, ThePotFollowsEachChangeAndTheChefChoice) {
    auto rules = makeRules();
    const auto recipe = recipeWith([](const Recipe& r) { return r.get_ingredientsArray().size() == 3; });
    ASSERT_TRUE(recipe);
    rules->setCurrentChef(chef(4));
    const auto slots = fillPot(*rules, recipe->get_ingredientsArray());
    ASSERT_EQ(slots.size(), 3U);
    // Creativity 4 gives 0.6 + 0.2 = 0.8.
    EXPECT_DOUBLE_EQ(rules->getCalculatedSuccessChance(), 0.8);
    for (const auto& slot : slots) {
        // Each slot started with two units and the pot takes one as soon as the slot is added, not
        // when Go is pressed.
        EXPECT_EQ(slot->getQuantity(), 1);
    }
    // Refused: the same slot again, an empty slot.
    EXPECT_FALSE(rules->addToPot(slots.front()));
    EXPECT_FALSE(rules->addToPot(slot("honey", 0)));

    // Taking the middle one out drops the pot below three at once; putting it back aims again.
    ASSERT_TRUE(rules->removeFromPot(slots[1], inventory));
    EXPECT_EQ(slots[1]->getQuantity(), 2);
    EXPECT_EQ(rules->getPercentText(), "0%");
    EXPECT_FALSE(rules->getRecipeToBeInvented());
    // The other two picks keep their order when the middle one leaves.
    EXPECT_EQ(rules->getPickedIngredients(), (std::vector<std::shared_ptr<InventorySlot>>{slots[0], slots[2]}));
    ASSERT_TRUE(rules->addToPot(slots[1]));
    EXPECT_EQ(rules->getPercentText(), "80%");

    // Another chef who knows every best candidate turns the chance off.
    auto knowing = chef(4);
    const std::vector<std::string> ids = potIDs(*rules);
    const auto best = RecipeInventionRules::getRecipesWithTheMostHits(tables().recipes->getRecipeArray(), ids);
    ASSERT_TRUE(best.recipeArray);
    // The limit is raised before learning starts, so the chef has as much room as it can ever have
    // for the candidates.
    knowing->setSlotCountTo(knowing->getRecipeSlotMaxCount());
    for (const auto& candidate : *best.recipeArray) {
        knowing->learnRecipeByID(candidate->get_recipeID(), tables());
    }
    // Changing the chef recomputes the chance for the pot already filled; nothing is added or
    // removed here.
    rules->setCurrentChef(knowing);
    EXPECT_EQ(rules->getPercentText(), "0%");
    EXPECT_FALSE(rules->canAttempt());
}

TEST_F(RecipeInventionRulesTest, AForgottenRecipeIsInventedAgainWithItsFormerPower) {
    auto rules = makeRules();
    const auto recipe = recipeWith([](const Recipe& r) { return r.get_ingredientsArray().size() == 3; });
    ASSERT_TRUE(recipe);
    auto cook = chef(10);
    // This pointer keeps the learned object alive after the chef forgets the recipe, so the test
    // can later tell whether the same object came back.
    auto own = cook->learnRecipeByID(recipe->get_recipeID(), tables());
    // A power set by hand, to be recognised after the recipe is invented again.
    own->currentPower = 77;
    cook->forgetRecipeByID(recipe->get_recipeID());
    rules->setCurrentChef(cook);
    fillPot(*rules, recipe->get_ingredientsArray());
    ASSERT_TRUE(rules->getRecipeToBeInvented());

    std::vector<std::pair<std::string, std::string>> invented;
    auto listener = engine::Entity::create("listener");
    // The IDs are copied out as text inside the handler. The listener stays in scope until the end
    // of the test, so it is still there when Go sends the signal.
    rules->signalOnRecipeInvented.connect(*listener, [&](const auto& learned, const auto& who) {
        invented.emplace_back(learned->get_recipeID().get_recipeIDString(), who->get_chefID().chefIDString);
    });
    const auto attempt = rules->onGoButtonClicked();
    // Creativity 10 with an exact match gives a chance of 1.0, so the result does not depend on
    // the roll.
    ASSERT_EQ(attempt.outcome, Outcome::Succeeded);
    const std::string targetID = attempt.target->get_recipeID().get_recipeIDString();
    const auto learned = cook->getRecipe(attempt.target->get_recipeID());
    ASSERT_TRUE(learned);
    EXPECT_TRUE(cook->hasAlreadyLearnedRecipeByID(attempt.target->get_recipeID()));
    // On success the attempt's target is the chef's own learned object, not the catalogue entry it
    // was aimed at.
    EXPECT_EQ(attempt.target, learned);
    EXPECT_EQ(invented, (std::vector<std::pair<std::string, std::string>>{{targetID, "cook"}}));
    // A successful attempt saves once at Go, before the result is shown or closed.
    EXPECT_EQ(saves, 1);
    // Another recipe with the same ingredients may have been chosen. The former object and its
    // power of 77 can only be expected when the forgotten recipe itself was the target.
    if (targetID == recipe->get_recipeID().get_recipeIDString()) {
        EXPECT_EQ(learned, own);
        EXPECT_DOUBLE_EQ(learned->currentPower, 77);
    }
    // The chef holds its own object, never the catalogue's.
    for (const auto& shared : tables().recipes->getRecipeArray()) {
        EXPECT_NE(shared, learned);
    }
}

TEST_F(RecipeInventionRulesTest, TheTutorialInventionsAskForTheirPotsAndAlwaysSucceed) {
    struct Case {
        std::vector<std::string> cleared;
        std::vector<std::string> pot;
        Outcome outcome;
        std::string recipe;
        std::string refusal;
    };
    // The cleared sections decide which rule applies. With only "base_invention" cleared the first
    // tutorial pot is required; once "base_invention_results1" is cleared too, the second one is.
    const std::vector<std::string> first{"base_invention"};
    const std::vector<std::string> second{"base_invention", "base_invention_results1"};
    // The first tutorial wants exactly its three ingredients, so a swapped or an added one is
    // refused. The second accepts an extra fig as long as wine, thyme, chicken and flour are all
    // there, in whatever order they were added.
    const std::vector<Case> cases{
        {first, {"fig", "foie_gras", "vinegar"}, Outcome::Succeeded, "pan_seared_foie_gras_with_figs_and_port", ""},
        {first, {"fig", "foie_gras", "wine"}, Outcome::Refused, "", RecipeInventionRules::kFirstTutorialRefusal},
        {first,
         {"fig", "foie_gras", "vinegar", "wine"},
         Outcome::Refused,
         "",
         RecipeInventionRules::kFirstTutorialRefusal},
        {second, {"wine", "thyme", "chicken", "flour"}, Outcome::Succeeded, "coq_au_vin", ""},
        {second, {"wine", "thyme", "chicken", "flour", "fig"}, Outcome::Succeeded, "coq_au_vin", ""},
        {second, {"wine", "thyme", "chicken"}, Outcome::Refused, "", RecipeInventionRules::kSecondTutorialRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pot.size());
        // Set before the rules are built, so everything they ask about tutorials in this case gets
        // the same answer.
        cleared = c.cleared;
        saves = 0;
        auto rules = makeRules();
        // No creativity: the shown chance is no certainty, yet the tutorial cannot fail.
        auto cook = chef(0);
        rules->setCurrentChef(cook);
        std::vector<IngredientID> pot;
        for (const auto& id : c.pot) {
            pot.emplace_back(id);
        }
        const auto slots = fillPot(*rules, pot);
        const auto shown = rules->getPercentText();
        const auto attempt = rules->onGoButtonClicked();
        EXPECT_EQ(attempt.outcome, c.outcome);
        // The certainty of the tutorial applies only to the roll. The percentage on show is the
        // same before and after Go, even though the rolled chance is 1.
        EXPECT_EQ(rules->getPercentText(), shown);
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(attempt.refusalTitle, "Wait!");
            EXPECT_EQ(attempt.refusalMessage, c.refusal);
            // A refusal must leave the pot as it was, with no attempt pending and nothing saved,
            // so the player can correct the ingredients and press Go again.
            EXPECT_EQ(rules->getPickedIngredients(), slots);
            EXPECT_FALSE(rules->isAttemptPending());
            EXPECT_EQ(saves, 0);
        } else {
            EXPECT_DOUBLE_EQ(attempt.rolledChance, 1);
            EXPECT_TRUE(cook->hasAlreadyLearnedRecipeByID(RecipeID(c.recipe)));
        }
    }
}

TEST_F(RecipeInventionRulesTest, AnAttemptSpendsThePotUnlessASalvageIsPaidAndHoldsItUntilTheResultCloses) {
    for (bool salvaged : {false, true}) {
        SCOPED_TRACE(salvaged);
        auto rules = makeRules();
        // Starts each round without the units of the previous one; otherwise the quantities
        // checked at the end would be off.
        inventory = Inventory();
        std::vector<std::shared_ptr<InventorySlot>> slots;
        for (const char* id : {"moon_dust", "comet_tail", "star_anise_x"}) {
            // A single unit each, so putting it in the pot empties the slot. A quantity of 1 later
            // can only mean that the unit was handed back.
            inventory.addIngredient(Ingredient::createFromJSON(id, engine::Json::object()), 1);
            slots.push_back(inventory.getIngredientSlotByID(id));
        }
        // No recipe holds these: any new recipe is the target, at 5% for creativity 1.
        auto cook = chef(1);
        rules->setCurrentChef(cook);
        for (const auto& slot : slots) {
            ASSERT_TRUE(rules->addToPot(slot));
        }
        ASSERT_TRUE(rules->canAttempt());
        auto attempt = rules->onGoButtonClicked();
        // A 5% roll can pass; then the recipe is learned and the pot spent all the same.
        ASSERT_NE(attempt.outcome, Outcome::Refused);
        EXPECT_TRUE(rules->isAttemptPending());

        // While the reveal plays nothing rolls again, nothing goes in or out, and closing hands nothing back.
        EXPECT_EQ(rules->onGoButtonClicked().outcome, Outcome::Refused);
        EXPECT_FALSE(rules->canAttempt());
        EXPECT_FALSE(rules->removeFromPot(slots.front(), inventory));
        // Between Go and the result the units count as spent, so this call must change nothing.
        rules->returnPickedIngredients(inventory);
        for (const auto& slot : slots) {
            EXPECT_EQ(slot->getQuantity(), 0);
        }

        // Showing the result clears the target but does not end the attempt, which stays pending
        // until the reveal is finished.
        rules->onResultShown();
        EXPECT_FALSE(rules->getRecipeToBeInvented());
        std::vector<std::pair<std::string, int>> held;
        if (salvaged) {
            // The paid salvage is back and saved at once, while the result is still up and the attempt held.
            const int savesBeforePayment = saves;
            rules->onSalvagePaid(inventory);
            held = {{"moon_dust", 1}, {"comet_tail", 1}, {"star_anise_x", 1}};
            EXPECT_EQ(saves, savesBeforePayment + 1);
            EXPECT_EQ(heldAtLastSave, held);
            EXPECT_TRUE(rules->isAttemptPending());
            EXPECT_FALSE(rules->canAttempt());
        }
        const int savesBeforeClose = saves;
        // This call ends the attempt: it empties the pot, resets the chance and saves. Until then
        // a new Go stays blocked, even after a salvage was paid.
        rules->onFinishedReveal(inventory);
        EXPECT_TRUE(rules->getPickedIngredients().empty());
        EXPECT_EQ(rules->getPercentText(), "0%");
        EXPECT_FALSE(rules->isAttemptPending());
        EXPECT_EQ(inventory.getIngredientArray(false).size(), salvaged ? 3U : 0U);
        // The close hands a salvage back no second time.
        for (const auto& slot : slots) {
            EXPECT_EQ(slot->getQuantity(), salvaged ? 1 : 0);
        }
        // The save holds the outcome: the spent units gone, or the salvaged ones back.
        EXPECT_EQ(saves, savesBeforeClose + 1);
        // Without a salvage the expected list is still empty here, so the same check covers both
        // rounds.
        EXPECT_EQ(heldAtLastSave, held);
    }
}

TEST_F(RecipeInventionRulesTest, ClearingThePotBeforeGoGivesEveryUnitBack) {
    auto rules = makeRules();
    rules->setCurrentChef(chef(2));
    const auto slots =
        fillPot(*rules, {IngredientID("fig"), IngredientID("foie_gras"), IngredientID("vinegar"), IngredientID("egg")});
    rules->clearInventionPot(true, inventory);
    for (const auto& slot : slots) {
        // Each slot went from two units to one when it was picked and is back at two after
        // clearing.
        EXPECT_EQ(slot->getQuantity(), 2);
    }
    EXPECT_TRUE(rules->getPickedIngredients().empty());
    EXPECT_FALSE(rules->canAttempt());
}

TEST_F(RecipeInventionRulesTest, ASixthIngredientIsRefused) {
    auto rules = makeRules();
    rules->setCurrentChef(chef(2));
    const auto slots = fillPot(*rules, {IngredientID("fig"), IngredientID("foie_gras"), IngredientID("vinegar"),
                                        IngredientID("egg"), IngredientID("flour")});
    ASSERT_EQ(rules->getPickedIngredients().size(), 5U);
    const auto sixth = slot("milk");
    EXPECT_FALSE(rules->addToPot(sixth));
    // The limit is checked before a unit is taken, so the refused slot keeps both of its units.
    EXPECT_EQ(sixth->getQuantity(), 2);
}

TEST_F(RecipeInventionRulesTest, UnitsComeBackEvenWhenASaveDroppedTheirEmptiedSlots) {
    // The pot takes the last unit of each; a save then drops the emptied slots from the inventory, as the
    // player's save does. Taking one out, clearing, and a paid salvage must still find the units again.
    auto ids = [](std::initializer_list<const char*> names) {
        std::vector<IngredientID> list;
        for (const char* name : names) {
            list.emplace_back(name);
        }
        return list;
    };
    // A slot that is gone and a slot that is empty both read as 0. The ID is looked up at each
    // call, because a returned unit may sit in a new slot rather than in the one the test still
    // holds.
    auto held = [&](const char* id) {
        auto found = inventory.getIngredientSlotByID(id);
        return found ? found->getQuantity() : 0;
    };
    auto fillWithLastUnits = [&](RecipeInventionRules& rules, std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<InventorySlot>> slots;
        for (const auto& id : ids(names)) {
            slots.push_back(slot(id.get_ingredientIDString(), 1));
            EXPECT_TRUE(rules.addToPot(slots.back()));
        }
        // Called for its side effect: with the default argument it drops emptied slots, and the
        // next line confirms that none are left. The pot still holds pointers to the dropped
        // slots.
        inventory.getIngredientArray();
        EXPECT_TRUE(inventory.getIngredientArray(false).empty());
        return slots;
    };

    auto picking = makeRules();
    picking->setCurrentChef(chef(2));
    const auto slots = fillWithLastUnits(*picking, {"fig", "foie_gras", "vinegar", "egg"});
    // Raising the quantity of the old slot would not be enough, since the inventory no longer
    // lists it. The unit has to be reachable through the inventory by its ID.
    ASSERT_TRUE(picking->removeFromPot(slots[3], inventory));
    EXPECT_EQ(held("egg"), 1);
    picking->clearInventionPot(true, inventory);
    for (const char* id : {"fig", "foie_gras", "vinegar"}) {
        EXPECT_EQ(held(id), 1) << id;
    }

    inventory = Inventory();
    auto salvaging = makeRules();
    salvaging->setCurrentChef(chef(1));
    fillWithLastUnits(*salvaging, {"moon_dust", "comet_tail", "star_anise_x"});
    // Either outcome of the roll will do here, as both spend the pot and a paid salvage returns it
    // in both cases.
    ASSERT_NE(salvaging->onGoButtonClicked().outcome, Outcome::Refused);
    salvaging->onSalvagePaid(inventory);
    salvaging->onFinishedReveal(inventory);
    for (const char* id : {"moon_dust", "comet_tail", "star_anise_x"}) {
        // One unit and not two: finishing the reveal after a paid salvage must not return the pot
        // again.
        EXPECT_EQ(held(id), 1) << id;
    }
}

} // namespace
} // namespace brazemire::test
