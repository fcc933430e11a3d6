#include "platform/internal/LastGoodCopy.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <utility>

namespace brazemire::platform::internal {

namespace {

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// Copies every page of one database into another in one transaction of the target.
Status copyDatabase(Database& from, Database& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) {
        return Failure{to.lastError()};
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        return Failure{fmt::format("{}", sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished))};
    }
    return {};
}

} // namespace

LastGoodCopy::LastGoodCopy(std::filesystem::path file, std::filesystem::path copy, OpenSound openSound,
                           std::string tableProbe)
    : _file(std::move(file)), _copy(std::move(copy)), _openSound(openSound), _tableProbe(std::move(tableProbe)) {}

std::optional<std::string> LastGoodCopy::notice(const Opened& opened, const Notices& notices) {
    switch (opened.recovery) {
    case Recovery::None:
        break;
    case Recovery::CopyFilledTheMissingFile:
        return notices.copyFilledTheMissingFile;
    case Recovery::CopyReplacedTheDamagedFile:
        return fmt::format(fmt::runtime(notices.copyReplacedTheDamagedFile), opened.aside.string());
    case Recovery::StartedAnew:
        return fmt::format(fmt::runtime(notices.startedAnew), opened.aside.string());
    }
    return std::nullopt;
}

Result<LastGoodCopy::Opened> LastGoodCopy::open() const {
    Opened opened;
    // A file that went missing while its last good copy stayed (a restore cut short by a full disk) is the
    // copy's to fill, not a new start's.
    if (!fileExists(_file) && fileExists(_copy)) {
        const Database::Check copy = checkCopy();
        // A copy that cannot be read now is left for a later start: a new file here would soon be copied over it.
        if (copy == Database::Check::NotKnown) {
            return Failure{fmt::format("Cannot read the last good copy of {} now", _file.string())};
        }
        if (copy == Database::Check::Sound) {
            if (!restoreFromCopy()) {
                return Failure{fmt::format("Cannot bring {} back from its last good copy", _file.string())};
            }
            opened.recovery = Recovery::CopyFilledTheMissingFile;
        }
    }
    bool damaged = false;
    Result<Database> db = _openSound(_file, damaged);
    // A file that cannot be used now is left as it is, for a later start that can.
    if (!db && !damaged) {
        return Failure{db.error()};
    }
    if (!db) {
        Result<std::filesystem::path> aside = moveAside(_file, "damaged");
        if (!aside) {
            return Failure{fmt::format("{}; {}", db.error(), aside.error())};
        }
        const Database::Check copy = fileExists(_copy) ? checkCopy() : Database::Check::Damaged;
        const bool restored = copy == Database::Check::Sound && restoreFromCopy();
        if (!restored) {
            if (fileExists(_file)) {
                moveAside(_file, "unrestorable");
            }
            // A copy that could not be read or copied now (a full disk) stays, for the next start to restore.
            if (copy != Database::Check::Damaged) {
                return Failure{fmt::format("{}, and its last good copy could not take its place now", db.error())};
            }
            if (fileExists(_copy)) {
                moveAside(_copy, "damaged-copy");
            }
        }
        opened.recovery = restored ? Recovery::CopyReplacedTheDamagedFile : Recovery::StartedAnew;
        opened.aside = std::move(*aside);
        db = _openSound(_file, damaged);
        if (!db) {
            return Failure{db.error()};
        }
    }
    opened.db = std::move(*db);
    return opened;
}

bool LastGoodCopy::refresh(Database& live) const {
    if (!live.passesIntegrityCheck()) {
        return false;
    }
    if (writeCopy(live)) {
        return true;
    }
    // Only a copy that is itself spoilt goes aside, to be made anew; one that could not be written for lack of
    // room still holds the last good state, and is the one to restore until a later refresh succeeds.
    if (checkCopy() != Database::Check::Damaged || !moveAside(_copy, "unusable-copy")) {
        return false;
    }
    return writeCopy(live);
}

/// Whether the last good copy can take over: it checks through and its table can be read; a copy that cannot
/// be read now (a full disk) is not known.
Database::Check LastGoodCopy::checkCopy() const {
    Result<Database> opened = Database::open(_copy, false);
    if (!opened) {
        return Database::Check::NotKnown;
    }
    if (const Database::Check check = opened->checkThrough(); check != Database::Check::Sound) {
        return check;
    }
    Statement table(*opened, _tableProbe);
    if (!table.step()) {
        return opened->lastFailureIsDamage() || !table.prepared() ? Database::Check::Damaged
                                                                  : Database::Check::NotKnown;
    }
    return Database::Check::Sound;
}

Status LastGoodCopy::writeOver(Database& from, const std::filesystem::path& fromFile, const std::filesystem::path& to) {
    // The pages go to a file beside the target, which takes the target's name only once it is whole: a write cut
    // short (the game killed) leaves the target as it was, never an empty database that would pass as sound.
    const std::filesystem::path part = to.string() + ".part";
    const auto removePart = [&part] {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        removeCompanions(part);
    };
    removePart();
    Status written = writeWhole(from, fromFile, part);
    if (written) {
        // A journal the old target left belongs to its pages and must not be played over the new ones.
        removeCompanions(to);
        std::error_code error;
        std::filesystem::rename(part, to, error);
        if (error) {
            written = Failure{fmt::format("Cannot put {} in place: {}", to.string(), error.message())};
        }
    }
    if (!written) {
        removePart();
    }
    return written;
}

Status LastGoodCopy::writeWhole(Database& from, const std::filesystem::path& fromFile,
                                const std::filesystem::path& to) {
    Result<Database> target = Database::open(to, true);
    if (!target) {
        return Failure{target.error()};
    }
    // The permissions are set before any page is written, and the target's journal takes them from it.
    struct stat source {};
    if (::stat(fromFile.c_str(), &source) != 0 || ::chmod(to.c_str(), source.st_mode & 07777) != 0) {
        return Failure{fmt::format("Cannot give {} the permissions of {}", to.string(), fromFile.string())};
    }
    return copyDatabase(from, *target);
}

bool LastGoodCopy::restoreFromCopy() const {
    Result<Database> source = Database::open(_copy, false);
    return source && writeOver(*source, _copy, _file);
}

bool LastGoodCopy::writeCopy(Database& live) const {
    return static_cast<bool>(writeOver(live, _file, _copy));
}

} // namespace brazemire::platform::internal
