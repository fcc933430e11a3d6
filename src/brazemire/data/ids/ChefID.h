#pragma once

#include "engine/Utf8.h"

#include <string>
#include <string_view>

namespace brazemire {

/// The id of a row of the chefs or the enemies table; kept lower-case, so "Vedori" and "vedori" name one chef.
struct ChefID {
    explicit ChefID(std::string_view text) : chefIDString(engine::utf8::lower(text)) {}
    std::string chefIDString;
};

} // namespace brazemire
