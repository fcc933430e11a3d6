#pragma once

#include "brazemire/data/ids/IngredientID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Ingredient;
class IngredientRecords;

/// Draws from a market's pool: the ingredient ids a location sells at one rarity, as its row lists them.
/// Ids may repeat, which makes them likelier, and may name ingredients that are missing or disabled.
class IngredientPoolRecord {
public:
    using Pool = std::optional<std::vector<std::string>>;

    explicit IngredientPoolRecord(std::shared_ptr<const IngredientRecords> ingredients)
        : _ingredients(std::move(ingredients)) {}

    bool hasIngredientAtLocation(const Pool& pool) const;
    /// The pool's ids that name an enabled ingredient, repeats kept; none when no id does.
    std::optional<std::vector<IngredientID>> fetchIngredientsAtLocation(const Pool& pool) const;
    std::shared_ptr<Ingredient> rollForRandomIngredientAtLocation(const Pool& pool, engine::Random& random) const;

private:
    static constexpr int kMaxDraws = 100;

    std::shared_ptr<const IngredientRecords> _ingredients;
};

} // namespace brazemire
