/*
 * Supplies the invention tests and the benchmark with rules wired to the packaged tables and to
 * recorders owned by the fixture. The rules call back into the fixture to ask which tutorials are
 * cleared, to save, and to write debug lines, and the tests read the results from its members. The
 * pot helpers go through the fixture's inventory, so units taken by the pot can be checked there.
 */
#include "InventionFixture.h"

#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/records/RealTables.h"
#include "engine/Json.h"

#include <algorithm>

namespace brazemire::test {

namespace {

// The tables are loaded on the first call and shared by all later fixtures in the process, so
// tests must not change them.
const testing::RealTables& realTables() {
    static const testing::RealTables tables = testing::loadRealTables();
    return tables;
}

} // namespace

InventionFixture::InventionFixture() : world(*realTables().files) {}

std::unique_ptr<RecipeInventionRules> InventionFixture::makeRules() {
    // The callbacks capture this, so the rules must not outlive the fixture. The cleared list is
    // searched at each call, so a test can replace it without building new rules.
    RecipeInventionRules::Services services{world.tables,
                                            world.tables->recipes->getRecipeArray(),
                                            world.random,
                                            [this](const std::string& section) {
                                                return std::find(cleared.begin(), cleared.end(), section) !=
                                                       cleared.end();
                                            },
                                            [this] { noteSave(); },
                                            [this](const std::string& line) { overlay.push_back(line); }};
    auto rules = std::make_unique<RecipeInventionRules>(std::move(services));
    rules->setChanceValues(RecipeInventionRules::fetchInventionChanceValues(*world.tables->config));
    return rules;
}

void InventionFixture::noteSave() {
    ++saves;
    // The snapshot is rebuilt each time, so it shows the latest save only, while the counter keeps
    // growing until a test resets it.
    heldAtLastSave.clear();
    for (const auto& held : inventory.getIngredientArray(false)) {
        heldAtLastSave.emplace_back(held->getSlotContent()->get_ingredientID().get_ingredientIDString(),
                                    held->getQuantity());
    }
}

std::shared_ptr<Chef> InventionFixture::chef(int creativity, const std::vector<std::string>& traits) {
    return world.chef("cook", Gender::FEMALE, 1, traits, creativity, 1);
}

std::shared_ptr<Recipe> InventionFixture::recipeWith(const std::function<bool(const Recipe&)>& wanted) {
    for (const auto& recipe : world.tables->recipes->getRecipeArray()) {
        // Rows with an empty ID are passed over before the predicate runs. A null result means
        // nothing matched, which callers have to check before using the recipe.
        if (!recipe->get_recipeID().get_recipeIDString().empty() && wanted(*recipe)) {
            return recipe;
        }
    }
    return nullptr;
}

std::shared_ptr<InventorySlot> InventionFixture::slot(const std::string& ingredientID, int quantity) {
    auto ingredient = world.tables->fetchIngredient(ingredientID, true);
    // Made-up IDs such as "moon_dust" are not in the table, so a bare ingredient is created from
    // an empty JSON object. This lets tests fill a pot that matches no recipe.
    if (!ingredient) {
        ingredient = Ingredient::createFromJSON(ingredientID, engine::Json::object());
    }
    inventory.addIngredient(ingredient, quantity);
    return inventory.getIngredientSlotByID(ingredientID);
}

std::vector<std::shared_ptr<InventorySlot>> InventionFixture::fillPot(RecipeInventionRules& rules,
                                                                      const std::vector<IngredientID>& ingredients) {
    std::vector<std::shared_ptr<InventorySlot>> taken;
    for (const auto& id : ingredients) {
        auto made = slot(id.get_ingredientIDString());
        // A refused slot stays in the inventory but is missing from the result, so the result can
        // be shorter than the input. The accepted ones keep the input order.
        if (rules.addToPot(made)) {
            taken.push_back(made);
        }
    }
    return taken;
}

std::vector<std::string> InventionFixture::potIDs(const RecipeInventionRules& rules) {
    std::vector<std::string> ids;
    for (const auto& picked : rules.getPickedIngredients()) {
        ids.push_back(picked->getSlotContent()->get_ingredientID().get_ingredientIDString());
    }
    return ids;
}

} // namespace brazemire::test
