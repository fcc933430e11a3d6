/*
 * Turns a string into placed lines and glyphs: the text is split at newlines, each paragraph is
 * wrapped, each line is measured, and the lines are then aligned against the widest. Widths follow
 * the ink rather than the advances, so a line's visible edge is what meets the margin.
 */
#include "engine/TextLayout.h"

#include "engine/Font.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brazemire::engine {

namespace {

/// A run of text measured at design size: where each glyph's pen stands and how far the ink reaches.
struct Measured {
    std::vector<TextLayout::Glyph> glyphs;
    double inkLeft = 0;
    double inkRight = 0;
    bool hasInk = false;
};

Measured measureRun(platform::Font& face, std::string_view text, const platform::GlyphStyle& style) {
    Measured run;
    double pen = 0;
    char32_t previous = 0;
    // Starting from the opposite extremes lets the first glyph with ink set both ends.
    run.inkLeft = std::numeric_limits<double>::max();
    run.inkRight = std::numeric_limits<double>::lowest();
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t code = utf8::decode(text, offset);
        if (previous != 0) {
            // Kerning moves the pen before the glyph is placed, so it shifts this glyph and all
            // that follow.
            pen += face.kerning(previous, code, style.pixelSize);
        }
        const platform::Glyph& glyph = face.glyph(code, style);
        run.glyphs.push_back({code, pen, 0});
        // Glyphs without ink, such as spaces, advance the pen but do not widen the run, so
        // trailing spaces add nothing to the measured width.
        if (glyph.width > 0) {
            run.inkLeft = std::min(run.inkLeft, pen + glyph.bearingX);
            run.inkRight = std::max(run.inkRight, pen + glyph.bearingX + glyph.width);
            run.hasInk = true;
        }
        pen += glyph.advance;
        previous = code;
    }
    if (!run.hasInk) {
        // With no ink at all, the advances stand in for the width, and the extremes set above
        // never leave this function.
        run.inkLeft = 0;
        run.inkRight = pen;
    }
    return run;
}

double widthOf(const Measured& run) {
    return std::max(0.0, run.inkRight - run.inkLeft);
}

/// Breaks a paragraph greedily at single spaces so that each line, margins included, fits the wrap width.
std::vector<std::string> wrap(platform::Font& face, const std::string& paragraph, const TextStyle& style,
                              const platform::GlyphStyle& glyphStyle) {
    if (style.wrapWidth <= 0) {
        return {paragraph};
    }
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    // The bound includes the size itself, so an empty paragraph still yields one empty line and
    // keeps its height in the layout.
    while (start <= paragraph.size()) {
        const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
        const std::string word = paragraph.substr(start, end - start);
        std::string candidate = current;
        if (!candidate.empty()) {
            candidate += ' ';
        }
        candidate += word;
        // The whole candidate is measured again rather than adding up word widths, since kerning
        // and the bearings at its ends depend on the neighbours. With a wrap width of 100 and a
        // margin of 2, the ink may take 96.
        const double width = widthOf(measureRun(face, candidate, glyphStyle)) + 2 * TextLayout::kMargin;
        // A word too wide on its own is kept whole: with nothing before it, it is accepted
        // whatever its width.
        if (!current.empty() && width > style.wrapWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
        start = end + 1;
    }
    lines.push_back(current);
    return lines;
}

} // namespace

TextLayout TextLayout::measure(Font& font, std::string_view text, const TextStyle& style) {
    TextLayout layout;
    if (text.empty()) {
        return layout;
    }
    platform::Font& face = font.face();
    // Measured at design size and without bold, so places computed against words hold for every style.
    const platform::GlyphStyle glyphStyle{std::max(1, static_cast<int>(std::lround(style.fontSize))), false, 0};
    // The metrics belong to the rounded size, the same one the glyphs are measured at: a font size
    // of 23.6 is laid out as 24.
    const platform::LineMetrics metrics = face.lineMetrics(glyphStyle.pixelSize);
    const double lineStep = metrics.lineHeight * style.lineSpacing;

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text ending in a newline gets a last empty line, so "a\n" gives two. At least one line comes
    // out, which keeps lines.size() - 1 below from wrapping round.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        for (auto& line : wrap(face, std::string(text.substr(start, end - start)), style, glyphStyle)) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }

    // All lines are measured before any is placed, because alignment needs the widest.
    std::vector<Measured> runs;
    double widest = 0;
    for (const std::string& line : lines) {
        runs.push_back(measureRun(face, line, glyphStyle));
        widest = std::max(widest, widthOf(runs.back()));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Measured& run = runs[i];
        const double width = widthOf(run);
        double left = kMargin;
        // With a widest line of 100, a line of 60 moves right by 20 when centred and by 40 when
        // aligned right.
        if (style.align == TextAlign::Center) {
            left += (widest - width) / 2;
        } else if (style.align == TextAlign::Right) {
            left += widest - width;
        }
        const double baseline = kMargin + metrics.ascender + lineStep * static_cast<double>(i);
        // Moves the pens so that the ink starts at left: ink beginning at 1 with left at 2 shifts
        // every glyph of the line by 1.
        const double shift = left - run.inkLeft;
        layout._lines.push_back({lines[i], width, left, baseline});
        for (const Glyph& glyph : run.glyphs) {
            layout._glyphs.push_back({glyph.codePoint, glyph.x + shift, baseline});
        }
    }
    // The step counts between baselines only. Three lines with a step of 30, an ascender of 20 and
    // a descender of 6 make 26 + 60 + 4 = 90.
    layout._width = std::ceil(widest + 2 * kMargin);
    layout._height = std::ceil(metrics.ascender + metrics.descender + lineStep * static_cast<double>(lines.size() - 1) +
                               2 * kMargin);
    return layout;
}

} // namespace brazemire::engine
