#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <memory>
#include <string>

namespace brazemire::engine {
class ScriptRunner;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::pallimo {
class DraggableArea;
}

namespace brazemire {

class DuzozoStatsManager;
class GameScoreManager;
class GuideLayerManager;
class Player;
class ResourceUI;

/// The school's own screen: the chefs stand in a strip along the bottom, four counters sum the school up, and
/// a row of buttons opens the pop-ups of the base (inventory, chef management, the library, the trophy room,
/// invention, upgrading, help and options). Every pop-up covers the base, which hides its layers meanwhile
/// and refreshes what the pop-up may have changed once it closes. Until the first-time tutorial of the base is
/// through, only the step it waits for (and the options) answers, and the base cannot be left.
class BaseScene final : public gantrel::SceneComponent {
public:
    static constexpr int kChefFigureCount = 10;
    /// How far above the layout's bottom edge the chefs stand.
    static constexpr double kChefFigureRise = 120;
    /// A release at least this far (view pixels) from its press, sideways, drags the strip instead of opening a
    /// chef.
    static constexpr double kDragDistance = 50;
    /// How far a figure reaches right of where it stands, and how fast a strip dragged too far comes back.
    static constexpr double kChefFigureReach = 120;
    static constexpr double kStripSettleSeconds = 0.3;
    static constexpr double kBottomBarAlpha = 0.4;
    static constexpr double kCloseButtonMargin = 10;
    static constexpr double kCloseButtonTop = 100;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kLabelsShownSeconds = 5;
    static constexpr double kLabelsFadeSeconds = 2;
    static constexpr double kMusicCrossFadeSeconds = 1;

    static constexpr const char* kMainLayer = "main_layer";
    static constexpr const char* kBottomUILayer = "bottom_ui_layer";
    static constexpr const char* kTopUILayer = "top_ui_layer";
    static constexpr const char* kButtonLabelsLayer = "button_labels_layer";
    static constexpr const char* kTutorialLayer = "tutorial_layer";
    static constexpr const char* kChefFigurePrefix = "chef_selection_button_";
    static constexpr const char* kCloseButtonPicture = "ui/buttons/close_button";

    static constexpr const char* kBaseMain = "base_main";
    static constexpr const char* kInventionResults2 = "base_invention_results2";
    static constexpr const char* kUpgrade = "base_upgrade";
    static constexpr const char* kUpgradeResults1 = "base_upgrade_results1";

    /// Where the tutorial's arrow points: at the invent button, then at the upgrade button.
    static constexpr double kInventArrowX = 856;
    static constexpr double kUpgradeArrowX = 964;
    static constexpr double kButtonArrowY = 683;

    static constexpr std::array<const char*, 2> kMusicTracks{"audio/bgm/Brazemire - Base Theme",
                                                             "audio/bgm/Brazemire - Pensive"};
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";

    BaseScene(std::shared_ptr<Player> player, std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
              std::shared_ptr<GameScoreManager> gameScoreManager);
    ~BaseScene() override;

    std::string className() const override { return "BaseScene"; }

    /// What a pop-up of the base may have changed: the recipe and ingredient counters, the tutorial's arrow;
    /// then the base's layers come back.
    void onPopUpSceneClosed();
    /// Chef management dismissed a chef: the strip closes the gap and the school is saved.
    void onChefDismissed();
    /// An upgrade spent ingredients, which the counter shows before the upgrade closes.
    void onUpgradeSuccessful();
    void hideElementsOnOccluded(bool keepTopLayer = false);
    void showElementsOnOccluded();
    void playBaseSceneBGM();
    /// Leaves for the world map, from the close button and the back button alike.
    void onCloseButtonClicked();

    const std::shared_ptr<Player>& get_player() const { return _player; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void giveLayersSprites();
    void setupCharacterSelectionButtons();
    /// A strip dragged past its first or last chef slides back into view.
    void settleChefStrip();
    void setupCloseButton();
    void connectButton(const char* objectName, void (BaseScene::*handler)());
    void setupCountLabels();
    void updateRecipeCountLabel();
    void updateIngredientCountLabel();
    void setCountLabel(const char* objectName, std::size_t count);
    void showButtonLabels();
    void startBaseTutorial();

    void onInventButtonClicked();
    void onUpgradeButtonClicked();
    void onInventoryButtonClicked();
    void onChefStatsButtonClicked();
    void onRecipesButtonClicked();
    void onAwardsButtonClicked();
    void onHelpButtonClicked();
    void onOptionsButtonClicked();
    void onChefFigureClicked(const ChefID& chefID);
    void openChefManagement(const ChefID& chefID, bool fromFigure);
    /// Covers the base with a pop-up; its close brings the base back through `onPopUpSceneClosed` unless
    /// `refreshOnClose` is off (the pop-up then says so itself). False when the scene manager refused the push,
    /// and the base stays as it was.
    bool pushPopUp(const std::shared_ptr<gantrel::SceneComponent>& popUp, bool keepTopLayer = false,
                   bool refreshOnClose = true);

    bool hasClearedTutorial(const char* sectionID) const;
    bool hasClearedAllTutorials() const;
    void showTutorialArrow(double x, double y) const;
    void hideTutorialArrow() const;
    void setLayerVisible(const char* layerName, bool visible) const;
    engine::Sprite* layerSprite(const char* layerName) const;
    bool isTopScene() const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::shared_ptr<GameScoreManager> _gameScoreManager;
    std::shared_ptr<ResourceUI> _resourceUI;
    std::shared_ptr<pallimo::DraggableArea> _draggableArea;
    std::shared_ptr<GuideLayerManager> _guideLayerManager;
    /// The pointer's x at the last press, and how far sideways the last release had travelled from it.
    double _pressX = 0;
    double _lastReleaseTravel = 0;
    /// The right edge of the last chef shown, in the strip's own units.
    double _stripRight = 0;
    bool _pendingFigureClick = false;
    engine::Connection _backButtonSC;
    std::shared_ptr<engine::ScriptRunner> _pendingTutorial;
};

} // namespace brazemire
