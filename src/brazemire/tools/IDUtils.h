#pragma once

#include <string>
#include <string_view>

namespace brazemire {

/// Between the ids of the data files ("black_pepper") and the names players read ("Black Pepper").
class IDUtils {
public:
    static std::string convertFromIDToName(std::string_view id);
    static std::string convertFromNameToID(std::string_view name);
};

} // namespace brazemire
