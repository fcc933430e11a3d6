/*
 * Reads whole files, replaces files in one step, and prepares and locates data folders, all on
 * POSIX calls. Failures come back as values whose text is mostly taken from errno, so each message
 * has to be built before another call can overwrite it. Descriptors close themselves on every
 * early return.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brazemire::platform::files {

namespace {

std::string systemError() {
    return std::strerror(errno);
}

// Call it straight after the failing system call, while errno still belongs to it.
Failure failureAbout(const char* what, const std::filesystem::path& path) {
    return Failure{fmt::format("{} {}: {}", what, path.string(), systemError())};
}

/// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    /// Closes now, reporting whether the last buffered writes made it.
    bool close() {
        // The number is forgotten before closing, so the destructor cannot close it again, even
        // when this close fails.
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// Appends chunks until a read returns 0, the end of the file. A short read is therefore no special
// case, and an empty file gives an empty buffer, not a failure.
template <typename Buffer>
Result<Buffer> readWhole(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        return failureAbout("Cannot open", path);
    }
    Buffer bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failureAbout("Cannot read", path);
        }
        if (got == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

// One write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the
// remaining 40 from offset 60. On false, errno still holds the reason for the caller.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

/// Makes a rename inside the folder survive a power cut, not only a crash.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

} // namespace

Result<std::vector<std::uint8_t>> read(const std::filesystem::path& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

Result<std::string> readText(const std::filesystem::path& path) {
    return readWhole<std::string>(path);
}

Status writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, int mode) {
    // The temporary file lies beside the target because a rename replaces atomically only within
    // one file system. mkostemp fills in the X characters in place.
    std::string temporary = path.string() + ".tmp-XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        return failureAbout("Cannot create a temporary file beside", path);
    }
    const auto abandon = [&](const char* what) {
        // Built before the unlink, which could change errno and so the reported reason.
        Failure failure = failureAbout(what, path);
        ::unlink(temporary.c_str());
        return failure;
    };
    // mkostemp creates the file for its owner alone; fchmod sets exactly the requested mode,
    // without the umask.
    if (::fchmod(file.get(), static_cast<mode_t>(mode)) != 0) {
        return abandon("Cannot set the permissions of");
    }
    if (!writeAll(file.get(), bytes)) {
        return abandon("Cannot write");
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the final
    // name on incomplete contents.
    if (::fsync(file.get()) != 0) {
        return abandon("Cannot flush");
    }
    if (!file.close()) {
        return abandon("Cannot finish writing");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon("Cannot replace");
    }
    syncFolder(path.parent_path());
    return {};
}

Status ensureWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failure{fmt::format("Cannot create the folder {}: {}", folder.string(), error.message())};
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return Failure{fmt::format("{} is not a folder", folder.string())};
    }
    // Creating entries in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return failureAbout("Cannot write into the folder", folder);
    }
    return {};
}

std::filesystem::path defaultDataFolder() {
    constexpr const char* kFolderName = "brazemire";
    // A relative XDG_DATA_HOME is invalid by the desktop's own rules, so it is ignored like an empty one.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / kFolderName;
    }
    std::filesystem::path home;
    // HOME wins over the user database: with /home/player the result is
    // /home/player/.local/share/brazemire.
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && fromEnvironment[0] != '\0') {
        home = fromEnvironment;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    return home / ".local" / "share" / kFolderName;
}

} // namespace brazemire::platform::files
