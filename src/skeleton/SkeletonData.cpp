/*
 * Looks up bones, slots, skins and animations by name with a front-to-back scan, so the first of
 * two equal names wins; bones and slots come back as indexes, skins and animations as pointers.
 */
#include "skeleton/SkeletonData.h"

namespace brazemire::skeleton {

namespace {

template <typename Item>
std::optional<int> indexByName(const std::vector<Item>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> SkeletonData::findBone(std::string_view boneName) const {
    return indexByName(bones, boneName);
}

std::optional<int> SkeletonData::findSlot(std::string_view slotName) const {
    return indexByName(slots, slotName);
}

const Skin* SkeletonData::findSkin(std::string_view skinName) const {
    for (const auto& skin : skins) {
        if (skin.name() == skinName) {
            // The pointer leads into the skins vector, so adding a skin afterwards may leave it
            // dangling.
            return &skin;
        }
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view animationName) const {
    for (const auto& animation : animations) {
        if (animation.name() == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

} // namespace brazemire::skeleton
