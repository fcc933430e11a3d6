/*
 * Encodes small pictures with PngWriter and decodes them again with cairo, so the encoder is
 * checked against an independent reader. Pixels are 32-bit premultiplied ARGB words on both sides
 * and can be compared directly. The header's colour type is read from the raw bytes, because
 * decoding hides whether alpha was stored.
 */
#include "bake/PngWriter.h"

#include <cairo.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace brazemire::bake {

namespace {

// A read position within PNG bytes that belong to the caller. The string has to outlive the
// decoding.
struct Reading {
    const std::string* bytes;
    std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reading = static_cast<Reading*>(closure);
    // Cairo asks for exact lengths, so a request past the end is an error and not a short read.
    // Truncated data then shows up as a failed surface status.
    if (reading->offset + length > reading->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, reading->bytes->data() + reading->offset, length);
    reading->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Decodes with cairo's own PNG reader, which returns premultiplied ARGB words like those encoded.
std::vector<std::uint32_t> decode(const std::string& png, int& width, int& height) {
    Reading reading{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &reading);
    std::vector<std::uint32_t> pixels;
    // If decoding fails, the result is empty and width and height keep the caller's values.
    // Callers set them to 0 beforehand so that a failure shows.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y) {
            // Rows are located by stride, since cairo may pad them beyond four bytes per pixel;
            // only the first width words are copied.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            pixels.insert(pixels.end(), row, row + width);
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// Shift 24 selects alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t word, int shift) {
    return static_cast<int>((word >> shift) & 0xff);
}

TEST(PngWriterTest, PixelsSurviveARoundTripIncludingPartialTransparency) {
    // Premultiplied: an opaque orange, a half-transparent teal, a fully transparent pixel, on two rows.
    const std::vector<std::uint32_t> pixels = {0xfff28c28, 0x80154e47, 0x00000000, 0xff3b2a35, 0xfffff6e3, 0x40101010};
    // The last argument is the row length in bytes: 3 pixels of 4 bytes make 12.
    std::string png = PngWriter::encodeArgb(reinterpret_cast<const std::uint8_t*>(pixels.data()), 3, 2, 12);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> decoded = decode(png, width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (int shift : {0, 8, 16, 24}) {
            // PNG stores colours without premultiplied alpha. Dividing by alpha and multiplying
            // again rounds, so a partly transparent channel may come back one step off.
            EXPECT_NEAR(channel(decoded[i], shift), channel(pixels[i], shift), 1) << "pixel " << i;
        }
    }
    // Colour type 6: the picture keeps its alpha channel.
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 6);
}

TEST(PngWriterTest, AnOpaquePictureIsStoredWithoutAlphaAndTheSameBytesEachTime) {
    std::vector<std::uint32_t> pixels(64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The top byte is forced to 0xff, making every pixel opaque, while the multiplication
        // scatters the colours. Pixel 1, for instance, is 0xff9e3779.
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(pixels.data());
    std::string png = PngWriter::encodeArgb(data, 64, 64, 256);
    // Byte 25 follows the 8-byte signature, the 8-byte chunk header, the two 4-byte sizes and the
    // bit depth. Colour type 2 is RGB without alpha.
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 2);
    EXPECT_EQ(png, PngWriter::encodeArgb(data, 64, 64, 256));
    int width = 0;
    int height = 0;
    // At full alpha there is no premultiplication to round, so the comparison can be exact.
    EXPECT_EQ(decode(png, width, height), pixels);
}

} // namespace

} // namespace brazemire::bake
