/*
 * Turns the school's discovered recipes into what the library page shows: filter choices, a
 * filtered list, one page of slots and the count line. Filter choices are display names made from
 * ids, and filtering makes the same conversion again, so a picked text matches the recipes it came
 * from. Everything is computed from the arguments and no state is kept between calls.
 */
#include "brazemire/scenes/recipe_library_scene/RecipeLibraryRules.h"

#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire {

namespace {

void addOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

void sortByLowerCase(std::vector<std::string>& names) {
    // Names that differ only in case compare equal here and, the sort being stable, keep the order
    // in which they were first found.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return engine::utf8::lower(a) < engine::utf8::lower(b);
    });
}

bool matches(const std::optional<std::string>& chosen, const std::string& id) {
    // Two ids that read as the same name share one choice, and picking it keeps the recipes of
    // both.
    return !chosen || *chosen == RecipeLibraryRules::kAllChoice || *chosen == IDUtils::convertFromIDToName(id);
}

} // namespace

RecipeLibraryRules::FilterLists RecipeLibraryRules::buildFilterLists(const RecipeList& discovered) {
    FilterLists lists;
    for (const auto& recipe : discovered) {
        addOnce(lists.geographies, IDUtils::convertFromIDToName(recipe->get_geography()));
        addOnce(lists.recipeTypes, IDUtils::convertFromIDToName(recipe->get_recipeType()));
    }
    sortByLowerCase(lists.geographies);
    sortByLowerCase(lists.recipeTypes);
    return lists;
}

RecipeLibraryRules::RecipeList RecipeLibraryRules::applyFilters(const RecipeList& discovered,
                                                                const std::optional<std::string>& geography,
                                                                const std::optional<std::string>& recipeType) {
    RecipeList kept;
    for (const auto& recipe : discovered) {
        if (matches(geography, recipe->get_geography()) && matches(recipeType, recipe->get_recipeType())) {
            kept.push_back(recipe);
        }
    }
    return kept;
}

std::vector<std::shared_ptr<Recipe>> RecipeLibraryRules::pageEntries(const RecipeList& list, int page) {
    std::vector<std::shared_ptr<Recipe>> entries(kSlotsPerPage);
    for (int slot = 0; slot < kSlotsPerPage; ++slot) {
        // Slot 3 of page 2 is entry 3 + 8 * 2 = 19; with 18 entries it stays null. The wide type
        // keeps a large page number from overflowing int.
        const long long at = static_cast<long long>(slot) + static_cast<long long>(kSlotsPerPage) * page;
        if (at >= 0 && at < static_cast<long long>(list.size())) {
            entries[static_cast<std::size_t>(slot)] = list[static_cast<std::size_t>(at)];
        }
    }
    return entries;
}

int RecipeLibraryRules::previousPage(int page) {
    return std::max(0, page - 1);
}

int RecipeLibraryRules::nextPage(const RecipeList& list, int page) {
    // With 17 recipes, page 1 reaches 16, so page 2 exists; with 16 the page stays 1.
    const long long reach = (static_cast<long long>(page) + 1) * kSlotsPerPage;
    return static_cast<long long>(list.size()) > reach ? page + 1 : page;
}

std::string RecipeLibraryRules::countText(std::size_t discovered, std::size_t total) {
    return "DISCOVERED: " + std::to_string(discovered) + "/" + std::to_string(total);
}

} // namespace brazemire
