/*
 * Keeps a text and its style together with the layout measured from them, and draws that layout
 * from the font's glyph atlas. Setters that change the measurement rebuild the layout at once;
 * draw() only scales its stored positions, so the on-screen scale never changes where lines break.
 */
#include "engine/TextSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/Font.h"
#include "engine/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

namespace brazemire::engine {

TextSprite::TextSprite(std::shared_ptr<Font> font, std::string text, double fontSize)
    : _font(std::move(font)), _text(std::move(text)) {
    _style.fontSize = fontSize;
    relayout();
}

void TextSprite::relayout() {
    // Without a font the layout is empty, so the natural size is 0 by 0.
    _layout = _font ? TextLayout::measure(*_font, _text, _style) : TextLayout{};
}

void TextSprite::setText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    relayout();
}

void TextSprite::setFontSize(double fontSize) {
    _style.fontSize = fontSize;
    relayout();
}

void TextSprite::setWrapWidth(double wrapWidth) {
    _style.wrapWidth = wrapWidth;
    relayout();
}

void TextSprite::setLineSpacing(double lineSpacing) {
    _style.lineSpacing = lineSpacing;
    relayout();
}

void TextSprite::setAlign(TextAlign align) {
    _style.align = align;
    relayout();
}

void TextSprite::setBold(bool bold) {
    // No new layout is needed, since measuring ignores bold; the flag is read when drawing.
    _style.bold = bold;
}

void TextSprite::setOutline(double width, Rgba color) {
    _style.outlineWidth = width;
    _outlineColor = color;
}

void TextSprite::draw(const DrawContext& context) const {
    if (!_font || _layout.glyphs().empty()) {
        return;
    }
    // Glyphs are rasterised at the size they cover on screen, so text stays sharp at every scale.
    const Transform& t = context.transform;
    // The root of the determinant is the geometric mean of the two axis scales: 2 by 0.5 gives 1.
    // The absolute value admits mirrored sprites.
    const double unitsToPixels = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    const int rasterSize = std::max(1, static_cast<int>(std::lround(_style.fontSize * unitsToPixels)));
    // Taken from the rounded raster size so that quads keep their design size: 24 units at scale
    // 1.3 rasterise at 31, and dividing by 31 / 24 brings 31 pixels back to 24 units.
    const double pixelsPerUnit = rasterSize / std::max(_style.fontSize, 1e-6);
    platform::Renderer& renderer = context.batcher.renderer();
    GlyphAtlas& atlas = _font->atlas();

    const auto drawPass = [&](const platform::GlyphStyle& style, Rgba color) {
        const Rgba shade = shadeOf(context, color);
        for (const TextLayout::Glyph& glyph : _layout.glyphs()) {
            const GlyphAtlas::Entry& entry = atlas.glyph(glyph.codePoint, style, renderer);
            if (!entry.page) {
                continue;
            }
            // The vertical bearing is measured up from the baseline while y grows downwards, hence
            // the subtraction.
            const Rect quad{glyph.x + entry.bearingX / pixelsPerUnit, glyph.baseline - entry.bearingY / pixelsPerUnit,
                            entry.width / pixelsPerUnit, entry.height / pixelsPerUnit};
            Point corners[4];
            cornersOf(context, quad, corners);
            context.batcher.quad(entry.page, blendMode(), corners, entry.uv, shade);
        }
    };
    // The outline pass comes first so that the fill is queued after it and lies on top.
    if (_style.outlineWidth > 0) {
        drawPass({rasterSize, _style.bold, _style.outlineWidth * pixelsPerUnit}, _outlineColor);
    }
    drawPass({rasterSize, _style.bold, 0}, _color);
    atlas.uploadChanges(renderer);
}

} // namespace brazemire::engine
