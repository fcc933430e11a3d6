/*
 * Holds one chef's stats, traits and recipes, and moves them to and from a save. Recipes stay in
 * the complete list once learned; whether one is known now is read from its learner, so forgetting
 * clears the learner and removes nothing. Loading has two steps: loadSaveData restores stats and
 * traits and sets the recipes aside, and learnStartingRecipes later turns them into objects, as
 * only it receives the school and the tables.
 */
#include "brazemire/objects/chef/Chef.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>
#include <fmt/core.h>

namespace brazemire {

namespace {

std::int32_t savedInt(const engine::Json& value) {
    return RowReader::integer(value);
}

} // namespace

// Current stats start at the base values. The slot count reads _chefID, not the row, so _chefID
// must stay declared ahead of it in the class: members are initialised in order of declaration,
// whatever the order written here.
Chef::Chef(Row row, const GlobalConfig& config)
    : _chefID(row.chefID), _fullName(std::move(row.fullName)), _history(std::move(row.history)), _gender(row.gender),
      _title(std::move(row.title)), _baseSkill(row.baseSkill), _baseCreativity(row.baseCreativity),
      _baseTenacity(row.baseTenacity), _currentSkill(row.baseSkill), _currentCreativity(row.baseCreativity),
      _currentTenacity(row.baseTenacity), _traits(std::move(row.traits)),
      _startingRecipes(std::move(row.startingRecipes)), _homeArray(std::move(row.homeArray)),
      _isPurchaseable(row.isPurchaseable),
      _recipeSlotCount(
          config.getInt(_chefID.chefIDString == kVedoriID ? "startingRecipeSlots_vedori" : "startingRecipeSlots")),
      _recipeSlotMaxCount(config.getInt("maxRecipeSlots")) {
    // A chef begins with its first trait unlocked; loadSaveData applies the same rule, so the two
    // must change together.
    if (!_traits.empty() && _traits.front()) {
        _traits.front()->setUnlockStatus(true);
    }
}

// A locked trait gives null just as an index out of range does, while getTraitByID returns locked
// traits too.
std::shared_ptr<ChefTrait> Chef::getTraitByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_traits.size())) {
        return nullptr;
    }
    const auto& trait = _traits[static_cast<std::size_t>(index)];
    return trait && trait->getIsUnlocked() ? trait : nullptr;
}

std::shared_ptr<ChefTrait> Chef::getTraitByID(const std::string& traitID) const {
    for (const auto& trait : _traits) {
        if (trait && trait->getMatchID() == traitID) {
            return trait;
        }
    }
    return nullptr;
}

// Gives positions in the trait list, not ids. These go into the save, so reordering a chef's
// traits in the table would shift which ones an old save unlocks.
std::vector<int> Chef::getUnlockedTraitIDs() const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _traits.size(); ++i) {
        if (_traits[i] && _traits[i]->getIsUnlocked()) {
            indices.push_back(static_cast<int>(i));
        }
    }
    return indices;
}

// Leaves out forgotten recipes, which stay in the complete list without a learner.
std::vector<std::shared_ptr<Recipe>> Chef::getCurrentRecipes() const {
    std::vector<std::shared_ptr<Recipe>> current;
    std::copy_if(_completeLearnedRecipes.begin(), _completeLearnedRecipes.end(), std::back_inserter(current),
                 [](const auto& recipe) { return recipe->getIsLearnedBy().has_value(); });
    return current;
}

std::vector<std::string> Chef::getCurrentRecipeIDs() const {
    std::vector<std::string> ids;
    for (const auto& recipe : getCurrentRecipes()) {
        ids.push_back(recipe->get_recipeID().get_recipeIDString());
    }
    return ids;
}

// Finds forgotten recipes as well; a result does not mean the chef knows the recipe now.
std::shared_ptr<Recipe> Chef::getRecipe(const RecipeID& recipeID) const {
    for (const auto& recipe : _completeLearnedRecipes) {
        if (recipe->get_recipeID().get_recipeIDString() == recipeID.get_recipeIDString()) {
            return recipe;
        }
    }
    return nullptr;
}

// Looks only at the recipe object passed in and is true whoever its learner is; the chef's own
// list is not consulted.
bool Chef::hasAlreadyLearnedRecipe(const Recipe& recipe) const {
    return recipe.getIsLearnedBy().has_value();
}

bool Chef::hasAlreadyLearnedRecipeByID(const RecipeID& recipeID) const {
    const auto recipe = getRecipe(recipeID);
    return recipe && recipe->getIsLearnedBy().has_value();
}

// Forgotten recipes free their slot: with 3 slots and 5 recipes in the complete list, 2 of them
// forgotten, 3 < 3 fails and no more can be learned.
bool Chef::canLearnMoreRecipes() const {
    return static_cast<int>(getCurrentRecipes().size()) < _recipeSlotCount;
}

void Chef::setCurrentLevel(int level) {
    _currentLevel = std::min(level, kMaxLevel);
}

void Chef::levelUp(int levels) {
    setCurrentLevel(_currentLevel + levels);
}

