#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string>

namespace brazemire::platform {

/// What SQLite's full check says of a database file that other code keeps (the embedded backend's): sound,
/// spoilt, or not known now because the check could not run (a full disk, a failing read), which says nothing
/// against the file.
enum class DatabaseFileCheck { Sound, Damaged, NotKnown };

/// Checks the file through without creating it; a file that is not there is NotKnown.
DatabaseFileCheck checkDatabaseFile(const std::filesystem::path& file);

/// Moves a damaged database and its companion files to a fresh name beside it, as the save store moves its
/// own: "backend.sqlite" becomes "backend.damaged-<time>.sqlite". Gives the new name.
Result<std::filesystem::path> moveDamagedDatabaseAside(const std::filesystem::path& file);

} // namespace brazemire::platform
