/*
 * Checks picture decoding, encoding and measuring on pictures the tests make themselves, so no
 * sample files are needed. PNG data comes from `gradient` through `encodePng` and must come back
 * from `decodeImage` byte for byte. JPEG loses detail, so its colours are compared with a
 * tolerance. The last test repeats the PNG trip on several threads at once, where each round must
 * still give the same pixels.
 */
#include "platform/Image.h"

#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace brazemire::platform {
namespace {

// Each channel follows its own rule, so swapped channels or rows change the bytes: pixel (2, 1) is
// 80, 60, 180, 130. With 6 rows green wraps, 5 * 60 = 300 becoming 44.
Image gradient(int width, int height) {
    Image image;
    image.size = {width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 40));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 60));
            image.rgba.push_back(static_cast<std::uint8_t>(200 - x * 10));
            // The diagonal is fully transparent yet keeps its colour, which would be lost if
            // colour were multiplied by alpha on the way.
            image.rgba.push_back(static_cast<std::uint8_t>(x == y ? 0 : 128 + x));
        }
    }
    return image;
}

TEST(Image, PngRoundTripKeepsChannelOrderStraightAlphaAndRows) {
    const Image original = gradient(5, 3);
    Result<std::vector<std::uint8_t>> png = encodePng(original);
    ASSERT_TRUE(png) << png.error();
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ((*png)[1], 'P');

    Result<Image> decoded = decodeImage(*png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->size, original.size);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(Image, ReadsAPicturesSizeWithoutItsPixels) {
    Result<std::vector<std::uint8_t>> png = encodePng(gradient(5, 3));
    ASSERT_TRUE(png) << png.error();
    Result<Image> measured = readImageSize(*png);
    ASSERT_TRUE(measured) << measured.error();
    EXPECT_EQ(measured->size, (PixelSize{5, 3}));
    EXPECT_TRUE(measured->rgba.empty());

    // A header that gives no size, a cut-off header and bytes that are no picture all fail.
    std::vector<std::uint8_t> zeroWide = *png;
    // A PNG has 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so bytes
    // 16 to 19 hold the width. The cut below ends right after them, before the height.
    std::fill(zeroWide.begin() + 16, zeroWide.begin() + 20, 0);
    const std::vector<std::uint8_t> cut(png->begin(), png->begin() + 20);
    for (const auto& broken : {zeroWide, cut, std::vector<std::uint8_t>(64, 7)}) {
        EXPECT_FALSE(readImageSize(broken));
    }
}

/// A JPEG of one flat colour, made by SDL_image's own encoder.
std::vector<std::uint8_t> flatJpeg(int width, int height, Rgba color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    std::vector<std::uint8_t> buffer(64 * 1024);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 before the quality keeps the stream open, because its position is read next as the
    // number of bytes written.
    const bool saved = IMG_SaveJPG_RW(surface, stream, 0, 90) == 0;
    buffer.resize(saved ? static_cast<std::size_t>(SDL_RWtell(stream)) : 0);
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return buffer;
}

TEST(Image, DecodesJpegToOpaqueRgba) {
    const std::vector<std::uint8_t> jpeg = flatJpeg(16, 8, {200, 100, 50, 255});
    ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
    Result<Image> decoded = decodeImage(jpeg);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->size, (PixelSize{16, 8}));
    Result<Image> measured = readImageSize(jpeg);
    ASSERT_TRUE(measured) << measured.error();
    EXPECT_EQ(measured->size, decoded->size);
    EXPECT_TRUE(measured->rgba.empty());
    // First and last pixel: 16 * 8 * 4 = 512 bytes, so the last one starts at 508.
    for (std::size_t at : {std::size_t{0}, decoded->rgba.size() - 4}) {
        EXPECT_NEAR(decoded->rgba[at], 200, 3);
        EXPECT_NEAR(decoded->rgba[at + 1], 100, 3);
        EXPECT_NEAR(decoded->rgba[at + 2], 50, 3);
        EXPECT_EQ(decoded->rgba[at + 3], 255);
    }
}

TEST(Image, RefusesWhatIsNotAPictureAndPixelsThatDoNotFitTheSize) {
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    Result<Image> decoded = decodeImage(text);
    ASSERT_FALSE(decoded);
    EXPECT_FALSE(decoded.error().empty());

    Image wrong = gradient(4, 4);
    // Leaves 63 bytes where a 4 by 4 picture needs 64.
    wrong.rgba.pop_back();
    EXPECT_FALSE(encodePng(wrong));
    EXPECT_FALSE(encodePng(Image{}));
}

TEST(Image, DecodesFromManyThreadsAtOnce) {
    const Image original = gradient(6, 6);
    Result<std::vector<std::uint8_t>> png = encodePng(original);
    ASSERT_TRUE(png);
    std::vector<std::thread> threads;
    // One slot for each thread and no resizing while they run, so the counts need no lock; they
    // are read after the joins.
    std::vector<int> matches(8, 0);
    for (std::size_t t = 0; t < matches.size(); ++t) {
        // `t` is copied because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                Result<Image> decoded = decodeImage(*png);
                Result<std::vector<std::uint8_t>> again = encodePng(original);
                matches[t] += decoded && decoded->rgba == original.rgba && again ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int count : matches) {
        EXPECT_EQ(count, 20);
    }
}

} // namespace
} // namespace brazemire::platform