// Level, traits and recipes are not touched.
void Chef::resetStats() {
    _currentSkill.set(_baseSkill);
    _currentCreativity.set(_baseCreativity);
    _currentTenacity.set(_baseTenacity);
}

void Chef::unlockTraitByIndex(int index) {
    if (index >= 0 && index < static_cast<int>(_traits.size()) && _traits[static_cast<std::size_t>(index)]) {
        _traits[static_cast<std::size_t>(index)]->setUnlockStatus(true);
    }
}

// A count above the maximum is refused whole, not cut down: with a maximum of 6, asking for 8
// leaves the old count. School::setChefSlotCount, in contrast, clamps.
void Chef::setSlotCountTo(int count) {
    if (count > _recipeSlotMaxCount) {
        return;
    }
    _recipeSlotCount = count;
}

// Refusals are logged and not reported to the caller. The slot test comes first, so a chef with
// full slots gets that warning even for a recipe it already knows.
void Chef::learnRecipe(const std::shared_ptr<Recipe>& recipe) {
    if (!recipe) {
        return;
    }
    if (!canLearnMoreRecipes()) {
        gantrel::Debug::logWarning(fmt::format("{} has no recipe slot left for {}", _chefID.chefIDString,
                                               recipe->get_recipeID().get_recipeIDString()));
        return;
    }
    if (recipe->getIsLearnedBy()) {
        gantrel::Debug::logWarning(
            fmt::format("{} already knows {}", _chefID.chefIDString, recipe->get_recipeID().get_recipeIDString()));
        return;
    }
    // A forgotten recipe is still in the list, so learning it again must not append it twice.
    if (!hasLearnedRecipeBefore(recipe->get_recipeID())) {
        _completeLearnedRecipes.push_back(recipe);
    }
    // Setting the learner is what makes the recipe count as current and take up a slot.
    recipe->getLearnedBy(_chefID);
    debugLogRecipeList();
}

// Prefers the chef's own object, so a forgotten recipe comes back as the same object with the
// power it holds. The recipe is returned even when learnRecipe refused it, so a result other than
// null does not prove it was learned.
std::shared_ptr<Recipe> Chef::learnRecipeByID(const RecipeID& recipeID, GameTables& tables) {
    auto recipe = getRecipe(recipeID);
    if (!recipe) {
        recipe = tables.createRecipeInstance(recipeID);
    }
    if (!recipe) {
        gantrel::Debug::logError(fmt::format("The recipes table has no recipe {}", recipeID.get_recipeIDString()));
        return nullptr;
    }
    learnRecipe(recipe);
    return recipe;
}

void Chef::forgetRecipeByID(const RecipeID& recipeID) {
    if (const auto recipe = getRecipe(recipeID)) {
        recipe->getUnlearned();
        debugLogRecipeList();
    }
}

// Saved recipes, if loadSaveData left any, take the place of the starting ones. An empty saved
// list counts as saved: the chef then ends with no recipes rather than its starting set.
void Chef::learnStartingRecipes(School& school, GameTables& tables) {
    if (!_initialCompleteRecipes) {
        for (const auto& recipeID : _startingRecipes) {
            if (!recipeID.get_recipeIDString().empty()) {
                learnRecipeByID(recipeID, tables);
            }
        }
        return;
    }
    const std::vector<engine::Json> saved = std::move(*_initialCompleteRecipes);
    // The saved list is used once; a later call, as when a dismissed chef returns, takes the
    // starting recipes branch above.
    _initialCompleteRecipes.reset();
    // The chef may be a cached object that a save was read into before: it keeps its recipe objects of the
    // saved ids, so whoever holds them sees the restored power, and ends up with exactly the saved recipes.
    std::vector<std::shared_ptr<Recipe>> restored;
    for (const auto& entry : saved) {
        const RecipeID recipeID(RowReader::text(entry["recipeID"]).value_or(""));
        // For an id saved twice the first entry decides power and learner, and the later one only
        // adds its tags.
        const bool alreadyRestored = std::any_of(restored.begin(), restored.end(), [&](const auto& recipe) {
            return recipe->get_recipeID().get_recipeIDString() == recipeID.get_recipeIDString();
        });
        auto recipe = getRecipe(recipeID);
        if (!recipe) {
            recipe = tables.createRecipeInstance(recipeID);
        }
        if (!recipe) {
            gantrel::Debug::logError(
                fmt::format("A saved recipe {} is not in the recipes table", recipeID.get_recipeIDString()));
            continue;
        }
        for (const auto& tagID : RowReader::textArray(entry["discoveredTags"])) {
            school.unlockTag(recipeID, std::make_shared<ThemeTag>(tagID));
        }
        if (alreadyRestored) {
            continue;
        }
        // An entry without a saved power falls back to the recipe's base power.
        recipe->currentPower = RowReader::real(entry["currentPower"], recipe->get_basePower());
        // The learner is set directly, not through learnRecipe, so the slot limit cannot turn a
        // saved recipe away. No learner means the recipe was forgotten when saved.
        if (const auto learner = RowReader::text(entry["learnedBy"])) {
            recipe->getLearnedBy(ChefID(*learner));
        } else {
            recipe->getUnlearned();
        }
        restored.push_back(std::move(recipe));
    }
    _completeLearnedRecipes = std::move(restored);
}

