#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/scenes/chef_management_scene/ChefManagementSceneTab.h"
#include "engine/Connection.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ScriptRunner;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::pallimo {
class NavigationSwiper;
}

namespace brazemire {

class Chef;
class ChefRecipeLibraryTab;
class ChefStatsTab;
class DuzozoStatsManager;
class GuideLayerManager;
class Player;
class TrainingSectionTab;

/// The pop-up in which the player looks after one chef of the school at a time: the chef's pose and three
/// tabs (stats and traits with the dismissal, recipes, training). The arrows and sideways swipes cycle through
/// the recruited chefs in recruitment order, and the recipes tab leads into an invention for the shown chef.
/// Until the training tutorial is through only the training tab answers, and the pop-up cannot be closed.
class ChefManagementScene final : public gantrel::SceneComponent {
public:
    static constexpr double kCyclingButtonScale = 1.5;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kTrainingArrowX = 739;
    static constexpr double kTrainingArrowY = 114;

    static constexpr const char* kChefManagementSection = "base_chefmanagement";
    static constexpr const char* kTrainingSection = "base_training";
    static constexpr const char* kTrainingResultSection = "base_training_result";
    static constexpr const char* kTabSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    static constexpr const char* kBackgroundWindow = "background_window";
    static constexpr const char* kBaseLayer = "BaseLayer";
    static constexpr const char* kTutorialLayer = "tutorial_layer";
    static constexpr const char* kPoseSprite = "pose_sprite";

    /// `chefID` names a recruited chef of the player's school, the one shown first.
    ChefManagementScene(std::shared_ptr<Player> player, ChefID chefID,
                        std::shared_ptr<DuzozoStatsManager> duzozoStatsManager);
    ~ChefManagementScene() override;

    std::string className() const override { return "ChefManagementScene"; }

    /// Dismisses the chef the stats tab asked for and shows the one before it.
    void onChefDismissed(const ChefID& chefID);
    /// The swiper's report: sideways swipes cycle the chefs, the rest goes to the list tab on show.
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);
    void onTrainingSuccessful();
    /// Brings the stats tab, the training tab and the pose to the chef at the current index.
    void updateCurrentChefDisplayed();
    void updateChefPoseSprite();
    /// The given chef's place among the recruited chefs, or -1.
    int getCurrentChefIndex(const ChefID& chefID) const;

    void onPreviousButtonClicked();
    void onNextButtonClicked();
    void onCloseButtonClicked();

    const ChefID& getCurrentChefID() const { return _currentChefID; }
    ChefManagementSceneTab getCurrentTab() const { return _currentTab; }
    const std::shared_ptr<ChefRecipeLibraryTab>& getRecipeTab() const { return _recipeTab; }
    const std::shared_ptr<TrainingSectionTab>& getTrainingTab() const { return _trainingTab; }

    /// Emitted after each dismissal.
    engine::Signal<> signalOnChefDismissed;
    /// Emitted each time an invention opened from here closes.
    engine::Signal<> signalOnInventionSceneClosed;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void connectTapped(const char* objectName, void (ChefManagementScene::*handler)());
    void createStatsTab();
    void createTrainingTab();
    void createRecipeTab();
    void setupCyclingButtons();
    void setupSwiper();
    void startTutorial();

    void onStatsButtonClicked();
    void onRecipesButtonClicked();
    void onTrainingButtonClicked();
    void onInventionButtonClicked();
    void onHelpButtonClicked();
    /// Steps the shown chef by one, wrapping round the recruited chefs.
    void stepChef(int step);
    /// Every view to the chef at the current index; `withSound` for a player's step.
    void changeChef(bool withSound);
    void onInventionClosed(const std::shared_ptr<Player>& player);

    std::shared_ptr<Chef> chefAtCurrentIndex() const;
    int recruitedChefCount() const;
    bool hasClearedTutorial(const char* sectionID) const;
    bool isTrainingResultsShowing() const;
    void hideTutorialArrow() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    ChefID _currentChefID;
    int _currentChefIndex = -1;
    ChefManagementSceneTab _currentTab = ChefManagementSceneTab::STATS_TAB;
    std::shared_ptr<ChefStatsTab> _statsTab;
    std::shared_ptr<ChefRecipeLibraryTab> _recipeTab;
    std::shared_ptr<TrainingSectionTab> _trainingTab;
    std::shared_ptr<engine::Sprite> _inventionButton;
    std::shared_ptr<GuideLayerManager> _guideLayerManager;
    std::shared_ptr<pallimo::NavigationSwiper> _swiper;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
