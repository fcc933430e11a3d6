/*
 * Checks the small text rules behind the register form and the options screen: which addresses
 * pass, how a password is masked, and how the version, load message and save time are worded. The
 * helpers are static, so no scene is opened.
 */
#include "brazemire/scenes/login_scene/FormFields.h"
#include "brazemire/scenes/login_scene/RegisterScene.h"
#include "brazemire/scenes/options_scene/OptionsScene.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace brazemire {
namespace {

TEST(RegisterFormTest, AnAddressMustHaveTheShapeOfAnEmail) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The shape is checked loosely before the domain, where spaces and a second @ pass, and
    // strictly after it. The name before the dot needs two characters, so "e.org" fails, and the
    // ending takes letters only, six being accepted and seven refused.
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

TEST(OptionsScreenTest, TheServersMillisecondsReadAsADateAndTime) {
    const char* zone = std::getenv("TZ");
    // Copied before the zone is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string kept = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The moment is 10:19:50 in UTC, and the seconds are dropped rather than rounded. The zone
    // "JST-9" below lies nine hours ahead, since POSIX writes the sign the other way round, so the
    // same number reads 19:19 there.
    EXPECT_EQ(OptionsScene::timeStampText(engine::Json(std::int64_t{1798539590912})), "2026-12-29 10:19");
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    EXPECT_EQ(OptionsScene::timeStampText(engine::Json(std::int64_t{1798539590912})), "2026-12-29 19:19");
    // The zone belongs to the whole process, so later tests would see it. Where none was set it is
    // removed, as an empty TZ isn't the same as no TZ.
    zone != nullptr ? ::setenv("TZ", kept.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();

    // Text passes through unchanged, while a missing value and a null both give an empty string.
    EXPECT_EQ(OptionsScene::timeStampText(engine::Json("Monday")), "Monday");
    EXPECT_EQ(OptionsScene::timeStampText(engine::Json()), "");
    EXPECT_EQ(OptionsScene::timeStampText(engine::Json(nullptr)), "");
}

} // namespace
} // namespace brazemire
