#pragma once

#include "brazemire/enums/EnumUtil.h"

#include <array>
#include <string_view>

namespace brazemire {

/// A kind of player state whose changes wait to be uploaded to the backend.
enum class SaveQueueCollection {
    PLAYER_MAIN_COLLECTION,
    PLAYER_CALENDAR_COLLECTION,
    PLAYER_ZAZEVUVEDIV_COLLECTION,
    PLAYER_VEDOZ_SEARCH_COLLECTION,
    PLAYER_DUZOZO_STATS_COLLECTION,
    PLAYER_TUTORIALS_COLLECTION
};

template <>
struct EnumNames<SaveQueueCollection> {
    static constexpr std::array<std::string_view, 6> names{
        "PLAYER_MAIN_COLLECTION",         "PLAYER_CALENDAR_COLLECTION",     "PLAYER_ZAZEVUVEDIV_COLLECTION",
        "PLAYER_VEDOZ_SEARCH_COLLECTION", "PLAYER_DUZOZO_STATS_COLLECTION", "PLAYER_TUTORIALS_COLLECTION"};
};

} // namespace brazemire
