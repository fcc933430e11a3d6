/*
 * Runs the headless platform, where a test supplies what a machine otherwise would: drawing goes
 * to a canvas in memory, input is injected, and time moves by the stepped clock. The drawing tests
 * follow begin, draw, present and readPixels, then compare single pixels or count the wrong ones
 * over the whole canvas. The sound tests build silent WAV data and use the clock to see when a
 * playback ends. The remaining tests cover a device that draws nothing, recorded links and a
 * network that can be switched off.
 */
#include "platform/Files.h"
#include "platform/Platform.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace brazemire::platform {
namespace {

constexpr PixelSize kCanvas{64, 48};

// Googletest's ASSERT macros need a function that returns void, so a failure is only noted here
// and the caller gets null.
std::unique_ptr<HeadlessPlatform> makePlatform() {
    Result<std::unique_ptr<HeadlessPlatform>> made = createHeadlessPlatform({kCanvas, 1'768'435'200'000});
    EXPECT_TRUE(made) << (made ? "" : made.error());
    return made ? std::move(*made) : nullptr;
}

// Finds a pixel in tightly packed rows of four bytes. On a canvas 64 wide, pixel (8, 8) starts at
// (8 * 64 + 8) * 4 = 2080. Nothing checks the range, so x and y must lie inside the image.
Rgba pixelAt(const Image& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

/// Two triangles covering a rectangle, with texture coordinates over the whole texture.
struct Quad {
    std::array<Vertex, 4> vertices;
    // The two triangles share the diagonal from vertex 1 to vertex 2, so together they cover the
    // rectangle.
    std::array<int, 6> indices{0, 1, 2, 2, 1, 3};

    // Corners run top left, top right, bottom left, bottom right, the order the indices rely on.
    Quad(float x, float y, float width, float height, Rgba color) {
        vertices = {Vertex{x, y, color, 0, 0}, Vertex{x + width, y, color, 1, 0}, Vertex{x, y + height, color, 0, 1},
                    Vertex{x + width, y + height, color, 1, 1}};
    }
};

// Allows each colour a difference of 2, because blending may round either way. Alpha is not
// compared.
void expectNear(Rgba actual, Rgba expected, const char* what) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
        << what << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << " wanted "
        << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

TEST(HeadlessPlatform, DrawsBlendedClippedAndTexturedTrianglesOnItsCanvas) {
    auto platform = makePlatform();
    ASSERT_TRUE(platform);
    Renderer& renderer = platform->renderer();
    EXPECT_EQ(renderer.outputSize(), kCanvas);
    EXPECT_FALSE(platform->drawsEveryFrame());

    // Left half red, right half blue.
    Image checker;
    checker.size = {8, 8};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::array<std::uint8_t, 4> texel =
                x < 4 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
            checker.rgba.insert(checker.rgba.end(), texel.begin(), texel.end());
        }
    }
    std::shared_ptr<Texture> texture = renderer.createTexture(checker);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), checker.size);

    renderer.begin({0, 0, 100, 255});
    // White at alpha 128 over (0, 0, 100) gives 128 for red and green, and 128 + 100 * 127 / 255,
    // about 178, for blue.
    const Quad half(0, 0, 16, 16, {255, 255, 255, 128});
    renderer.draw(nullptr, BlendMode::Normal, half.vertices, half.indices);
    // Additive drawing keeps what is below, so red 200 joins the clear's blue 100.
    const Quad added(16, 0, 16, 16, {200, 0, 0, 255});
    renderer.draw(nullptr, BlendMode::Additive, added.vertices, added.indices);
    // The texture is stretched from 8 texels to 32 pixels starting at x = 32, so its colours
    // change at x = 48. The pixels read at 36 and 60 lie well to either side.
    const Quad textured(32, 0, 32, 16, {255, 255, 255, 255});
    renderer.draw(texture.get(), BlendMode::Normal, textured.vertices, textured.indices);

    // The clip covers x from 0 to 7 and y from 20 to 27. The quad drawn through it also covers
    // pixel (20, 24), which must therefore keep the clear colour.
    renderer.setClip(PixelRect{0, 20, 8, 8});
    const Quad clipped(0, 16, 32, 32, {0, 255, 0, 255});
    renderer.draw(nullptr, BlendMode::Normal, clipped.vertices, clipped.indices);
    // A clip of no width is not the same as no clip: it hides everything, while nullopt lifts the
    // limit.
    renderer.setClip(PixelRect{40, 40, 0, 5});
    const Quad hidden(32, 32, 32, 16, {255, 255, 0, 255});
    renderer.draw(nullptr, BlendMode::Normal, hidden.vertices, hidden.indices);
    renderer.setClip(std::nullopt);
    renderer.present();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 4) << "a draw that the clip hides entirely never reaches the device";

    Result<Image> shot = renderer.readPixels();
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->size, kCanvas);
    expectNear(pixelAt(*shot, 8, 8), {128, 128, 178, 255}, "half-transparent white over the clear colour");
    expectNear(pixelAt(*shot, 24, 8), {200, 0, 100, 255}, "additive red");
    expectNear(pixelAt(*shot, 36, 8), {255, 0, 0, 255}, "left texel");
    expectNear(pixelAt(*shot, 60, 8), {0, 0, 255, 255}, "right texel");
    expectNear(pixelAt(*shot, 4, 24), {0, 255, 0, 255}, "inside the clip");
    expectNear(pixelAt(*shot, 20, 24), {0, 0, 100, 255}, "outside the clip");
    expectNear(pixelAt(*shot, 44, 42), {0, 0, 100, 255}, "under an empty clip");

    // A texture may outlive the platform that made it.
    platform.reset();
    texture.reset();
}

