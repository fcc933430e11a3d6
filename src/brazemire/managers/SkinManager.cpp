/*
 * Keeps the bought skin ids in a list and each chef's worn skin id in a map. Buying appends to the
 * list, equipping consults it before writing the map, and the name lookups read only the map.
 * Default skins are recognised by their text alone, so purchaseSkin does not list them.
 */
#include "brazemire/managers/SkinManager.h"

#include "gantrel/debug/Debug.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr std::string_view kDefaultMark = "default";

// The part must not be empty, since find would then match at the same place forever; the caller
// passes at least "_".
std::string withoutAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

} // namespace

void SkinManager::setupChef(const std::string& chefID) {
    if (!_equippedSkins.contains(chefID)) {
        _equippedSkins[chefID] = chefID + kDefaultSuffix;
    }
}

bool SkinManager::hasBoughtSkin(const std::string& skinID) const {
    // An id with "default" anywhere in it counts as owned, so a chef can return to its own outfit
    // without a purchase.
    return skinID.find(kDefaultMark) != std::string::npos ||
           std::find(_skinsBought.begin(), _skinsBought.end(), skinID) != _skinsBought.end();
}

void SkinManager::purchaseSkin(const std::string& skinID) {
    if (!hasBoughtSkin(skinID)) {
        _skinsBought.push_back(skinID);
    }
}

void SkinManager::equipSkinForChef(const std::string& chefID, const std::string& skinID) {
    if (!hasBoughtSkin(skinID)) {
        gantrel::Debug::logWarning("The skin " + skinID + " is not owned and cannot be worn");
        return;
    }
    _equippedSkins[chefID] = skinID;
}

bool SkinManager::isSkinEquippedByChef(const std::string& chefID, const std::string& skinID) const {
    // Compares full ids, and a chef with no entry counts as wearing its "_default" skin.
    return getSkinNameForCharacter(chefID, false, false) == skinID;
}

std::optional<std::string> SkinManager::getSkinNameForCharacter(const std::string& chefID, bool nullForDefault,
                                                                bool stripPrefix) const {
    const auto found = _equippedSkins.find(chefID);
    if (found == _equippedSkins.end()) {
        gantrel::Debug::logWarning("The chef " + chefID + " wears no skin");
        if (nullForDefault) {
            return std::nullopt;
        }
        return chefID + kDefaultSuffix;
    }
    const std::string& skin = found->second;
    if (nullForDefault && skin.find(kDefaultMark) != std::string::npos) {
        return std::nullopt;
    }
    // For chef "anna", "anna_red" gives "red".
    return stripPrefix ? withoutAll(skin, chefID + "_") : skin;
}

std::optional<std::string> SkinManager::getSkinNameForCharacterV2(const std::string& chefID, bool nullForDefault,
                                                                  bool stripPrefix) const {
    // With nullForDefault set, a chef without an entry still goes through the older lookup, which
    // logs a warning and returns none.
    if (!_equippedSkins.contains(chefID) && !nullForDefault) {
        return stripPrefix ? std::string(kDefaultMark) : chefID + kDefaultSuffix;
    }
    return getSkinNameForCharacter(chefID, nullForDefault, stripPrefix);
}

void SkinManager::loadSkinManagerSaveData(std::map<std::string, std::string> equippedSkins,
                                          std::vector<std::string> skinsBought) {
    // Both records are replaced whole, without checking the worn skins against the bought ones.
    _equippedSkins = std::move(equippedSkins);
    _skinsBought = std::move(skinsBought);
}

} // namespace brazemire
