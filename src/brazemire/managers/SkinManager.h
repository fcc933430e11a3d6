#pragma once

#include "engine/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

/// Which chef skins the player owns and which one each chef wears. A skin id is the chef id, "_" and the
/// skin's name; a chef's own outfit is its "_default" skin, which everyone owns.
class SkinManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 80;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kDefaultSuffix = "_default";

    /// Puts a chef who wears nothing in its own outfit.
    void setupChef(const std::string& chefID);
    bool hasBoughtSkin(const std::string& skinID) const;
    void purchaseSkin(const std::string& skinID);
    /// Only a skin the player owns can be worn.
    void equipSkinForChef(const std::string& chefID, const std::string& skinID);
    bool isSkinEquippedByChef(const std::string& chefID, const std::string& skinID) const;
    /// The skin a chef wears: none for the default outfit when `nullForDefault`, the bare skin name when
    /// `stripPrefix`.
    std::optional<std::string> getSkinNameForCharacter(const std::string& chefID, bool nullForDefault,
                                                       bool stripPrefix) const;
    /// As getSkinNameForCharacter, but a chef who wears nothing gives "default" when stripping.
    std::optional<std::string> getSkinNameForCharacterV2(const std::string& chefID, bool nullForDefault,
                                                         bool stripPrefix) const;

    const std::vector<std::string>& getSkinsBought() const { return _skinsBought; }
    const std::map<std::string, std::string>& getEquippedSkins() const { return _equippedSkins; }
    void loadSkinManagerSaveData(std::map<std::string, std::string> equippedSkins,
                                 std::vector<std::string> skinsBought);

private:
    std::vector<std::string> _skinsBought;
    std::map<std::string, std::string> _equippedSkins;
};

} // namespace brazemire
