/*
 * Passes the records manager's reads and writes on to the save store, which is held weakly and
 * locked for each call. Once the store is gone, reads return without calling the answer, not even
 * with the fallback, and version writes do nothing.
 */
#include "brazemire/data/records/RecordsStorage.h"

#include "brazemire/managers/SaveManager.h"

namespace brazemire {

void SaveManagerRecordsStorage::loadVersions(const engine::Disposable& owner, Answer answer, engine::Json fallback) {
    if (const auto saves = _saveManager.lock()) {
        saves->loadJsonRecordVersionsMap(owner, std::move(answer), std::move(fallback));
    }
}

void SaveManagerRecordsStorage::saveVersions(const engine::Json& versions) {
    if (const auto saves = _saveManager.lock()) {
        saves->saveJsonRecordVersionsMap(versions);
    }
}

void SaveManagerRecordsStorage::loadCopy(const std::string& tableName, const engine::Disposable& owner, Answer answer,
                                         engine::Json fallback) {
    if (const auto saves = _saveManager.lock()) {
        saves->loadJsonRecordDataMap(tableName, owner, std::move(answer), std::move(fallback));
    }
}

void SaveManagerRecordsStorage::saveCopy(const std::string& tableName, const engine::Json& copy) {
    // An empty writer means copies are not kept; calling an empty std::function would throw.
    if (_writeCopy) {
        // The key carries the save store's own prefix for table copies.
        _writeCopy(SaveManager::kJsonRecordDataMapPrefix + tableName, copy);
    }
}

} // namespace brazemire
