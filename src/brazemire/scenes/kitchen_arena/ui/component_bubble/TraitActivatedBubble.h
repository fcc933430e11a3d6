#pragma once

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"

namespace brazemire {

/// A trait of the player's chef that won a judge's point this round; the icon sheet has no picture of its own for it.
class TraitActivatedBubble final : public SpecialBubble {
public:
    static constexpr const char* kIcon = "theme_hit_icon";

    using SpecialBubble::SpecialBubble;
    SpecialBubbleType bubbleType() const override { return SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE; }

protected:
    const char* ownIcon() const override { return kIcon; }
};

} // namespace brazemire
