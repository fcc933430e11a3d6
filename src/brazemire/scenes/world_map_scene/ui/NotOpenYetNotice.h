#pragma once

#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

/// What a world-map control says when the screen it leads to has not been built into the game yet: a
/// plain message, so the tap is visibly refused rather than silently lost.
class NotOpenYetNotice {
public:
    static constexpr const char* kHeader = "Not Open Yet!";
    static constexpr const char* kButton = "OK";

    /// `place` completes "... is not open yet", e.g. "The market".
    static void show(engine::Entity& anyEntity, const std::string& place);
    static std::string bodyFor(const std::string& place);
};

} // namespace brazemire
