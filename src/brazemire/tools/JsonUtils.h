#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire {

/// Lists that the data files write as one text.
class JsonUtils {
public:
    /// Splits at every ", "; with `multiLine`, drops every double quote and splits at every "," followed by
    /// a line feed. Pieces are not trimmed; none gives none.
    static std::optional<std::vector<std::string>> convertStringToStringArray(std::optional<std::string_view> text,
                                                                              bool multiLine = false);
};

} // namespace brazemire
