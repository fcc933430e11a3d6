/*
 * Checks pack and file names, giving the first problem found as words that follow the name in a
 * message, and derives the name the game asks for. The checks work on the text alone and never
 * touch the disk.
 */
#include "bake/PackPaths.h"

#include <array>

namespace brazemire::bake::PackPaths {

namespace {

// Extensions the game drops when it names a file: pictures, sounds and fonts.
constexpr std::array<std::string_view, 5> kBareExtensions = {".png", ".jpg", ".mp3", ".ttf", ".otf"};

bool isPackCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::optional<std::string> componentProblem(std::string_view component) {
    if (component.empty()) {
        return "has an empty path component";
    }
    if (component == ".." || component == ".") {
        return "has a \"" + std::string(component) + "\" path component";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> packNameProblem(std::string_view pack) {
    if (pack.empty()) {
        return "is empty";
    }
    for (char c : pack) {
        if (!isPackCharacter(c)) {
            return "may hold only lower-case letters, digits and \"_\"";
        }
    }
    return std::nullopt;
}

std::optional<std::string> fileNameProblem(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    if (name.front() == '/') {
        return "starts with \"/\"";
    }
    // Refuses two dots anywhere, so "a..b" fails as well as "../b".
    if (name.find("..") != std::string_view::npos) {
        return "contains \"..\"";
    }
    for (char c : name) {
        if (c == '\\') {
            return "contains a backslash";
        }
        // Without the cast, bytes of non-ASCII letters would be negative where `char` is signed
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "contains a control character";
        }
    }
    std::size_t start = 0;
    // The `<=` lets a trailing "/" show up as an empty last component: for "a/", `start` reaches
    // 2, the size, and the empty rest is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (auto problem = componentProblem(name.substr(start, end - start))) {
            return problem;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string assetNameOf(std::string_view fileName) {
    std::size_t slash = fileName.rfind('/');
    std::size_t dot = fileName.rfind('.');
    // A dot before the last slash belongs to a folder, as in "v1.2/readme", and is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::string(fileName);
    }
    std::string_view extension = fileName.substr(dot);
    for (std::string_view bare : kBareExtensions) {
        // The match is exact: "icons/star.png" becomes "icons/star", while "icons/star.PNG" keeps
        // its ending.
        if (extension == bare) {
            return std::string(fileName.substr(0, dot));
        }
    }
    return std::string(fileName);
}

} // namespace brazemire::bake::PackPaths
