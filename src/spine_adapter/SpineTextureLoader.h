#pragma once

#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::skeleton {
struct AtlasPage;
}

namespace brazemire::spine_adapter {

class SpineTexture;

/// Fetches the page pictures an atlas names, from the folder the atlas lies in.
class SpineTextureLoader {
public:
    SpineTextureLoader(engine::AssetLoader& assets, std::string directory)
        : _assets(assets), _directory(std::move(directory)) {}

    /// The picture of a page line; the page takes the picture's real size in place of the one the text
    /// declares, since regions are cut from the picture as it is.
    std::shared_ptr<SpineTexture> loadPage(skeleton::AtlasPage& page, const std::string& fileName) const;

private:
    engine::AssetLoader& _assets;
    std::string _directory;
};

} // namespace brazemire::spine_adapter
