#pragma once

#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class FillSprite;
class TextSprite;
struct PointerEvent;
} // namespace brazemire::engine

namespace brazemire::platform {
struct InputEvent;
}

namespace brazemire::gantrel {

/// The only log anyone sees: a translucent pink panel over the whole screen with one line a message, the
/// newest on top. It shows nothing until it is set up, and lines logged before that are lost.
class DebugOverlay final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 109;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr std::uint32_t kPanelColor = 0xFF9999;
    static constexpr double kPanelAlpha = 0.8;
    static constexpr double kFontSize = 18;
    /// The log stops growing here; older lines drop off the bottom.
    static constexpr std::size_t kMaxLines = 200;

    /// Builds the hidden panel with the font of that asset name; once only.
    void setup(const std::string& fontPath);
    void show();
    void hide();
    /// Puts ">> " and the message above everything logged so far.
    void log(const std::string& message);
    /// Leaves a single space as the whole log.
    void clearLog();
    void setWrapWidth(double width);
    /// Freezes the log (false) or lets it change again; holds before set-up as well.
    void setLoggingStatus(bool enabled) { _enableLogging = enabled; }

    bool getIsShown() const { return _isShown; }
    bool getHasBeenSetup() const { return _hasBeenSetup; }
    /// The whole log as shown.
    const std::string& text() const { return _text; }

protected:
    void onDispose() override;

private:
    void onKeyPressed(const platform::InputEvent& event);
    void onTouchReleased(const engine::PointerEvent& event);
    void setText(std::string text);

    std::shared_ptr<engine::Entity> _contentsEntity;
    std::shared_ptr<engine::FillSprite> _bgOverlay;
    std::shared_ptr<engine::TextSprite> _textSprite;
    std::string _text;
    bool _isShown = false;
    bool _hasBeenSetup = false;
    bool _enableLogging = true;
};

} // namespace brazemire::gantrel
