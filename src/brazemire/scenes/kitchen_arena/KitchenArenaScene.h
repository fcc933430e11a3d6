#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <memory>

namespace brazemire {

class BattleManager;
class DialogueWindow;
class DuzozoStatsManager;
class RoundLabel;
struct CarryOverBattleState;
struct PreBattleRequirementsData;

/// The kitchen arena during one round of a battle: the backdrop, the two stations, the judges' table and the
/// host. Each round is a fresh scene; the round's battle controller, which the scene hosts on its own entity,
/// runs the show through four sequences that find the scene and the controller among their ancestors. The
/// scene gives them its round banner and its one dialogue window, and hides its stage while the recipe choice
/// is open. The back button does nothing here except where a show offers a skip.
class KitchenArenaScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr std::array<const char*, 3> kForegroundLayers{"ui_layer", "cooking_layer", "judges_layer"};
    static constexpr double kHideFadeSeconds = 0.1;

    /// `carryOver` is none in round 1. The statistics manager is kept before the controller is made, since the
    /// controller reads it back from the scene.
    KitchenArenaScene(std::shared_ptr<PreBattleRequirementsData> preBattle,
                      std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                      std::shared_ptr<CarryOverBattleState> carryOver = nullptr);
    std::string className() const override { return "KitchenArenaScene"; }

    /// Brings the three foreground layers back at once.
    void showSceneExceptBG();
    /// Takes the three foreground layers away, fading them briefly unless told not to; the backdrop, the
    /// round banner and the dialogue window stay.
    void hideSceneExceptBG(bool fade = true);

    const std::shared_ptr<RoundLabel>& get_roundLabel() const { return _roundLabel; }
    const std::shared_ptr<DialogueWindow>& getDialogueWindow() const { return _dialogueWindow; }
    const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const { return _duzozoStatsManager; }
    const std::shared_ptr<BattleManager>& getBattleManager() const { return _battleManager; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupRoundLabel();
    void setupDialogueWindow();
    void consumeBackButton();

    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::shared_ptr<BattleManager> _battleManager;
    std::shared_ptr<RoundLabel> _roundLabel;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    engine::Connection _backButtonSC;
};

} // namespace brazemire
