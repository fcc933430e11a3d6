#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/enums/IconType.h"
#include "brazemire/enums/ResourceType.h"
#include "engine/Component.h"

#include <optional>
#include <string>

namespace brazemire {

/// Names the pictures of reward icons, icons by kind, fame badges and character icons.
class IconTypeManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 88;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kRewardSheet = "ui/icons/ui_icons";

    static std::optional<TexturePackPath> getResourceTypeIconPath(ResourceType type);
    /// None for no kind; a character's portrait for CHARACTER.
    std::optional<TexturePackPath> getIconTypePath(std::optional<IconType> type, const std::string& itemName) const;
    /// "ui/rankings/cardicon_gold" for level 4, "ui/rankings/rank_micon_gold" when small; none off 1..6.
    static std::optional<std::string> getFameIconTexturePath(int fameLevel, bool small = false);
    /// The portrait, named through the root's character tool.
    TexturePackPath getCharacterIconPath(const std::string& characterID) const;
};

} // namespace brazemire
