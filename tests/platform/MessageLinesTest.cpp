#include "platform/internal/MessageLines.h"

#include <gtest/gtest.h>

namespace brazemire::platform::internal {
namespace {

TEST(MessageLines, BreakBetweenWordsInsideLongWordsAndKeepTheTextsOwnBreaks) {
    struct Case {
        const char* text;
        std::size_t columns;
        const char* lines;
    };
    const Case cases[] = {
        {"short enough", 20, "short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 7, "exactly\nnine"},
        {"first\n\nthird line here", 10, "first\n\nthird line\nhere"},
        // A folder path has no blank to break at.
        {"at /a/very/long/path/name now", 8, "at\n/a/very/\nlong/pat\nh/name\nnow"},
        {"abcdefgh", 4, "abcd\nefgh"},
        // Each accented letter is one character of two bytes, and stays whole.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9\n\xc3\xa9"},
        {"  spaced   out  ", 20, "spaced out"},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapMessageLines(c.text, c.columns), c.lines) << c.text << " at " << c.columns;
    }
}

} // namespace
} // namespace brazemire::platform::internal
