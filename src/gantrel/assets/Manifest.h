#pragma once

#include "engine/AssetManifest.h"

#include <string>

namespace brazemire::gantrel {

/// A list of files made at run time that loads as a pack of its own name, so that it can be released by
/// that name when the screens that needed it are left.
class Manifest : public engine::AssetManifest {
public:
    explicit Manifest(std::string manifestName) : _manifestName(std::move(manifestName)) {}

    const std::string& getManifestName() const { return _manifestName; }

private:
    std::string _manifestName;
};

} // namespace brazemire::gantrel
