#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// The id of a city of the world map.
struct CityID {
    explicit CityID(std::string_view text) : cityIDName(text) {}
    std::string cityIDName;
};

} // namespace brazemire
