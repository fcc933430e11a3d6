#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace brazemire::bake::food {

/// The vector emoji set's pictures by name: each one the inner SVG of a 32 x 32 picture, flat shapes filled
/// with plain colours, ready to be placed inside a larger drawing.
class EmojiSet {
public:
    /// Reads the set's icons.json; a file that is missing or not the set's form is a problem.
    static std::optional<EmojiSet> load(const std::filesystem::path& iconsFile, Diagnostics& problems);

    /// The picture's inner SVG, or none when the set has no picture of that name (aliases included).
    std::optional<std::string> body(const std::string& name) const;

private:
    std::map<std::string, std::string, std::less<>> _bodies;
    std::map<std::string, std::string, std::less<>> _aliases;
};

} // namespace brazemire::bake::food
