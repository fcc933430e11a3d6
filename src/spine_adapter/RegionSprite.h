#pragma once

#include "engine/ImageSprite.h"

#include <memory>

namespace brazemire::engine {
class Texture;
}

namespace brazemire::skeleton {
struct RegionAttachment;
}

namespace brazemire::spine_adapter {

/// The picture of one region attachment: its rectangle of the page, turned upright again when the atlas
/// stored it on its side, and anchored at its middle so that the bone places its centre.
class RegionSprite final : public engine::ImageSprite {
public:
    /// A quarter turn that undoes a region packed on its side.
    static constexpr double kRotatedRegionTurn = 90;

    RegionSprite(const skeleton::RegionAttachment& attachment, const engine::Texture& page);

    /// The turn the picture needs before its bone turns it: a quarter turn for a region stored on its side.
    double baseRotation() const { return _baseRotation; }
    /// The packed size of the region in the page.
    double getNaturalWidth() const { return naturalWidth(); }
    double getNaturalHeight() const { return naturalHeight(); }

private:
    double _baseRotation = 0;
};

} // namespace brazemire::spine_adapter
