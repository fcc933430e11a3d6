/*
 * Holds the living copy of a skeleton's data: posed bones, slots with their attachments, the draw
 * order and the chosen skin. Bones and slots keep the order of the shared data, so an index found
 * there is valid here too. Changing a pose touches local values only; updateWorldTransform must
 * run before the bones' world values match it.
 */
#include "skeleton/Skeleton.h"

#include <fmt/format.h>
#include <numeric>

namespace brazemire::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _bones.reserve(_data->bones.size());
    for (const auto& bone : _data->bones) {
        _bones.emplace_back(bone, bone.parent);
    }
    _slots.resize(_data->slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].data = static_cast<int>(i);
        _slots[i].bone = _data->slots[i].bone;
    }
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setDrawOrder(const std::vector<int>& order) {
    // An empty list stands for the slots' own order; any other replaces the draw order whole, so
    // it has to name every slot that is to stay in it.
    if (order.empty()) {
        std::iota(_drawOrder.begin(), _drawOrder.end(), 0);
    } else {
        _drawOrder = order;
    }
}

Bone* Skeleton::findBone(std::string_view name) {
    const auto index = _data->findBone(name);
    return index ? &_bones[static_cast<std::size_t>(*index)] : nullptr;
}

const Bone* Skeleton::findBone(std::string_view name) const {
    const auto index = _data->findBone(name);
    return index ? &_bones[static_cast<std::size_t>(*index)] : nullptr;
}

platform::Status Skeleton::setSkin(std::string_view name) {
    const auto* skin = _data->findSkin(name);
    if (skin == nullptr) {
        return platform::Failure{fmt::format("skeleton \"{}\" has no skin \"{}\"", _data->name, name)};
    }
    const auto* previous = _skin;
    _skin = skin;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        auto& slot = _slots[i];
        const int index = static_cast<int>(i);
        // With a skin already set, only slots showing that skin's own attachment are switched. One
        // that came from the default skin stays, and so does one whose name the new skin lacks.
        if (previous != nullptr) {
            if (slot.attachmentName && slot.attachment != nullptr &&
                previous->find(index, *slot.attachmentName) == slot.attachment) {
                if (const auto* replacement = skin->find(index, *slot.attachmentName)) {
                    slot.attachment = replacement;
                }
            }
        } else if (const auto& setup = _data->slots[i].attachment) {
            // With no skin before, a setup attachment found in the new skin replaces whatever the
            // slot shows at this moment.
            if (const auto* attachment = skin->find(index, *setup)) {
                slot.attachment = attachment;
                slot.attachmentName = setup;
            }
        }
    }
    return {};
}

const RegionAttachment* Skeleton::findAttachment(int slot, std::string_view name) const {
    if (_skin != nullptr) {
        if (const auto* attachment = _skin->find(slot, name)) {
            return attachment;
        }
    }
    const auto* fallback = _data->defaultSkin();
    return fallback == nullptr ? nullptr : fallback->find(slot, name);
}

void Skeleton::setAttachment(int slot, const std::optional<std::string>& name) {
    auto& target = _slots[static_cast<std::size_t>(slot)];
    // Only names are compared, so a repeated name does not look the attachment up again after a
    // change of skin. This is why setSlotsToSetupPose clears the name first.
    if (target.attachmentName == name) {
        return;
    }
    target.attachmentName = name;
    target.attachment = name ? findAttachment(slot, *name) : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : _bones) {
        bone.setToSetupPose();
    }
}

void Skeleton::setSlotsToSetupPose() {
    // The resize has to come first, since iota fills only the elements that exist and the draw
    // order starts out empty.
    _drawOrder.resize(_slots.size());
    std::iota(_drawOrder.begin(), _drawOrder.end(), 0);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        auto& slot = _slots[i];
        slot.color = _data->slots[i].color;
        // The setup attachment is looked up again, since the skin may have changed since the last setup.
        slot.attachmentName.reset();
        slot.attachment = nullptr;
        setAttachment(static_cast<int>(i), _data->slots[i].attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough only if each parent stands before its children in the list; a child
    // placed earlier would read its parent's previous world values.
    for (auto& bone : _bones) {
        const auto parent = bone.parent();
        bone.updateWorldTransform(parent ? &_bones[static_cast<std::size_t>(*parent)] : nullptr, _flipX, _flipY);
    }
}

// Bone world values are relative to the skeleton's origin and leave this position out, so moving
// the skeleton does not make them stale.
void Skeleton::setPosition(double x, double y) {
    _x = x;
    _y = y;
}

} // namespace brazemire::skeleton
