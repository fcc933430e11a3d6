#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// The conversions between table ids and the names players read: "sweet_potato" is shown as "Sweet Potato".
class IdNames {
public:
    /// Underscores become blanks and every word gets an upper-case first letter and lower-case rest; runs of
    /// blanks stay as they are.
    static std::string convertFromIDToName(std::string_view id);
    /// Blanks become underscores and the whole text is lower-cased.
    static std::string convertFromNameToID(std::string_view name);
    /// The text with its first character upper-cased and the rest lower-cased.
    static std::string capitalizeFirstLetterOfWord(std::string_view word);
};

} // namespace brazemire
