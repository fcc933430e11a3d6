#pragma once

#include <cstdint>
#include <string>

namespace brazemire::platform {

/// Keys the game reacts to by name; every other key arrives as Other with its name in InputEvent::keyName.
/// Paste is the paste key, Ctrl+V or Shift+Insert.
enum class Key { Other, Escape, Enter, Backspace, Delete, Left, Right, Home, End, Tab, Paste };

/// What the device reports between two frames. Positions are in output pixels.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        TextInput, ///< typed characters, UTF-8, in `text`
        Back,      ///< the back button: Escape on a desktop
        Hidden,    ///< the application left the foreground
        Shown,     ///< it came back
        Resized,   ///< the output size changed; the new width and height are in `x` and `y`
        Quit,      ///< the player closed the window
    };

    Type type = Type::PointerMove;
    double x = 0;
    double y = 0;
    int pointerId = 0;
    Key key = Key::Other;
    std::string keyName; ///< lower-case key name as the device calls it ("a", "f1", "return")
    std::string text;
    bool alt = false;
    bool control = false;
    bool shift = false;
};

} // namespace brazemire::platform
