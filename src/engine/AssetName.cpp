/*
 * Judges and translates asset names from their text alone, without touching the disk. typeOf sorts
 * a name by its lowered extension, and lookupName builds on that to decide whether the extension
 * stays. isSafe is independent of both and checks a path segment by segment.
 */
#include "engine/AssetName.h"

#include <algorithm>
#include <cctype>

namespace brazemire::engine::asset_name {

namespace {

// The result keeps its dot. A dot before the last slash belongs to a folder, so "a.b/c" has no
// extension.
std::string_view extensionOf(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot);
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // Going through unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

bool isSafe(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" start reaches 2, the
    // size, and the last segment is empty.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

AssetType typeOf(std::string_view fileName) {
    const std::string extension = lowered(extensionOf(fileName));
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        return AssetType::Picture;
    }
    if (extension == ".mp3" || extension == ".wav") {
        return AssetType::Sound;
    }
    if (extension == ".ttf" || extension == ".otf") {
        return AssetType::Font;
    }
    return AssetType::File;
}

std::string lookupName(std::string_view fileName) {
    if (typeOf(fileName) == AssetType::File) {
        return std::string(fileName);
    }
    return std::string(fileName.substr(0, fileName.size() - extensionOf(fileName).size()));
}

} // namespace brazemire::engine::asset_name
