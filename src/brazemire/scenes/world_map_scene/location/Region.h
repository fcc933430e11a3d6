#pragma once

#include <string>

namespace brazemire {

/// The region a location belongs to. The table names one for each row, but nothing tells regions apart yet,
/// so the value carries nothing.
struct Region {
    static Region createFromString(const std::string& text) {
        (void)text;
        return {};
    }
};

} // namespace brazemire
