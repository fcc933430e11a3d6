/*
 * Checks the text entry's editing rules by running short scripts of steps and comparing the text
 * and caret left at the end. Each case starts with a new entry, and apply turns every step into
 * one call on it. The caret and the limit count characters, whatever number of bytes these take.
 */
#include "device/TextEntry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::device {
namespace {

/// One step of editing: typing a text, or a key.
struct Step {
    // Only Type uses the text beside it; the other kinds leave it empty.
    enum class Kind { Type, Left, Right, Home, End, EraseBefore, EraseAfter } kind;
    std::string text;
};

Step typed(std::string text) {
    return {Step::Kind::Type, std::move(text)};
}
const Step left{Step::Kind::Left, {}};
const Step right{Step::Kind::Right, {}};
const Step home{Step::Kind::Home, {}};
const Step end{Step::Kind::End, {}};
const Step backspace{Step::Kind::EraseBefore, {}};
const Step del{Step::Kind::EraseAfter, {}};

// One script with what it should leave behind; caret is the number of characters before it.
struct Case {
    const char* name;
    std::size_t maxCharacters;
    std::vector<Step> steps;
    std::string text;
    std::size_t caret;
};

// What the editing calls return is ignored here, so a step that can do nothing simply leaves the
// entry as it was.
void apply(TextEntry& entry, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Type:
        entry.insert(step.text);
        break;
    case Step::Kind::Left:
        entry.moveLeft();
        break;
    case Step::Kind::Right:
        entry.moveRight();
        break;
    case Step::Kind::Home:
        entry.moveHome();
        break;
    case Step::Kind::End:
        entry.moveEnd();
        break;
    case Step::Kind::EraseBefore:
        entry.eraseBefore();
        break;
    case Step::Kind::EraseAfter:
        entry.eraseAfter();
        break;
    }
}

TEST(TextEntry, EditsByCharacterNeverByByte) {
    // Take the delete case: "abc" with the caret at 0 loses the a, the caret moves past the b to
    // 1, and the second delete takes the c, leaving "b". In the last case the literal is split
    // after \xff because the b would otherwise be read as another hex digit.
    const std::vector<Case> cases{
        {"accents count once", 64, {typed("Zoë")}, "Zoë", 3},
        {"erasing before the caret takes a whole character", 64, {typed("日本語"), left, backspace}, "日語", 1},
        {"an emoji of four bytes goes at once", 64, {typed("a😀b"), left, backspace}, "ab", 1},
        {"typing goes in at the caret", 64, {typed("ac"), left, typed("é")}, "aéc", 2},
        {"delete takes what follows the caret", 64, {typed("abc"), home, del, right, del}, "b", 1},
        {"the caret stops at both ends", 64, {typed("ab"), home, left, backspace, end, right, del}, "ab", 2},
        {"line breaks and tabs never enter", 64, {typed("pass\nword\t\r")}, "password", 8},
        {"the limit counts characters", 4, {typed("ñañañaña")}, "ñaña", 4},
        {"a full entry takes nothing more", 3, {typed("abc"), home, typed("z")}, "abc", 0},
        {"broken bytes arrive as the replacement character",
         64,
         {typed("a\xff"
                "b")},
         "a\xEF\xBF\xBD"
         "b",
         3},
    };
    for (const Case& c : cases) {
        TextEntry entry(c.maxCharacters);
        for (const Step& step : c.steps) {
            apply(entry, step);
        }
        EXPECT_EQ(entry.text(), c.text) << c.name;
        EXPECT_EQ(entry.caret(), c.caret) << c.name;
    }
}

TEST(TextEntry, PlacingTheCaretPastTheEndPutsItAtTheEnd) {
    TextEntry entry(64);
    entry.insert("día");
    entry.placeCaret(1);
    EXPECT_EQ(entry.caret(), 1u);
    // Position 40 is past the three characters of "día", so the caret goes to 3, though the text
    // takes four bytes.
    entry.placeCaret(40);
    EXPECT_EQ(entry.caret(), 3u);
    // At the end there is nothing to pass or erase, and both calls say so by returning false.
    EXPECT_FALSE(entry.moveRight());
    EXPECT_FALSE(entry.eraseAfter());
}

} // namespace
} // namespace brazemire::device
