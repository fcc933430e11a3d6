#pragma once

#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire {

class Competition;
class CompetitionRound;
class Player;
struct EntryVerdict;

/// One competition in detail over its location's battle list: what it is, what it costs and pays, and who may
/// cook. Confirming runs the entry checks, says in words why an entry is refused, and otherwise takes the fees
/// once and hands every round to the world map, which starts the battle.
class BattleConfirmationScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kIconHeight = 130;
    static constexpr double kWideNameShare = 0.75;
    static constexpr double kWideNameWrap = 1.3;
    static constexpr double kWideNameScale = 0.7;
    static constexpr double kPortraitScale = 0.6;
    static constexpr double kPortraitGap = 40;
    static constexpr double kPortraitSpacing = 10;
    static constexpr double kFeeRowTop = 50;
    static constexpr double kFeeRowSpacing = 60;
    static constexpr double kFreeShift = 45;
    static constexpr double kRewardLabelGap = 75;
    static constexpr const char* kMapSheet = "world_map/map_ui/map_ui";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kRecipeSheet = "recipes/recipes";
    static constexpr const char* kBossIcon = "ui_map_licon_bbattle";
    static constexpr const char* kMissionIcon = "ui_map_licon_mission";

    /// Starts the battle of these rounds, in round order; the world map hands it in, since only it can leave
    /// itself for the arena.
    using EnterBattle = std::function<void(const std::vector<std::shared_ptr<CompetitionRound>>& rounds)>;

    BattleConfirmationScene(std::shared_ptr<Competition> competition, std::shared_ptr<Player> player,
                            EnterBattle enterBattle);

    /// What the battle list needs to open a confirmation for each of its rows.
    static BattleSelectionButton::ConfirmationMaker maker(std::shared_ptr<Player> player, EnterBattle enterBattle);

    void onConfirmButtonClicked();
    void onCloseButtonClicked();
    /// Takes the fees and starts the battle, once.
    void continueToBattle();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupBackgroundSprite();
    void setupCompetitionIcon();
    void setupCloseButton();
    void setupCompetitionIconType();
    void setupConfirmButton();
    void setupLabels();
    void setupFameLevelIcon();
    void setupRestrictedChefs();
    void positionFeeSection();
    void positionRewardsSection();
    void setupBackButton();
    void answer(const EntryVerdict& verdict);
    void setShown(const char* name, bool shown) const;
    void setText(const char* name, const std::string& text) const;

    std::shared_ptr<Competition> _competition;
    std::shared_ptr<CompetitionRound> _firstCompetition;
    std::shared_ptr<Player> _player;
    EnterBattle _enterBattle;
    engine::Connection _backButtonSC;
    bool _closed = false;
    bool _hasEntered = false;
};

} // namespace brazemire
