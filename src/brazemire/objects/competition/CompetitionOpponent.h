#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire {

/// The opponent of one round: which chef, the names it may go by, its dish power and the dishes it cooks.
class CompetitionOpponent {
public:
    CompetitionOpponent(std::optional<std::string> opponentID, std::optional<std::vector<std::string>> namePool,
                        int power, std::vector<std::string> dishPool)
        : _opponentID(std::move(opponentID)), _opponentNamePool(std::move(namePool)), _opponentPower(power),
          _dishPool(std::move(dishPool)) {}

    const std::optional<std::string>& get_opponentID() const { return _opponentID; }
    const std::optional<std::vector<std::string>>& get_opponentNamePool() const { return _opponentNamePool; }
    int get_opponentPower() const { return _opponentPower; }
    const std::vector<std::string>& get_dishPool() const { return _dishPool; }

private:
    std::optional<std::string> _opponentID;
    std::optional<std::vector<std::string>> _opponentNamePool;
    int _opponentPower;
    std::vector<std::string> _dishPool;
};

} // namespace brazemire
