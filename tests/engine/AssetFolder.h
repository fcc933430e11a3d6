#pragma once

#include "engine/Catalogue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brazemire::engine::testing {

/// A temporary assets folder that tests fill with packs, and the catalogue that describes them.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    Catalogue& catalogue() { return _catalogue; }

    /// Writes a file into a pack and lists it in the catalogue with its true size.
    void addFile(const std::string& pack, const std::string& name, const std::string& bytes, double density = 1);
    /// A PNG of one colour.
    void addPicture(const std::string& pack, const std::string& name, int width, int height, double density = 1);
    /// The system's Roboto, which the game ships too.
    void addFont(const std::string& pack, const std::string& name);
    /// Changes a file on disk without telling the catalogue.
    void overwrite(const std::string& pack, const std::string& name, const std::string& bytes);

    static std::string pngBytes(int width, int height);
    static std::vector<std::uint8_t> robotoBytes();

private:
    std::filesystem::path _path;
    Catalogue _catalogue;
};

} // namespace brazemire::engine::testing
