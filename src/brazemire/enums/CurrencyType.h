#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// How a purchase is paid.
enum class CurrencyType { REAL_MONEY, GEMS };

template <>
struct EnumNames<CurrencyType> {
    static constexpr std::array<std::string_view, 2> names{"REAL_MONEY", "GEMS"};
};

} // namespace brazemire
