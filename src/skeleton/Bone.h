#pragma once

#include <optional>

namespace brazemire::skeleton {

struct BoneData;

/// A bone of a living skeleton: its current local pose and, once computed, where it stands in the world.
///
/// The world matrix (m00 m01 / m10 m11) takes a point of the bone's space to the skeleton's; world rotation is in
/// degrees and world scale is the product along the chain for bones that inherit it.
class Bone {
public:
    Bone(const BoneData& data, std::optional<int> parent) : _data(&data), _parent(parent) { setToSetupPose(); }

    const BoneData& data() const { return *_data; }
    std::optional<int> parent() const { return _parent; }
    void setToSetupPose();
    /// Places the bone after its parent, which must already be placed; `parent` is null for a root.
    void updateWorldTransform(const Bone* parent, bool skeletonFlipX, bool skeletonFlipY);

    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool flipX = false;
    bool flipY = false;

    double worldX = 0;
    double worldY = 0;
    double worldRotation = 0;
    double worldScaleX = 1;
    double worldScaleY = 1;
    bool worldFlipX = false;
    bool worldFlipY = false;
    double m00 = 1;
    double m01 = 0;
    double m10 = 0;
    double m11 = 1;

private:
    const BoneData* _data;
    std::optional<int> _parent;
};

} // namespace brazemire::skeleton
