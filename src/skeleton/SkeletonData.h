#pragma once

#include "skeleton/Animation.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::skeleton {

/// A bone as set up: its place, turn (degrees) and stretch relative to its parent, and whether it takes its
/// parent's turn and stretch.
struct BoneData {
    std::string name;
    /// Index of the parent bone, which always comes earlier; none for a root.
    std::optional<int> parent;
    double length = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool flipX = false;
    bool flipY = false;
    bool inheritScale = true;
    bool inheritRotation = true;
};

/// A slot as set up: the bone it hangs on, its tint and the attachment it shows first.
struct SlotData {
    std::string name;
    int bone = 0;
    SlotColor color;
    std::optional<std::string> attachment;
    bool additive = false;
};

/// Everything read from one skeleton file: bones parents first, slots in setup draw order, skins and animations.
struct SkeletonData {
    std::string name;
    double width = 0;
    double height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    /// The skins in file order; the one named "default" holds what every skin shares.
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    std::optional<int> findBone(std::string_view boneName) const;
    std::optional<int> findSlot(std::string_view slotName) const;
    const Skin* findSkin(std::string_view skinName) const;
    const Skin* defaultSkin() const { return findSkin("default"); }
    const Animation* findAnimation(std::string_view animationName) const;
};

} // namespace brazemire::skeleton
