/*
 * Filters a pool of ingredient ids down to those the ingredient table can supply, and draws one at
 * random. All three methods take the pool from the caller and look each id up in the shared
 * IngredientRecords, whose default lookup hides disabled ingredients. The draw builds on the
 * filtered list, so it picks among usable ids only.
 */
#include "brazemire/data/records/IngredientPoolRecord.h"

#include "brazemire/data/records/IngredientRecords.h"
#include "engine/Random.h"

namespace brazemire {

bool IngredientPoolRecord::hasIngredientAtLocation(const Pool& pool) const {
    if (!pool || !_ingredients) {
        return false;
    }
    for (const auto& ingredientID : *pool) {
        if (_ingredients->fetchIngredient(ingredientID) != nullptr) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<IngredientID>> IngredientPoolRecord::fetchIngredientsAtLocation(const Pool& pool) const {
    if (!pool || !_ingredients) {
        return std::nullopt;
    }
    std::vector<IngredientID> found;
    for (const auto& ingredientID : *pool) {
        if (_ingredients->fetchIngredient(ingredientID) != nullptr) {
            found.emplace_back(ingredientID);
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    return found;
}

// Repeats survive the filter and act as weights: with {a, a, b} all enabled, a holds two of three
// slots.
std::shared_ptr<Ingredient> IngredientPoolRecord::rollForRandomIngredientAtLocation(const Pool& pool,
                                                                                    engine::Random& random) const {
    const auto ingredientIDs = fetchIngredientsAtLocation(pool);
    // Past this point the list has at least one id and _ingredients is set, so the index and the
    // dereference below are valid.
    if (!ingredientIDs) {
        return nullptr;
    }
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const auto& picked =
            (*ingredientIDs)[static_cast<std::size_t>(random.below(static_cast<int>(ingredientIDs->size())))];
        if (auto ingredient = _ingredients->fetchIngredient(picked.get_ingredientIDString())) {
            return ingredient;
        }
    }
    return nullptr;
}

} // namespace brazemire
