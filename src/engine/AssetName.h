#pragma once

#include <string>
#include <string_view>

namespace brazemire::engine {

/// What a packaged file is, as its extension says.
enum class AssetType { Picture, Sound, Font, File };

/// Rules for the names of packs and of the files in them.
namespace asset_name {

/// Whether a pack name or a file name stays inside the assets folder: not empty, relative, "/"-separated,
/// with no empty, "." or ".." segment and no backslash or NUL.
bool isSafe(std::string_view name);
/// The kind of file a name with its extension holds: ".png" and ".jpg" pictures; ".mp3" and ".wav" sounds;
/// ".ttf" and ".otf" fonts; anything else a plain file.
AssetType typeOf(std::string_view fileName);
/// The name the store answers to: pictures, sounds and fonts without their extension, other files with it.
std::string lookupName(std::string_view fileName);

} // namespace asset_name

} // namespace brazemire::engine
