#pragma once

#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "brazemire/ui/list_window/ListWindowScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class BattleSelectionHost;
class Competition;
class Player;

/// A location's battle list, over the world map: one row per competition offered there, scrolled by the arrows
/// or by swiping, a tap on a row opening its confirmation. Closing it brings the map's HUD back. Until the
/// player has learnt to pick a recipe, every location offers only the tutorial's second battle.
class BattleSelectionScene final : public ListWindowScene {
public:
    static constexpr const char* kTutorialSection = "battle2_recipeselection";
    static constexpr const char* kTutorialCompetition = "paris_tutorial2";
    static constexpr double kBandBottomMargin = 30;
    static constexpr double kDimDelaySeconds = 0.5;
    static constexpr double kRowFadeSeconds = 0.25;

    BattleSelectionScene(std::string locationName, std::shared_ptr<Player> player,
                         std::vector<std::shared_ptr<Competition>> competitions,
                         std::weak_ptr<BattleSelectionHost> worldMapScene,
                         BattleSelectionButton::ConfirmationMaker makeConfirmation);

    void onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount) {
        onSwipeEvent(axis, amount);
    }

    const std::vector<std::shared_ptr<Competition>>& competitions() const { return _competitionArray; }
    const std::vector<std::shared_ptr<BattleSelectionButton>>& buttons() const { return _battleSelectionButtons; }

protected:
    void onStart() override;
    void onDispose() override;
    std::size_t rowCount() const override { return _battleSelectionButtons.size(); }
    ListWindowRow& rowAt(std::size_t index) const override { return *_battleSelectionButtons.at(index); }
    void onListClosing() override;

private:
    void applyTutorialRule();
    void setupLocationName();
    void setupCompetitionListButtons();
    void fadeInButtons();

    std::string _currentLocation;
    std::shared_ptr<Player> _player;
    std::vector<std::shared_ptr<Competition>> _competitionArray;
    std::weak_ptr<BattleSelectionHost> _worldMapScene;
    BattleSelectionButton::ConfirmationMaker _makeConfirmation;
    std::vector<std::shared_ptr<BattleSelectionButton>> _battleSelectionButtons;
};

} // namespace brazemire
