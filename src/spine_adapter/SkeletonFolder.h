#pragma once

#include <string>

namespace brazemire::spine_adapter {

/// The files of a skeleton folder: "actor/maksim_siberian" holds "maksim_siberian.atlas" and
/// "maksim_siberian.json", both named after its last segment.
class SkeletonFolder {
public:
    /// The text after the last "/", or the whole directory when it has none.
    static std::string name(const std::string& directory);
    static std::string atlasFile(const std::string& directory);
    static std::string skeletonFile(const std::string& directory);
};

} // namespace brazemire::spine_adapter
