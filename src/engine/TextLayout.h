#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

class Font;

/// How lines of text sit against the text's width.
enum class TextAlign { Left, Center, Right };

/// What decides how a text is laid out: sizes in design units.
struct TextStyle {
    double fontSize = 24;
    bool bold = false;
    /// Lines break at spaces so that none is wider than this; 0 for no wrapping.
    double wrapWidth = 0;
    /// A multiple of the font's line height between baselines.
    double lineSpacing = 1;
    TextAlign align = TextAlign::Left;
    /// The width of a stroke around every glyph; 0 for none.
    double outlineWidth = 0;
};

/// A text measured and broken into lines at design size.
///
/// Its size is the extent of its glyphs plus a margin of kMargin on every side, rounded up to whole units; an
/// empty text measures 0 by 0. Lines wrap greedily at spaces, and bold keeps the regular advances, so code
/// can place things against words without knowing the style.
class TextLayout {
public:
    static constexpr double kMargin = 2;

    /// One glyph of a line: its code point and pen position, its baseline y, in design units from the
    /// text's top-left corner.
    struct Glyph {
        char32_t codePoint = 0;
        double x = 0;
        double baseline = 0;
    };
    /// One line as wrapped: the text it holds (without the breaking space) and its measured width.
    struct Line {
        std::string text;
        double width = 0;
        double x = 0;
        double baseline = 0;
    };

    static TextLayout measure(Font& font, std::string_view text, const TextStyle& style);

    double width() const { return _width; }
    double height() const { return _height; }
    const std::vector<Line>& lines() const { return _lines; }
    const std::vector<Glyph>& glyphs() const { return _glyphs; }

private:
    std::vector<Line> _lines;
    std::vector<Glyph> _glyphs;
    double _width = 0;
    double _height = 0;
};

} // namespace brazemire::engine
