#pragma once

#include "platform/Result.h"
#include "skeleton/Atlas.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::spine_adapter {

class SpineTexture;

/// A skeleton folder's atlas: its text read from the loaded packs and every page's picture fetched.
class SpineTextureAtlas {
public:
    /// Reads "<directory>/<name>.atlas", name being the folder's last segment. A missing or broken atlas, or a
    /// page picture no loaded pack holds, fails with a message naming the file.
    static platform::Result<std::shared_ptr<const SpineTextureAtlas>> load(engine::AssetLoader& assets,
                                                                           const std::string& directory);

    SpineTextureAtlas(skeleton::Atlas atlas, std::vector<std::shared_ptr<const SpineTexture>> pages)
        : _atlas(std::move(atlas)), _pages(std::move(pages)) {}

    const skeleton::Atlas& atlas() const { return _atlas; }
    /// The picture of page `index`, or null for an index the atlas has no page for.
    std::shared_ptr<const SpineTexture> page(int index) const;

private:
    skeleton::Atlas _atlas;
    std::vector<std::shared_ptr<const SpineTexture>> _pages;
};

} // namespace brazemire::spine_adapter
