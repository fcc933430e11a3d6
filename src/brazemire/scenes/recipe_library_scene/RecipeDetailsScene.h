#pragma once

#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>

namespace brazemire {

class Chef;
class ChefSelectionButton;
class Player;
class Recipe;

/// One recipe in full: its picture, names, description, geography, type, the school's discovered tags and its
/// ingredients, a link to a recipe page, and the row of the school's chefs marking who knows it. For the
/// selected chef who knows it, that chef's power and its upgrade and forget buttons; a chef who does not know
/// it may learn it at once for gems.
class RecipeDetailsScene final : public gantrel::SceneComponent {
public:
    static constexpr int kMaxChefs = 10;
    static constexpr int kMaxIngredients = 5;
    static constexpr double kNameMaxHeight = 65;
    static constexpr double kLongNameScale = 0.8;
    static constexpr double kNameDropWithoutAlternative = 30;
    static constexpr double kIngredientScale = 0.75;
    static constexpr double kBadgeScale = 0.45;
    static constexpr double kUnknowingAlpha = 0.5;
    static constexpr double kSelectedLift = 10;
    static constexpr double kPopSeconds = 0.7;

    /// `chef` none selects the first chef who knows the recipe; `showControls` false keeps the power, upgrade
    /// and forget controls hidden.
    RecipeDetailsScene(std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe, std::shared_ptr<Chef> chef,
                       bool showControls = true);

    std::string className() const override { return "RecipeDetailsScene"; }

    /// The upgrade button's success: the power shown follows the upgraded copy.
    void onUpgradeSuccessful();
    void closeDetails();
    /// How the upgrade button opens the upgrade screen; set before the scene starts.
    void setUpgradeSceneFactory(UpgradeRecipeButton::SceneFactory factory) {
        _upgradeSceneFactory = std::move(factory);
    }

    /// Whether a recipe's link may be opened in the browser: only web addresses.
    static bool isOpenableLink(const std::string& link);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void writeTexts();
    void showIngredients();
    void showRecipePicture();
    void setupLink();
    void drawChefRow();
    void onChefTapped(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef);
    void askToInstaLearn(const std::shared_ptr<Chef>& chef);
    void instaLearn(const std::shared_ptr<Chef>& learner);
    void onPaid(const std::shared_ptr<Chef>& learner);
    void refreshCriticalData(const std::shared_ptr<Chef>& learner);
    void showLearnedMessage(const std::shared_ptr<Chef>& learner);
    /// Teaches the bought recipe and saves the player, as soon as the gems are paid.
    void learn(const std::shared_ptr<Chef>& learner);
    /// Once the notices are read: the row shows the learner, selected, and the payment is over.
    void showLearner(const std::shared_ptr<Chef>& learner);
    void onForgetCompleted();
    void placeBorderOn(const std::shared_ptr<Chef>& chef, double lift);
    void showChefControls();
    void hideChefControls();
    void endPayment();
    void setPaying(bool paying);
    bool isOnTop() const;
    std::shared_ptr<Chef> firstKnowingChef() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<Recipe> _recipe;
    std::shared_ptr<Chef> _selectedChef;
    bool _showControls;
    UpgradeRecipeButton::SceneFactory _upgradeSceneFactory;
    bool _badgesPictured = false;
    bool _isPaying = false;
    bool _closed = false;
    engine::Connection _backButtonSC;
};

} // namespace brazemire
