#pragma once

#include <memory>

namespace brazemire {

class Player;
class ZazevuvedivManager;

/// What the world events need of the world-map screen: the profile they test and record, and the villain's
/// meter that some outcomes move. The world-map scene answers it.
class WorldEventsHost {
public:
    virtual ~WorldEventsHost() = default;
    virtual const std::shared_ptr<Player>& get_player() const = 0;
    virtual const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const = 0;
};

} // namespace brazemire
