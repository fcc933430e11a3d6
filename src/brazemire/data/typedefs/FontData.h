#pragma once

namespace brazemire {

/// The one font of the game's own screens.
struct FontData {
    static constexpr const char* ROBOTO = "fonts/roboto";
};

} // namespace brazemire
