#pragma once

#include "skeleton/RegionAttachment.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace brazemire::skeleton {

/// A named set of attachments, by slot and attachment name. Attachments are shared, so a drawn picture can be
/// told apart by its identity for as long as the skeleton lives.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void add(int slot, std::string attachmentName, std::shared_ptr<const RegionAttachment> attachment);
    /// The attachment of that name for the slot, or null.
    const RegionAttachment* find(int slot, std::string_view attachmentName) const;

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::shared_ptr<const RegionAttachment>, std::less<>> _attachments;
};

} // namespace brazemire::skeleton
