#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace brazemire {

/// The wall-clock time, and when the player last left the world map for a battle.
class TimestampManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 89;
    engine::ComponentKind kind() const override { return kKind; }

    /// Milliseconds since 1970 from the run's clock; 0 while the component is on no run.
    std::int64_t getCurrentTimestamp() const;
    void saveCurrentTimestamp() { _keptTimestamp = getCurrentTimestamp(); }

private:
    std::int64_t _keptTimestamp = 0;
};

} // namespace brazemire
