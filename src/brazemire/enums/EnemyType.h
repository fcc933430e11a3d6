#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// Whether an opponent chef is a boss or an ordinary rival.
enum class EnemyType { BOSS, GENERIC };

template <>
struct EnumNames<EnemyType> {
    static constexpr std::array<std::string_view, 2> names{"BOSS", "GENERIC"};
};

} // namespace brazemire
