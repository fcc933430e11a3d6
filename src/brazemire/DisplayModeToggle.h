#pragma once

#include "engine/Component.h"

namespace brazemire {

/// Alt+Enter switches between full screen and a window, on any screen of the game.
class DisplayModeToggle final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 116;
    engine::ComponentKind kind() const override { return kKind; }

protected:
    void onAdded() override;
};

} // namespace brazemire
