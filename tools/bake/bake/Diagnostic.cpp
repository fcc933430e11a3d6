/*
 * Turns a Diagnostic into one line of text; without a file the line number is dropped too.
 */
#include "bake/Diagnostic.h"

#include <fmt/core.h>

namespace brazemire::bake {

std::string Diagnostic::text() const {
    if (file.empty()) {
        return reason;
    }
    if (line > 0) {
        return fmt::format("{}:{}: {}", file, line, reason);
    }
    return fmt::format("{}: {}", file, reason);
}

} // namespace brazemire::bake
