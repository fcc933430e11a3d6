#pragma once

#include <string>
#include <utility>

namespace brazemire {

/// A picture reference: a texture sheet with an item of it, or a folder whose item is a single picture.
class TexturePackPath {
public:
    TexturePackPath(std::string texturePath, std::string itemName)
        : _texturePath(std::move(texturePath)), _itemName(std::move(itemName)) {}

    const std::string& getTexturePath() const { return _texturePath; }
    const std::string& getItemName() const { return _itemName; }
    std::string getFullPath() const { return _texturePath + "/" + _itemName; }

    friend bool operator==(const TexturePackPath&, const TexturePackPath&) = default;

private:
    std::string _texturePath;
    std::string _itemName;
};

} // namespace brazemire
