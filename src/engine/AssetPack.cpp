/*
 * Holds one pack's assets in a separate map per kind, so a picture and a sound may share a name.
 * The add methods fill the maps, replacing what had the same name, and the getters go through one
 * lookup that answers null on a miss. Sheets and layouts are a cache beside the assets: callers
 * store them with the keep methods, and neither contains nor names reports them.
 */
#include "engine/AssetPack.h"

namespace brazemire::engine {

namespace {

// The maps compare with std::less<>, so a string_view finds its entry without a temporary string.
template <typename Map>
typename Map::mapped_type lookup(const Map& map, std::string_view name) {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

std::shared_ptr<Texture> AssetPack::texture(std::string_view name) const {
    return lookup(_textures, name);
}

std::shared_ptr<Sound> AssetPack::sound(std::string_view name) const {
    return lookup(_sounds, name);
}

std::shared_ptr<Font> AssetPack::font(std::string_view name) const {
    return lookup(_fonts, name);
}

std::shared_ptr<const std::string> AssetPack::file(std::string_view name) const {
    return lookup(_files, name);
}

std::shared_ptr<TextureSheet> AssetPack::cachedSheet(std::string_view fileName) const {
    return lookup(_sheets, fileName);
}

std::shared_ptr<const LayoutDocument> AssetPack::cachedLayout(std::string_view fileName) const {
    return lookup(_layouts, fileName);
}

// Const because the cache maps are mutable: a reader holding a const pack can still store what it
// has read. Keeping a name again replaces the earlier sheet.
void AssetPack::keepSheet(std::string fileName, std::shared_ptr<TextureSheet> sheet) const {
    _sheets[std::move(fileName)] = std::move(sheet);
}

void AssetPack::keepLayout(std::string fileName, std::shared_ptr<const LayoutDocument> layout) const {
    _layouts[std::move(fileName)] = std::move(layout);
}

bool AssetPack::contains(std::string_view name) const {
    return _textures.contains(name) || _sounds.contains(name) || _fonts.contains(name) || _files.contains(name);
}

// Grouped by kind and sorted by name within each group. A name held by two kinds appears twice.
std::vector<std::string> AssetPack::names() const {
    std::vector<std::string> result;
    for (const auto& [name, value] : _textures) {
        result.push_back(name);
    }
    for (const auto& [name, value] : _sounds) {
        result.push_back(name);
    }
    for (const auto& [name, value] : _fonts) {
        result.push_back(name);
    }
    for (const auto& [name, value] : _files) {
        result.push_back(name);
    }
    return result;
}

void AssetPack::addTexture(std::string name, std::shared_ptr<Texture> texture) {
    _textures[std::move(name)] = std::move(texture);
}

void AssetPack::removeTexture(std::string_view name) {
    if (const auto found = _textures.find(name); found != _textures.end()) {
        _textures.erase(found);
    }
}

void AssetPack::addSound(std::string name, std::shared_ptr<Sound> sound) {
    _sounds[std::move(name)] = std::move(sound);
}

void AssetPack::addFont(std::string name, std::shared_ptr<Font> font) {
    _fonts[std::move(name)] = std::move(font);
}

void AssetPack::addFile(std::string name, std::shared_ptr<const std::string> bytes) {
    _files[std::move(name)] = std::move(bytes);
}

// A miss gives a default Json, not an error, so the caller tests the value itself. Documents live
// apart from _files: a name added only through addJson is not seen by file or contains.
Json AssetPack::json(std::string_view name) const {
    auto found = _documents.find(name);
    return found == _documents.end() ? Json() : found->second;
}

void AssetPack::addJson(std::string name, Json document) {
    _documents[std::move(name)] = std::move(document);
}

// The pack's own name stays. The sheet and layout caches go as well, so nothing derived from the
// dropped files is served later.
void AssetPack::clear() {
    _documents.clear();
    _textures.clear();
    _sounds.clear();
    _fonts.clear();
    _files.clear();
    _sheets.clear();
    _layouts.clear();
}

} // namespace brazemire::engine
