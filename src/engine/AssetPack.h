#pragma once

#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

class Font;
class LayoutDocument;
class Sound;
class Texture;
class TextureSheet;

/// The loaded assets of one pack or manifest, by name. Sheets and layouts are read from their files on first
/// use and kept.
class AssetPack {
public:
    explicit AssetPack(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    std::shared_ptr<Texture> texture(std::string_view name) const;
    std::shared_ptr<Sound> sound(std::string_view name) const;
    std::shared_ptr<Font> font(std::string_view name) const;
    /// The bytes of a plain file, as text.
    std::shared_ptr<const std::string> file(std::string_view name) const;
    /// A ".json" file as read off the game's thread when the pack loaded; absent for any other name.
    Json json(std::string_view name) const;
    /// A sheet or a layout read earlier from one of this pack's files, by the file's name; else null.
    std::shared_ptr<TextureSheet> cachedSheet(std::string_view fileName) const;
    std::shared_ptr<const LayoutDocument> cachedLayout(std::string_view fileName) const;
    void keepSheet(std::string fileName, std::shared_ptr<TextureSheet> sheet) const;
    void keepLayout(std::string fileName, std::shared_ptr<const LayoutDocument> layout) const;
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;

    void addTexture(std::string name, std::shared_ptr<Texture> texture);
    void removeTexture(std::string_view name);
    void addSound(std::string name, std::shared_ptr<Sound> sound);
    void addFont(std::string name, std::shared_ptr<Font> font);
    void addFile(std::string name, std::shared_ptr<const std::string> bytes);
    void addJson(std::string name, Json document);
    /// Drops every asset; users that still hold one keep it.
    void clear();

private:
    std::string _name;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> _sounds;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> _fonts;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> _files;
    std::map<std::string, Json, std::less<>> _documents;
    mutable std::map<std::string, std::shared_ptr<TextureSheet>, std::less<>> _sheets;
    mutable std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> _layouts;
};

} // namespace brazemire::engine
