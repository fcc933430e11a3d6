/*
 * Works out both file paths from the directory's text alone and looks in no pack.
 */
#include "spine_adapter/SkeletonFolder.h"

namespace brazemire::spine_adapter {

std::string SkeletonFolder::name(const std::string& directory) {
    const auto slash = directory.find_last_of('/');
    // The directory must not end in a slash: "actor/" has an empty name.
    return slash == std::string::npos ? directory : directory.substr(slash + 1);
}

std::string SkeletonFolder::atlasFile(const std::string& directory) {
    return directory + "/" + name(directory) + ".atlas";
}

std::string SkeletonFolder::skeletonFile(const std::string& directory) {
    return directory + "/" + name(directory) + ".json";
}

} // namespace brazemire::spine_adapter
