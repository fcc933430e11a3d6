/*
 * Shortens large numbers for labels and swaps a label's text without moving the point it hangs
 * from.
 */
#include "brazemire/tools/UIUtils.h"

#include "engine/Numbers.h"
#include "engine/TextSprite.h"
#include "gantrel/utils/MathUtils.h"

namespace brazemire {

std::string UIUtils::convertToThousandKString(std::int64_t value, int digits) {
    if (value < kThousandsFrom) {
        return std::to_string(value);
    }
    constexpr double kThousand = 1000;
    return engine::formatReal(gantrel::MathUtils::roundPrecision(static_cast<double>(value) / kThousand, digits)) + "K";
}

void UIUtils::setTextKeepingAnchor(engine::TextSprite& label, std::string text) {
    // The share is taken before setText changes the width: an anchor of 50 on a width of 100 is
    // 0.5, and a new width of 160 moves it to 80. A label with no width gets share 0.
    const double oldWidth = label.naturalWidth();
    const double share = oldWidth > 0 ? label.anchorX / oldWidth : 0;
    label.setText(std::move(text));
    label.anchorX.set(share * label.naturalWidth());
}

} // namespace brazemire
