#pragma once

#include "engine/Component.h"

namespace brazemire {

/// What the world map remembers from one visit to the next for the whole run, also across visits to the
/// title: whether its first set-up has been seen through, and where the developer's teleport key goes next.
/// It lives on the root, so a second game in the same process starts afresh.
class WorldMapRunState final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 131;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr int kTeleportTargets = 4;

    bool hasInitiallySetup = false;
    /// The next of the teleport key's targets, 0 to kTeleportTargets - 1.
    int vedozLocTeleportIndex = 0;
};

} // namespace brazemire
