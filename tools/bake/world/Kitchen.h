#pragma once

#include "world/Market.h"
#include "world/Place.h"
#include "world/RecipeIndex.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// What a place cooks and who judges there: the recipes of its cuisine, the themes those recipes can hit,
/// its market, its judges, its rivals and its kitchen art. Competitions at the place are drawn from it.
class Kitchen {
public:
    Kitchen(const Place& place, const nlohmann::ordered_json& zone, const RecipeIndex& recipes);

    const Place& place() const { return _place; }
    const Market& market() const { return _market; }
    const std::vector<std::string>& judges() const { return _judges; }
    const std::vector<std::string>& rivals() const { return _rivals; }
    const std::string& kitchenArt() const { return _kitchenArt; }
    const std::vector<std::string>& recipes() const { return _recipes; }

    /// Four dishes of the cuisine for one round, chosen by the round's key.
    std::vector<std::string> dishesFor(const std::string& roundKey) const;
    /// The theme pools of one round, chosen by its key; each theme is one that local recipes can hit.
    std::vector<std::string> tagPoolFor(const std::string& roundKey) const;
    std::vector<std::string> geographyPool() const { return _geographies; }
    std::vector<std::string> ingredientPoolFor(const std::string& roundKey) const;
    std::vector<std::string> typePoolFor(const std::string& roundKey) const;
    /// Ingredients a win may give: the market's rarer goods, or its commons where it sells nothing rarer.
    std::vector<std::string> rewardPool() const;

private:
    const Place& _place;
    Market _market;
    std::vector<std::string> _judges;
    std::vector<std::string> _rivals;
    std::string _kitchenArt;
    std::vector<std::string> _recipes;
    std::vector<std::string> _geographies;
    std::vector<std::string> _tags;
    std::vector<std::string> _types;
    std::vector<std::string> _themeIngredients;
};

} // namespace brazemire::bake::world
