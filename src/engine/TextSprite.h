#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {

class Font;

/// A text drawn with a vector font: wrapped, aligned, bold or outlined at will. Its natural size is known as
/// soon as its text is set, before it is ever drawn.
class TextSprite : public Sprite {
public:
    explicit TextSprite(std::shared_ptr<Font> font = nullptr, std::string text = {}, double fontSize = 24);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::shared_ptr<Font>& font() const { return _font; }

    double fontSize() const { return _style.fontSize; }
    void setFontSize(double fontSize);
    Rgba color() const { return _color; }
    void setColor(Rgba color) { _color = color; }
    double wrapWidth() const { return _style.wrapWidth; }
    void setWrapWidth(double wrapWidth);
    double lineSpacing() const { return _style.lineSpacing; }
    void setLineSpacing(double lineSpacing);
    TextAlign align() const { return _style.align; }
    void setAlign(TextAlign align);
    bool bold() const { return _style.bold; }
    void setBold(bool bold);
    /// A stroke of `width` units in `color` around every glyph; width 0 removes it.
    void setOutline(double width, Rgba color);

    /// The lines as laid out for the current text and style.
    const TextLayout& layout() const { return _layout; }

    double naturalWidth() const override { return _layout.width(); }
    double naturalHeight() const override { return _layout.height(); }
    void draw(const DrawContext& context) const override;

private:
    void relayout();

    std::shared_ptr<Font> _font;
    std::string _text;
    TextStyle _style;
    Rgba _color{0, 0, 0, 255};
    Rgba _outlineColor{0, 0, 0, 255};
    TextLayout _layout;
};

} // namespace brazemire::engine
