#pragma once

#include <cstdint>
#include <string>

namespace brazemire::engine {
class TextSprite;
}

namespace brazemire {

/// Numbers as labels show them.
class UIUtils {
public:
    static constexpr std::int64_t kThousandsFrom = 10000;
    static constexpr int kDefaultThousandsDigits = 1;

    /// Below 10000 the number itself; from there thousands with a "K" ("10.1K", "123.5K").
    static std::string convertToThousandKString(std::int64_t value, int digits = kDefaultThousandsDigits);
    /// Changes a placed label's text and keeps its anchor where the layout put it across the width (left,
    /// centre or right), so the label grows from the same point.
    static void setTextKeepingAnchor(engine::TextSprite& label, std::string text);
};

} // namespace brazemire