TEST(HeadlessPlatform, UpdatedTexturesAndAFreshFrameReplaceWhatWasDrawn) {
    auto platform = makePlatform();
    Renderer& renderer = platform->renderer();
    Image pixel;
    pixel.size = {1, 1};
    pixel.rgba = {10, 20, 30, 255};
    auto texture = renderer.createTexture(pixel);
    // The new colour replaces the one the texture was made with. White vertices leave it
    // unchanged, so the pixel read back is the texel itself.
    pixel.rgba = {200, 100, 50, 255};
    renderer.updateTexture(*texture, pixel);

    renderer.begin({0, 0, 0, 255});
    const Quad whole(0, 0, 64, 48, {255, 255, 255, 255});
    renderer.draw(texture.get(), BlendMode::Normal, whole.vertices, whole.indices);
    renderer.present();
    expectNear(pixelAt(*renderer.readPixels(), 10, 10), {200, 100, 50, 255}, "updated texture");

    // A frame without draws shows that begin wipes the previous picture and that the count of draw
    // calls starts again at zero.
    renderer.begin({9, 8, 7, 255});
    renderer.present();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0);
    expectNear(pixelAt(*renderer.readPixels(), 10, 10), {9, 8, 7, 255}, "cleared frame");

    // The quad has four vertices, so index 7 would read past their end. The batch has to be
    // dropped whole, although 0 and 1 are valid.
    const std::array<int, 3> outOfRange{0, 1, 7};
    const Quad few(0, 0, 10, 10, {255, 255, 255, 255});
    renderer.begin({0, 0, 0, 255});
    renderer.draw(nullptr, BlendMode::Normal, few.vertices, outOfRange);
    renderer.present();
    expectNear(pixelAt(*renderer.readPixels(), 2, 2), {0, 0, 0, 255}, "a batch with a bad index draws nothing");
}

/// A page of two pictures: red on the left half, green on the right.
Image twoPicturePage(PixelSize size) {
    Image page;
    page.size = size;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // With an odd width the middle column goes to green, since the half is rounded down.
            const std::array<std::uint8_t, 4> texel = x < size.width / 2 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                                         : std::array<std::uint8_t, 4>{0, 255, 0, 255};
            page.rgba.insert(page.rgba.end(), texel.begin(), texel.end());
        }
    }
    return page;
}

/// What a shot of the page's red picture shows of the green one beside it, and how many pixels fall short of
/// red where the picture should cover the canvas.
struct PageBleed {
    int green = 0;
    int uncovered = 0;
};

// Counts over a whole shot. Green is looked for in every pixel, but missing red only where
// covered(x, y) says the picture must reach, so a caller can leave out the edges.
template <typename Covered>
PageBleed bleedOf(const Image& shot, Covered covered) {
    PageBleed seen;
    for (int y = 0; y < shot.size.height; ++y) {
        for (int x = 0; x < shot.size.width; ++x) {
            const Rgba at = pixelAt(shot, x, y);
            // The limits of 40 and 150 leave room for blending and a see-through picture: red
            // drawn at alpha 230 over black still gives about 230.
            seen.green += at.g > 40 ? 1 : 0;
            // The condition is the whole of covered and too little red, since && binds more
            // tightly than the question mark.
            seen.uncovered += covered(x, y) && at.r < 150 ? 1 : 0;
        }
    }
    return seen;
}

