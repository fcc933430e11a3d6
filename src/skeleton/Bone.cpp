/*
 * Resets a bone's local pose from its data and turns that pose into a world position and matrix.
 * Resetting leaves the world values as they were, so updateWorldTransform has to run afterwards,
 * parents before children.
 */
#include "skeleton/Bone.h"

#include "skeleton/SkeletonData.h"

#include <cmath>
#include <numbers>

namespace brazemire::skeleton {

void Bone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
    flipX = _data->flipX;
    flipY = _data->flipY;
}

void Bone::updateWorldTransform(const Bone* parent, bool skeletonFlipX, bool skeletonFlipY) {
    if (parent != nullptr) {
        // The position goes through the parent's matrix even when the bone inherits neither
        // rotation nor scale. Under an unflipped parent at (5, 5), turned 90 degrees at scale 1, a
        // local (10, 0) lands at (5, 15).
        worldX = x * parent->m00 + y * parent->m01 + parent->worldX;
        worldY = x * parent->m10 + y * parent->m11 + parent->worldY;
        worldScaleX = _data->inheritScale ? parent->worldScaleX * scaleX : scaleX;
        worldScaleY = _data->inheritScale ? parent->worldScaleY * scaleY : scaleY;
        worldRotation = _data->inheritRotation ? parent->worldRotation + rotation : rotation;
        // Comparing the flags makes two flips on the same axis cancel out.
        worldFlipX = parent->worldFlipX != flipX;
        worldFlipY = parent->worldFlipY != flipY;
    } else {
        // A flipped skeleton mirrors its roots about its origin; everything below follows through the matrix.
        worldX = skeletonFlipX ? -x : x;
        worldY = skeletonFlipY ? -y : y;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        worldRotation = rotation;
        worldFlipX = skeletonFlipX != flipX;
        worldFlipY = skeletonFlipY != flipY;
    }
    const double radians = worldRotation * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // A flip negates a whole row, so it mirrors after the turn and scaling.
    m00 = (worldFlipX ? -cosine : cosine) * worldScaleX;
    m01 = (worldFlipX ? sine : -sine) * worldScaleY;
    m10 = (worldFlipY ? -sine : sine) * worldScaleX;
    m11 = (worldFlipY ? -cosine : cosine) * worldScaleY;
}

} // namespace brazemire::skeleton
