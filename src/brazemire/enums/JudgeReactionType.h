#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// A judge's reaction to a dish, picked by the judge's combined score for it.
enum class JudgeReactionType { DISGUST, CAUTIOUS, GOOD, ORGASMIC };

template <>
struct EnumNames<JudgeReactionType> {
    static constexpr std::array<std::string_view, 4> names{"DISGUST", "CAUTIOUS", "GOOD", "ORGASMIC"};
};

/// Turns a judge's score into a reaction: below 3 disgust, below 6 caution, below 9 good, else delight.
class JudgeReactionTypeUtil {
public:
    static constexpr double kCautiousFrom = 3;
    static constexpr double kGoodFrom = 6;
    static constexpr double kOrgasmicFrom = 9;

    static constexpr JudgeReactionType fromScore(double score) {
        if (score >= kOrgasmicFrom) {
            return JudgeReactionType::ORGASMIC;
        }
        if (score >= kGoodFrom) {
            return JudgeReactionType::GOOD;
        }
        if (score >= kCautiousFrom) {
            return JudgeReactionType::CAUTIOUS;
        }
        return JudgeReactionType::DISGUST;
    }
};

} // namespace brazemire
