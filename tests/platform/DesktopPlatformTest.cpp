/*
 * Runs the desktop platform against SDL without a real screen. The fixture opens a small window on
 * the off-screen driver, and its deliver method pushes hand-made SDL events into SDL's queue and
 * returns what the window's pollEvents translates them to. The tests then compare those input
 * events, read back a drawn frame, toggle full screen and play a sound. A last test stands outside
 * the fixture, because it needs the environment without the driver that the fixture sets.
 */
#include "platform/Platform.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace brazemire::platform {
namespace {

constexpr PixelSize kWindowed{320, 240};

/// A real desktop platform on SDL's off-screen video driver, which needs no display.
class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        DesktopOptions options;
        options.windowedSize = kWindowed;
        options.fullscreen = false;
        // The drawing test reads pixels after present, so the presented frame has to be kept.
        options.keepsLastFrame = true;
        Result<std::unique_ptr<Platform>> made = createDesktopPlatform(options);
        ASSERT_TRUE(made) << made.error();
        platform = std::move(*made);
        // Opening a window can queue events of its own. They are polled away here so that a test
        // sees only those it pushes.
        std::vector<InputEvent> opening;
        platform->window().pollEvents(opening);
    }

    std::vector<InputEvent> deliver(const std::vector<SDL_Event>& events) {
        // Each event is copied because SDL_PushEvent takes a pointer to a non-const event. SDL
        // copies it into its queue, so the local may go at once.
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        std::vector<InputEvent> translated;
        platform->window().pollEvents(translated);
        return translated;
    }

    std::unique_ptr<Platform> platform;
};

// Builds the event SDL would send for a key. A repeat other than zero marks a key that is being
// held down, and the modifiers are SDL's KMOD bits.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 modifiers = 0, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch. Positions are in
// window pixels, unlike those of a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so 0.5 across a window of 320
// is 160.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST_F(DesktopPlatformTest, FramesCanBeReadBackAfterTheyWerePresented) {
    Renderer& renderer = platform->renderer();
    EXPECT_EQ(renderer.outputSize(), kWindowed);
    EXPECT_TRUE(platform->drawsEveryFrame());

    const Rgba orange{255, 128, 0, 255};
    // The triangle fills the upper left half of the window. Pixel (10, 10) lies inside it, while
    // (310, 230) lies beyond the slanted edge and keeps the blue of the clear.
    const std::array<Vertex, 3> triangle{Vertex{0, 0, orange}, Vertex{320, 0, orange}, Vertex{0, 240, orange}};
    const std::array<int, 3> indices{0, 1, 2};
    renderer.begin({0, 0, 255, 255});
    renderer.draw(nullptr, BlendMode::Normal, triangle, indices);
    renderer.draw(nullptr, BlendMode::Additive, triangle, indices);
    renderer.present();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 2);

    Result<Image> shot = renderer.readPixels();
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->size, kWindowed);
    const auto pixel = [&](int x, int y) {
        // Rows follow each other without padding, four bytes to a pixel. Pixel (10, 10) starts at
        // (10 * 320 + 10) * 4 = 12840.
        const std::size_t at = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4;
        return Rgba{shot->rgba[at], shot->rgba[at + 1], shot->rgba[at + 2], shot->rgba[at + 3]};
    };
    // Red would be 510 and green 256 after the second draw, and both stop at 255. The blue of the
    // background is gone because the first draw is opaque.
    EXPECT_EQ(pixel(10, 10), (Rgba{255, 255, 0, 255})) << "orange, then orange added: green saturates";
    EXPECT_EQ(pixel(310, 230), (Rgba{0, 0, 255, 255}));
}

TEST_F(DesktopPlatformTest, TogglesFullScreen) {
    EXPECT_FALSE(platform->window().isFullscreen());
    platform->window().setFullscreen(true);
    EXPECT_TRUE(platform->window().isFullscreen());
    platform->window().setFullscreen(false);
    EXPECT_FALSE(platform->window().isFullscreen());
}

TEST_F(DesktopPlatformTest, EscapeIsAlsoTheBackButtonOncePerPress) {
    const auto events =
        deliver({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 0, 1), key(SDL_KEYUP, SDLK_ESCAPE),
                 key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL), key(SDL_KEYDOWN, SDLK_F1, KMOD_LALT | KMOD_LSHIFT)});
    // Five SDL events give six, since the first press of Escape yields both a key and a back
    // event. The other four yield one each.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, Key::Escape);
    EXPECT_EQ(events[0].keyName, "escape");
    EXPECT_EQ(events[1].type, InputEvent::Type::Back);
    EXPECT_EQ(events[2].type, InputEvent::Type::KeyDown) << "a held key repeats, but goes back only once";
    EXPECT_EQ(events[3].type, InputEvent::Type::KeyUp);
    // Control with V arrives as a key of its own, so a receiver need not look at the modifier to
    // notice a paste.
    EXPECT_EQ(events[4].key, Key::Paste);
    EXPECT_TRUE(events[4].control);
    EXPECT_EQ(events[5].keyName, "f1");
    EXPECT_TRUE(events[5].alt && events[5].shift && !events[5].control);
}

