/*
 * Makes battle themes from ids: convertFromJSONArray calls create for each id, create picks the
 * class for the kind, and the base constructor derives the shown name from the id.
 */
#include "brazemire/objects/competition/CompetitionTheme.h"

#include "brazemire/tools/IDUtils.h"

namespace brazemire {

// The name is computed from the member, not from the parameter, which has already been moved from;
// this relies on _themeID being declared before _themeName.
CompetitionTheme::CompetitionTheme(std::string themeID)
    : _themeID(std::move(themeID)), _themeName(IDUtils::convertFromIDToName(_themeID)) {}

std::shared_ptr<CompetitionTheme> CompetitionTheme::create(ThemeKind kind, std::string themeID) {
    switch (kind) {
    case ThemeKind::TAG:
        return std::make_shared<ThemeTag>(std::move(themeID));
    case ThemeKind::GEOGRAPHY:
        return std::make_shared<ThemeGeography>(std::move(themeID));
    case ThemeKind::INGREDIENT:
        return std::make_shared<ThemeIngredient>(std::move(themeID));
    case ThemeKind::RECIPE_TYPE:
        return std::make_shared<ThemeRecipeType>(std::move(themeID));
    }
    return nullptr;
}

// Repeated ids give repeated themes.
ThemeList CompetitionTheme::convertFromJSONArray(const std::optional<std::vector<std::string>>& ids, ThemeKind kind) {
    ThemeList themes;
    if (ids) {
        for (const auto& id : *ids) {
            themes.push_back(create(kind, id));
        }
    }
    return themes;
}

} // namespace brazemire
