#pragma once

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"

namespace brazemire {

/// A tag newly discovered by the player's recipe this round.
class ThemeDiscoveryBubble final : public SpecialBubble {
public:
    static constexpr const char* kIcon = "theme_discovery_icon";

    using SpecialBubble::SpecialBubble;
    SpecialBubbleType bubbleType() const override { return SpecialBubbleType::DISCOVERY_BUBBLE; }

protected:
    const char* ownIcon() const override { return kIcon; }
};

} // namespace brazemire
