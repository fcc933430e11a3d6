#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brazemire::bake {

/// The naming rules of packs and of the files inside them, shared by the planner, the catalogue and the
/// manifest.
namespace PackPaths {

/// Why a pack name cannot be used, or none. Pack names are lower-case words joined by "_", so that they are
/// safe as folder names and as parts of a packaged path.
std::optional<std::string> packNameProblem(std::string_view pack);

/// Why a file name inside a pack cannot be used, or none. A name is "/"-separated and must stay inside its
/// pack's folder: no "..", no "." or empty component, no leading "/", no backslash, no control character.
std::optional<std::string> fileNameProblem(std::string_view name);

/// The name under which the game asks for a packaged file: pictures, sounds and the font without their
/// extension ("audio/sfx/cheer"), every other file with it ("world_map/full_map.json").
std::string assetNameOf(std::string_view fileName);

} // namespace PackPaths

} // namespace brazemire::bake