TEST_F(DesktopPlatformTest, TheMouseIsPointerZeroAndEachFingerAPointerOfItsOwn) {
    const auto events = deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseButton(SDL_MOUSEBUTTONUP, 12, 22),
                                 mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID),
                                 finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f),
                                 finger(SDL_FINGERUP, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 55, 0.2f, 0.2f)});
    // Seven events go in. The press marked SDL_TOUCH_MOUSEID must vanish, or one touch would count
    // as two pointers.
    ASSERT_EQ(events.size(), 6u) << "the mouse copy of a touch is dropped";
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
    // Fingers are numbered from 1 in the order they land, whatever SDL's own id: 77 becomes 1 and
    // 91 becomes 2.
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_DOUBLE_EQ(events[2].x, 160);
    EXPECT_DOUBLE_EQ(events[2].y, 60);
    EXPECT_EQ(events[3].pointerId, 2);
    EXPECT_EQ(events[4].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[4].pointerId, 1);
    // Finger 55 lands after 77 has lifted and takes its number 1, not a new 3, while finger 91
    // still holds 2.
    EXPECT_EQ(events[5].pointerId, 1) << "a lifted finger's number is free again";
}

TEST_F(DesktopPlatformTest, FocusAndMinimisingHideAndShowOnceEachAndQuitArrives) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event. SDL_strlcpy stops at its size and ends
    // it with a zero.
    SDL_strlcpy(typed.text.text, "é!", sizeof typed.text.text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto events =
        deliver({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                 windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), typed, quit});
    // Losing focus and being minimised give one Hidden between them, and coming back gives one
    // Shown. The text and the quit make four.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::Hidden);
    EXPECT_EQ(events[1].type, InputEvent::Type::Shown);
    EXPECT_EQ(events[2].type, InputEvent::Type::TextInput);
    EXPECT_EQ(events[2].text, "é!");
    EXPECT_EQ(events[3].type, InputEvent::Type::Quit);
}

TEST_F(DesktopPlatformTest, SoundWorksWhetherOrNotADeviceOpened) {
    Audio& audio = platform->audio();
    // A tiny WAV with eight bytes of silent data. The written sum 36 + 8 counts the header after
    // the size field plus that data, so it must change along with the data.
    std::vector<std::uint8_t> wav = {'R', 'I', 'F',  'F',  36 + 8, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                                     'm', 't', ' ',  16,   0,      0, 0, 1, 0,   1,   0,   0x22, 0x56,
                                     0,   0,   0x44, 0xAC, 0,      0, 2, 0, 16,  0,   'd', 'a',  't',
                                     'a', 8,   0,    0,    0,      0, 0, 0, 0,   0,   0,   0,    0};
    Result<std::shared_ptr<SoundData>> sound = audio.decode(wav);
    ASSERT_TRUE(sound) << sound.error();
    // The sound is looped because so short a clip could end by itself before the next check asks
    // whether it is playing.
    const PlaybackId playback = audio.play(*sound, true, 2.0);
    EXPECT_NE(playback, 0u);
    EXPECT_TRUE(audio.isPlaying(playback));
    audio.setMasterVolume(0.5);
    EXPECT_EQ(audio.masterVolume(), 0.5);
    audio.stop(playback);
    EXPECT_FALSE(audio.isPlaying(playback));
}

// Started with no desktop to show on (over a remote shell, say), the game says so instead of running unseen on
// a driver that draws nowhere.
TEST(DesktopPlatformWithoutADisplay, RefusesToPlayUnseen) {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The fixture's SDL_VIDEODRIVER stays set for the whole process. Had it not been cleared
    // above, this start would get the off-screen driver and succeed.
    DesktopOptions options;
    options.windowedSize = kWindowed;
    options.fullscreen = false;
    Result<std::unique_ptr<Platform>> made = createDesktopPlatform(options);
    ASSERT_FALSE(made);
    // The wording is part of the check, so a change to this message in the platform has to be made
    // here too.
    EXPECT_NE(made.error().find("Cannot open the display"), std::string::npos) << made.error();
}

} // namespace
} // namespace brazemire::platform

// The machine's GL driver, loaded for a hardware renderer, leaves allocations of its own behind at exit. Leak
// checks of this layer's own drawing code run in the headless tests, which share the renderer with these.
// The name is the sanitizer's own hook, reserved for it.
extern "C" const char* __asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    // Only the search for leaks is turned off; the sanitizer's other checks still stop the run.
    return "detect_leaks=0";
}
