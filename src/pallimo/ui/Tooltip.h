#pragma once

#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ScriptRunner;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class Scale9GridSprite;
}

namespace brazemire::pallimo {

/// A small white framed bubble with one bold text, centred on its origin. Showing fades it in with the click
/// sound; it fades out by itself 2 s after it was last shown, or at the next press anywhere. Owners place it,
/// may move it to another layer to draw above its neighbours, and fill it with setText. It never takes the
/// pointer from what lies under it.
///
/// Subclasses with texts of their own replace setText, setupVectorTextSprite and getTooltipTextHeight: the
/// frame is made first and sized only through getTooltipTextHeight, and nothing here needs the single text.
class Tooltip : public engine::Sprite {
public:
    static constexpr double kDefaultFontSize = 36;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kShowSeconds = 2;
    /// Room round the text inside the frame, and the frame's own thickness.
    static constexpr double kTextPadding = 20;
    static constexpr double kFramePadding = 20;
    static constexpr double kBorderThickness = 20;
    static constexpr double kBorderOffset = 2;
    static constexpr const char* kClickSound = "audio/sfx/button_default";
    static constexpr const char* kFont = "fonts/roboto";
    static constexpr const char* kFirstText = "Tooltip";

    explicit Tooltip(double width = 0);

    virtual void setText(const std::string& text);
    void show();
    void hide();
    /// Makes the frame as wide as the text plus `extra`.
    void wrapWidthToTextWidth(double extra = 0);
    /// Makes the frame as high as the text plus its padding.
    void updateBackgroundSprite();
    virtual double getTooltipTextHeight() const;

    const std::shared_ptr<engine::TextSprite>& textSprite() const { return _textSprite; }
    const std::shared_ptr<gantrel::Scale9GridSprite>& backgroundSprite() const { return _bgSprite; }
    bool isShown() const { return alpha.target() > 0; }

protected:
    void onAdded() override;
    void onDispose() override;

    virtual void setupVectorTextSprite();
    void setupBackgroundSprite();
    void setupHideTimer();
    void setupTouchListener();
    void onTouchDetected(const engine::PointerEvent& event);
    void onHideTimerFinished();

    double _width;
    double _fontSize = kDefaultFontSize;
    std::shared_ptr<engine::TextSprite> _textSprite;
    std::shared_ptr<gantrel::Scale9GridSprite> _bgSprite;

private:
    std::shared_ptr<engine::ScriptRunner> _hideTimerScript;
    engine::Connection _touchListener;
};

} // namespace brazemire::pallimo
