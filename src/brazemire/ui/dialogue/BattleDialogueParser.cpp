/*
 * Replaces tags in a line by passing the text through a chain of SpecialTagsParser calls, each
 * working on the result of the one before. The instance method finds both battler groups through
 * the battle manager and adds the battler being judged; the static one fills from whatever it is
 * given and needs no manager. Steps that need a chef or a recipe are skipped while it is missing,
 * except those for the descriptive names, which then run with null.
 */
#include "brazemire/ui/dialogue/BattleDialogueParser.h"

#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/ui/dialogue/SpecialTagsParser.h"

namespace brazemire {

namespace {

const Battler* currentOf(const BattlerGroup* group) {
    return group != nullptr ? group->get_currentBattler().get() : nullptr;
}

const Recipe* recipeOf(const Battler* battler) {
    return battler != nullptr ? battler->get_selectedRecipe().get() : nullptr;
}

/// A descriptive name worth showing: one that says something the name does not.
const Recipe* describable(const Recipe* recipe) {
    // The order of the tests matters: the descriptive name is read only once it is known to be
    // there.
    if (recipe == nullptr || !recipe->get_descriptiveName() || recipe->get_descriptiveName()->empty() ||
        *recipe->get_descriptiveName() == recipe->get_recipeName()) {
        return nullptr;
    }
    return recipe;
}

} // namespace

std::string BattleDialogueParser::dialogueParser(const std::string& text) const {
    // Held for the whole call, so the manager cannot go away while its groups are read through raw
    // pointers; once it is gone the text comes back untouched.
    auto battle = _battleManager.lock();
    if (!battle) {
        return text;
    }
    return fill(text, battle->get_playerBattlerGroup().get(), battle->get_opponentBattlerGroup().get(),
                _currentBattler.get());
}

std::string BattleDialogueParser::fill(std::string text, const BattlerGroup* player, const BattlerGroup* opponent,
                                       const Battler* current) {
    const Battler* playerBattler = currentOf(player);
    const Battler* opponentBattler = currentOf(opponent);
    const Recipe* playerRecipe = recipeOf(playerBattler);
    const Recipe* opponentRecipe = recipeOf(opponentBattler);
    if (playerBattler != nullptr && playerBattler->get_chef()) {
        text = SpecialTagsParser::parsePlayerChefName(std::move(text), *playerBattler->get_chef());
    }
    if (opponentBattler != nullptr && opponentBattler->get_chef()) {
        text = SpecialTagsParser::parseOpponentChefName(std::move(text), *opponentBattler->get_chef());
    }
    if (playerRecipe != nullptr) {
        text = SpecialTagsParser::parsePlayerRecipeName(std::move(text), *playerRecipe);
    }
    if (opponentRecipe != nullptr) {
        text = SpecialTagsParser::parseOpponentRecipeName(std::move(text), *opponentRecipe);
    }
    // These two run even without a recipe: null stands both for no recipe and for a descriptive
    // name not worth showing.
    text = SpecialTagsParser::parsePlayerRecipeDescriptiveName(std::move(text), describable(playerRecipe));
    text = SpecialTagsParser::parseOpponentRecipeDescriptiveName(std::move(text), describable(opponentRecipe));
    if (const Recipe* dish = recipeOf(current)) {
        text = SpecialTagsParser::parseCurrentRecipeName(std::move(text), *dish);
        text = SpecialTagsParser::parseCurrentRecipeGeo(std::move(text), *dish);
        text = SpecialTagsParser::parseCurrentRecipeType(std::move(text), *dish);
    }
    return text;
}

} // namespace brazemire
