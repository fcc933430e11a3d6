/*
 * Pins down which name a chef's skin is looked up under and which skins a chef may wear. The
 * lookup table runs both name lookups over the same state, so a row shows where they agree and
 * where they differ. The second test follows one chef from an unowned skin through buying and
 * wearing it to being set up again.
 */
#include "brazemire/managers/SkinManager.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace brazemire::test {
namespace {

// One state and pair of flags, with the answer expected from each lookup; nullopt means that no
// name is given.
struct LookupCase {
    const char* worn; // nullptr: the chef wears nothing yet
    bool nullForDefault;
    bool stripPrefix;
    std::optional<std::string> expected;
    std::optional<std::string> expectedV2;
};

TEST(SkinManagerTest, SkinNamesFollowTheFlagsForWornAndUnwornSkins) {
    // The lookups differ in one row only: nothing worn, no null for the default, prefix stripped.
    // There the first gives "maksim_default" and V2 gives "default".
    const LookupCase cases[] = {
        {"maksim_default", true, true, std::nullopt, std::nullopt},
        {"maksim_default", false, true, "default", "default"},
        {"maksim_default", false, false, "maksim_default", "maksim_default"},
        {"maksim_siberian", true, true, "siberian", "siberian"},
        {"maksim_siberian", false, false, "maksim_siberian", "maksim_siberian"},
        {nullptr, true, true, std::nullopt, std::nullopt},
        {nullptr, false, true, "maksim_default", "default"},
        {nullptr, false, false, "maksim_default", "maksim_default"},
    };
    for (const auto& lookup : cases) {
        SkinManager skins;
        // Bought for every row, because the rows that wear it would otherwise fall back to the
        // default.
        skins.purchaseSkin("maksim_siberian");
        if (lookup.worn != nullptr) {
            skins.equipSkinForChef("maksim", lookup.worn);
        }
        const std::string label = std::string(lookup.worn ? lookup.worn : "(none)") +
                                  " null=" + std::to_string(lookup.nullForDefault) +
                                  " strip=" + std::to_string(lookup.stripPrefix);
        EXPECT_EQ(skins.getSkinNameForCharacter("maksim", lookup.nullForDefault, lookup.stripPrefix), lookup.expected)
            << label;
        EXPECT_EQ(skins.getSkinNameForCharacterV2("maksim", lookup.nullForDefault, lookup.stripPrefix),
                  lookup.expectedV2)
            << label;
    }
}

TEST(SkinManagerTest, OnlyOwnedSkinsCanBeWornAndRecruitingKeepsABoughtOne) {
    SkinManager skins;
    EXPECT_TRUE(skins.isSkinEquippedByChef("jae", "jae_default"));

    skins.equipSkinForChef("jae", "jae_kpop");
    EXPECT_FALSE(skins.isSkinEquippedByChef("jae", "jae_kpop"));

    skins.purchaseSkin("jae_kpop");
    skins.purchaseSkin("jae_kpop");
    skins.purchaseSkin("jae_default");
    // Three purchases leave one entry: the repeat is not listed twice and the default is not
    // listed at all.
    EXPECT_EQ(skins.getSkinsBought(), std::vector<std::string>{"jae_kpop"});

    skins.equipSkinForChef("jae", "jae_kpop");
    skins.setupChef("jae");
    EXPECT_TRUE(skins.isSkinEquippedByChef("jae", "jae_kpop"));

    // A chef set up for the first time gets an actual entry for the default skin; at() would throw
    // if there were none.
    skins.setupChef("kiki");
    EXPECT_EQ(skins.getEquippedSkins().at("kiki"), "kiki_default");
}

} // namespace
} // namespace brazemire::test