TEST(HeadlessPlatform, ALargeTurnedPictureShowsOnlyItsOwnPartOfThePage) {
    Result<std::unique_ptr<HeadlessPlatform>> made = createHeadlessPlatform({{1024, 768}, 1'768'435'200'000});
    ASSERT_TRUE(made) << (made ? "" : made.error());
    Renderer& renderer = (*made)->renderer();
    // Each picture takes 600 of the 1200 texels across, with the border between them at u = 0.5.
    auto texture = renderer.createTexture(twoPicturePage({1200, 600}));
    // The red picture, turned a little, far larger than the canvas and reaching past its edges.
    const double turn = 0.3;
    const float centreX = 300;
    const float centreY = 300;
    // Half the side of the square. The circle of radius 650 that is checked below fits inside it
    // at any turn, so the check need not know the angle.
    const float half = 700;
    // Turns an offset from the centre by the angle and keeps the texture coordinates as given, so
    // the picture turns with its square.
    auto corner = [&](float dx, float dy, float u, float v) {
        return Vertex{static_cast<float>(centreX + dx * std::cos(turn) - dy * std::sin(turn)),
                      static_cast<float>(centreY + dx * std::sin(turn) + dy * std::cos(turn)),
                      {255, 255, 255, 230},
                      u,
                      v};
    };
    // The coordinates stop at 0.48, or texel 576, which is 24 short of the green picture. Any
    // green in the shot must then come from how the large triangles are cut or sampled.
    const std::array<Vertex, 4> vertices{corner(-half, -half, 0.02F, 0.02F), corner(half, -half, 0.48F, 0.02F),
                                         corner(-half, half, 0.02F, 0.98F), corner(half, half, 0.48F, 0.98F)};
    const std::array<int, 6> indices{0, 1, 2, 2, 1, 3};
    renderer.begin({0, 0, 0, 255});
    renderer.draw(texture.get(), BlendMode::Normal, vertices, indices);
    renderer.present();
    Result<Image> shot = renderer.readPixels();
    ASSERT_TRUE(shot);
    // Well inside the picture every pixel is red: no gap shows where it is cut.
    const PageBleed seen =
        bleedOf(*shot, [&](int x, int y) { return std::hypot(x - centreX, y - centreY) < half - 50; });
    EXPECT_EQ(seen.green, 0) << "the neighbouring picture of the page shows through";
    EXPECT_EQ(seen.uncovered, 0);
}

TEST(HeadlessPlatform, ALargeQuarterTurnedOrMirroredPictureShowsOnlyItsOwnPartOfThePage) {
    // An upright rectangle whose picture is turned by a quarter or mirrored is no plain copy for SDL: it goes
    // through the rasteriser like a slanted one, and far past the canvas it must be cut the same way.
    Result<std::unique_ptr<HeadlessPlatform>> made = createHeadlessPlatform({{1024, 768}, 1'768'435'200'000});
    ASSERT_TRUE(made) << (made ? "" : made.error());
    Renderer& renderer = (*made)->renderer();
    auto texture = renderer.createTexture(twoPicturePage({2400, 1200}));
    // The rectangle is 4300 pixels wide on a canvas of 1024, so it sticks out far on both sides,
    // while its top and bottom lie on the canvas.
    const float left = -1600;
    const float right = 2700;
    const float top = 100;
    const float bottom = 700;
    struct Case {
        const char* name;
        std::array<Vertex, 4> vertices;
    };
    // Opaque white leaves the colours of the page as they are.
    const Rgba white{255, 255, 255, 255};
    // Corners in the order top left, top right, bottom left, bottom right.
    const std::array<Case, 2> cases{
        Case{"a quarter turn",
             {Vertex{left, top, white, 0.02F, 0.98F}, Vertex{right, top, white, 0.02F, 0.02F},
              Vertex{left, bottom, white, 0.48F, 0.98F}, Vertex{right, bottom, white, 0.48F, 0.02F}}},
        Case{"mirrored",
             {Vertex{left, top, white, 0.48F, 0.02F}, Vertex{right, top, white, 0.02F, 0.02F},
              Vertex{left, bottom, white, 0.48F, 0.98F}, Vertex{right, bottom, white, 0.02F, 0.98F}}},
    };
    const std::array<int, 6> indices{0, 1, 2, 2, 1, 3};
    // In the quarter turn u follows the height and v the width, while in the mirrored case u falls
    // from left to right. Both keep u between 0.02 and 0.48, inside the red picture.
    for (const Case& drawn : cases) {
        renderer.begin({0, 0, 0, 255});
        renderer.draw(texture.get(), BlendMode::Normal, drawn.vertices, indices);
        renderer.present();
        Result<Image> shot = renderer.readPixels();
        ASSERT_TRUE(shot);
        // The column does not matter, since the rectangle spans the full width of the canvas. Two
        // rows at the top and bottom are left out for the edges.
        const PageBleed seen = bleedOf(*shot, [&](int, int y) { return y > top + 2 && y < bottom - 2; });
        EXPECT_EQ(seen.green, 0) << drawn.name << ": the neighbouring picture of the page shows through";
        EXPECT_EQ(seen.uncovered, 0) << drawn.name;
    }
}

