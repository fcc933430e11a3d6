#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brazemire::engine {

class Json;

/// A texture-packer sheet: named items cut from one or more page pictures.
class TextureSheet {
public:
    struct Item {
        std::shared_ptr<Texture> texture;
        Point pivot; ///< as the sheet gives it, in the item's own units
    };

    /// Reads the sheet's JSON ("texturepacker": 1, "atlases" of pages with "image" and "items"); `pageFor`
    /// gives the picture of a page's "image" name. Items of a page that is missing, and malformed items, are
    /// skipped.
    static std::shared_ptr<TextureSheet>
    fromJson(const Json& sheet, const std::function<std::shared_ptr<Texture>(const std::string&)>& pageFor);

    /// The item of that name, or null.
    std::shared_ptr<Texture> texture(const std::string& name) const;
    const Item* item(const std::string& name) const;

private:
    std::map<std::string, Item, std::less<>> _items;
};

} // namespace brazemire::engine
