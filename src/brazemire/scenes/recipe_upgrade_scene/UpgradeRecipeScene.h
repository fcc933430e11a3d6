#pragma once

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class FillSprite;
class Random;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire::pallimo::creator {
class ButtonWithText;
}

namespace brazemire {

class Chef;
class ChefSelectionButton;
class GlobalConfig;
class GuideLayerManager;
class Ingredient;
class IngredientCountElement;
class Player;
class Recipe;

/// Whether this run has already sent the player from the base to the map at the end of the upgrade tutorial.
/// It lives on the root, so a second game in the same process starts afresh.
class RecipeUpgradeRunState final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 187;
    engine::ComponentKind kind() const override { return kKind; }
    bool hasGoneThroughTutorial = false;
};

/// Where the player raises the power of one of a chef's recipes by cooking units of its ingredients: a chef,
/// one of the chef's recipes, an amount for each of the recipe's ingredients, and Go. The units leave the
/// inventory at Go, before the new power is saved, so nothing the player does afterwards gives the upgrade
/// for free; a short reveal plays and the upgrade's result opens over it.
class UpgradeRecipeScene final : public gantrel::SceneComponent {
public:
    static constexpr int kSelectors = 5;
    static constexpr int kChefButtons = 10;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kEnterSeconds = 0.7;
    static constexpr double kPotMoveSeconds = 0.5;
    static constexpr double kOverlayAlpha = 0.75;
    static constexpr double kOverlayFadeSeconds = 0.5;
    static constexpr double kOverlayMargin = 25;
    static constexpr double kOpenAtSeconds = 1;
    static constexpr double kSoundAtSeconds = 1.3;
    static constexpr double kResultAtSeconds = 2.5;
    static constexpr double kPowerBelowName = 30;
    static constexpr double kBorderLift = 10;
    static constexpr double kArrowX = 872;
    static constexpr double kArrowY = 645;
    static constexpr int kPowerDigits = 2;
    static constexpr const char* kUpgradeTutorial = "base_upgrade";
    static constexpr const char* kUpgradeResultTutorial = "base_upgrade_results1";
    static constexpr const char* kSecondBattleTutorial = "battle2_recipeselection";
    static constexpr const char* kPerfectionistTrait = "perfectionist";

    /// The tuning of the power rule, read from the configuration at each Go.
    struct PowerTuning {
        double baseMinMultiplier = 0.2;
        double baseMaxMultiplier = 0.4;
        double skillMultiplier = 0.03;
        double tenacityMultiplier = 0.06;
        double maxPowerMultiplier = 1.6;
        int fullSetAdd = 2;

        static PowerTuning fromConfig(const GlobalConfig& config);
    };
    /// One ingredient place as the power rule sees it.
    struct Choice {
        std::shared_ptr<Ingredient> ingredient;
        int amount = 0;
        bool hidden = false;
    };
    struct Upgrade {
        double newPower = 0;
        double fullSetBonus = 0;
    };

    UpgradeRecipeScene(std::shared_ptr<Player> player, std::shared_ptr<Chef> chef = nullptr,
                       std::shared_ptr<Recipe> recipe = nullptr);

    std::string className() const override { return "UpgradeRecipeScene"; }

    /// The bonus for using every shown ingredient: the smallest amount times the tuning's step, else 0.
    static double fullSetBonus(const std::vector<Choice>& choices, int fullSetAdd);
    /// The recipe's power after cooking the choices: `draw` is the uniform number in [0, 1) of the random part;
    /// `log` hears each step of the reckoning.
    static Upgrade computeUpgrade(double oldPower, const Chef& chef, const std::vector<Choice>& choices,
                                  const PowerTuning& tuning, double draw,
                                  const std::function<void(const std::string&)>& log = {});

    /// Emitted once per upgrade, once its units have left the inventory and the power text shows the new power.
    engine::Signal<> signalOnUpgradeSuccessful;

    void onGoButtonClicked();
    void onCloseButtonClicked();
    const std::shared_ptr<Chef>& currentChef() const { return _currentChef; }
    const std::shared_ptr<Recipe>& currentRecipe() const { return _currentRecipe; }
    bool isRevealing() const { return _isRevealing; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupChefButtons();
    void moveBorderTo(const ChefSelectionButton& button, double lift);
    void setupRecipeDisplay();
    void setupButtons();
    void setupSelectors();
    void setupOverlay();
    void fillSelectors();
    void clearSelectors();
    std::vector<Choice> choices() const;
    bool anyAmountChosen() const;
    void onAmountChanged();
    void onChefSelected(ChefSelectionButton& button, const std::shared_ptr<Chef>& chef);
    void changeRecipe(int step);
    void showRecipeAtIndex();
    void onSwipe(int direction);
    void showPower();
    void takeChosenUnits();
    void playReveal();
    void showResult();
    void onResultSceneClosed();
    void setGoEnabled(bool enabled);
    void showTutorialArrow(bool visible) const;
    bool tutorialCleared(const std::string& sectionID) const;
    /// Whether a tap may act now: this screen on top and no upgrade being revealed.
    bool takesInput() const;
    void log(const std::string& line) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<Chef> _currentChef;
    std::shared_ptr<Recipe> _currentRecipe;
    int _currentIndex = 0;
    std::array<std::shared_ptr<IngredientCountElement>, kSelectors> _selectors;
    std::vector<std::shared_ptr<ChefSelectionButton>> _chefButtons;
    double _previousPower = 0;
    double _fullSetBonus = 0;
    std::shared_ptr<animated_sprite::AnimatedSprite> _pot;
    double _potY = 0;
    std::shared_ptr<engine::FillSprite> _overlay;
    std::shared_ptr<pallimo::creator::ButtonWithText> _goButton;
    std::shared_ptr<GuideLayerManager> _guideLayerManager;
    engine::Connection _backButtonSC;
    /// From Go until the result closes: the screen takes no input, so nothing can change or leave mid-reveal.
    bool _isRevealing = false;
    bool _closed = false;
};

} // namespace brazemire
