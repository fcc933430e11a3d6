#pragma once

#include "platform/Result.h"

#include <filesystem>

namespace brazemire::platform::internal {

/// Holds an exclusive advisory lock on a file for as long as it lives; the system lifts it when the process
/// dies.
class FolderLock {
public:
    static Result<FolderLock> acquire(const std::filesystem::path& lockFile);
    /// Whether a live process holds the lock on the file now.
    static bool isHeld(const std::filesystem::path& lockFile);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

} // namespace brazemire::platform::internal
