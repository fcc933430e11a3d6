#pragma once

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"

namespace brazemire {

/// A theme of the round that the player's recipe hits.
class ThemeHitBubble final : public SpecialBubble {
public:
    static constexpr const char* kIcon = "theme_hit_icon";

    using SpecialBubble::SpecialBubble;
    SpecialBubbleType bubbleType() const override { return SpecialBubbleType::THEME_HIT_BUBBLE; }

protected:
    const char* ownIcon() const override { return kIcon; }
};

} // namespace brazemire
