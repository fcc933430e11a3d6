#pragma once

#include "engine/LayoutDocument.h"

#include <string_view>
#include <vector>

namespace brazemire::testing {

/// The first object of that name among `objects` or anywhere inside them, depth first; null when none has it.
inline const engine::LayoutObject* findObject(const std::vector<engine::LayoutObject>& objects, std::string_view name) {
    for (const auto& object : objects) {
        if (object.name == name) {
            return &object;
        }
        if (const auto* inside = findObject(object.children, name)) {
            return inside;
        }
    }
    return nullptr;
}

} // namespace brazemire::testing
