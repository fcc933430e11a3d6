/*
 * Fills a throwaway assets folder on disk and keeps a Catalogue that describes it. Pictures and
 * fonts are first made into bytes and then go through addFile, which writes the file and lists it
 * with its size. In contrast, overwrite touches the disk alone, so the catalogue goes on giving
 * the old size.
 */
#include "AssetFolder.h"

#include "platform/Files.h"
#include "platform/Image.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace brazemire::engine::testing {

namespace {

// Read from the system, so robotoBytes throws on a machine that has no font at this path.
constexpr const char* kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// Missing folders are made first, so a name like ui/button.png works in a new pack. A file that
// exists is replaced whole.
void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

} // namespace

AssetFolder::AssetFolder() {
    // The random number keeps the folders of tests that run at the same time apart.
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() / ("brazemire-assets-" + std::to_string(seed()));
    std::filesystem::create_directories(_path);
}

AssetFolder::~AssetFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void AssetFolder::addFile(const std::string& pack, const std::string& name, const std::string& bytes, double density) {
    write(_path / pack / name, bytes);
    std::vector<Catalogue::Entry> entries;
    // The pack's whole list is replaced below, so the entries it has are copied first. The new one
    // goes last, which keeps the list in the order of adding; tests that give out digests by index
    // count on that.
    if (const auto* existing = _catalogue.pack(pack)) {
        entries = *existing;
    }
    entries.push_back({name, static_cast<std::int64_t>(bytes.size()), "", density});
    _catalogue.setPack(pack, std::move(entries));
}

void AssetFolder::addPicture(const std::string& pack, const std::string& name, int width, int height, double density) {
    addFile(pack, name, pngBytes(width, height), density);
}

void AssetFolder::addFont(const std::string& pack, const std::string& name) {
    const auto bytes = robotoBytes();
    addFile(pack, name, std::string(bytes.begin(), bytes.end()));
}

void AssetFolder::overwrite(const std::string& pack, const std::string& name, const std::string& bytes) {
    write(_path / pack / name, bytes);
}

std::string AssetFolder::pngBytes(int width, int height) {
    platform::Image image;
    image.size = {width, height};
    // All bytes are 200, alpha included, so two pictures of the same size encode to the same
    // bytes, whatever their names or densities.
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    auto encoded = platform::encodePng(image);
    if (!encoded.ok()) {
        throw std::runtime_error(encoded.error());
    }
    return std::string(encoded->begin(), encoded->end());
}

std::vector<std::uint8_t> AssetFolder::robotoBytes() {
    auto bytes = platform::files::read(kRoboto);
    if (!bytes.ok()) {
        throw std::runtime_error(bytes.error());
    }
    return bytes.value();
}

} // namespace brazemire::engine::testing
