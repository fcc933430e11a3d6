#pragma once

#include "brazemire/objects/competition/CompetitionTheme.h"

#include <optional>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

/// Draws the three themes of one battle round from the round's preselected themes and theme pools.
class CompetitionRoundManager {
public:
    explicit CompetitionRoundManager(int roundNumber) : _roundNumber(roundNumber) {}

    /// Sets the preselected themes, or the pool, of a kind; no list changes nothing.
    void addPreselectedTheme(ThemeKind kind, std::optional<ThemeList> themes);
    void addThemePool(ThemeKind kind, std::optional<ThemeList> themes);

    /// The preselected themes in kind order (tag, geography, ingredient, type), cut to the first `count`.
    ThemeList getPreselectedThemes(int count) const;
    /// The preselected themes, then pool themes of names not drawn yet, up to `count`. The first candidates
    /// are one random theme of each pool in shuffled order, then every pool theme shuffled.
    ThemeList generateThemes(int count, engine::Random& random) const;

    int getRoundNumber() const { return _roundNumber; }

private:
    using ThemeSlot = std::optional<ThemeList>;

    // The list of one kind, const or not as the drawer is.
    template <typename Self>
    static auto& preselectedOf(Self& self, ThemeKind kind);
    template <typename Self>
    static auto& poolOf(Self& self, ThemeKind kind);

    int _roundNumber;
    ThemeSlot _preselectedThemeTags;
    ThemeSlot _preselectedThemeGeography;
    ThemeSlot _preselectedThemeIngredient;
    ThemeSlot _preselectedThemeRecipeType;
    ThemeSlot _themeTagPool;
    ThemeSlot _themeGeographyPool;
    ThemeSlot _themeIngredientPool;
    ThemeSlot _themeRecipeTypePool;
};

} // namespace brazemire
