/*
 * Checks that a recorded frame can be drawn again without the code that made it. A
 * RecordingRenderer passes calls on to the renderer it wraps and keeps the draws of the last
 * frame; timeBareFrames then replays that frame straight on the inner renderer. Equal pixels
 * before and after show that the record holds everything the picture depends on.
 */
#include "platform/FrameReplay.h"

#include "platform/Platform.h"

#include <array>
#include <gtest/gtest.h>

namespace brazemire::platform {
namespace {

constexpr PixelSize kCanvas{32, 24};

// Corners come in the order top left, top right, bottom left, bottom right, which the indices 0,
// 1, 2 and 2, 1, 3 turn into two triangles.
std::array<Vertex, 4> quad(float x, float y, float size, Rgba color) {
    return {Vertex{x, y, color, 0, 0}, Vertex{x + size, y, color, 1, 0}, Vertex{x, y + size, color, 0, 1},
            Vertex{x + size, y + size, color, 1, 1}};
}

TEST(FrameReplay, ABareReplayOfTheLastFrameDrawsTheSamePixels) {
    auto made = createHeadlessPlatform({kCanvas, 0});
    ASSERT_TRUE(made) << made.error();
    RecordingRenderer recorder((*made)->renderer());

    Image stripes;
    stripes.size = {4, 4};
    for (int texel = 0; texel < 16; ++texel) {
        // Rows are four texels wide, so even and odd texels line up as upright stripes. A lost
        // texture or wrong coordinates would change the picture.
        const std::uint8_t value = texel % 2 == 0 ? 250 : 40;
        stripes.rgba.insert(stripes.rgba.end(), {value, 90, static_cast<std::uint8_t>(255 - value), 255});
    }
    auto texture = recorder.createTexture(stripes);
    ASSERT_TRUE(texture);
    const std::array<int, 6> indices{0, 1, 2, 2, 1, 3};
    const auto drawFrame = [&](Rgba tint) {
        recorder.begin(Rgba{10, 20, 30, 255});
        recorder.draw(texture.get(), BlendMode::Normal, quad(2, 2, 16, tint), indices);
        // The clip is smaller than the quad drawn next, so a replay that forgot it would paint
        // more pixels.
        recorder.setClip(PixelRect{8, 8, 10, 10});
        recorder.draw(nullptr, BlendMode::Additive, quad(4, 4, 20, Rgba{0, 120, 0, 255}), indices);
        recorder.setClip(std::nullopt);
        recorder.present();
    };
    drawFrame(Rgba{255, 255, 255, 255});
    // The frames differ only in the red of the tint, 255 and then 200, which tells below which of
    // them was kept.
    drawFrame(Rgba{200, 255, 255, 255});
    auto drawn = recorder.readPixels();
    ASSERT_TRUE(drawn) << drawn.error();

    const RecordedFrame& last = recorder.lastFrame();
    ASSERT_EQ(last.draws.size(), 2U);
    EXPECT_FALSE(last.draws[0].clip);
    ASSERT_TRUE(last.draws[1].clip);
    EXPECT_EQ(last.draws[1].clip->width, 10);
    EXPECT_EQ(last.draws[0].vertices[0].color.r, 200) << "the last frame, not the first";
    // Two presents enclose one whole frame, so there is one timing and not two.
    EXPECT_EQ(recorder.takeTimings().size(), 1U) << "a frame runs from one present to the next";

    // Wipe the canvas behind the recorder's back, so that only the replay can bring the picture back.
    recorder.inner().begin(Rgba{0, 0, 0, 255});
    recorder.inner().present();
    // Three passes must look like one. The additive quad would grow brighter with each pass if the
    // replay did not clear the canvas first.
    auto bare = timeBareFrames(recorder.inner(), last, 3);
    ASSERT_TRUE(bare) << bare.error();
    EXPECT_EQ(bare->size(), 3U);
    auto replayed = (*made)->renderer().readPixels();
    ASSERT_TRUE(replayed) << replayed.error();
    EXPECT_EQ(replayed->rgba, drawn->rgba);
}

TEST(FrameReplay, OnlyThisLayersDrawingCanBeReplayed) {
    auto made = createHeadlessPlatform({kCanvas, 0});
    ASSERT_TRUE(made) << made.error();
    RecordingRenderer wrapper((*made)->renderer());
    // The target here is itself a recorder, not the renderer inside it, and the replay has to
    // refuse it.
    EXPECT_FALSE(timeBareFrames(wrapper, RecordedFrame{}, 1));
}

} // namespace
} // namespace brazemire::platform
