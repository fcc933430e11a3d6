/*
 * Adapts one SDL window to the Window interface: events polled from SDL pass through the
 * translator together with both of the window's current sizes and come out as input events in the
 * caller's list.
 */
#pragma once

#include "platform/Window.h"
#include "platform/internal/SdlEventTranslator.h"
#include "platform/internal/SdlHandles.h"

namespace brazemire::platform::internal {

/// A desktop window and the events SDL reports for it.
class SdlWindow final : public Window {
public:
    explicit SdlWindow(WindowHandle window);

    void pollEvents(std::vector<InputEvent>& into) override;
    PixelSize outputSize() const override;
    bool isFullscreen() const override;
    void setFullscreen(bool fullscreen) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    void startTextInput() override;
    void stopTextInput() override;
    bool isTextInputActive() const override;
    void showFailure(const std::string& title, const std::string& message) override;

    SDL_Window* handle() const { return _window.get(); }

private:
    // In screen coordinates, which on a high-density display can be fewer than the pixels
    // outputSize() counts.
    PixelSize windowSize() const;

    WindowHandle _window;
    SdlEventTranslator _translator;
};

} // namespace brazemire::platform::internal
