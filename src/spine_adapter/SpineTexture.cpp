/*
 * Looks up a page's picture once, at construction, and answers a size of 0 by 0 when there is
 * none.
 */
#include "spine_adapter/SpineTexture.h"

#include "engine/AssetLoader.h"
#include "engine/Texture.h"

namespace brazemire::spine_adapter {

namespace {

std::string withoutExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "actor.old/page" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path;
    }
    return path.substr(0, dot);
}

} // namespace

SpineTexture::SpineTexture(engine::AssetLoader& assets, const std::string& path)
    : _path(path), _texture(assets.getTexture(withoutExtension(path))) {}

int SpineTexture::get_width() const {
    return _texture ? _texture->region().width : 0;
}

int SpineTexture::get_height() const {
    return _texture ? _texture->region().height : 0;
}

} // namespace brazemire::spine_adapter
