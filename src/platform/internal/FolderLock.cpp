/*
 * Guards a save folder through a non-blocking flock on a file in it. The lock lives as long as the
 * open descriptor that a FolderLock owns, so moving the object hands the lock on and destroying it
 * lets go. The file itself stays on disk; its presence says nothing of whether the lock is held.
 */
#include "platform/internal/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace brazemire::platform::internal {

Result<FolderLock> FolderLock::acquire(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure{fmt::format("Cannot open {}: {}", lockFile.string(), std::strerror(errno))};
    }
    // Owns the descriptor before the lock is tried, so both failure returns below close it.
    FolderLock lock(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Failure{fmt::format("Another copy of the game is already using the save folder {}. Close it "
                                       "before starting this one.",
                                       lockFile.parent_path().string())};
        }
        return Failure{fmt::format("Cannot lock {}: {}", lockFile.string(), std::strerror(errno))};
    }
    return lock;
}

bool FolderLock::isHeld(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // When nobody holds the lock this probe takes it for a moment, and the close below gives it up
    // again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

FolderLock::~FolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

// Leaves -1 behind, so the moved-from object closes nothing.
FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

} // namespace brazemire::platform::internal
