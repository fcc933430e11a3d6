/*
 * Loads the ingredient table once, in the constructor, and answers lookups by scanning it in table
 * order. TableVersion::choose settles which table is used, given the one read from the files and
 * the offered one. Lookups hand out shared pointers to the stored ingredients, not copies, so
 * callers see the same objects.
 */
#include "brazemire/data/records/IngredientRecords.h"

#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/enums/IngredientTypes.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "engine/Utf8.h"

namespace brazemire {

IngredientRecords::IngredientRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [ingredientID, row] : table["data"].members()) {
        _ingredientArray.push_back(Ingredient::createFromJSON(ingredientID, row));
    }
    // The catch-all entry goes in before the loop because getIngredientTypes promises it first;
    // the enum names follow in lower case.
    _ingredientTypes.emplace_back(IngredientType::kAll);
    for (const auto name : EnumNames<IngredientTypes>::names) {
        _ingredientTypes.push_back(engine::utf8::lower(name));
    }
}

std::shared_ptr<Ingredient> IngredientRecords::fetchIngredient(const std::string& ingredientID,
                                                               bool includeDisabled) const {
    // The first row with the id decides: if it is disabled and includeDisabled is false, the
    // result is null and no later row is tried.
    for (const auto& ingredient : _ingredientArray) {
        if (ingredient->get_ingredientID().get_ingredientIDString() == ingredientID) {
            return ingredient->getIsEnabled() || includeDisabled ? ingredient : nullptr;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Ingredient>> IngredientRecords::getIngredientsOfRarity(RarityType rarity,
                                                                                   bool includeDisabled) const {
    std::vector<std::shared_ptr<Ingredient>> found;
    for (const auto& ingredient : _ingredientArray) {
        if (ingredient->getRarityType() == rarity && (ingredient->getIsEnabled() || includeDisabled)) {
            found.push_back(ingredient);
        }
    }
    return found;
}

} // namespace brazemire
