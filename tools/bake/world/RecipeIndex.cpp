/*
 * Flattens the recipe table into a vector of facts, with one map from id to position and another
 * from geography to ids. The constructor fills all three and the queries only read them. tagsOf()
 * and typesOf() count over a set of recipes and rank by frequency, an order Kitchen relies on when
 * it shortens the lists.
 */
#include "world/RecipeIndex.h"

#include <algorithm>

namespace brazemire::bake::world {

namespace {

constexpr int kIngredientSlots = 5;
constexpr int kTagSlots = 3;

// A missing key, a value that is not a string and a row that is not an object all give an empty
// text, so callers need no checks of their own.
std::string textOf(const nlohmann::ordered_json& row, const std::string& key) {
    if (!row.contains(key) || !row[key].is_string()) {
        return {};
    }
    return row[key].get<std::string>();
}

// The map hands over its names in alphabetical order and the stable sort keeps that order among
// equals, so ties do not vary between runs: baked 2, fresh 5, spicy 2 gives fresh, baked, spicy.
std::vector<std::string> byFrequency(const std::map<std::string, int>& counts) {
    std::vector<std::pair<std::string, int>> ranked(counts.begin(), counts.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> result;
    result.reserve(ranked.size());
    for (const auto& [name, count] : ranked) {
        result.push_back(name);
    }
    return result;
}

} // namespace

RecipeIndex::RecipeIndex(const nlohmann::ordered_json& recipesData) {
    if (!recipesData.is_object()) {
        return;
    }
    for (const auto& [id, row] : recipesData.items()) {
        RecipeFacts facts;
        facts.id = id;
        facts.type = textOf(row, "type");
        facts.geography = textOf(row, "geography");
        // Slots are numbered from 1 and may have gaps: with only tag1 and tag3 filled, the recipe
        // has two tags.
        for (int i = 1; i <= kTagSlots; ++i) {
            std::string tag = textOf(row, "tag" + std::to_string(i));
            if (!tag.empty()) {
                facts.tags.push_back(tag);
            }
        }
        for (int i = 1; i <= kIngredientSlots; ++i) {
            std::string ingredient = textOf(row, "ingredient" + std::to_string(i));
            if (!ingredient.empty()) {
                facts.ingredients.push_back(ingredient);
            }
        }
        // The position is taken before the push, and the geography is read before facts is moved
        // from; the move must stay last.
        _byId[id] = _all.size();
        _byGeography[facts.geography].push_back(id);
        _all.push_back(std::move(facts));
    }
}

const RecipeFacts* RecipeIndex::find(const std::string& recipeId) const {
    auto it = _byId.find(recipeId);
    return it == _byId.end() ? nullptr : &_all[it->second];
}

// The first geography that has recipes decides alone; the lists are not merged. If none has any,
// or the argument is empty, every recipe is returned in table order.
std::vector<std::string> RecipeIndex::recipesOf(const std::vector<std::string>& geographies) const {
    for (const std::string& geography : geographies) {
        auto it = _byGeography.find(geography);
        if (it != _byGeography.end() && !it->second.empty()) {
            return it->second;
        }
    }
    std::vector<std::string> every;
    for (const RecipeFacts& facts : _all) {
        every.push_back(facts.id);
    }
    return every;
}

std::vector<std::string> RecipeIndex::cookedGeographies(const std::vector<std::string>& geographies) const {
    std::vector<std::string> result;
    for (const std::string& geography : geographies) {
        // A geography gets a map entry only together with its first recipe, so being in the map
        // means having recipes. The caller's order is kept.
        if (_byGeography.contains(geography)) {
            result.push_back(geography);
        }
    }
    return result;
}

std::vector<std::string> RecipeIndex::tagsOf(const std::vector<std::string>& recipeIds) const {
    std::map<std::string, int> counts;
    for (const std::string& id : recipeIds) {
        // Unknown ids are skipped, while an id listed twice counts twice.
        if (const RecipeFacts* facts = find(id)) {
            for (const std::string& tag : facts->tags) {
                ++counts[tag];
            }
        }
    }
    return byFrequency(counts);
}

std::vector<std::string> RecipeIndex::typesOf(const std::vector<std::string>& recipeIds) const {
    std::map<std::string, int> counts;
    for (const std::string& id : recipeIds) {
        if (const RecipeFacts* facts = find(id)) {
            ++counts[facts->type];
        }
    }
    return byFrequency(counts);
}

// A set, so an ingredient shared by several recipes appears once and Kitchen can test membership
// directly.
std::set<std::string> RecipeIndex::ingredientsOf(const std::vector<std::string>& recipeIds) const {
    std::set<std::string> result;
    for (const std::string& id : recipeIds) {
        if (const RecipeFacts* facts = find(id)) {
            result.insert(facts->ingredients.begin(), facts->ingredients.end());
        }
    }
    return result;
}

// Scans all recipes, as there is no map by type; the match is exact and an unknown type gives an
// empty list.
std::vector<std::string> RecipeIndex::recipesOfType(const std::string& type) const {
    std::vector<std::string> result;
    for (const RecipeFacts& facts : _all) {
        if (facts.type == type) {
            result.push_back(facts.id);
        }
    }
    return result;
}

} // namespace brazemire::bake::world
