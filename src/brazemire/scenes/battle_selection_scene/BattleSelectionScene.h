#pragma once

#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class BattleSelectionHost;
class Competition;
class Player;
class ScrollableContainer;

/// A location's battle list, over the world map: one row per competition offered there, scrolled by the arrows
/// or by swiping, a tap on a row opening its confirmation. Closing it brings the map's HUD back. Until the
/// player has learnt to pick a recipe, every location offers only the tutorial's second battle.
class BattleSelectionScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kTutorialSection = "battle2_recipeselection";
    static constexpr const char* kTutorialCompetition = "paris_tutorial2";
    static constexpr double kButtonSpacing = 190;
    static constexpr double kHolderScale = 0.82;
    static constexpr double kBandTop = 100;
    static constexpr double kBandBottomMargin = 30;
    static constexpr double kDimDelaySeconds = 0.5;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kRowFadeSeconds = 0.25;
    static constexpr const char* kArrowSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    BattleSelectionScene(std::string locationName, std::shared_ptr<Player> player,
                         std::vector<std::shared_ptr<Competition>> competitions,
                         std::weak_ptr<BattleSelectionHost> worldMapScene,
                         BattleSelectionButton::ConfirmationMaker makeConfirmation);

    void scrollUp();
    void scrollDown();
    void onUpArrowClicked(const engine::PointerEvent& event);
    void onDownArrowClicked(const engine::PointerEvent& event);
    void onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount);
    void onCloseButtonClicked();

    const std::vector<std::shared_ptr<Competition>>& competitions() const { return _competitionArray; }
    const std::vector<std::shared_ptr<BattleSelectionButton>>& buttons() const { return _battleSelectionButtons; }
    const std::shared_ptr<ScrollableContainer>& container() const { return _scrollableContainer; }
    /// How far an arrow moves the column.
    double scrollStep() const;

protected:
    void onStart() override;
    void onDispose() override;

private:
    void applyTutorialRule();
    void setupSwiper();
    void setupBackground();
    void setupLocationName();
    void setupCompetitionListButtons();
    void setupCloseButton();
    void setupArrows();
    void setupBackButton();
    void fadeInButtons();
    void moveColumnTo(double y);
    /// The lowest the column may go: where the last row's plate rests on the bottom of the window's band.
    double lowestColumnY() const;

    std::string _currentLocation;
    std::shared_ptr<Player> _player;
    std::vector<std::shared_ptr<Competition>> _competitionArray;
    std::weak_ptr<BattleSelectionHost> _worldMapScene;
    BattleSelectionButton::ConfirmationMaker _makeConfirmation;
    std::vector<std::shared_ptr<BattleSelectionButton>> _battleSelectionButtons;
    std::shared_ptr<ScrollableContainer> _scrollableContainer;
    engine::ImageSprite* _windowBGSprite = nullptr;
    engine::Sprite* _upArrowSprite = nullptr;
    engine::Sprite* _downArrowSprite = nullptr;
    std::optional<engine::PointerEvent> _lastRelease;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
