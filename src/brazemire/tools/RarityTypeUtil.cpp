/*
 * Builds card picture paths from a short word for each tier and leaves reading a tier's name to
 * EnumUtil.
 */
#include "brazemire/tools/RarityTypeUtil.h"

namespace brazemire {

namespace {

// These words are part of the picture paths, so they must match the files' names; a value outside
// the enum gets the STAPLE word.
std::string_view tierWord(RarityType rarity) {
    switch (rarity) {
    case RarityType::STAPLE:
        return "gre";
    case RarityType::COMMON:
        return "silv";
    case RarityType::UNCOMMON:
        return "gold";
    case RarityType::RARE:
        return "dia";
    }
    return "gre";
}

} // namespace

std::string RarityTypeUtil::getCardTextureString(RarityType rarity, bool back) {
    return "ui/cards/card_" + std::string(tierWord(rarity)) + "_" + (back ? "back" : "front");
}

std::optional<RarityType> RarityTypeUtil::convertFromString(std::optional<std::string_view> text) {
    return EnumUtil::getEnumConstructorFromString<RarityType>(text);
}

} // namespace brazemire