// An empty override list keeps the chef's own traits. Otherwise they are all replaced, and each
// listed trait the tables can create starts unlocked.
void Chef::handleTraitsDebugOverride(GameTables& tables) {
    const auto traitIDs = DebugConfig::getTextList("chefTraitsOverride", tables.entityPointer());
    if (traitIDs.empty()) {
        return;
    }
    _traits.clear();
    for (const auto& traitID : traitIDs) {
        if (auto trait = tables.createTraitInstance(traitID)) {
            trait->setUnlockStatus(true);
            _traits.push_back(std::move(trait));
        }
    }
}

// The school is needed because discovered tags are kept there per recipe. Base stats are not
// written, as they come from the chef's row.
engine::Json Chef::generateSaveData(School& school) const {
    engine::Json unlocked = engine::Json::array();
    for (int index : getUnlockedTraitIDs()) {
        unlocked.push(index);
    }
    engine::Json recipes = engine::Json::array();
    for (const auto& recipe : _completeLearnedRecipes) {
        engine::Json entry = engine::Json::object();
        entry.set("recipeID", recipe->get_recipeID().get_recipeIDString());
        entry.set("discoveredTags", RowReader::toJson(recipe->getThemeTagIDsArray(school)));
        entry.set("currentPower", recipe->currentPower);
        const auto& learner = recipe->getIsLearnedBy();
        // Null marks a forgotten recipe, which learnStartingRecipes reads back as having no
        // learner.
        entry.set("learnedBy", learner ? engine::Json(learner->chefIDString) : engine::Json(nullptr));
        recipes.push(std::move(entry));
    }
    engine::Json save = engine::Json::object();
    save.set("chefID", _chefID.chefIDString);
    save.set("chefLevel", _currentLevel);
    save.set("skillMainPoint", _currentSkill.mainPoint);
    save.set("skillSubPoint", _currentSkill.subPoint);
    save.set("creativityMainPoint", _currentCreativity.mainPoint);
    save.set("creativitySubPoint", _currentCreativity.subPoint);
    save.set("tenacityMainPoint", _currentTenacity.mainPoint);
    save.set("tenacitySubPoint", _currentTenacity.subPoint);
    save.set("recipeSlotCount", _recipeSlotCount);
    save.set("unlockedTraitIDs", std::move(unlocked));
    save.set("isDismissed", _isDismissed);
    save.set("completeLearnedRecipes", std::move(recipes));
    return save;
}

// Meant to be followed by learnStartingRecipes; until then the complete list still holds what it
// held before the load.
void Chef::loadSaveData(const engine::Json& save) {
    setCurrentLevel(savedInt(save["chefLevel"]));
    _currentSkill.set(savedInt(save["skillMainPoint"]), savedInt(save["skillSubPoint"]));
    _currentCreativity.set(savedInt(save["creativityMainPoint"]), savedInt(save["creativitySubPoint"]));
    _currentTenacity.set(savedInt(save["tenacityMainPoint"]), savedInt(save["tenacitySubPoint"]));
    _recipeSlotCount = savedInt(save["recipeSlotCount"]);
    _isDismissed = save["isDismissed"].boolean();
    // A cached chef may carry unlocks of an earlier save, so the traits start again as a new chef's (the first
    // one unlocked) and the saved list unlocks the others.
    std::vector<bool> unlocked(_traits.size(), false);
    if (!unlocked.empty()) {
        unlocked.front() = true;
    }
    for (const auto& index : save["unlockedTraitIDs"].elements()) {
        const int slot = savedInt(index);
        // Positions outside the trait list are dropped. With 3 traits, a saved list of 0, 2 and 5
        // unlocks the first and third and ignores 5.
        if (slot >= 0 && slot < static_cast<int>(unlocked.size())) {
            unlocked[static_cast<std::size_t>(slot)] = true;
        }
    }
    for (std::size_t i = 0; i < _traits.size(); ++i) {
        if (_traits[i]) {
            _traits[i]->setUnlockStatus(unlocked[i]);
        }
    }
    const engine::Json recipes = save["completeLearnedRecipes"];
    if (recipes.isArray()) {
        _initialCompleteRecipes = recipes.elements();
    } else {
        // Without a saved array any list left from an earlier load is dropped, so
        // learnStartingRecipes gives the starting recipes.
        _initialCompleteRecipes.reset();
    }
}

// Lists current recipes only, in the form "Recipe list: [a][b]".
void Chef::debugLogRecipeList() const {
    std::string line = "Recipe list: ";
    for (const auto& id : getCurrentRecipeIDs()) {
        line += "[" + id + "]";
    }
    gantrel::Debug::log(line);
}

} // namespace brazemire
