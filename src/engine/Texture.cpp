/*
 * Describes a picture as a pixel region of a shared page; cutting a smaller picture copies no
 * pixels, only the region changes.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace brazemire::engine {

// A density of 0 or less becomes 1, because width() and height() divide by it.
Texture::Texture(std::shared_ptr<TexturePage> page, platform::PixelRect region, double density)
    : _page(std::move(page)), _region(region), _density(density > 0 ? density : 1) {}

Texture::Texture(const std::shared_ptr<TexturePage>& page, double density)
    : Texture(page, platform::PixelRect{0, 0, page ? page->pixelSize().width : 0, page ? page->pixelSize().height : 0},
              density) {}

Rect Texture::uvRect() const {
    const platform::PixelSize size = _page ? _page->pixelSize() : platform::PixelSize{};
    // A missing or empty page gives an empty rectangle instead of a division by zero.
    if (size.width <= 0 || size.height <= 0) {
        return {};
    }
    const double width = size.width;
    const double height = size.height;
    return {_region.x / width, _region.y / height, _region.width / width, _region.height / height};
}

std::shared_ptr<Texture> Texture::subTexture(const Rect& area) const {
    const Rect wanted{area.x * _density, area.y * _density, area.width * _density, area.height * _density};
    // Clipped relative to this region, before its offset is added. At density 2, the area {40, 0,
    // 20, 10} of a 100 by 100 region at (50, 0) becomes {80, 0, 20, 20}, then {130, 0, 20, 20} on
    // the page.
    const Rect clipped =
        wanted.intersection(Rect{0, 0, static_cast<double>(_region.width), static_cast<double>(_region.height)});
    const platform::PixelRect pixels{
        _region.x + static_cast<int>(std::lround(clipped.x)), _region.y + static_cast<int>(std::lround(clipped.y)),
        static_cast<int>(std::lround(clipped.width)), static_cast<int>(std::lround(clipped.height))};
    return std::make_shared<Texture>(_page, pixels, _density);
}

} // namespace brazemire::engine
