/*
 * Maps game values to texture names without loading anything. Resource and fame icons come from
 * fixed names and need no instance, while icons by kind are built from a folder and an item name.
 * Characters are the exception: their portraits are named by CharacterUtils, which is why those
 * two methods need an instance.
 */
#include "brazemire/managers/IconTypeManager.h"

#include "brazemire/managers/CharacterUtils.h"
#include "engine/Entity.h"

namespace brazemire {

namespace {

// Ordered by fame level, lowest first: the position is the level minus one, so inserting a word
// shifts each level after it.
constexpr const char* kFameTierWords[] = {"gre", "bron", "silv", "gold", "dia", "mas"};

std::optional<TexturePackPath> sheetItem(const std::string& folder, const std::string& itemName) {
    // The sheet bears its folder's name, so "recipes" gives the sheet "recipes/recipes".
    return TexturePackPath(folder + "/" + folder, itemName);
}

} // namespace

std::optional<TexturePackPath> IconTypeManager::getResourceTypeIconPath(ResourceType type) {
    switch (type) {
    case ResourceType::GEM:
        return TexturePackPath(kRewardSheet, "reward_gem_icon");
    case ResourceType::CASH:
        return TexturePackPath(kRewardSheet, "reward_cash_01");
    case ResourceType::INGREDIENT:
        return TexturePackPath(kRewardSheet, "reward_ingriedient");
    case ResourceType::FAME:
        return TexturePackPath(kRewardSheet, "reward_fame");
    // This type has no picture, so callers must be ready for none.
    case ResourceType::ZAZEVUVEDIV:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<TexturePackPath> IconTypeManager::getIconTypePath(std::optional<IconType> type,
                                                                const std::string& itemName) const {
    if (!type) {
        return std::nullopt;
    }
    switch (*type) {
    case IconType::RECIPE:
        return sheetItem("recipes", itemName);
    case IconType::PHOTO:
        return sheetItem("photos", itemName);
    case IconType::CHARACTER:
        return getCharacterIconPath(itemName);
    case IconType::INGREDIENT:
        return sheetItem("ingredients", itemName);
    case IconType::ICON:
        return sheetItem("icons", itemName);
    }
    return std::nullopt;
}

std::optional<std::string> IconTypeManager::getFameIconTexturePath(int fameLevel, bool small) {
    constexpr int kLevels = static_cast<int>(std::size(kFameTierWords));
    // Checked before the level becomes an index: level 1 reads entry 0 and level 6 entry 5, while
    // 0 or 7 would read outside the table.
    if (fameLevel < 1 || fameLevel > kLevels) {
        return std::nullopt;
    }
    return std::string("ui/rankings/") + (small ? "rank_micon" : "cardicon") + "_" +
           kFameTierWords[static_cast<std::size_t>(fameLevel - 1)];
}

TexturePackPath IconTypeManager::getCharacterIconPath(const std::string& characterID) const {
    engine::Entity* own = entityPointer();
    if (auto characters = own != nullptr ? engine::getRootComponent<CharacterUtils>(*own) : nullptr) {
        return characters->getCharacterPortraitPath(characterID);
    }
    // Off the tree, or with no such tool on the root, a temporary one names the portrait, so the
    // caller gets a path either way.
    return CharacterUtils().getCharacterPortraitPath(characterID);
}

} // namespace brazemire
