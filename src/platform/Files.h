#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace brazemire::platform {

/// Plain file access. Safe to call from any thread; the game calls it from background work.
namespace files {

Result<std::vector<std::uint8_t>> read(const std::filesystem::path& path);
Result<std::string> readText(const std::filesystem::path& path);

/// Writes through a temporary file and a rename, so a reader sees the old bytes or the new, never a mixture.
Status writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, int mode = 0644);

/// Creates the folder and its parents when missing, and checks that it can be written.
Status ensureWritableFolder(const std::filesystem::path& folder);

/// Where saves live: $XDG_DATA_HOME/brazemire, else ~/.local/share/brazemire.
std::filesystem::path defaultDataFolder();

} // namespace files

} // namespace brazemire::platform
