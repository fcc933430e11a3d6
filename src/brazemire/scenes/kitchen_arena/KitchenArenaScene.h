#pragma once

#include "brazemire/scenes/kitchen_arena/managers/BattleArena.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace brazemire::engine {
class AssetLoader;
} // namespace brazemire::engine

namespace brazemire {

class BattleDialogueParser;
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
///
/// The shows of a round are made by the scene from a table of makers, one per stage. A stage whose show the
/// arena does not hold yet is passed over at once, so that a round always reaches its end.
class KitchenArenaScene final : public gantrel::SceneComponent, public BattleArena {
public:
    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr std::array<const char*, 3> kForegroundLayers{"ui_layer", "cooking_layer", "judges_layer"};
    static constexpr double kHideFadeSeconds = 0.1;
    static constexpr double kNextRoundFadeSeconds = 0.7;
    static constexpr const char* kJudgeObjectPrefix = "judge_";

    /// Makes a stage's show for the controller; the scene puts it on a new child entity of its own entity and
    /// starts it with the callback.
    using SequenceMaker =
        std::function<void(BattleManager& controller, engine::Entity& holder, std::function<void()> onFinished)>;

    /// `carryOver` is none in round 1. The controller is made when the scene starts, on the scene's own
    /// entity, and reads the statistics manager back from the scene.
    KitchenArenaScene(std::shared_ptr<PreBattleRequirementsData> preBattle,
                      std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                      std::shared_ptr<CarryOverBattleState> carryOver = nullptr);
    std::string className() const override { return "KitchenArenaScene"; }

    /// The step of the switch to this scene before it is built: the pictures that dress its kitchen are read
    /// off the game's thread while the loading screen shows, and the scene is built once they are in.
    std::function<void(std::function<void()> proceed)> readKitchenAhead(engine::AssetLoader& assets) const;

    /// Brings the three foreground layers back at once.
    void showSceneExceptBG();
    /// Takes the three foreground layers away, fading them briefly unless told not to; the backdrop, the
    /// round banner and the dialogue window stay.
    void hideSceneExceptBG(bool fade = true);

    const std::shared_ptr<RoundLabel>& get_roundLabel() const { return _roundLabel; }
    const std::shared_ptr<DialogueWindow>& getDialogueWindow() const { return _dialogueWindow; }
    /// Fills the battle's tags in every line of the round's dialogue window.
    const std::shared_ptr<BattleDialogueParser>& getBattleDialogueParser() const { return _battleDialogueParser; }

    // What the battle controller asks of the arena.
    void startSequence(BattleStage stage, BattleManager& controller, std::function<void()> onFinished) override;
    void setupJudgeActor(int seat, const JudgeID& judgeID) override;
    void switchToNextRound(std::shared_ptr<CarryOverBattleState> state) override;
    void returnToWorld(std::shared_ptr<BattleResultState> result) override;
    std::shared_ptr<DuzozoStatsManager> getDuzozoStatsManager() const override { return _duzozoStatsManager; }

    /// The shows the arena plays, by stage; a later show joins by adding its maker here.
    static const std::map<BattleStage, SequenceMaker>& sequenceMakers();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupRoundLabel();
    void setupDialogueWindow();
    void setupBattleManager();
    void consumeBackButton();

    std::shared_ptr<PreBattleRequirementsData> _preBattle;
    std::shared_ptr<CarryOverBattleState> _carryOver;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::shared_ptr<BattleManager> _battleManager;
    std::shared_ptr<RoundLabel> _roundLabel;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    std::shared_ptr<BattleDialogueParser> _battleDialogueParser;
    engine::Connection _backButtonSC;
};

} // namespace brazemire
