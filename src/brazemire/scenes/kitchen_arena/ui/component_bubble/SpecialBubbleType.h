#pragma once

namespace brazemire {

/// The four achievements a special bubble can stand for, in the order the show releases them.
enum class SpecialBubbleType {
    DISCOVERY_BUBBLE = 0,
    THEME_HIT_BUBBLE = 1,
    JUDGE_PREF_HIT_BUBBLE = 2,
    TRAIT_ACTIVATED_BUBBLE = 3,
};

} // namespace brazemire
