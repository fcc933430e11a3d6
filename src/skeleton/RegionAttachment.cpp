#include "skeleton/RegionAttachment.h"

#include "skeleton/Bone.h"

#include <cmath>
#include <numbers>

namespace brazemire::skeleton {

std::array<double, 8> RegionAttachment::localVertices() const {
    // The packed picture may have lost blank margins: it stands inside the unpacked rectangle at its offset.
    const double unpackedWidth = region.originalWidth > 0 ? region.originalWidth : width;
    const double unpackedHeight = region.originalHeight > 0 ? region.originalHeight : height;
    const double stretchX = unpackedWidth > 0 ? width / unpackedWidth * scaleX : scaleX;
    const double stretchY = unpackedHeight > 0 ? height / unpackedHeight * scaleY : scaleY;
    const double left = -width / 2 * scaleX + region.offsetX * stretchX;
    const double bottom = -height / 2 * scaleY + region.offsetY * stretchY;
    const double right = left + region.width * stretchX;
    const double top = bottom + region.height * stretchY;

    const double radians = rotation * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const auto turned = [&](double px, double py) {
        return std::array<double, 2>{px * cosine - py * sine + x, px * sine + py * cosine + y};
    };
    const auto bottomLeft = turned(left, bottom);
    const auto topLeft = turned(left, top);
    const auto topRight = turned(right, top);
    const auto bottomRight = turned(right, bottom);
    return {bottomLeft[0], bottomLeft[1], topLeft[0],     topLeft[1],
            topRight[0],   topRight[1],   bottomRight[0], bottomRight[1]};
}

std::array<double, 8> RegionAttachment::worldVertices(const Bone& bone, double skeletonX, double skeletonY) const {
    const auto local = localVertices();
    std::array<double, 8> world{};
    for (std::size_t i = 0; i < world.size(); i += 2) {
        world[i] = local[i] * bone.m00 + local[i + 1] * bone.m01 + bone.worldX + skeletonX;
        world[i + 1] = local[i] * bone.m10 + local[i + 1] * bone.m11 + bone.worldY + skeletonY;
    }
    return world;
}

std::array<double, 8> RegionAttachment::uvs(const AtlasPage& page) const {
    const double pageWidth = page.width > 0 ? page.width : 1;
    const double pageHeight = page.height > 0 ? page.height : 1;
    // A rotated region was packed a quarter turn anticlockwise, so it covers height x width in its page.
    const double spanX = region.rotate ? region.height : region.width;
    const double spanY = region.rotate ? region.width : region.height;
    const double u = region.x / pageWidth;
    const double v = region.y / pageHeight;
    const double u2 = (region.x + spanX) / pageWidth;
    const double v2 = (region.y + spanY) / pageHeight;
    // Page rows run downwards while the attachment's y runs up, so its bottom edge takes the page's lower row.
    if (region.rotate) {
        return {u2, v2, u, v2, u, v, u2, v};
    }
    return {u, v2, u, v, u2, v, u2, v2};
}

} // namespace brazemire::skeleton
