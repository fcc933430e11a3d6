#pragma once

#include "gantrel/utils/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The colours of the game's coloured texts.
enum class StringColor { BLACK, RED, GREEN, BLUE, PURPLE };

} // namespace brazemire

template <>
struct brazemire::gantrel::EnumNames<brazemire::StringColor> {
    static constexpr std::array<std::string_view, 5> names{"BLACK", "RED", "GREEN", "BLUE", "PURPLE"};
};
