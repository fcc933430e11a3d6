#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Chef;
class Ingredient;
class InventorySlot;
class Player;
class Recipe;

/// What an invention attempt came to: the chef learned the recipe, or almost did. A success names the recipe's
/// ingredients that were in the pot; a failure shows the pot's right ones, lets slip a few of the missing ones
/// and offers to salvage the pot for gems. The screen tells its opener of a salvage as soon as it is paid.
class RecipeResultScene : public gantrel::SceneComponent {
public:
    static constexpr double kEnterSeconds = 0.7;
    static constexpr double kSparkleSecondsPerTurn = 5;
    /// Our ingredient pictures and the mystery picture are drawn at different sizes; both show about 50 units.
    static constexpr double kIngredientScale = 0.8;
    static constexpr double kMysteryScale = 0.5;
    static constexpr double kPoseWidth = 550;
    static constexpr double kNameWrapHeight = 60;
    static constexpr double kAlternativeNameWrapHeight = 45;
    static constexpr double kSingleLineWidth = 330;
    static constexpr double kTutorialDelaySeconds = 0.5;
    static constexpr double kSalvageIconScale = 0.55;
    static constexpr double kSalvageIconXOffset = 48;
    static constexpr double kSalvageIconYOffset = -3;
    static constexpr int kCorrectPlaces = 5;
    static constexpr int kMissingPlaces = 4;
    /// The places are these names followed by their number from 1.
    static constexpr const char* kCorrectPlace = "correct_icon_";
    static constexpr const char* kMissingPlace = "missing_icon_";
    static constexpr std::uint32_t kFailedTint = 0x999999;
    static constexpr double kFailedAlpha = 0.75;
    static constexpr const char* kFailedPicturePack = "to_dispose_failed_invention_recipe";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr const char* kSalvageGood = "salvage_ingredients";
    static constexpr const char* kFirstResultTutorial = "base_invention_results1";
    static constexpr const char* kSecondResultTutorial = "base_invention_results2";

    /// Called as the screen closes, before its close signal.
    using Finished = std::function<void()>;
    /// Called once, as soon as the backend confirms a salvage's payment and before its notices.
    using SalvagePaid = std::function<void()>;

    RecipeResultScene(bool isSuccess, std::shared_ptr<Player> player, std::shared_ptr<Recipe> recipe,
                      std::shared_ptr<Chef> chef, std::vector<std::shared_ptr<InventorySlot>> pickedIngredients = {},
                      Finished toCallOnFinished = {}, SalvagePaid toCallOnSalvagePaid = {});

    std::string className() const override { return "RecipeResultScene"; }

    /// Closes unless another screen covers this one, a gem payment is unanswered or the tutorial this screen
    /// started has not run yet; a refused close changes nothing.
    void onCloseButtonClicked();
    /// How many missing ingredients the failure let slip, the others shown as mysteries.
    int revealedMissingCount() const { return _revealedMissing; }

protected:
    void onStart() override;
    void onDispose() override;

    /// The text under the chef's name, shown at the top.
    virtual std::string topLabelSuffix() const;
    /// The tutorial section this screen is to play, or empty when there is none left to play.
    virtual std::string pendingTutorial() const;
    bool tutorialHasCleared(const std::string& sectionID) const;
    void startTutorialSection(const std::string& sectionID);
    void setupRecipeLabels();

    engine::ImageSprite* sprite(const char* name) const;
    engine::TextSprite* text(const char* name) const;
    void setShown(const char* name, bool visible) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<Recipe> _recipe;
    std::shared_ptr<Chef> _chef;

private:
    void setupSparkleSprite();
    void setupRecipeSprite();
    void setupTopLabel();
    void setupPoseSprite();
    void setupHeaderSprite();
    void setupSuccessSection();
    void setupFailSection();
    void setupSalvageButton();
    void fitOnOneLine(engine::TextSprite& label) const;
    /// Fills the place with the ingredient at the given scale; a missing ingredient leaves it hidden.
    void fillPlace(const std::string& name, const std::shared_ptr<Ingredient>& ingredient) const;
    /// Fill the places from the first; places left over are hidden.
    void addToCorrectBox(const std::vector<std::shared_ptr<Ingredient>>& correct) const;
    void addToOthersBox(const std::vector<std::shared_ptr<Ingredient>>& others) const;
    void showMystery(const std::string& name) const;
    void startResultTutorial();

    void onClickedRecipeIcon();
    void onSalvageButtonClicked();
    void purchaseSalvage();
    void onSalvagePaid();
    void showSalvagedIngredients();
    void setBusy(bool busy) { _isBusy = busy; }

    bool _isSuccess;
    std::vector<std::shared_ptr<InventorySlot>> _pickedIngredients;
    Finished _toCallOnFinished;
    SalvagePaid _toCallOnSalvagePaid;
    engine::Connection _backButtonSC;
    int _revealedMissing = 0;
    bool _hasSalvagedIngredients = false;
    /// Set while a salvage question, payment or its aftermath is on its way, so nothing else is taken.
    bool _isBusy = false;
    /// The section this screen plays, fixed at its start; closing waits until it has been cleared.
    std::string _dueTutorial;
    bool _closed = false;
};

} // namespace brazemire
