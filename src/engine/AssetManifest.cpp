/*
 * Appends entries in call order; a repeated name stays as a separate entry.
 */
#include "engine/AssetManifest.h"

namespace brazemire::engine {

void AssetManifest::add(std::string name, std::string location, std::string format) {
    _entries.push_back({std::move(name), std::move(location), std::move(format)});
}

} // namespace brazemire::engine
