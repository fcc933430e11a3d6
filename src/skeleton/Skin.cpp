#include "skeleton/Skin.h"

namespace brazemire::skeleton {

void Skin::add(int slot, std::string attachmentName, std::shared_ptr<const RegionAttachment> attachment) {
    _attachments[{slot, std::move(attachmentName)}] = std::move(attachment);
}

const RegionAttachment* Skin::find(int slot, std::string_view attachmentName) const {
    // A transparent lookup would need a pair of views; the key is short, and the lookup runs on attachment changes
    // only.
    const auto found = _attachments.find(std::pair<int, std::string>{slot, std::string(attachmentName)});
    return found == _attachments.end() ? nullptr : found->second.get();
}

} // namespace brazemire::skeleton
