#pragma once

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"

namespace brazemire {

/// A judge's preference that the player's recipe meets.
class JudgePrefHitBubble final : public SpecialBubble {
public:
    static constexpr const char* kIcon = "judge_pref_hit_icon";

    using SpecialBubble::SpecialBubble;
    SpecialBubbleType bubbleType() const override { return SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE; }

protected:
    const char* ownIcon() const override { return kIcon; }
};

} // namespace brazemire
