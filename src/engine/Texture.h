#pragma once

#include "engine/Geometry.h"
#include "engine/TexturePage.h"
#include "platform/Geometry.h"

#include <memory>

namespace brazemire::engine {

/// A picture to draw: a rectangle of a texture page and the page's density (pixels per design unit).
/// Every size it reports is in design units.
class Texture {
public:
    Texture(std::shared_ptr<TexturePage> page, platform::PixelRect region, double density);
    /// The whole page.
    Texture(const std::shared_ptr<TexturePage>& page, double density);

    double width() const { return _region.width / _density; }
    double height() const { return _region.height / _density; }
    double density() const { return _density; }
    platform::PixelRect region() const { return _region; }
    const std::shared_ptr<TexturePage>& page() const { return _page; }

    /// The page's coordinates (0..1) of the region's corners.
    Rect uvRect() const;
    /// A rectangle of this picture, given in its design units, as a picture of its own; clipped to this one.
    std::shared_ptr<Texture> subTexture(const Rect& area) const;

private:
    std::shared_ptr<TexturePage> _page;
    platform::PixelRect _region;
    double _density;
};

} // namespace brazemire::engine
