#pragma once

#include "engine/EditorButton.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire::pallimo {
class HelpIconButton;
}

namespace brazemire {

class Chef;
class CompetitionRound;
class Recipe;
class School;
struct RulesContext;

/// One recipe card of the recipe choice: the dish's picture and name and the power this chef would cook it
/// at in this round, with the reasons behind a help icon. A layout places it on the card picture; a tap picks
/// its recipe. On a strip that the player drags, cards fade out as they pass either end of the view.
class RecipeCardUI : public engine::EditorButton {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.recipe_selection.creator_objects.ui.RecipeCardUI";

    static constexpr double ON_SELECT_Y_OFFSET = 20;
    static constexpr double DISABLED_ALPHA = 0.5;
    static constexpr double MAX_WIDTH_BEFORE_MAKING_SMALLER = 200;
    static constexpr double SPACING_BETWEEN_ICON_AND_POWER_LABEL = 10;
    static constexpr double RECIPE_SPRITE_X_OFFSET = 2;
    static constexpr double RECIPE_SPRITE_Y_OFFSET = 10;

    static constexpr const char* kFont = "fonts/roboto";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kPowerIcon = "power_icon_circle";
    static constexpr const char* kThemeHitBadge = "images/ui/theme_hit_badge";
    static constexpr const char* kRecipeSheet = "recipes/recipes";
    static constexpr const char* kLoadingItem = "loading";
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr double kTooltipWidth = 450;
    static constexpr double kTooltipTextScale = 0.75;
    static constexpr int kRuleUnderscores = 36;
    static constexpr double kEnterFadeSeconds = 0.25;
    /// Where the strip's view begins and ends, and how far past either end a card takes to fade out.
    static constexpr double kStripLeftEdge = 0;
    static constexpr double kStripRightEdge = 975;
    static constexpr double kStripCardOffset = 100;
    static constexpr double kStripFadeDistance = 30;

    /// A recipe's picture at once, and the real one later through `onLoaded` when it had to be fetched.
    using PictureLoaded = std::function<void(std::shared_ptr<engine::Texture>)>;
    using PictureLookup = std::function<std::shared_ptr<engine::Texture>(const Recipe&, PictureLoaded onLoaded)>;

    /// Screens that fetch recipe pictures on demand hand in their fetcher; without one the card shows the
    /// recipe sheet's picture of the recipe, or its loading picture.
    void setPictureLookup(PictureLookup lookup) { _pictureLookup = std::move(lookup); }

    /// Shows a recipe as `chef` would cook it in `round`; none leaves the card as it is.
    void assignRecipe(School* school, const Chef& chef, const CompetitionRound& round,
                      const std::shared_ptr<Recipe>& recipe, const RulesContext& context);
    void removeAssignedRecipe();

    void enable();
    void disable();
    void select();
    void deselect();
    void showThemeHitBadge();
    void hideThemeHitBadge();
    void setupForRolodex() { _isRolodexMode = true; }
    void unsetForRolodex() { _isRolodexMode = false; }
    void playEnterAnimation();

    bool get_isSelected() const { return _isSelected; }
    bool get_isDisabled() const { return _isDisabled; }
    const std::shared_ptr<Recipe>& get_currentRecipeData() const { return _currentRecipeData; }
    int currentPower() const { return _currentPower; }
    int adjustedPower() const { return _adjustedPower; }

    const std::shared_ptr<engine::ImageSprite>& recipeSprite() const { return _recipeSprite; }
    const std::shared_ptr<engine::TextSprite>& recipeNameLabel() const { return _recipeNameLabel; }
    const std::shared_ptr<engine::ImageSprite>& powerIconSprite() const { return _powerIconSprite; }
    const std::shared_ptr<engine::TextSprite>& adjustedLabel() const { return _adjustedLabel; }
    const std::shared_ptr<pallimo::HelpIconButton>& helpIconSprite() const { return _helpIconSprite; }
    const std::shared_ptr<engine::ImageSprite>& themeHitBadge() const { return _themeHitBadge; }

    /// An accepted tap on the card.
    engine::Signal<> signalOnClicked;

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    engine::Sprite* cardPicture() const;
    double cardWidth() const;
    double cardHeight() const;
    void showRecipePicture(const Recipe& recipe);
    std::shared_ptr<engine::Texture> placeholderPicture(const Recipe& recipe) const;
    void writeName(const std::string& name);
    void writePower();
    void makeHelpIcon(School* school, const Chef& chef, const CompetitionRound& round, const Recipe& recipe,
                      const RulesContext& context);
    void fadeAtStripEdges();
    void onCardPressed();

    std::shared_ptr<Recipe> _currentRecipeData;
    int _currentPower = 0;
    int _adjustedPower = 0;
    bool _isSelected = false;
    bool _isDisabled = false;
    bool _isRolodexMode = false;
    bool _isAnimating = false;
    PictureLookup _pictureLookup;
    std::shared_ptr<engine::ImageSprite> _recipeSprite;
    std::shared_ptr<engine::TextSprite> _recipeNameLabel;
    std::shared_ptr<engine::Sprite> _powerSectionSprite;
    std::shared_ptr<engine::ImageSprite> _powerIconSprite;
    std::shared_ptr<engine::TextSprite> _adjustedLabel;
    std::shared_ptr<pallimo::HelpIconButton> _helpIconSprite;
    std::shared_ptr<engine::ImageSprite> _themeHitBadge;
};

} // namespace brazemire
