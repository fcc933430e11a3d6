#pragma once

#include <string>
#include <vector>

namespace brazemire::bake {

/// One thing wrong with the content, told so that an author can go straight to it: the file, the row or line
/// where there is one (0 when there is none), and the reason in plain words.
struct Diagnostic {
    std::string file;
    int line = 0;
    std::string reason;

    /// "file:line: reason", or "file: reason" without a line.
    std::string text() const;
};

/// The outcome of a piece of baking work: empty when it went well.
using Diagnostics = std::vector<Diagnostic>;

} // namespace brazemire::bake
