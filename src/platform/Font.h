#pragma once

#include "platform/Image.h"
#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace brazemire::platform {

/// One rasterised glyph: a coverage mask (one byte a pixel, 0..255) with where it sits against the pen.
struct Glyph {
    int width = 0;
    int height = 0;
    int bearingX = 0;   ///< from the pen to the mask's left edge
    int bearingY = 0;   ///< from the baseline up to the mask's top edge
    double advance = 0; ///< pen movement in pixels, with the regular (not bold) outline
    std::vector<std::uint8_t> coverage;
};

struct LineMetrics {
    double ascender = 0;  ///< above the baseline, positive
    double descender = 0; ///< below the baseline, positive
    double lineHeight = 0;
};

struct GlyphStyle {
    int pixelSize = 16;
    bool bold = false;
    double outlinePixels = 0; ///< width of a stroke around the glyph; 0 for none

    friend bool operator==(const GlyphStyle&, const GlyphStyle&) = default;
};

/// A vector font loaded from bytes. Glyphs are cached by code point and style.
class Font {
public:
    virtual ~Font() = default;
    virtual LineMetrics lineMetrics(int pixelSize) const = 0;
    /// The glyph of a Unicode code point; a code point the font lacks gives its missing-glyph box.
    virtual const Glyph& glyph(char32_t codePoint, const GlyphStyle& style) = 0;
    /// Extra advance between two code points, in pixels.
    virtual double kerning(char32_t left, char32_t right, int pixelSize) const = 0;
};

/// Loads a TrueType or OpenType font held in memory.
Result<std::unique_ptr<Font>> loadFont(std::vector<std::uint8_t> bytes);

} // namespace brazemire::platform
