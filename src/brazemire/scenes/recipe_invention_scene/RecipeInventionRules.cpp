/*
 * Turns the slots in the pot into a target recipe and a chance, then rolls for it when Go is
 * pressed. Adding, removing or changing the chef recomputes both through calculateSuccessChance:
 * an exact match first, the closest recipes next, a trait bonus last. onGoButtonClicked uses that
 * result, or a tutorial's fixed one, and marks the attempt pending. While it is pending addToPot
 * and removeFromPot refuse, until onFinishedReveal ends the attempt and empties the pot.
 */
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionRules.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "gantrel/utils/MathUtils.h"
#include "gantrel/utils/Random.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_set>

namespace brazemire {

namespace {

using RecipeList = std::vector<std::shared_ptr<Recipe>>;

// Recipes without an id are left out of both searches, since a success teaches the recipe by its
// id.
bool hasID(const Recipe& recipe) {
    return !recipe.get_recipeID().get_recipeIDString().empty();
}

// Counts entries of the query, not of the recipe, so an id that stands twice in the query scores
// twice when the recipe holds it.
int hitCount(const Recipe& recipe, const std::vector<std::string>& ingredients) {
    return static_cast<int>(std::count_if(ingredients.begin(), ingredients.end(),
                                          [&](const std::string& id) { return recipe.containsIngredient(id); }));
}

std::string number(double value) {
    return engine::formatReal(value);
}

// Rounds first and caps afterwards, so a raw 1.27 ends at 1. There is no lower bound here, and
// addTraitBonus adds to the result later.
double capped(double chance) {
    return std::min(1.0, gantrel::MathUtils::roundPrecision(chance, RecipeInventionRules::kChanceDigits));
}

// Copies into std::string so that later comparisons go by text; comparing the const char* values
// would compare addresses.
template <std::size_t N>
std::vector<std::string> idsOf(const std::array<const char*, N>& ids) {
    return {ids.begin(), ids.end()};
}

} // namespace

// Services holds its random generator by reference, so that generator must outlive this object.
RecipeInventionRules::RecipeInventionRules(Services services) : _services(std::move(services)) {}

InventionChanceValues RecipeInventionRules::fetchInventionChanceValues(const GlobalConfig& config) {
    return {config.getReal("inventionFirstPassBaseChance"), config.getReal("inventionFirstPassMultiplier"),
            config.getReal("inventionSecondPassCreativityMultiplier"),
            config.getReal("inventionSecondPassIngredientMultiplier")};
}

void RecipeInventionRules::setCurrentChef(const std::shared_ptr<Chef>& chef) {
    if (chef == _currentChef) {
        return;
    }
    _currentChef = chef;
    // During an attempt the target and chance must stay those of the roll, so a change of chef
    // recomputes nothing then. Below three ingredients there is no chance to follow the chef.
    if (_pickedIngredientArray.size() >= kMinimumPotSize && !_isAttemptPending) {
        calculateSuccessChance();
    }
}

bool RecipeInventionRules::isInPot(const std::shared_ptr<InventorySlot>& slot) const {
    return std::find(_pickedIngredientArray.begin(), _pickedIngredientArray.end(), slot) !=
           _pickedIngredientArray.end();
}

bool RecipeInventionRules::addToPot(const std::shared_ptr<InventorySlot>& slot) {
    // The null test comes first because the later ones read the slot. As a slot already in the pot
    // is refused, each entry stands for exactly one unit, which is what giveBack returns per
    // entry.
    if (!slot || !slot->getSlotContent() || _isAttemptPending || isInPot(slot) ||
        _pickedIngredientArray.size() >= kMaximumPotSize || slot->getQuantity() <= 0) {
        return false;
    }
    _pickedIngredientArray.push_back(slot);
    slot->decreaseQuantity();
    if (_pickedIngredientArray.size() >= kMinimumPotSize) {
        calculateSuccessChance();
    }
    return true;
}

bool RecipeInventionRules::removeFromPot(const std::shared_ptr<InventorySlot>& slot, Inventory& inventory) {
    const auto found = std::find(_pickedIngredientArray.begin(), _pickedIngredientArray.end(), slot);
    if (_isAttemptPending || found == _pickedIngredientArray.end()) {
        return false;
    }
    // The entry goes before the recomputation, so the chance is that of the smaller pot: from
    // three ingredients down to two it falls to 0 and the target is cleared.
    _pickedIngredientArray.erase(found);
    giveBack(slot, inventory);
    calculateSuccessChance();
    return true;
}

std::vector<std::string> RecipeInventionRules::potIngredientIDs() const {
    std::vector<std::string> ids;
    for (const auto& slot : _pickedIngredientArray) {
        ids.push_back(slot->getSlotContent()->get_ingredientID().get_ingredientIDString());
    }
    return ids;
}

int RecipeInventionRules::creativity() const {
    return _currentChef ? _currentChef->getCurrentCreativity().mainPoint : 0;
}

// Shuffles the stored catalogue in place. lastNewRecipe takes the last candidate, so this shuffle
// is what makes the choice among equal candidates random; each recomputation may settle on another
// one.
std::vector<std::shared_ptr<Recipe>>& RecipeInventionRules::shuffledRecipes() {
    gantrel::Random::shuffle(&_services.recipes, _services.random);
    return _services.recipes;
}

void RecipeInventionRules::resetChance() {
    _calculatedSuccessChance = 0;
    _recipeToBeInvented.reset();
}

void RecipeInventionRules::calculateSuccessChance() {
    if (_pickedIngredientArray.size() < kMinimumPotSize) {
        resetChance();
        return;
    }
    const std::vector<std::string> ingredients = potIngredientIDs();
    // The consolation pass runs only when the first finds no new recipe. A failing pass leaves the
    // target and chance untouched, so they are reset here, or those of the previous pot would
    // remain.
    if (!tryFirstPass(ingredients) && !tryConsolationPass(ingredients)) {
        resetChance();
        trace("Passes unsuccesful: Probability is now set to zero");
        return;
    }
    addTraitBonus();
}

// Aims at a recipe made of exactly the pot's ingredients that the chef does not know. With a base
// of 0.2, a multiplier of 0.01 and 30 creativity points, the chance is 0.2 + 0.01 * 30 = 0.5.
bool RecipeInventionRules::tryFirstPass(const std::vector<std::string>& ingredients) {
    const auto matches = getRecipesThatContainsAllIngredients(shuffledRecipes(), ingredients);
    const auto target = matches ? lastNewRecipe(*matches) : nullptr;
    if (!target) {
        return false;
    }
    const int points = creativity();
    _recipeToBeInvented = target;
    _calculatedSuccessChance = capped(_values.firstPassBaseChance + _values.firstPassMultiplier * points);
    trace(fmt::format("First pass ; Got recipe - {} ; {} + ({} * {}) = {}", target->get_recipeID().get_recipeIDString(),
                      number(_values.firstPassBaseChance), number(_values.firstPassMultiplier), points,
                      number(_calculatedSuccessChance)));
    return true;
}

bool RecipeInventionRules::tryConsolationPass(const std::vector<std::string>& ingredients) {
    // The maximum is taken over the whole catalogue, known recipes included. If a known recipe
    // holds three of the pot's ingredients and the new ones hold two at most, the candidates need
    // three hits and this pass finds nothing.
    const int maximum = getRecipesWithTheMostHits(_services.recipes, ingredients).maxNumOfHits;
    const auto candidates = getRecipesThatContainsSomeIngredients(shuffledRecipes(), ingredients, maximum);
    if (candidates) {
        std::string line = fmt::format("Recipes with {} hits: ", maximum);
        for (const auto& recipe : *candidates) {
            line += recipe->get_recipeID().get_recipeIDString() + ", ";
        }
        trace(line);
    }
    const auto target = candidates ? lastNewRecipe(*candidates) : nullptr;
    if (!target) {
        return false;
    }
    const int points = creativity();
    _recipeToBeInvented = target;
    // Creativity and hits add up: with multipliers of 0.005 and 0.1, 30 points and 2 hits give
    // 0.15 + 0.2 = 0.35.
    _calculatedSuccessChance =
        capped(_values.secondPassCreativityMultiplier * points + maximum * _values.secondPassIngredientMultiplier);
    trace(fmt::format("Consolation pass ; Got recipe - {} ; {} * {} + ({} * {}) = {}",
                      target->get_recipeID().get_recipeIDString(), number(_values.secondPassCreativityMultiplier),
                      points, maximum, number(_values.secondPassIngredientMultiplier),
                      number(_calculatedSuccessChance)));
    return true;
}

std::shared_ptr<Recipe> RecipeInventionRules::lastNewRecipe(const RecipeList& candidates) const {
    const RecipeList fresh = removeLearnedRecipes(candidates);
    return fresh.empty() ? nullptr : fresh.back();
}

void RecipeInventionRules::addTraitBonus() {
    const auto trait = _currentChef ? _currentChef->getTraitByID(kEccentricTraitID) : nullptr;
    if (!trait || !trait->getIsUnlocked()) {
        return;
    }
    // The trait lifts the chance past the cap on purpose: an eccentric chef may show more than 100%.
    _calculatedSuccessChance += trait->getChanceIncrease();
    trace(fmt::format("Adding {} due to {} trait.", number(trait->getChanceIncrease()), trait->getTraitID()));
}

std::string RecipeInventionRules::getPercentText() const {
    // Rounding comes before the cast because the cast cuts off: 0.29 * 100 is slightly below 29 in
    // a double and would show as 28%. A capped 1 with a trait bonus of 0.1 shows as 110%.
    return fmt::format("{}%", static_cast<long long>(engine::roundHalfUp(_calculatedSuccessChance * 100)));
}

bool RecipeInventionRules::canAttempt() const {
    return !_isAttemptPending && _pickedIngredientArray.size() >= kMinimumPotSize && _calculatedSuccessChance > 0;
}

// A tutorial attempt goes round canAttempt, so its pot may have a computed chance of 0. Refusals
// return before the pending flag is set and leave the pot open to changes.
RecipeInventionRules::Attempt RecipeInventionRules::onGoButtonClicked() {
    if (_isAttemptPending || !_currentChef || _pickedIngredientArray.size() < kMinimumPotSize) {
        return {};
    }
    Attempt attempt;
    if (auto tutorial = tutorialAttempt()) {
        // An attempt without a target is a refusal, with or without a message; no tutorial attempt
        // at all means the normal rule below.
        if (!tutorial->target) {
            return *tutorial;
        }
        attempt = std::move(*tutorial);
    } else {
        if (!canAttempt() || !_recipeToBeInvented) {
            return {};
        }
        attempt.target = _recipeToBeInvented;
        attempt.rolledChance = _calculatedSuccessChance;
    }
    _recipeToBeInvented = attempt.target;
    trace("Success chance is: " + number(attempt.rolledChance));
    // Set before the roll, so listeners and the save that learnTarget triggers already find the
    // pot locked. It stays set after a failure as well as a success.
    _isAttemptPending = true;
    // A draw equal to the chance fails: against 0.35, a draw of 0.34 succeeds and one of 0.35 does
    // not.
    if (_services.random.next() >= attempt.rolledChance) {
        trace("Roll for success chance Failed");
        attempt.outcome = Attempt::Outcome::Failed;
        return attempt;
    }
    trace("Roll for success chance Success");
    attempt.outcome = Attempt::Outcome::Succeeded;
    attempt.target = learnTarget(attempt.target);
    return attempt;
}

// Applies once the invention tutorial is cleared and until both result tutorials are. The first
// result tutorial chooses between the two fixed dishes; a missing callback leaves the normal rule
// in force.
std::optional<RecipeInventionRules::Attempt> RecipeInventionRules::tutorialAttempt() const {
    const auto& cleared = _services.hasClearedTutorial;
    if (!cleared || !cleared(kInventionTutorial)) {
        return std::nullopt;
    }
    Attempt attempt;
    attempt.rolledChance = 1;
    if (!cleared(kFirstResultTutorial)) {
        if (!potHoldsOnly(idsOf(TutorialManager::TUTORIAL_INGREDIENT_OVERRIDE_1))) {
            return Attempt{Attempt::Outcome::Refused, nullptr, 0, kWaitTitle, kFirstTutorialRefusal};
        }
        attempt.target = _services.tables->createRecipeInstance(RecipeID(kFirstTutorialRecipe));
    } else if (!cleared(kSecondResultTutorial)) {
        std::vector<std::string> needed = idsOf(TutorialManager::TUTORIAL_INGREDIENT_OVERRIDE_2);
        needed.emplace_back(kSecondTutorialExtraIngredient);
        if (!potHoldsAll(needed)) {
            return Attempt{Attempt::Outcome::Refused, nullptr, 0, kWaitTitle, kSecondTutorialRefusal};
        }
        attempt.target = _services.tables->createRecipeInstance(RecipeID(kSecondTutorialRecipe));
    } else {
        return std::nullopt;
    }
    // A table without the tutorial's dish leaves nothing to roll for.
    if (!attempt.target) {
        return Attempt{};
    }
    return attempt;
}

// The pot may hold fewer kinds than allowed but no others. An empty pot would pass;
// onGoButtonClicked rules that out by asking for three ingredients first.
bool RecipeInventionRules::potHoldsOnly(const std::vector<std::string>& allowed) const {
    const std::vector<std::string> pot = potIngredientIDs();
    return std::all_of(pot.begin(), pot.end(), [&](const std::string& id) {
        return std::find(allowed.begin(), allowed.end(), id) != allowed.end();
    });
}

// The reverse of potHoldsOnly: extra ingredients in the pot do no harm as long as the needed ones
// are there.
bool RecipeInventionRules::potHoldsAll(const std::vector<std::string>& needed) const {
    const std::vector<std::string> pot = potIngredientIDs();
    return std::all_of(needed.begin(), needed.end(),
                       [&](const std::string& id) { return std::find(pot.begin(), pot.end(), id) != pot.end(); });
}

// Needs a chosen chef, which onGoButtonClicked has checked. If the chef hands back no recipe, the
// target itself is reported instead. Listeners run before the save.
std::shared_ptr<Recipe> RecipeInventionRules::learnTarget(const std::shared_ptr<Recipe>& target) {
    // By id, so a recipe the chef once forgot comes back with its former power, and the chef never holds the
    // catalogue's own object.
    auto learned = _currentChef->learnRecipeByID(target->get_recipeID(), *_services.tables);
    std::shared_ptr<Recipe> invented = learned ? learned : target;
    _recipeToBeInvented = invented;
    signalOnRecipeInvented.emit(invented, _currentChef);
    savePlayer();
    return invented;
}

// Calls giveBackPot directly, because returnPickedIngredients gives nothing back while an attempt
// is pending.
void RecipeInventionRules::onSalvagePaid(Inventory& inventory) {
    // The attempt stays pending until the result closes; only the pot goes.
    giveBackPot(inventory);
    _pickedIngredientArray.clear();
    savePlayer();
}

void RecipeInventionRules::onFinishedReveal(Inventory& inventory) {
    _isAttemptPending = false;
    // The pot and its result go first, then the inventory's used-up slots, and the save comes last
    // so that it records the finished state.
    clearInventionPot(false, inventory);
    inventory.clearZeroIngredients();
    savePlayer();
}

// Units must go back before the clear, since giveBackPot walks the pot. During a pending attempt
// the pot is emptied without its units, even when giveBack is true.
void RecipeInventionRules::clearInventionPot(bool giveBack, Inventory& inventory) {
    if (giveBack) {
        returnPickedIngredients(inventory);
    }
    _pickedIngredientArray.clear();
    resetChance();
}

void RecipeInventionRules::returnPickedIngredients(Inventory& inventory) {
    // An attempt's ingredients were spent by the roll; only a paid salvage returns them.
    if (!_isAttemptPending) {
        giveBackPot(inventory);
    }
}

void RecipeInventionRules::giveBackPot(Inventory& inventory) const {
    for (const auto& slot : _pickedIngredientArray) {
        giveBack(slot, inventory);
    }
}

void RecipeInventionRules::giveBack(const std::shared_ptr<InventorySlot>& slot, Inventory& inventory) {
    const auto& ingredient = slot->getSlotContent();
    const auto held = inventory.getIngredientSlot(*ingredient);
    // Compares the slot objects, not the ingredients. The inventory may hold the same ingredient
    // in a newer slot, and raising the old one's quantity would then not reach the inventory.
    if (held == slot) {
        slot->increaseQuantity();
        return;
    }
    inventory.addIngredient(ingredient, 1);
}

std::optional<RecipeList>
RecipeInventionRules::getRecipesThatContainsAllIngredients(const RecipeList& recipes,
                                                           const std::vector<std::string>& ingredients) {
    RecipeList found;
    for (const auto& recipe : recipes) {
        // Equal sizes together with a hit for each query entry make an exact match: a pot of three
        // does not match a recipe of four that contains all three.
        if (hasID(*recipe) && recipe->get_ingredientsArray().size() == ingredients.size() &&
            hitCount(*recipe, ingredients) == static_cast<int>(ingredients.size())) {
            found.push_back(recipe);
        }
    }
    return found.empty() ? std::nullopt : std::optional<RecipeList>(std::move(found));
}

// Two walks are needed, since the threshold for the list is known only after all recipes are
// counted. The consolation pass takes just the maximum and selects again from the shuffled
// catalogue.
RecipeInventionRules::HitCandidates
RecipeInventionRules::getRecipesWithTheMostHits(const RecipeList& recipes,
                                                const std::vector<std::string>& ingredients) {
    HitCandidates result;
    for (const auto& recipe : recipes) {
        if (hasID(*recipe)) {
            result.maxNumOfHits = std::max(result.maxNumOfHits, hitCount(*recipe, ingredients));
        }
    }
    result.recipeArray = getRecipesThatContainsSomeIngredients(recipes, ingredients, result.maxNumOfHits);
    return result;
}

std::optional<RecipeList> RecipeInventionRules::getRecipesThatContainsSomeIngredients(
    const RecipeList& recipes, const std::vector<std::string>& ingredients, int leastHits) {
    RecipeList found;
    for (const auto& recipe : recipes) {
        // A threshold of 0 lets through each recipe that has an id.
        if (hasID(*recipe) && hitCount(*recipe, ingredients) >= leastHits) {
            found.push_back(recipe);
        }
    }
    return found.empty() ? std::nullopt : std::optional<RecipeList>(std::move(found));
}

// Keeps the order of the input, on which the random pick in lastNewRecipe depends. Without a chef
// all candidates count as new.
RecipeList RecipeInventionRules::removeLearnedRecipes(const RecipeList& recipes) const {
    if (!_currentChef) {
        return recipes;
    }
    // A set, so that a chef who knows a great many recipes costs one pass over the candidates.
    const std::vector<std::string> knownIDs = _currentChef->getCurrentRecipeIDs();
    const std::unordered_set<std::string> known(knownIDs.begin(), knownIDs.end());
    RecipeList fresh;
    for (const auto& recipe : recipes) {
        if (!known.contains(recipe->get_recipeID().get_recipeIDString())) {
            fresh.push_back(recipe);
        }
    }
    return fresh;
}

void RecipeInventionRules::savePlayer() const {
    if (_services.savePlayer) {
        _services.savePlayer();
    }
}

void RecipeInventionRules::trace(const std::string& line) const {
    if (_services.log) {
        _services.log(line);
    }
}

} // namespace brazemire
