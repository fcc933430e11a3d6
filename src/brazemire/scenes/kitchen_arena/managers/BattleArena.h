#pragma once

#include "brazemire/data/ids/JudgeID.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class Entity;
} // namespace brazemire::engine

namespace brazemire {

class BattleManager;
class Chef;
class DuzozoStatsManager;
struct BattleResultState;
struct CarryOverBattleState;

/// The four scripted parts of a round, in the order the controller plays them.
enum class BattleStage { INTRO, COOKING, JUDGES_REACTION, RESULTS };

/// What the battle controller needs of the arena it runs in. The kitchen arena scene answers it: it owns the
/// sequences, the judges' figures and the moves to the next round and back to the map, which the controller
/// decides on but cannot make without knowing the arena's own classes.
class BattleArena {
public:
    virtual ~BattleArena() = default;

    /// Starts a stage's sequence for `controller` on a new child entity of the controller's entity; the
    /// sequence calls `onFinished` once when it ends.
    virtual void startSequence(BattleStage stage, BattleManager& controller, std::function<void()> onFinished) = 0;
    /// Seats a judge's figure, seat 1 to 3 from the left.
    virtual void setupJudgeActor(int seat, const JudgeID& judgeID) = 0;
    /// Replaces the scene stack by a new arena of the same battle that plays the round `state` names.
    virtual void switchToNextRound(std::shared_ptr<CarryOverBattleState> state) = 0;
    /// Leaves the battle for the world map with its outcome.
    virtual void returnToWorld(std::shared_ptr<BattleResultState> result) = 0;
    /// The award statistics the battle reports wins to; may be null.
    virtual std::shared_ptr<DuzozoStatsManager> getDuzozoStatsManager() const = 0;
};

} // namespace brazemire
