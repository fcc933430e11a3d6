#pragma once

#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class Texture;
} // namespace brazemire::engine

namespace brazemire::spine_adapter {

/// One page picture of a skeleton's atlas, fetched from the loaded packs by its path without the extension
/// ("actor/vedori/vedori.png" is the picture "actor/vedori/vedori"). Its size is in the page's pixels, which is
/// what the atlas measures its regions in.
class SpineTexture {
public:
    SpineTexture(engine::AssetLoader& assets, const std::string& path);

    /// The picture, or null when no loaded pack holds it.
    const std::shared_ptr<engine::Texture>& texture() const { return _texture; }
    const std::string& path() const { return _path; }
    int get_width() const;
    int get_height() const;

private:
    std::string _path;
    std::shared_ptr<engine::Texture> _texture;
};

} // namespace brazemire::spine_adapter
