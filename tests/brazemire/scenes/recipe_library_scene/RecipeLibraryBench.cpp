// Times a page of the recipe library with every recipe of the packaged table discovered: the filters' lists, a
// filter and the drawing of every page's entries. Prints the times; it judges nothing.
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_library_scene/RecipeLibraryRules.h"
#include "engine/Json.h"
#include "platform/Files.h"

#include <chrono>
#include <cstdio>

int main() {
    using namespace brazemire;
    const auto text = platform::files::readText(std::string(BRAZEMIRE_CONTENT_DIR) + "/tables/recipes.json");
    // A failed read is passed on as a failed result, so the one check below covers both an
    // unreadable file and bad JSON.
    const auto table = text ? engine::Json::parse(*text) : platform::Result<engine::Json>(text.error());
    if (!table) {
        std::fprintf(stderr, "The recipes table cannot be read\n");
        return 1;
    }
    RecipeLibraryRules::RecipeList discovered;
    for (const auto& [id, row] : (*table)["data"].members()) {
        discovered.push_back(Recipe::createFromJSON(RecipeID(id), row));
    }
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    // Sums the sizes of the results and is printed at the end, so the timed work has a visible use
    // and cannot be optimised away as dead code.
    std::size_t shown = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto lists = RecipeLibraryRules::buildFilterLists(discovered);
        // The first geography serves as the filter; the empty check is needed because front() on
        // an empty list is undefined.
        const auto filtered = RecipeLibraryRules::applyFilters(
            discovered, lists.geographies.empty() ? std::nullopt : std::optional(lists.geographies.front()),
            std::nullopt);
        // Whole division plus one counts the part-filled last page: 20 recipes at 8 a page give 20
        // / 8 + 1 = 3.
        const int pages = static_cast<int>(discovered.size()) / RecipeLibraryRules::kSlotsPerPage + 1;
        for (int page = 0; page < pages; ++page) {
            shown += RecipeLibraryRules::pageEntries(discovered, page).size();
        }
        shown += filtered.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time is the average of one round, while the entry count is the sum over all 200 rounds.
    std::printf("%zu recipes: filter lists, one filter and every page in %.3f ms a round (%zu entries)\n",
                discovered.size(), seconds * 1000 / kRounds, shown);
    return 0;
}
