#pragma once

#include "backdrops/BackdropRig.h"
#include "bake/Diagnostic.h"

#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::bake::backdrops {

/// A backdrop described in `content/backdrops/<name>.json`: where it goes (`pack`, `folder`), its ground
/// `colour`, the `loop`'s length, its `pictures` (rays and swirl arms worked out from their count, flat
/// fills, or SVG drawn by hand) and its `layers`, each a pattern (spinning rays, pieces drifting up,
/// twinkles, sliding strips, growing rings, a beating centre piece, bursting fireworks, a sliding tile grid)
/// that expands into bones, slots and the keys of "Reveal" and "Loop".
class BackdropDescription {
public:
    /// Reads and expands a description; every problem names the file and what is wrong.
    static std::optional<BackdropDescription> read(const std::filesystem::path& file, Diagnostics& problems);

    const std::string& pack() const { return _pack; }
    /// The skeleton's folder in the pack: the description's folder and the backdrop's name.
    const std::string& folder() const { return _folder; }
    const std::string& name() const { return _name; }
    const BackdropRig& rig() const { return _rig; }

private:
    BackdropDescription(std::string pack, std::string folder, std::string name, BackdropRig rig)
        : _pack(std::move(pack)), _folder(std::move(folder)), _name(std::move(name)), _rig(std::move(rig)) {}

    std::string _pack;
    std::string _folder;
    std::string _name;
    BackdropRig _rig;
};

} // namespace brazemire::bake::backdrops
