#pragma once

#include "platform/Result.h"
#include "platform/internal/Sqlite.h"

#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::platform::internal {

/// A database file that keeps a copy of its last good state beside it, as the save and the secrets both do.
///
/// The copy is refreshed only from a file that checks through, and carries the file's own permissions. A file
/// found damaged is moved aside, never overwritten, and the copy takes its place; so does a file gone missing
/// while its copy stayed. A copy that cannot be read or written now (a full disk) is left as it is for a later
/// try; only a damaged one is set aside.
class LastGoodCopy {
public:
    /// Opens the live file, checks it through and readies its table. `damaged` tells a spoilt file from one
    /// that cannot be used now (a full disk), which must be left as it is.
    using OpenSound = Result<Database> (*)(const std::filesystem::path& file, bool& damaged);

    /// How open() came to give a sound file.
    enum class Recovery {
        None,
        /// The file was missing and the copy took its place.
        CopyFilledTheMissingFile,
        /// The file was damaged, went aside, and the copy took its place.
        CopyReplacedTheDamagedFile,
        /// The file was damaged, went aside, and no good copy was left: the file starts empty.
        StartedAnew,
    };

    struct Opened {
        Database db;
        Recovery recovery = Recovery::None;
        /// Where a damaged file went.
        std::filesystem::path aside;
    };

    /// What the player is told of each way a file was recovered; "{}" in the last two stands for where the
    /// damaged file went.
    struct Notices {
        const char* copyFilledTheMissingFile;
        const char* copyReplacedTheDamagedFile;
        const char* startedAnew;
    };
    /// The notice for how a file was opened; none when nothing had to be recovered.
    static std::optional<std::string> notice(const Opened& opened, const Notices& notices);

    /// `tableProbe` reads the store's table: a copy that cannot run it cannot take over.
    LastGoodCopy(std::filesystem::path file, std::filesystem::path copy, OpenSound openSound, std::string tableProbe);

    /// Opens the live file, with the copy taking its place where it must. Fails when the file cannot be used
    /// now, or when it is damaged or missing and its copy cannot take over now; all are left for a later start.
    Result<Opened> open() const;

    /// Brings the copy up to the live database, but only from one that checks through. False when that could
    /// not be done now; the copy it had stays.
    bool refresh(Database& live) const;

private:
    Database::Check checkCopy() const;
    /// Writes one database over another file, which takes the permissions of the file it is written from and
    /// is replaced only once the new one is whole.
    static Status writeOver(Database& from, const std::filesystem::path& fromFile, const std::filesystem::path& to);
    /// Writes every page of a database into a new file, closed when this returns.
    static Status writeWhole(Database& from, const std::filesystem::path& fromFile, const std::filesystem::path& to);
    bool restoreFromCopy() const;
    bool writeCopy(Database& live) const;

    std::filesystem::path _file;
    std::filesystem::path _copy;
    OpenSound _openSound;
    std::string _tableProbe;
};

} // namespace brazemire::platform::internal
