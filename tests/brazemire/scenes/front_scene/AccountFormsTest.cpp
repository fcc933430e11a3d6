#include "brazemire/scenes/login_scene/FormFields.h"
#include "brazemire/scenes/login_scene/RegisterScene.h"
#include "brazemire/scenes/options_scene/OptionsScene.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

TEST(RegisterFormTest, AnAddressMustHaveTheShapeOfAnEmail) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {RegisterScene::kPlaceholderEmail, true},
        {"ann@example.org", true},
        {"ANN@EXAMPLE.ORG", true},
        {"ann lee @example.org", true},
        {"ann@@xample.org", true},
        {"a@bc.museum", true},
        {"@example.org", false},
        {"ann@e.org", false},
        {"ann@example.abcdefg", false},
        {"ann@example.or9", false},
        {"ann@example.org ", false},
        {"ann@exa\nmple.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterScene::isValidEmail(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(RegisterFormTest, APasswordShowsOneAsteriskACharacter) {
    EXPECT_EQ(FormFields::masked(""), "");
    EXPECT_EQ(FormFields::masked("saffron1"), "********");
    // Characters, not bytes: a player's password may hold any letter.
    EXPECT_EQ(FormFields::masked("cr\u00e8me"), "*****");
}

TEST(OptionsScreenTest, TheVersionLineNamesOnlyAPlayerWithAName) {
    EXPECT_EQ(OptionsScene::versionText(""), "Version 1.3.2");
    EXPECT_EQ(OptionsScene::versionText("Ann"), "Version 1.3.2 - Logged: Ann");
}

TEST(OptionsScreenTest, ALoadedSaveNamesItsTimeWhenItHasOne) {
    EXPECT_EQ(OptionsScene::loadedText(""), "Successfully loaded the saves from the server!");
    EXPECT_EQ(OptionsScene::loadedText("2026-12-28 23:10"),
              "Successfully loaded the save\n(2026-12-28 23:10) from the server!");
}

} // namespace
} // namespace brazemire
