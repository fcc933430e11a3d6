#include "platform/internal/SdlWindow.h"

#include "platform/internal/MessageLines.h"

namespace brazemire::platform::internal {

namespace {

/// The width of a message box's lines, in characters.
constexpr std::size_t kMessageColumns = 72;

} // namespace

SdlWindow::SdlWindow(WindowHandle window) : _window(std::move(window)) {
    // SDL starts with text input on; the game asks for it only while a text field is being edited.
    SDL_StopTextInput();
}

void SdlWindow::pollEvents(std::vector<InputEvent>& into) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _translator.translate(event, windowSize(), outputSize(), into);
    }
}

PixelSize SdlWindow::outputSize() const {
    PixelSize size;
    SDL_GetWindowSizeInPixels(_window.get(), &size.width, &size.height);
    return size;
}

PixelSize SdlWindow::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(_window.get(), &size.width, &size.height);
    return size;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::showFailure(const std::string& title, const std::string& message) {
    // A box over a window in full screen may open behind it, out of the player's reach.
    setFullscreen(false);
    const std::string lines = wrapMessageLines(message, kMessageColumns);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), _window.get());
}

std::string SdlWindow::clipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SdlWindow::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void SdlWindow::startTextInput() {
    SDL_StartTextInput();
}

void SdlWindow::stopTextInput() {
    SDL_StopTextInput();
}

bool SdlWindow::isTextInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

} // namespace brazemire::platform::internal
