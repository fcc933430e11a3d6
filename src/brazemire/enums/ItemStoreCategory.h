#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// The tabs of the item store.
enum class ItemStoreCategory { GEMS, FEATURES, CHEFS, SKINS, INGREDIENTS };

template <>
struct EnumNames<ItemStoreCategory> {
    static constexpr std::array<std::string_view, 5> names{"GEMS", "FEATURES", "CHEFS", "SKINS", "INGREDIENTS"};
};

} // namespace brazemire
