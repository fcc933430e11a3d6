#pragma once

#include "engine/Connection.h"
#include "engine/EditorButton.h"
#include "engine/PointerEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::pallimo::creator {

/// The standard button of the game's screens, placed by a layout on its face picture: a centred white bold
/// label, the click sound, and the orange face while enabled, the grey one while disabled. A disabled button
/// still dips when pressed, but its releases do nothing.
class ButtonWithText : public engine::EditorButton {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.ButtonWithText";
    static constexpr const char* kEnabledFace = "ui/buttons/button_bg_orange";
    static constexpr const char* kDisabledFace = "ui/buttons/button_bg_gray";
    static constexpr const char* kClickSound = "audio/sfx/button_default";
    static constexpr const char* kLabelFont = "fonts/roboto";
    /// The faces carry a drop shadow below, so the label sits a little above the picture's centre.
    static constexpr double Y_OFFSET_FROM_SHADOW = -3;

    using ClickFunction = std::function<void(const engine::PointerEvent&)>;

    ButtonWithText();

    /// Shows a new label text, upper-cased when the layout asks for it. Makes the label when there is none yet,
    /// so it may come before the start.
    void setText(const std::string& text);
    void setTextFontSize(double fontSize);
    /// Keeps the label's own width whatever the picture's horizontal scale.
    void updateTextScale();
    /// Calls `toCall` on each release on the picture while enabled; with `doOnce`, on the next one only. While
    /// disabled only the function is stored: the connection stays as it was.
    void setToCallOnClicked(ClickFunction toCall, bool doOnce = false);

    void enableClicking();
    void disableClicking();
    bool getClickingEnableStatus() const { return _clickingEnableStatus; }

    /// The label, or null before it is made.
    std::shared_ptr<engine::TextSprite> label() const;

protected:
    void onStart() override;
    /// The release on the picture: the sound and the stored function, while enabled. Subclasses extend it.
    virtual void onClicked(const engine::PointerEvent& event);
    /// The picture the button stands on: the image sprite of its entity, or null.
    engine::ImageSprite* picture() const;
    /// `text` as this button shows it.
    std::string shownText(const std::string& text) const;

    std::string textString = "Default";
    std::optional<std::string> fontPath;
    double fontSize = 24;
    double textXOffset = 0;
    double textYOffset = 0;
    bool scaleTextInverseToSprite = true;
    bool alwaysUpperCase = false;

private:
    void setupTextSprite();
    void setFace(const char* face);

    ClickFunction _toCallOnClick;
    engine::Connection _signalConnection;
    bool _clickingEnableStatus = true;
};

} // namespace brazemire::pallimo::creator
