#pragma once

#include "brazemire/enums/RarityType.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class Ingredient;
class TableFiles;

/// Every ingredient of the game, enabled or not, and the categories the filters offer.
class IngredientRecords {
public:
    static constexpr const char* kTableName = "ingredients";

    IngredientRecords(const TableFiles& files, const engine::Json& offered);

    /// The ingredient of that id; a disabled one only when asked for.
    std::shared_ptr<Ingredient> fetchIngredient(const std::string& ingredientID, bool includeDisabled = false) const;
    std::vector<std::shared_ptr<Ingredient>> getIngredientsOfRarity(RarityType rarity,
                                                                    bool includeDisabled = false) const;
    /// "all" first, then each category id.
    const std::vector<std::string>& getIngredientTypes() const { return _ingredientTypes; }
    const std::vector<std::shared_ptr<Ingredient>>& getIngredientArray() const { return _ingredientArray; }

private:
    std::vector<std::shared_ptr<Ingredient>> _ingredientArray;
    std::vector<std::string> _ingredientTypes;
};

} // namespace brazemire
