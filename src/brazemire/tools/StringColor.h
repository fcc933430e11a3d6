#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The colours of the game's coloured texts.
enum class StringColor { BLACK, RED, GREEN, BLUE, PURPLE };

template <>
struct EnumNames<StringColor> {
    static constexpr std::array<std::string_view, 5> names{"BLACK", "RED", "GREEN", "BLUE", "PURPLE"};
};

} // namespace brazemire
