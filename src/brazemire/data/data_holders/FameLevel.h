#pragma once

#include <string>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// One row of the fame-level table: how many fame points a level needs and the colour it is shown in.
class FameLevel {
public:
    static FameLevel createFromJSON(const std::string& levelID, const engine::Json& row);

    int getFamePointsMin() const { return _famePointsMin; }
    const std::string& getFameColor() const { return _fameColor; }

private:
    std::string _fameLevelID;
    std::string _fameColor;
    std::string _fameGem;
    int _famePointsMin = 0;
    std::string _loginRewardMaxRarity;
};

} // namespace brazemire
