#include "spine_adapter/RegionSprite.h"

#include "engine/Texture.h"
#include "skeleton/RegionAttachment.h"

namespace brazemire::spine_adapter {

RegionSprite::RegionSprite(const skeleton::RegionAttachment& attachment, const engine::Texture& page) {
    const auto& region = attachment.region;
    const bool onItsSide = region.rotate;
    // A region on its side covers its height across the page and its width down it.
    const double across = onItsSide ? region.height : region.width;
    const double down = onItsSide ? region.width : region.height;
    const double density = page.density();
    setTexture(page.subTexture({region.x / density, region.y / density, across / density, down / density}));
    _baseRotation = onItsSide ? kRotatedRegionTurn : 0;
    // The attachment's size is the upright picture's; on its side the picture's middle lies at the swapped
    // half sizes, which the quarter turn then brings back upright about the same point.
    if (onItsSide) {
        setAnchor(attachment.height / 2, attachment.width / 2);
    } else {
        setAnchor(attachment.width / 2, attachment.height / 2);
    }
}

} // namespace brazemire::spine_adapter
