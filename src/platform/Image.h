#pragma once

#include "platform/Geometry.h"
#include "platform/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace brazemire::platform {

/// Decoded pixels: rows top to bottom, four bytes a pixel in the order R, G, B, A, straight alpha.
struct Image {
    PixelSize size;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return size.width <= 0 || size.height <= 0; }
};

/// Decodes a PNG or JPEG held in memory. Safe to call from any thread.
Result<Image> decodeImage(std::span<const std::uint8_t> bytes);

/// The size of a PNG or JPEG held in memory, as an image without pixels. A PNG is read from its header alone,
/// which is checked; any other picture is decoded. Safe to call from any thread.
Result<Image> readImageSize(std::span<const std::uint8_t> bytes);

/// Encodes pixels as PNG, for screenshots. Safe to call from any thread.
Result<std::vector<std::uint8_t>> encodePng(const Image& image);

} // namespace brazemire::platform
