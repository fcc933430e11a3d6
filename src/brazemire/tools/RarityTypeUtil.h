#pragma once

#include "brazemire/enums/RarityType.h"

#include <optional>
#include <string>
#include <string_view>

namespace brazemire {

/// The card pictures and names of the rarity tiers.
class RarityTypeUtil {
public:
    /// The picture of a tier's card, its back or its front: "ui/cards/card_gold_back" for an uncommon back.
    static std::string getCardTextureString(RarityType rarity, bool back);
    /// The tier a text names in any letter case; none for none or a name no tier has.
    static std::optional<RarityType> convertFromString(std::optional<std::string_view> text);
};

} // namespace brazemire