TEST(HeadlessPlatform, HandsOverInjectedEventsInOrderOnce) {
    auto platform = makePlatform();
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.x = 10;
    down.y = 20;
    InputEvent back;
    back.type = InputEvent::Type::Back;
    // Injected events wait in the platform until the window is polled, which makes the order of
    // these two calls the order of delivery.
    platform->inject(down);
    platform->inject(back);

    std::vector<InputEvent> events;
    platform->window().pollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[1].type, InputEvent::Type::Back);
    // Emptied first, so that whatever the vector holds after the second poll came from that poll.
    events.clear();
    platform->window().pollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(platform->window().outputSize(), kCanvas);
}

/// A mono 16-bit WAV of silence lasting the given time.
std::vector<std::uint8_t> silentWav(double seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    // A frame is one sample of two bytes. Half a second is 11025 frames and so 22050 bytes.
    const std::uint32_t dataBytes = frames * 2;
    std::vector<std::uint8_t> wav;
    // Writes a four-letter chunk name without an ending zero, as the format wants it.
    const auto text = [&](std::string_view four) {
        for (char c : four) {
            wav.push_back(static_cast<std::uint8_t>(c));
        }
    };
    // Writes the lowest byte first, as WAV does. The cast keeps the low eight bits after each
    // shift, so 16 in four bytes becomes 16, 0, 0, 0.
    const auto number = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // The size counts everything after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // head of the data chunk, then the samples.
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    // The six format fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    number(16, 4);
    // Format 1 is plain PCM, and the next field is the single channel.
    number(1, 2);
    number(1, 2);
    number(kRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample. All three follow from 16-bit
    // mono and must change with it.
    number(kRate * 2, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    // Zero is silence for signed 16-bit samples.
    wav.resize(wav.size() + dataBytes, 0);
    return wav;
}

TEST(HeadlessPlatform, SilentSoundsLastTheirDurationOnTheSteppedClock) {
    auto platform = makePlatform();
    Audio& audio = platform->audio();
    EXPECT_FALSE(audio.audible());

    Result<std::shared_ptr<SoundData>> sound = audio.decode(silentWav(0.5));
    ASSERT_TRUE(sound) << sound.error();
    EXPECT_NEAR((*sound)->durationSeconds(), 0.5, 0.001);
    // A hundred equal bytes have no sound header, so decoding must fail even though nothing would
    // be heard anyway.
    EXPECT_FALSE(audio.decode(std::vector<std::uint8_t>(100, 3)));

    // The third argument of 1.5 must not change how long the sound lasts; it still ends after its
    // 0.5 seconds.
    const PlaybackId once = audio.play(*sound, false, 1.5);
    const PlaybackId looped = audio.play(*sound, true, 1.0);
    const PlaybackId stopped = audio.play(*sound, false, 1.0);
    EXPECT_NE(once, looped);
    audio.stop(stopped);
    EXPECT_FALSE(audio.isPlaying(stopped));

    // Played time now stands at 0.3 seconds. The 5 seconds under pause add nothing, 0.19 makes
    // 0.49, which is still inside the sound, and 0.02 makes 0.51, which is past its end.
    platform->steppedClock().advance(0.3);
    EXPECT_TRUE(audio.isPlaying(once));
    audio.pauseAll();
    platform->steppedClock().advance(5.0);
    EXPECT_TRUE(audio.isPlaying(once)) << "a paused playback holds where it was";
    audio.resumeAll();
    platform->steppedClock().advance(0.19);
    EXPECT_TRUE(audio.isPlaying(once));
    platform->steppedClock().advance(0.02);
    EXPECT_FALSE(audio.isPlaying(once));
    // The looped playback has passed its end as well, and only stop finishes it.
    EXPECT_TRUE(audio.isPlaying(looped));
    audio.stop(looped);
    EXPECT_FALSE(audio.isPlaying(looped));
    // No playback carries the id 0, so asking for it is allowed and gives false.
    EXPECT_FALSE(audio.isPlaying(0));
}

TEST(HeadlessPlatform, SilentSoundsKeepTheirOwnLengthsWhenDecodedAgain) {
    auto platform = makePlatform();
    Audio& audio = platform->audio();
    // A pack read again decodes the same bytes again; another sound must not take their length.
    for (const double seconds : {0.5, 0.25, 0.5, 0.25}) {
        // The lengths alternate, so a result taken from the wrong sound would be off by 0.25
        // seconds, far more than the 0.001 allowed.
        Result<std::shared_ptr<SoundData>> sound = audio.decode(silentWav(seconds));
        ASSERT_TRUE(sound) << sound.error();
        EXPECT_NEAR((*sound)->durationSeconds(), seconds, 0.001);
    }
    EXPECT_FALSE(audio.decode(std::vector<std::uint8_t>(100, 3))) << "bytes that are no sound still fail";
}

TEST(HeadlessPlatform, ADeviceThatDrawsNothingTakesPicturesBySizeAndShowsNoFrame) {
    HeadlessOptions options{kCanvas, 0};
    options.drawsNothing = true;
    Result<std::unique_ptr<HeadlessPlatform>> made = createHeadlessPlatform(options);
    ASSERT_TRUE(made) << made.error();
    Renderer& renderer = (*made)->renderer();
    // A caller can ask this first and skip decoding a picture's pixels when the device has no use
    // for them.
    EXPECT_FALSE(renderer.needsPixels());
    EXPECT_TRUE(makePlatform()->renderer().needsPixels());
    EXPECT_EQ(renderer.outputSize(), kCanvas);

    // The image has a size but no bytes, which is enough for this device. The empty image further
    // down is still refused.
    std::shared_ptr<Texture> texture = renderer.createTexture(Image{{300, 200}, {}});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), (PixelSize{300, 200}));
    EXPECT_FALSE(renderer.createTexture(Image{}));

    renderer.begin({0, 0, 0, 255});
    const Quad quad(0, 0, 16, 16, {255, 255, 255, 255});
    renderer.draw(texture.get(), BlendMode::Normal, quad.vertices, quad.indices);
    renderer.present();
    // The draw is counted although nothing is painted, so counts of draw calls still mean
    // something on this device.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    // Reading back fails instead of returning a blank picture that could pass for a drawn one.
    EXPECT_FALSE(renderer.readPixels());
}

