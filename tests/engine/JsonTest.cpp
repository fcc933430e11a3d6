/*
 * Pins down how JSON values are read, changed and printed. Reading is lenient: a wrong type, key
 * or index gives an absent value or the caller's fallback. Changing a value must never show
 * through in another that shares its document. Most tests parse a short text with parsed(), then
 * query the result or compare its dump().
 */
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace brazemire::engine {
namespace {

// A text that does not parse fails the test but still yields an absent value, so the checks after
// it can run without reading a missing result.
Json parsed(const char* text) {
    auto result = Json::parse(text);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    return result.ok() ? result.value() : Json();
}

TEST(JsonTest, NumbersAreReadFromNumbersAndFromNumericTexts) {
    const Json row = parsed(R"({"cash": 15, "price": "  8.99 ", "count": "15", "name": "quiche", "bad": "8,99",
                               "empty": "", "plus": "+3", "half": 2.9})");
    struct Case {
        const char* key;
        std::optional<double> expected;
    };
    // Spaces around the number and a leading plus are accepted, but the whole text must be a
    // number: a decimal comma or an empty text gives nothing.
    for (const Case& c :
         {Case{"cash", 15.0}, Case{"price", 8.99}, Case{"count", 15.0}, Case{"name", std::nullopt},
          Case{"bad", std::nullopt}, Case{"empty", std::nullopt}, Case{"plus", 3.0}, Case{"missing", std::nullopt}}) {
        EXPECT_EQ(row[c.key].asNumber(), c.expected) << c.key;
    }
    // The fraction is cut off, not rounded, so 2.9 gives 2.
    EXPECT_EQ(row["half"].integer(), 2);
    EXPECT_EQ(row["name"].number(5), 5);
}

TEST(JsonTest, AbsentNullEmptyAndZeroAreFourThings) {
    const Json row = parsed(R"({"null": null, "empty": "", "zero": 0})");
    EXPECT_TRUE(row["missing"].isAbsent());
    EXPECT_FALSE(row["null"].isAbsent());
    EXPECT_TRUE(row["null"].isNull());
    // Missing covers null as well as absent, while isAbsent() is true only when the key is not
    // there.
    EXPECT_TRUE(row["null"].isMissing());
    EXPECT_EQ(row["empty"].asText(), "");
    EXPECT_EQ(row["zero"].asNumber(), 0.0);
    EXPECT_FALSE(row["missing"].asNumber().has_value());
}

TEST(JsonTest, WrongTypesGiveTheFallbackAndNeverThrow) {
    const Json row = parsed(R"({"list": [1, 2], "text": "a", "flag": "true"})");
    // Looking up a key in a list, or an index in a text, gives an absent value, so lookups can be
    // chained without checking each step.
    EXPECT_EQ(row["list"]["key"].text("none"), "none");
    EXPECT_EQ(row["text"][3].number(-1), -1);
    EXPECT_TRUE(row["list"][7].isAbsent());
    EXPECT_EQ(row["list"][-1].number(9), 9);
    EXPECT_FALSE(row["text"].boolean());
    // The text "true" counts as a boolean, as numeric texts count as numbers.
    EXPECT_TRUE(row["flag"].boolean());
    EXPECT_EQ(row["text"].integer(4), 4);
    EXPECT_EQ(Json()["deep"]["deeper"].size(), 0u);
}

TEST(JsonTest, KeyOrderIsKept) {
    const Json row = parsed(R"({"zebra": 1, "apple": 2, "mango": 3})");
    EXPECT_EQ(row.keys(), (std::vector<std::string>{"zebra", "apple", "mango"}));
    EXPECT_EQ(row.dump(), R"({"zebra":1,"apple":2,"mango":3})");
}

TEST(JsonTest, ChangingACopyLeavesTheOriginalAlone) {
    const Json original = parsed(R"({"inventory": {"salt": 2}})");
    // The nested object may share storage with the original, so set() has to separate it before
    // writing.
    Json inventory = original["inventory"];
    inventory.set("pepper", 1);
    Json whole = original;
    whole.set("gems", 5);
    EXPECT_EQ(original.dump(), R"({"inventory":{"salt":2}})");
    EXPECT_EQ(inventory.dump(), R"({"salt":2,"pepper":1})");
    EXPECT_EQ(whole["gems"].integer(), 5);
}

TEST(JsonTest, SettingOrPushingNeverChangesWhatTheValueShares) {
    Json row = parsed(R"({"a": 1})");
    // The argument is the very object being changed. It must be captured as it was before the
    // change, or the document would contain itself.
    row.set("self", row);
    EXPECT_EQ(row.dump(), R"({"a":1,"self":{"a":1}})") << "a document set into itself is copied as it was";
    Json list = Json::array().push(1);
    list.push(list);
    EXPECT_EQ(list.dump(), "[1,[1]]");

    // A value moved in is taken whole only when nothing else shares its document.
    const Json original = parsed(R"({"b": 2})");
    // Shares its document with the original, so the move below must not empty or alter what the
    // original still shows. The value in alone has no other holder and may be taken whole.
    Json copy = original;
    Json inner = original["b"];
    Json holder = Json::object();
    holder.set("copy", std::move(copy)).set("inner", std::move(inner));
    holder.push(Json::object());
    Json alone = parsed("[3]");
    Json array = Json::array();
    array.push(std::move(alone));
    EXPECT_EQ(original.dump(), R"({"b":2})");
    EXPECT_EQ(holder.dump(), R"({"copy":{"b":2},"inner":2})") << "an object takes no element";
    EXPECT_EQ(array.dump(), "[[3]]");
}

TEST(JsonTest, BuiltValuesPrintWholeRealsWithoutAFraction) {
    Json save = Json::object();
    save.set("fame", 2.0).set("power", 12.5).set("name", "Vedori").set("flags", Json::array().push(true).push(nullptr));
    EXPECT_EQ(save.dump(), R"({"fame":2,"power":12.5,"name":"Vedori","flags":[true,null]})");
    save.erase("flags");
    EXPECT_FALSE(save.contains("flags"));
}

TEST(JsonTest, AParseFailureNamesTheSource) {
    // The text stops after the key's colon, so parsing fails; the second argument is the name the
    // error has to carry.
    const auto result = Json::parse("{\"a\": ", "tables/recipes.json");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("tables/recipes.json"), std::string::npos);
}

} // namespace
} // namespace brazemire::engine
