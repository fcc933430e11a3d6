#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The kind of backend login the player uses.
enum class GSAuthenticationType { NORMAL, DEVICE, FACEBOOK, GOOGLE_PLUS };

template <>
struct EnumNames<GSAuthenticationType> {
    static constexpr std::array<std::string_view, 4> names{"NORMAL", "DEVICE", "FACEBOOK", "GOOGLE_PLUS"};
};

} // namespace brazemire
