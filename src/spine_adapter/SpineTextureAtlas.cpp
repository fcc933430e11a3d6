/*
 * Builds an atlas from its text and fetches a picture for each page, stopping at the first
 * failure. Pictures are kept in the order of the atlas's pages, so a region's page number finds
 * its picture through page().
 */
#include "spine_adapter/SpineTextureAtlas.h"

#include "engine/AssetLoader.h"
#include "spine_adapter/SkeletonFolder.h"
#include "spine_adapter/SpineTexture.h"
#include "spine_adapter/SpineTextureLoader.h"

namespace brazemire::spine_adapter {

platform::Result<std::shared_ptr<const SpineTextureAtlas>> SpineTextureAtlas::load(engine::AssetLoader& assets,
                                                                                   const std::string& directory) {
    const std::string fileName = SkeletonFolder::atlasFile(directory);
    const auto text = assets.getFile(fileName);
    if (!text) {
        return platform::Failure{"The skeleton atlas \"" + fileName + "\" is in no loaded pack"};
    }
    auto atlas = skeleton::Atlas::parse(*text, fileName);
    if (!atlas) {
        return platform::Failure{atlas.error()};
    }
    const SpineTextureLoader loader(assets, directory);
    std::vector<std::shared_ptr<const SpineTexture>> pages;
    // The page is taken by reference because loadPage writes the picture's size into it, and this
    // same atlas is the one kept.
    for (auto& page : atlas->pages()) {
        auto picture = loader.loadPage(page, page.file);
        // A missing picture still comes back as an object, so the test is on the texture inside,
        // and its path can serve the message.
        if (!picture->texture()) {
            return platform::Failure{"The page \"" + picture->path() + "\" of \"" + fileName +
                                     "\" is in no loaded pack"};
        }
        pages.push_back(std::move(picture));
    }
    return std::shared_ptr<const SpineTextureAtlas>(
        std::make_shared<SpineTextureAtlas>(std::move(*atlas), std::move(pages)));
}

std::shared_ptr<const SpineTexture> SpineTextureAtlas::page(int index) const {
    // With two pages, 0 and 1 find a picture, while -1 and 2 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= _pages.size()) {
        return nullptr;
    }
    return _pages[static_cast<std::size_t>(index)];
}

} // namespace brazemire::spine_adapter
