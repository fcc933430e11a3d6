#pragma once

#include "engine/EditorObject.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::gantrel {
class HighlightableTextSprite;
}

namespace brazemire::pallimo::creator {

/// Places a text with highlighted words from a layout: the text is centred on the placed object's point and
/// wraps at the placed object's width. Screens find the text sprite under the placed object by its kind.
class HighlightableTextSpriteCO : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.HighlightableTextSpriteCO";
    static constexpr const char* kDefaultFont = "fonts/roboto";

    HighlightableTextSpriteCO();

    const std::shared_ptr<gantrel::HighlightableTextSprite>& textSprite() const { return _textSprite; }

    /// A colour written as a number, in hexadecimal after "0x"; none for anything else.
    static std::optional<std::uint32_t> readColor(const std::string& text);

    std::optional<std::string> vectorFontPath;
    std::optional<std::string> characterMarker;
    double fontSize = 24;
    bool bold = false;
    std::string fontColor = "0x000000";
    std::string highlightColor = "0xFF0000";
    std::string text = "Default";

protected:
    void onStart() override;

private:
    std::shared_ptr<gantrel::HighlightableTextSprite> _textSprite;
};

} // namespace brazemire::pallimo::creator
