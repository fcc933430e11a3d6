/*
 * Keeps each recipe row twice: as raw data, from which createRecipeInstance builds a new object
 * per call, and as one finished object in the shared catalogue.
 */
#include "brazemire/data/records/RecipeRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/PackagedTable.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/recipe/Recipe.h"

namespace brazemire {

// Reads the packaged file itself, then follows the same path as a table parsed beforehand.
RecipeRecords::RecipeRecords(const TableFiles& files, const engine::Json& offered)
    : RecipeRecords(PackagedTable{OfflineDatabaseReaderWriter::getData(kTableName, files)}, offered) {}

RecipeRecords::RecipeRecords(const PackagedTable& packaged, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(packaged.copy, offered);
    for (const auto& [recipeID, row] : table["data"].members()) {
        const RecipeID id(recipeID);
        // Keys are the id's own string form, so two table keys that give the same form count as
        // one recipe. The first wins, and the catalogue gets no second entry.
        if (_recipesDataMap.emplace(id.get_recipeIDString(), row).second) {
            _recipesArray.push_back(Recipe::createFromJSON(id, row));
        }
    }
}

std::shared_ptr<Recipe> RecipeRecords::createRecipeInstance(const RecipeID& recipeID) const {
    const auto found = _recipesDataMap.find(recipeID.get_recipeIDString());
    return found == _recipesDataMap.end() ? nullptr : Recipe::createFromJSON(recipeID, found->second);
}

} // namespace brazemire
