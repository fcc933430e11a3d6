#pragma once

#include "engine/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Disposable;
}

namespace brazemire {

class SaveManager;

/// Where the records manager keeps the table versions and the downloaded copies on the device. Reads answer
/// on a later frame, and not at all once their owner is gone.
class RecordsStorage {
public:
    using Answer = std::function<void(const engine::Json&)>;

    virtual ~RecordsStorage() = default;
    virtual void loadVersions(const engine::Disposable& owner, Answer answer, engine::Json fallback) = 0;
    virtual void saveVersions(const engine::Json& versions) = 0;
    virtual void loadCopy(const std::string& tableName, const engine::Disposable& owner, Answer answer,
                          engine::Json fallback) = 0;
    virtual void saveCopy(const std::string& tableName, const engine::Json& copy) = 0;
};

/// The device's save store as the records manager's storage.
class SaveManagerRecordsStorage final : public RecordsStorage {
public:
    /// The copies are written by a function handed in, since the save store reads them but has no writer of its
    /// own for them.
    using CopyWriter = std::function<void(const std::string& key, const engine::Json& copy)>;

    SaveManagerRecordsStorage(std::weak_ptr<SaveManager> saveManager, CopyWriter writeCopy)
        : _saveManager(std::move(saveManager)), _writeCopy(std::move(writeCopy)) {}

    void loadVersions(const engine::Disposable& owner, Answer answer, engine::Json fallback) override;
    void saveVersions(const engine::Json& versions) override;
    void loadCopy(const std::string& tableName, const engine::Disposable& owner, Answer answer,
                  engine::Json fallback) override;
    void saveCopy(const std::string& tableName, const engine::Json& copy) override;

private:
    std::weak_ptr<SaveManager> _saveManager;
    CopyWriter _writeCopy;
};

} // namespace brazemire
