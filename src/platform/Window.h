#pragma once

#include "platform/Geometry.h"
#include "platform/Input.h"

#include <string>
#include <vector>

namespace brazemire::platform {

/// The surface the game is shown on and the source of its input events.
class Window {
public:
    virtual ~Window() = default;

    /// Appends every event that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& into) = 0;

    virtual PixelSize outputSize() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;

    /// What the player last copied, as UTF-8; empty when nothing was.
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    /// Lets the device know text is being typed (an input method may show); ends with stopTextInput.
    /// TextInput events arrive only in between.
    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
    virtual bool isTextInputActive() const = 0;

    /// Tells the player, in a box of the device's own over the window, why the game cannot go on; returns once
    /// they have closed it. A window with no one in front of it shows nothing.
    virtual void showFailure(const std::string& title, const std::string& message) = 0;
};

} // namespace brazemire::platform
