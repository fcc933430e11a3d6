#pragma once

#include <cstdint>

namespace brazemire {

/// One chef stat: its value and the progress toward the next point, which training moves.
struct TraitPoint {
    explicit TraitPoint(std::int32_t main = 0) : mainPoint(main) {}

    void set(std::int32_t main, std::int32_t sub = 0) {
        mainPoint = main;
        subPoint = sub;
    }
    void set_mainPoint(std::int32_t main) { mainPoint = main; }

    std::int32_t mainPoint = 0;
    std::int32_t subPoint = 0;
};

} // namespace brazemire
