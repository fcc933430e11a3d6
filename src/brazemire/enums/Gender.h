#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The gender of chefs and judges; animals are a gender of their own for the battle traits.
enum class Gender { MALE, FEMALE, ANIMAL };

template <>
struct EnumNames<Gender> {
    static constexpr std::array<std::string_view, 3> names{"MALE", "FEMALE", "ANIMAL"};
};

} // namespace brazemire
