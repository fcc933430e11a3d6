/*
 * Converts one SDL event at a time into zero, one or two game events, appended to the caller's
 * list in the order they should be handled. The entry point switches on the event type, builds
 * mouse, text and quit events itself, and hands fingers, keys and window changes to helpers; event
 * types it does not name add nothing. Two pieces of state last between calls: the number given to
 * each finger now touching, and whether the game was last reported hidden. Events must therefore
 * pass through the same translator in the order SDL gave them, or a finger could change number
 * mid-touch and a hide or show could be lost.
 */
#include "platform/internal/SdlEventTranslator.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace brazemire::platform::internal {

namespace {

// Modifiers matter only for V and Insert: Ctrl+V and Shift+Insert both become Paste, while either
// key without its modifier is Other. A key that ends as Other can still be told apart by the name
// sent with it.
Key keyOf(SDL_Keycode code, Uint16 modifiers) {
    const bool control = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_PASTE:
        return Key::Paste;
    case SDLK_v:
        return control ? Key::Paste : Key::Other;
    case SDLK_INSERT:
        return shift ? Key::Paste : Key::Other;
    default:
        return Key::Other;
    }
}

std::string lowerCaseName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for bytes of a non-ASCII key name.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// With a window 1280 wide and an output 2560 wide, 100 becomes 100 * 2560 / 1280 = 200. A zero or
// negative window size leaves the value as it is, which avoids dividing by zero.
double scaled(double value, int from, int to) {
    return from > 0 ? value * to / from : value;
}

InputEvent pointerEvent(InputEvent::Type type, double x, double y, int pointer) {
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.pointerId = pointer;
    return event;
}

} // namespace

void SdlEventTranslator::translate(const SDL_Event& event, PixelSize windowSize, PixelSize outputSize,
                                   std::vector<InputEvent>& into) {
    const auto toOutputX = [&](double x) { return scaled(x, windowSize.width, outputSize.width); };
    const auto toOutputY = [&](double y) { return scaled(y, windowSize.height, outputSize.height); };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as fingers; SDL's mouse copies of them would press twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            into.push_back(pointerEvent(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                          : InputEvent::Type::PointerUp,
                                        toOutputX(event.button.x), toOutputY(event.button.y), 0));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            into.push_back(
                pointerEvent(InputEvent::Type::PointerMove, toOutputX(event.motion.x), toOutputY(event.motion.y), 0));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        translateFinger(event.tfinger, outputSize, into);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, into);
        break;
    case SDL_TEXTINPUT: {
        InputEvent typed;
        typed.type = InputEvent::Type::TextInput;
        typed.text = event.text.text;
        into.push_back(std::move(typed));
        break;
    }
    case SDL_WINDOWEVENT:
        translateWindow(event.window, outputSize, into);
        break;
    case SDL_QUIT: {
        InputEvent quit;
        quit.type = InputEvent::Type::Quit;
        into.push_back(quit);
        break;
    }
    default:
        break;
    }
}

void SdlEventTranslator::translateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& into) {
    InputEvent event;
    event.type = key.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    // Held-down repeats pass through here as further KeyDown events; only Back below is limited to
    // the first press.
    event.key = keyOf(key.keysym.sym, key.keysym.mod);
    event.keyName = lowerCaseName(key.keysym.sym);
    event.alt = (key.keysym.mod & KMOD_ALT) != 0;
    event.control = (key.keysym.mod & KMOD_CTRL) != 0;
    event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    into.push_back(event);
    // Holding Escape down must not go back screen after screen.
    if (key.type == SDL_KEYDOWN && key.keysym.sym == SDLK_ESCAPE && key.repeat == 0) {
        InputEvent back;
        back.type = InputEvent::Type::Back;
        into.push_back(back);
    }
}

void SdlEventTranslator::translateWindow(const SDL_WindowEvent& window, PixelSize outputSize,
                                         std::vector<InputEvent>& into) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // One action can raise several of these, such as minimising a window that also loses
        // focus; setHidden turns the run into a single event.
        setHidden(true, into);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        setHidden(false, into);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        InputEvent resized;
        resized.type = InputEvent::Type::Resized;
        // The new size travels in the position fields, taken from the output size because the
        // event's own numbers are in window units.
        resized.x = outputSize.width;
        resized.y = outputSize.height;
        into.push_back(resized);
        break;
    }
    default:
        break;
    }
}

void SdlEventTranslator::translateFinger(const SDL_TouchFingerEvent& finger, PixelSize outputSize,
                                         std::vector<InputEvent>& into) {
    // The number is looked up before the erase below, so the PointerUp carries the same id as the
    // touch's earlier events.
    const int pointer = pointerForFinger(finger.fingerId);
    // SDL gives finger positions as fractions of the window, so they scale straight to output
    // pixels: 0.5 on an output 1920 wide is 960.
    const double x = finger.x * outputSize.width;
    const double y = finger.y * outputSize.height;
    InputEvent::Type type = InputEvent::Type::PointerMove;
    if (finger.type == SDL_FINGERDOWN) {
        type = InputEvent::Type::PointerDown;
    } else if (finger.type == SDL_FINGERUP) {
        type = InputEvent::Type::PointerUp;
        // Frees the number for a later touch; without this the map would grow and ids would climb.
        _fingers.erase(finger.fingerId);
    }
    into.push_back(pointerEvent(type, x, y, pointer));
}

// Any event from an unknown finger registers it, not only a press, so a motion whose press was
// never seen still gets an id of its own.
int SdlEventTranslator::pointerForFinger(SDL_FingerID finger) {
    if (auto known = _fingers.find(finger); known != _fingers.end()) {
        return known->second;
    }
    // The lowest free number after the mouse's 0, so ids stay small however many touches come and go.
    std::set<int> taken;
    for (const auto& [id, pointer] : _fingers) {
        taken.insert(pointer);
    }
    // With 1 and 3 taken, the loop stops at 2; with no fingers down, it gives 1.
    int pointer = 1;
    while (taken.contains(pointer)) {
        ++pointer;
    }
    _fingers.emplace(finger, pointer);
    return pointer;
}

// Reports changes only. The state starts as shown, so a window's first shown or focus event adds
// nothing unless a hide came before it.
void SdlEventTranslator::setHidden(bool hidden, std::vector<InputEvent>& into) {
    if (hidden == _hidden) {
        return;
    }
    _hidden = hidden;
    InputEvent event;
    event.type = hidden ? InputEvent::Type::Hidden : InputEvent::Type::Shown;
    into.push_back(event);
}

} // namespace brazemire::platform::internal
