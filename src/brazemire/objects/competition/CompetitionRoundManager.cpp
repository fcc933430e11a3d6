/*
 * Keeps a preselected list and a pool for each theme kind and picks a battle's themes from them.
 * preselectedOf and poolOf map a kind to its slot for the methods that fill the slots and those
 * that read them. generateThemes starts from getPreselectedThemes and fills the remaining places
 * from the pools. Drawing changes no slot, so the same drawer can draw again.
 */
#include "brazemire/objects/competition/CompetitionRoundManager.h"

#include "engine/Random.h"
#include "gantrel/utils/Random.h"

#include <algorithm>

namespace brazemire {

namespace {

// This order decides which preselected themes survive a cut and in which order the pools use up
// random numbers, so changing it changes the draws.
constexpr ThemeKind kKindOrder[] = {ThemeKind::TAG, ThemeKind::GEOGRAPHY, ThemeKind::INGREDIENT,
                                    ThemeKind::RECIPE_TYPE};

bool hasName(const ThemeList& themes, const std::string& name) {
    return std::any_of(themes.begin(), themes.end(), [&](const auto& theme) { return theme->get_themeName() == name; });
}

} // namespace

// Self is deduced as const or non-const, so one switch serves readers and writers. The last kind
// leaves the switch to reach the final return, which gives every path a reference to return.
template <typename Self>
auto& CompetitionRoundManager::preselectedOf(Self& self, ThemeKind kind) {
    switch (kind) {
    case ThemeKind::TAG:
        return self._preselectedThemeTags;
    case ThemeKind::GEOGRAPHY:
        return self._preselectedThemeGeography;
    case ThemeKind::INGREDIENT:
        return self._preselectedThemeIngredient;
    case ThemeKind::RECIPE_TYPE:
        break;
    }
    return self._preselectedThemeRecipeType;
}

template <typename Self>
auto& CompetitionRoundManager::poolOf(Self& self, ThemeKind kind) {
    switch (kind) {
    case ThemeKind::TAG:
        return self._themeTagPool;
    case ThemeKind::GEOGRAPHY:
        return self._themeGeographyPool;
    case ThemeKind::INGREDIENT:
        return self._themeIngredientPool;
    case ThemeKind::RECIPE_TYPE:
        break;
    }
    return self._themeRecipeTypePool;
}

// A list that is present but empty still replaces the earlier one.
void CompetitionRoundManager::addPreselectedTheme(ThemeKind kind, std::optional<ThemeList> themes) {
    if (themes) {
        preselectedOf(*this, kind) = std::move(themes);
    }
}

void CompetitionRoundManager::addThemePool(ThemeKind kind, std::optional<ThemeList> themes) {
    if (themes) {
        poolOf(*this, kind) = std::move(themes);
    }
}

ThemeList CompetitionRoundManager::getPreselectedThemes(int count) const {
    ThemeList themes;
    for (ThemeKind kind : kKindOrder) {
        if (const auto& list = preselectedOf(*this, kind)) {
            themes.insert(themes.end(), list->begin(), list->end());
        }
    }
    // With two tags, two geographies and a count of 3, both tags and the first geography remain. A
    // negative count is raised to 0, since casting it to an unsigned size would ask for a huge
    // list.
    if (static_cast<int>(themes.size()) > count) {
        themes.resize(static_cast<std::size_t>(std::max(count, 0)));
    }
    return themes;
}

ThemeList CompetitionRoundManager::generateThemes(int count, engine::Random& random) const {
    ThemeList result = getPreselectedThemes(count);
    // Enough preselected themes end the draw before any random number is used.
    if (static_cast<int>(result.size()) >= count) {
        return result;
    }
    ThemeList firstCandidates;
    ThemeList everyTheme;
    for (ThemeKind kind : kKindOrder) {
        const auto& pool = poolOf(*this, kind);
        if (pool && !pool->empty()) {
            firstCandidates.push_back((*pool)[static_cast<std::size_t>(random.below(static_cast<int>(pool->size())))]);
            everyTheme.insert(everyTheme.end(), pool->begin(), pool->end());
        } else {
            // A kind without themes still takes a place, so the first shuffle always works on four
            // entries; the loop below skips the nulls.
            firstCandidates.push_back(nullptr);
        }
    }
    // Not every order is equally likely with this shuffle: the theme draws the game's balance was tuned on come
    // from exactly this.
    gantrel::Random::shuffle(&firstCandidates, random);
    // The full list is shuffled apart and appended, so it is reached only after the one pick of
    // each kind. It holds those picks again, and the name check drops the repeats. If the names
    // run out, the result stays shorter than the count.
    gantrel::Random::shuffle(&everyTheme, random);
    firstCandidates.insert(firstCandidates.end(), everyTheme.begin(), everyTheme.end());
    for (const auto& candidate : firstCandidates) {
        if (static_cast<int>(result.size()) >= count) {
            break;
        }
        if (candidate && !hasName(result, candidate->get_themeName())) {
            result.push_back(candidate);
        }
    }
    return result;
}

} // namespace brazemire
