#pragma once

#include "engine/Component.h"

namespace brazemire {

/// The player's four options, restored at start and saved on every change.
class GameOptions final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 64;
    engine::ComponentKind kind() const override { return kKind; }

    bool set_isMuted(bool muted);
    bool set_canSkipCooking(bool skip);
    bool set_canSkipJudging(bool skip);
    int set_zoomLevel(int level);

    bool isMuted = false;
    bool canSkipCooking = false;
    bool canSkipJudging = false;
    /// The world map's zoomed-in level, 0 or 1.
    int zoomLevel = 0;

protected:
    void onStart() override;

private:
    void save();
};

} // namespace brazemire
