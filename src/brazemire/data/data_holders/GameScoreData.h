#pragma once

#include <string>
#include <utility>

namespace brazemire {

/// One line of the final score: what was counted and the points it earned.
class GameScoreData {
public:
    GameScoreData(std::string id, int amount, int score) : _id(std::move(id)), _amount(amount), _score(score) {}

    const std::string& getID() const { return _id; }
    int getAmount() const { return _amount; }
    int getScore() const { return _score; }

private:
    std::string _id;
    int _amount;
    int _score;
};

} // namespace brazemire
