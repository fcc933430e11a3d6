#pragma once

#include "brazemire/data/ids/RecipeID.h"
#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

struct PackagedTable;
class Recipe;
class TableFiles;

/// Every recipe of the game: a shared catalogue for the library and invention, and a new object for each
/// chef that learns one, since a chef's recipe grows with that chef alone.
class RecipeRecords {
public:
    static constexpr const char* kTableName = "recipes";

    RecipeRecords(const TableFiles& files, const engine::Json& offered);
    RecipeRecords(const PackagedTable& packaged, const engine::Json& offered);

    /// A new recipe of that row on every call; null for an id the table lacks.
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& recipeID) const;
    /// The shared catalogue, in table order; no chef learns these objects.
    const std::vector<std::shared_ptr<Recipe>>& getRecipeArray() const { return _recipesArray; }

private:
    std::map<std::string, engine::Json, std::less<>> _recipesDataMap;
    std::vector<std::shared_ptr<Recipe>> _recipesArray;
};

} // namespace brazemire
