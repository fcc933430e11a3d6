#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class FillSprite;
class Font;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {

/// One highlighted word laid over its place in a text: the word in the highlight colour, on a rectangle of the
/// background colour when there is one. Its origin is the top-left corner of the word's own drawn text.
class TextOverlay : public engine::Sprite {
public:
    TextOverlay(std::shared_ptr<engine::Font> font, std::uint32_t fontColor, double fontSize,
                std::optional<std::uint32_t> bgColor = std::nullopt, bool bold = false);

    void setText(const std::string& text);
    const std::shared_ptr<engine::TextSprite>& textSprite() const { return _textSprite; }
    const std::shared_ptr<engine::FillSprite>& backgroundSprite() const { return _bgSprite; }

protected:
    void onAdded() override;

private:
    std::shared_ptr<engine::Font> _font;
    std::uint32_t _fontColor;
    double _fontSize;
    std::optional<std::uint32_t> _bgColor;
    bool _bold;
    std::shared_ptr<engine::TextSprite> _textSprite;
    std::shared_ptr<engine::FillSprite> _bgSprite;
};

} // namespace brazemire::gantrel
