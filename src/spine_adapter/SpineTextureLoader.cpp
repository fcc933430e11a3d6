/*
 * Fetches a page's picture from the atlas's folder and corrects the page's size from it.
 */
#include "spine_adapter/SpineTextureLoader.h"

#include "skeleton/Atlas.h"
#include "spine_adapter/SpineTexture.h"

namespace brazemire::spine_adapter {

std::shared_ptr<SpineTexture> SpineTextureLoader::loadPage(skeleton::AtlasPage& page,
                                                           const std::string& fileName) const {
    auto texture = std::make_shared<SpineTexture>(_assets, _directory + "/" + fileName);
    // Without a picture the size would read 0 by 0, so the page keeps its declared one.
    if (texture->texture()) {
        page.width = texture->get_width();
        page.height = texture->get_height();
    }
    return texture;
}

} // namespace brazemire::spine_adapter
