#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

/// The four kinds of battle theme; the kind of a theme is its class.
enum class ThemeKind { TAG, GEOGRAPHY, INGREDIENT, RECIPE_TYPE };

/// A battle theme: an id a dish can hit, with the name the arena shows for it.
class CompetitionTheme {
public:
    explicit CompetitionTheme(std::string themeID);
    virtual ~CompetitionTheme() = default;

    const std::string& get_themeID() const { return _themeID; }
    const std::string& get_themeName() const { return _themeName; }
    virtual ThemeKind kind() const = 0;

    /// A theme of the given kind.
    static std::shared_ptr<CompetitionTheme> create(ThemeKind kind, std::string themeID);
    /// One theme of the kind per id, in order; no list gives an empty one.
    static std::vector<std::shared_ptr<CompetitionTheme>>
    convertFromJSONArray(const std::optional<std::vector<std::string>>& ids, ThemeKind kind);

private:
    std::string _themeID;
    std::string _themeName;
};

/// A recipe tag as a theme; it counts for a player's recipe once the school has discovered it.
class ThemeTag final : public CompetitionTheme {
public:
    using CompetitionTheme::CompetitionTheme;
    ThemeKind kind() const override { return ThemeKind::TAG; }
};

/// A recipe geography as a theme.
class ThemeGeography final : public CompetitionTheme {
public:
    using CompetitionTheme::CompetitionTheme;
    ThemeKind kind() const override { return ThemeKind::GEOGRAPHY; }
};

/// An ingredient as a theme.
class ThemeIngredient final : public CompetitionTheme {
public:
    using CompetitionTheme::CompetitionTheme;
    ThemeKind kind() const override { return ThemeKind::INGREDIENT; }
};

/// A recipe type as a theme.
class ThemeRecipeType final : public CompetitionTheme {
public:
    using CompetitionTheme::CompetitionTheme;
    ThemeKind kind() const override { return ThemeKind::RECIPE_TYPE; }
};

using ThemeList = std::vector<std::shared_ptr<CompetitionTheme>>;

} // namespace brazemire
