#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace brazemire {

class Award;

/// What the player's own chefs won at the yearly awards show, made by the show when it ends and paid out on
/// the world map.
struct DuzozoResultState {
    std::int32_t duzozoRewardCash = 0;
    std::int32_t duzozoRewardFame = 0;
    /// In the order of the show's categories.
    std::vector<std::shared_ptr<Award>> awardsWon;
};

} // namespace brazemire
