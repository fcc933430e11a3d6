#pragma once

#include "engine/Json.h"

namespace brazemire {

/// A packaged table already read and parsed, handed to a records class in place of reading its file again.
/// The records manager parses the largest tables off the game's thread this way.
struct PackagedTable {
    engine::Json copy;
};

} // namespace brazemire
