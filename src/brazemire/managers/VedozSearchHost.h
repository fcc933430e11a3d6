#pragma once

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class Competition;

/// What the villain search needs of the world map: the airship on the map, the two notices it shows and the
/// way into the final fight. The world-map scene answers it.
class VedozSearchHost {
public:
    virtual ~VedozSearchHost() = default;

    /// Places the villain's airship on a map cell, over the locations and characters, and hands back its
    /// entity; null when it cannot be placed.
    virtual std::shared_ptr<engine::Entity> spawnVedozAirship(int column, int row) = 0;
    /// The notice of where the villain was last seen.
    virtual std::shared_ptr<gantrel::SceneComponent> makeLastSeenNotice(const std::string& description) = 0;
    /// The offer of the final fight; `onAccepted` runs once the player has taken it and it has closed.
    virtual std::shared_ptr<gantrel::SceneComponent> makeFightOffer(std::function<void()> onAccepted) = 0;
    /// Leaves the map for the final fight.
    virtual void startVedozFight(const Competition& fight) = 0;
};

} // namespace brazemire