TEST(HeadlessPlatform, DecodesMp3ToItsRealLength) {
    auto platform = makePlatform();
    // The folder comes from a macro set by the build. It must be a string literal, because the
    // compiler joins it with the file name.
    Result<std::vector<std::uint8_t>> bytes = files::read(PLATFORM_TEST_DATA "/tone-half-second.mp3");
    ASSERT_TRUE(bytes) << bytes.error();
    Result<std::shared_ptr<SoundData>> sound = platform->audio().decode(*bytes);
    ASSERT_TRUE(sound) << sound.error();
    // The encoder pads the start and end by a few hundredths of a second.
    EXPECT_NEAR((*sound)->durationSeconds(), 0.5, 0.08);
}

TEST(HeadlessPlatform, RecordsLinksAndStartsItsClockAtTheGivenDate) {
    auto platform = makePlatform();
    // The link is noted in a list, which the test then reads through recordedLinks.
    EXPECT_TRUE(platform->links().open("https://example.org/store"));
    EXPECT_EQ(platform->recordedLinks().opened(), std::vector<std::string>{"https://example.org/store"});
    EXPECT_EQ(platform->clock().wallMilliseconds(), 1'768'435'200'000);
    // A canvas without width is refused when the platform is made, before anything can be drawn.
    EXPECT_FALSE(createHeadlessPlatform({{0, 10}, 0}));
}

TEST(HeadlessPlatform, ReachesEveryServerWhateverTheMachineUntilItsNetworkIsSwitchedOff) {
    auto platform = makePlatform();
    // The reference is taken once, before any switching, so the later answers show that it follows
    // the switch.
    const Reachability& network = platform->reachability();
    // Going back to true checks that switching off is not final. Both kinds of place follow the
    // one switch.
    for (const bool on : {true, false, true}) {
        platform->switchedReachability().setOn(on);
        EXPECT_EQ(network.canReach(Reachability::Where::ThisMachine), on);
        EXPECT_EQ(network.canReach(Reachability::Where::Elsewhere), on);
    }
}

} // namespace
} // namespace brazemire::platform
