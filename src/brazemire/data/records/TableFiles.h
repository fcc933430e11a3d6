#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire {

/// Where game-data files are read from: the loaded packs in play, a folder of tables or a few texts in a test.
class TableFiles {
public:
    virtual ~TableFiles() = default;
    /// The text of a file by asset name ("recipes.json"), or null when there is none; never an error.
    virtual std::shared_ptr<const std::string> readFile(const std::string& fileName) const = 0;
};

/// The files of the loaded packs, found in the order the packs finished loading.
class PackTableFiles final : public TableFiles {
public:
    explicit PackTableFiles(engine::AssetLoader& assets) : _assets(assets) {}
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override;

private:
    engine::AssetLoader& _assets;
};

/// The files of one folder on disk, such as the table sources before they are baked.
class FolderTableFiles final : public TableFiles {
public:
    explicit FolderTableFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override;

private:
    std::filesystem::path _folder;
};

/// Files held in memory by name.
class MemoryTableFiles final : public TableFiles {
public:
    void put(const std::string& fileName, std::string text) {
        _files[fileName] = std::make_shared<const std::string>(std::move(text));
    }
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override {
        const auto found = _files.find(fileName);
        return found == _files.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, std::shared_ptr<const std::string>> _files;
};

} // namespace brazemire
