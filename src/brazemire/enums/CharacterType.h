#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The kind of a character id: which table holds it, or the announcer who is in none.
enum class CharacterType { CHEF, ENEMY, JUDGES, ANNOUNCER };

template <>
struct EnumNames<CharacterType> {
    static constexpr std::array<std::string_view, 4> names{"CHEF", "ENEMY", "JUDGES", "ANNOUNCER"};
};

} // namespace brazemire
