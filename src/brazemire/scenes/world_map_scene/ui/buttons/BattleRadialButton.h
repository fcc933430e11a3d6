#pragma once

#include "gantrel/ui/Button.h"

#include <memory>

namespace brazemire::engine {
class Texture;
}

namespace brazemire {

class MapLocation;

/// The pop-up's battle button: crossed spoons, or the boss's picture while the location holds a boss round
/// the player has not cleared. A tap opens the location's list of competitions.
class BattleRadialButton final : public gantrel::Button {
public:
    BattleRadialButton(std::shared_ptr<engine::Texture> normalTexture, std::shared_ptr<engine::Texture> bossTexture);

    void turnToNormalButton();
    void turnToBossButton();
    bool isBossButton() const { return _isBoss; }
    void setCurrentLocation(std::shared_ptr<MapLocation> location) { _location = std::move(location); }
    const std::shared_ptr<MapLocation>& getCurrentLocation() const { return _location; }

private:
    std::shared_ptr<MapLocation> _location;
    std::shared_ptr<engine::Texture> _normalTexture;
    std::shared_ptr<engine::Texture> _bossTexture;
    bool _isBoss = false;
};

} // namespace brazemire
