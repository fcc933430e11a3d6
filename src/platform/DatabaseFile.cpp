/*
 * Translates the internal SQLite check into the public answer and passes the moving aside on to
 * the shared helper.
 */
#include "platform/DatabaseFile.h"

#include "platform/internal/Sqlite.h"

namespace brazemire::platform {

DatabaseFileCheck checkDatabaseFile(const std::filesystem::path& file) {
    // Taking an error code keeps a failed lookup from throwing; it counts as no file.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) {
        return DatabaseFileCheck::NotKnown;
    }
    Result<internal::Database> db = internal::Database::open(file, false);
    if (!db) {
        // A file that cannot be opened is not called damaged, as the cause may lie elsewhere.
        return DatabaseFileCheck::NotKnown;
    }
    switch (db->checkThrough()) {
    case internal::Database::Check::Sound:
        return DatabaseFileCheck::Sound;
    case internal::Database::Check::Damaged:
        return DatabaseFileCheck::Damaged;
    case internal::Database::Check::NotKnown:
        break;
    }
    return DatabaseFileCheck::NotKnown;
}

Result<std::filesystem::path> moveDamagedDatabaseAside(const std::filesystem::path& file) {
    return internal::moveAside(file, "damaged");
}

} // namespace brazemire::platform
