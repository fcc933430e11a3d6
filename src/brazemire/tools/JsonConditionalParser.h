#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire {

class BattleManager;
class Battler;
class DishJudgeScores;
class Judge;

/// The battle context of the moment, kept on the root: the controller of the round being played, and the battler,
/// judge and score entry of the comment a judge is making. The battle hands it each in turn; it keeps them only
/// as long as their owners do, and gives none back.
class JsonConditionalParser final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 45;
    engine::ComponentKind kind() const override { return kKind; }

    void setupBattleManager(std::weak_ptr<BattleManager> battleManager) { _battleManager = std::move(battleManager); }
    void setupCurrentBattler(std::weak_ptr<Battler> battler) { _currentBattler = std::move(battler); }
    void setupCurrentJudge(std::weak_ptr<Judge> judge) { _currentJudge = std::move(judge); }
    void setupCurrentDishComponentScore(std::weak_ptr<DishJudgeScores> score) {
        _currentDishComponentScore = std::move(score);
    }

protected:
    void onDispose() override {
        _battleManager.reset();
        _currentBattler.reset();
        _currentJudge.reset();
        _currentDishComponentScore.reset();
        engine::Component::onDispose();
    }

private:
    std::weak_ptr<BattleManager> _battleManager;
    std::weak_ptr<Battler> _currentBattler;
    std::weak_ptr<Judge> _currentJudge;
    std::weak_ptr<DishJudgeScores> _currentDishComponentScore;
};

} // namespace brazemire
