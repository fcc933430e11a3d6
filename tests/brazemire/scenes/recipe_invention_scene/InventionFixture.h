#pragma once

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/ids/IngredientID.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionRules.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::test {

/// The invention rule over the packaged tables, with the tutorials cleared unless a test says otherwise, and a
/// record of the saves, of what the inventory held at the last one and of what the debug overlay was told.
class InventionFixture : public ::testing::Test {
protected:
    InventionFixture();

    std::unique_ptr<RecipeInventionRules> makeRules();
    BattleTables& tables() { return *world.tables; }
    /// A chef of that creativity whose listed traits are unlocked.
    std::shared_ptr<Chef> chef(int creativity, const std::vector<std::string>& traits = {});
    /// The first recipe of the table that passes the test, as the catalogue holds it.
    std::shared_ptr<Recipe> recipeWith(const std::function<bool(const Recipe&)>& wanted);
    /// The inventory's slot of that ingredient, two units unless asked otherwise, from the table when it has it.
    std::shared_ptr<InventorySlot> slot(const std::string& ingredientID, int quantity = 2);
    /// Puts a fresh slot of each ingredient into the pot; hands back the slots the pot took.
    std::vector<std::shared_ptr<InventorySlot>> fillPot(RecipeInventionRules& rules,
                                                        const std::vector<IngredientID>& ingredients);
    static std::vector<std::string> potIDs(const RecipeInventionRules& rules);
    /// What the rule's save of the player does here: counts it and notes the inventory.
    void noteSave();

    BattleWorld world;
    Inventory inventory;
    std::vector<std::string> cleared{"base_invention", "base_invention_results1", "base_invention_results2"};
    int saves = 0;
    /// Each held ingredient with its quantity, in inventory order, as the last save found them.
    std::vector<std::pair<std::string, int>> heldAtLastSave;
    std::vector<std::string> overlay;
};

} // namespace brazemire::test
