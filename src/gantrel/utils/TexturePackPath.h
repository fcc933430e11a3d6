#pragma once

#include <optional>
#include <string>
#include <utility>

namespace brazemire::gantrel {

/// A reference to one picture: a texture-packer sheet (or a folder of loose pictures) in the loaded packs
/// and the picture's name in it. Users take the item from the sheet, or load the loose picture at the full
/// path, or try one and then the other.
class TexturePackPath {
public:
    TexturePackPath() = default;
    TexturePackPath(std::optional<std::string> texturePath, std::optional<std::string> itemName)
        : _texturePath(std::move(texturePath)), _itemName(std::move(itemName)) {}

    const std::optional<std::string>& getTexturePath() const { return _texturePath; }
    const std::optional<std::string>& getItemName() const { return _itemName; }
    /// The loose picture's path: sheet path, "/", item name; a part left out counts as empty.
    std::string getFullPath() const { return _texturePath.value_or("") + "/" + _itemName.value_or(""); }

    friend bool operator==(const TexturePackPath&, const TexturePackPath&) = default;

private:
    std::optional<std::string> _texturePath;
    std::optional<std::string> _itemName;
};

} // namespace brazemire::gantrel
