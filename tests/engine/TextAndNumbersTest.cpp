/*
 * Checks the text, number and random helpers by feeding them small literal inputs, with an eye to
 * the edges: multi-byte characters, broken bytes, empty patterns, negative halves and an empty
 * range.
 */
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace brazemire::engine {
namespace {

TEST(Utf8Test, LengthsAndCutsGoByCharacter) {
    const std::string text = "Crème brûlée ★";
    EXPECT_EQ(utf8::length(text), 14u);
    EXPECT_EQ(utf8::cut(text, 0, 5), "Crème");
    EXPECT_EQ(utf8::cut(text, 6), "brûlée ★");
    // The star is character 13, the last one, so asking for ten yields just it; a start past the
    // end yields an empty string.
    EXPECT_EQ(utf8::cut(text, 13, 10), "★");
    EXPECT_EQ(utf8::cut(text, 40, 2), "");
}

TEST(Utf8Test, UpperAndLowerCaseByCharacter) {
    EXPECT_EQ(utf8::upper("crème brûlée"), "CRÈME BRÛLÉE");
    EXPECT_EQ(utf8::upper("żurek, łosoś"), "ŻUREK, ŁOSOŚ");
    EXPECT_EQ(utf8::upper("борщ и σουβλάκι"), "БОРЩ И ΣΟΥΒΛΆΚΙ");
    EXPECT_EQ(utf8::lower("PAËLLA"), "paëlla");
    EXPECT_EQ(utf8::upper("Straße"), "STRAßE") << "letters without a single upper form stay";
}

TEST(Utf8Test, BrokenBytesAreKeptAndCountedOneEach) {
    // 0xC3 opens a two-byte sequence, but "b" cannot continue it, so the byte stands alone and
    // must pass through unchanged.
    const std::string broken = std::string("a") + '\xC3' + "b";
    EXPECT_EQ(utf8::length(broken), 3u);
    EXPECT_EQ(utf8::upper(broken), std::string("A") + '\xC3' + "B");
}

TEST(Utf8Test, ReplaceAllNeverLooksInsideWhatItPutIn) {
    EXPECT_EQ(utf8::replaceAll("<n> and <n>", "<n>", "Zoë"), "Zoë and Zoë");
    EXPECT_EQ(utf8::replaceAll("aa", "a", "aa"), "aaaa") << "a replacement holding the pattern ends";
    // An empty pattern leaves the text as it is, though it could be said to match everywhere.
    EXPECT_EQ(utf8::replaceAll("text", "", "x"), "text");
    EXPECT_EQ(utf8::replaceAll("<n>", "<n>", ""), "");
}

TEST(NumbersTest, RealsPrintInTheirShortestForm) {
    EXPECT_EQ(formatReal(2), "2");
    EXPECT_EQ(formatReal(12.5), "12.5");
    // The sum is not the double nearest to 0.3, so it takes 17 digits to read back as the same
    // value.
    EXPECT_EQ(formatReal(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(formatReal(-0.0), "0");
    EXPECT_EQ(formatReal(-3.25), "-3.25");
}

TEST(NumbersTest, RoundingSendsHalvesUp) {
    EXPECT_EQ(roundHalfUp(2.5), 3);
    // Up means towards positive infinity, so -2.5 becomes -2, where std::round would give -3.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    EXPECT_EQ(roundHalfUp(2.4999), 2);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random first(42);
    Random second(42);
    Random other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double draw = first.next();
        EXPECT_EQ(draw, second.next());
        // Gathered over all draws, since two seeds may agree on a single draw by chance.
        differs = differs || draw != other.next();
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 1);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, BelowCoversEveryIndexAndNothingElse) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int index = random.below(5);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 5u);
    // With no valid index to give, below(0) answers 0, so a caller must check for an empty list
    // before indexing.
    EXPECT_EQ(random.below(0), 0);
}

} // namespace
} // namespace brazemire::engine
