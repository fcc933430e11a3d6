#pragma once

#include <memory>

namespace brazemire {

class GameScoreManager;
class Player;
class VedozSearchManager;
class ZazevuvedivManager;

/// What the game's end needs of the world map it plays over: the profile, the campaign's score, meter and
/// search, and the map's interface to hide while the ending's screens cover it. The world-map scene answers it.
class GameEndHost {
public:
    virtual ~GameEndHost() = default;

    /// Null while the screen has no profile.
    virtual const std::shared_ptr<Player>& get_player() const = 0;
    virtual const std::shared_ptr<GameScoreManager>& getGameScoreManager() const = 0;
    virtual const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const = 0;
    virtual std::shared_ptr<VedozSearchManager> getVedozSearchManager() const = 0;
    /// Hides the HUD and the map's upper layers under the ending's screens.
    virtual void hideElementsOnOccluded(bool keepTopLayer) = 0;
    /// Shows them again once play goes on.
    virtual void showElementsOnOccluded() = 0;
};

} // namespace brazemire
