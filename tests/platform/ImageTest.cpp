#include "platform/Image.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace brazemire::platform {
namespace {

Image gradient(int width, int height) {
    Image image;
    image.size = {width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 40));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 60));
            image.rgba.push_back(static_cast<std::uint8_t>(200 - x * 10));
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

TEST(Image, RefusesWhatIsNotAPictureAndPixelsThatDoNotFitTheSize) {
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    Result<Image> decoded = decodeImage(text);
    ASSERT_FALSE(decoded);
    EXPECT_FALSE(decoded.error().empty());

    Image wrong = gradient(4, 4);
    wrong.rgba.pop_back();
    EXPECT_FALSE(encodePng(wrong));
    EXPECT_FALSE(encodePng(Image{}));
}

TEST(Image, DecodesFromManyThreadsAtOnce) {
    const Image original = gradient(6, 6);
    Result<std::vector<std::uint8_t>> png = encodePng(original);
    ASSERT_TRUE(png);
    std::vector<std::thread> threads;
    std::vector<int> matches(8, 0);
    for (std::size_t t = 0; t < matches.size(); ++t) {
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
