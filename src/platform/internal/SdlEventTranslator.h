#pragma once

#include "platform/Geometry.h"
#include "platform/Input.h"

#include <SDL.h>
#include <map>
#include <vector>

namespace brazemire::platform::internal {

/// Turns SDL's events into the game's: the mouse is pointer 0 and each finger a pointer of its own, Escape is
/// also the back button, losing focus or being minimised hides the game, and positions are in output pixels.
class SdlEventTranslator {
public:
    /// `windowSize` is in the window system's units, `outputSize` in drawn pixels; they differ on dense
    /// screens.
    void translate(const SDL_Event& event, PixelSize windowSize, PixelSize outputSize, std::vector<InputEvent>& into);

private:
    void translateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& into);
    void translateWindow(const SDL_WindowEvent& window, PixelSize outputSize, std::vector<InputEvent>& into);
    void translateFinger(const SDL_TouchFingerEvent& finger, PixelSize outputSize, std::vector<InputEvent>& into);
    void setHidden(bool hidden, std::vector<InputEvent>& into);
    int pointerForFinger(SDL_FingerID finger);

    std::map<SDL_FingerID, int> _fingers;
    bool _hidden = false;
};

} // namespace brazemire::platform::internal
