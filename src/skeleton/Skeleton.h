#pragma once

#include "platform/Result.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::skeleton {

/// A slot of a living skeleton: the bone it hangs on, its current tint and the attachment it shows, if any.
struct Slot {
    int data = 0;
    int bone = 0;
    SlotColor color;
    /// Null for an empty slot, or one whose attachment is of a kind that is never drawn.
    const RegionAttachment* attachment = nullptr;
    /// The name last asked for, drawn or not, so a repeated request costs no lookup.
    std::optional<std::string> attachmentName;
};

/// One posable instance of skeleton data: bones, slots, the draw order, the skin, the flips, its place and its
/// clock. Many skeletons may share one data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    /// Slot indexes, back to front.
    const std::vector<int>& drawOrder() const { return _drawOrder; }
    /// Puts the slots in that order; an empty order is the setup order.
    void setDrawOrder(const std::vector<int>& order);

    /// The bone of that name, or null.
    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;

    /// The skin shown over the default skin; null when only the default one shows.
    const Skin* skin() const { return _skin; }
    /// Shows the named skin: slots showing an attachment of the previous skin take the new skin's attachment of
    /// the same name; with no previous skin, slots take their setup attachment from the new one. An unknown name
    /// is refused and changes nothing.
    platform::Status setSkin(std::string_view name);
    /// The slot's attachment of that name in the shown skin, else in the default skin; null when neither has it.
    const RegionAttachment* findAttachment(int slot, std::string_view name) const;
    /// Shows the named attachment in the slot, or empties it.
    void setAttachment(int slot, const std::optional<std::string>& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Places every bone in the world, parents before children.
    void updateWorldTransform();

    bool flipX() const { return _flipX; }
    bool flipY() const { return _flipY; }
    void setFlipX(bool flip) { _flipX = flip; }
    void setFlipY(bool flip) { _flipY = flip; }
    double x() const { return _x; }
    double y() const { return _y; }
    void setPosition(double x, double y);
    /// Seconds the skeleton has been advanced by.
    double time() const { return _time; }
    void update(double delta) { _time += delta; }

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    const Skin* _skin = nullptr;
    bool _flipX = false;
    bool _flipY = false;
    double _x = 0;
    double _y = 0;
    double _time = 0;
};

} // namespace brazemire::skeleton
