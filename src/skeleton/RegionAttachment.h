#pragma once

#include "skeleton/Atlas.h"
#include "skeleton/SlotColor.h"

#include <array>
#include <string>

namespace brazemire::skeleton {

class Bone;

/// A picture fixed to a bone: its centre, turn and stretch in the bone's space, its size in the skeleton's units,
/// and the atlas region it shows.
struct RegionAttachment {
    std::string name;
    std::string path;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double width = 0;
    double height = 0;
    SlotColor color;
    AtlasRegion region;

    /// The four corners (x, y pairs: bottom left, top left, top right, bottom right) in the attachment's bone
    /// space, the region's cut-away margins left out.
    std::array<double, 8> localVertices() const;
    /// The corners placed by the bone's world transform and the skeleton's position.
    std::array<double, 8> worldVertices(const Bone& bone, double skeletonX, double skeletonY) const;
    /// The page coordinates, from 0 to 1, of each corner in the order of the vertices.
    std::array<double, 8> uvs(const AtlasPage& page) const;
};

} // namespace brazemire::skeleton
