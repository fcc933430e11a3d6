/*
 * Gathers a place's recipes, themes and market once, in the constructor, and then draws each
 * round's lists from them. The recipes must be collected first, because the tags, types and theme
 * ingredients are all derived from them. Every round draw passes the round's key with its own
 * suffix, so the draws of one round do not share a key. Nothing changes after construction.
 */
#include "world/Kitchen.h"

#include "world/StableHash.h"

namespace brazemire::bake::world {

namespace {

constexpr std::size_t kDishesPerRound = 4;
constexpr std::size_t kTagCandidates = 12;
constexpr std::size_t kTagsPerRound = 6;
constexpr std::size_t kIngredientsPerRound = 5;
constexpr std::size_t kTypeCandidates = 6;
constexpr std::size_t kTypesPerRound = 4;
constexpr std::size_t kRewardPoolSize = 5;

std::vector<std::string> listOf(const nlohmann::ordered_json& zone, const char* key) {
    std::vector<std::string> result;
    if (zone.contains(key) && zone[key].is_array()) {
        for (const auto& item : zone[key]) {
            result.push_back(item.get<std::string>());
        }
    }
    return result;
}

} // namespace

// Only a reference to the place is kept, so the place must outlive the kitchen.
Kitchen::Kitchen(const Place& place, const nlohmann::ordered_json& zone, const RecipeIndex& recipes)
    : _place(place), _market(Market::forPlace(place, zone)) {
    _judges = listOf(zone, "judges");
    _rivals = listOf(zone, "rivals");
    _kitchenArt = zone.value("kitchenArt", "default");
    _geographies = recipes.cookedGeographies(place.geographies);
    // Geographies are asked for one at a time because recipesOf() given the whole list would stop
    // at the first that has recipes.
    for (const std::string& geography : _geographies) {
        for (const std::string& id : recipes.recipesOf({geography})) {
            _recipes.push_back(id);
        }
    }
    // Reached when none of the geographies has a recipe; recipesOf() then falls back to every
    // recipe in the index.
    if (_recipes.empty()) {
        _recipes = recipes.recipesOf(place.geographies);
    }
    _tags = recipes.tagsOf(_recipes);
    // Tags arrive most frequent first, so the cut keeps the twelve that the most recipes carry.
    if (_tags.size() > kTagCandidates) {
        _tags.resize(kTagCandidates);
    }
    _types = recipes.typesOf(_recipes);
    if (_types.size() > kTypeCandidates) {
        _types.resize(kTypeCandidates);
    }
    std::set<std::string> used = recipes.ingredientsOf(_recipes);
    // Only goods that are both sold here and used by a local recipe become themes; rare goods are
    // left out.
    for (const auto* list : {&_market.staple, &_market.common, &_market.uncommon}) {
        for (const std::string& id : *list) {
            if (used.contains(id)) {
                _themeIngredients.push_back(id);
            }
        }
    }
}

std::vector<std::string> Kitchen::dishesFor(const std::string& roundKey) const {
    return StableHash::pick(_recipes, kDishesPerRound, roundKey + "/dishes");
}

std::vector<std::string> Kitchen::tagPoolFor(const std::string& roundKey) const {
    return StableHash::pick(_tags, kTagsPerRound, roundKey + "/tags");
}

std::vector<std::string> Kitchen::ingredientPoolFor(const std::string& roundKey) const {
    return StableHash::pick(_themeIngredients, kIngredientsPerRound, roundKey + "/ingredients");
}

std::vector<std::string> Kitchen::typePoolFor(const std::string& roundKey) const {
    return StableHash::pick(_types, kTypesPerRound, roundKey + "/types");
}

std::vector<std::string> Kitchen::rewardPool() const {
    // Rare goods lead, so the cut to five drops uncommon ones first: two rare and four uncommon
    // give both rare and three uncommon.
    std::vector<std::string> pool = _market.rare;
    pool.insert(pool.end(), _market.uncommon.begin(), _market.uncommon.end());
    if (pool.empty()) {
        pool = _market.common;
    }
    if (pool.size() > kRewardPoolSize) {
        pool.resize(kRewardPoolSize);
    }
    return pool;
}

} // namespace brazemire::bake::world
