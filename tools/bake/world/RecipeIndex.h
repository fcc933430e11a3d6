#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// One recipe as far as the world needs it: what an opponent cooks and which themes it can hit.
struct RecipeFacts {
    std::string id;
    std::string type;
    std::string geography;
    std::vector<std::string> tags;
    std::vector<std::string> ingredients;
};

/// The recipe table read by geography, so that every kitchen cooks its own cuisine and draws its themes from
/// what that cuisine can hit.
class RecipeIndex {
public:
    explicit RecipeIndex(const nlohmann::ordered_json& recipesData);

    bool knows(const std::string& recipeId) const { return _byId.contains(recipeId); }
    const RecipeFacts* find(const std::string& recipeId) const;
    bool isEmpty() const { return _all.empty(); }

    /// The recipes of the first of the geographies that has any, in table order; when none has any, every
    /// recipe of the table, so that an opponent always has something to cook.
    std::vector<std::string> recipesOf(const std::vector<std::string>& geographies) const;
    /// The geographies among these that have recipes.
    std::vector<std::string> cookedGeographies(const std::vector<std::string>& geographies) const;
    /// Tags of these recipes, most frequent first (ties by name).
    std::vector<std::string> tagsOf(const std::vector<std::string>& recipeIds) const;
    /// Recipe types of these recipes, most frequent first.
    std::vector<std::string> typesOf(const std::vector<std::string>& recipeIds) const;
    /// Every ingredient that some of these recipes use.
    std::set<std::string> ingredientsOf(const std::vector<std::string>& recipeIds) const;
    /// Recipes of the given type, in table order.
    std::vector<std::string> recipesOfType(const std::string& type) const;

private:
    std::vector<RecipeFacts> _all;
    std::map<std::string, std::size_t> _byId;
    std::map<std::string, std::vector<std::string>> _byGeography;
};

} // namespace brazemire::bake::world
