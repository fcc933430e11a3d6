/*
 * Turns PNG or JPEG bytes into plain RGBA pixels and back, by way of SDL surfaces. Decoding wraps
 * the bytes in a read-only stream, lets SDL_image build a surface, brings that to RGBA order and
 * copies it row by row into a packed vector. Reading a size takes a shortcut through the PNG
 * header and falls back to a full decode. Encoding wraps the caller's pixels in a surface and
 * collects the output in a growing vector. The functions share no state beyond the one-time codec
 * loading, and failures come back as a message.
 */
#include "platform/Image.h"

#include "platform/internal/SdlHandles.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fmt/format.h>
#include <mutex>

namespace brazemire::platform {

namespace {

using internal::RwHandle;
using internal::SurfaceHandle;

// The codecs are loaded on first use, which is not safe to race; once loaded, decoding is.
void loadCodecsOnce() {
    // A second thread arriving during the first load waits in call_once until it has finished, so
    // nobody decodes with half-loaded codecs.
    static std::once_flag loaded;
    std::call_once(loaded, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

/// An SDL stream that appends whatever is written to a byte vector.
RwHandle streamInto(std::vector<std::uint8_t>& bytes) {
    // The stream borrows the vector, which must outlive its last write. It points at the vector
    // itself and not at its data, so growth during a write does no harm.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& target = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        // SDL counts in objects, not bytes: 4 objects of 8 bytes append 32 bytes and report 4.
        target.insert(target.end(), first, first + size * count);
        return count;
    };
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // The position is always the end, whatever offset is asked for, so a seek moves nothing and
    // the next write still appends.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Only the stream object is freed here. The vector is left alone, so the bytes stay with the
    // caller after the stream has closed.
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return RwHandle(stream);
}

} // namespace

Result<Image> decodeImage(std::span<const std::uint8_t> bytes) {
    loadCodecsOnce();
    // The stream reads the caller's bytes in place, so they must stay valid until the decode below
    // is done.
    RwHandle stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) {
        return Failure{fmt::format("Cannot read the picture: {}", SDL_GetError())};
    }
    // The 0 tells SDL_image not to close the stream, which stays with its handle and so is not
    // closed twice.
    SurfaceHandle decoded(IMG_Load_RW(stream.get(), 0));
    if (!decoded) {
        return Failure{fmt::format("Cannot decode the picture: {}", IMG_GetError())};
    }
    // Pictures run to megabytes and several are decoded at once: a decoded one already in our order is copied
    // as it is, and another goes as soon as it is converted, so that no picture is held three times over.
    SurfaceHandle rgba;
    // A colour key marks one colour as transparent outside the alpha channel. Copying such a
    // surface as it is would lose that, so it goes through the conversion even when its byte order
    // already fits.
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(decoded.get())) {
        rgba = std::move(decoded);
    } else {
        rgba.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        decoded.reset();
    }
    if (!rgba) {
        return Failure{fmt::format("Cannot convert the picture: {}", SDL_GetError())};
    }
    Image image;
    image.size = {rgba->w, rgba->h};
    // A surface row may be padded, so its pitch can exceed width times four. Copying row by row
    // drops the padding and leaves the pixels packed, as encodePng expects them.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row), rowBytes);
    }
    return image;
}

Result<Image> readImageSize(std::span<const std::uint8_t> bytes) {
    // The signature, then the first chunk, which must be the header: its length, "IHDR", width and height.
    static constexpr std::array<std::uint8_t, 16> kPngStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 16 bytes of fixed start and two 4-byte numbers make 24. Checking for them first keeps the
    // reads below in bounds.
    constexpr std::size_t kSizeEnd = kPngStart.size() + 8;
    if (bytes.size() < kSizeEnd || !std::equal(kPngStart.begin(), kPngStart.end(), bytes.begin())) {
        auto decoded = decodeImage(bytes);
        if (!decoded.ok()) {
            return decoded;
        }
        // Only the size is kept; the decoded pixels are dropped.
        return Image{decoded->size, {}};
    }
    // PNG stores its numbers with the highest byte first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640.
    const auto bigEndian = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    const std::uint32_t width = bigEndian(kPngStart.size());
    const std::uint32_t height = bigEndian(kPngStart.size() + 4);
    // Sides from 1 to 65536 pass. The limit also ensures that the casts to int below cannot
    // overflow.
    constexpr std::uint32_t kLargest = 1U << 16;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return Failure{fmt::format("Cannot decode the picture: its header gives {}x{}", width, height)};
    }
    return Image{{static_cast<int>(width), static_cast<int>(height)}, {}};
}

Result<std::vector<std::uint8_t>> encodePng(const Image& image) {
    // A 2x3 picture needs exactly 24 bytes. Any other length is refused, since the surface below
    // takes the size on trust and would read past a shorter buffer.
    const std::size_t expected =
        static_cast<std::size_t>(image.size.width) * static_cast<std::size_t>(image.size.height) * 4;
    if (image.empty() || image.rgba.size() != expected) {
        return Failure{fmt::format("Cannot encode a {}x{} picture from {} bytes", image.size.width, image.size.height,
                                   image.rgba.size())};
    }
    loadCodecsOnce();
    // The surface only borrows the pixels, and the encoder only reads them.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                             image.size.width, image.size.height, 32,
                                                             image.size.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return Failure{fmt::format("Cannot encode the picture: {}", SDL_GetError())};
    }
    std::vector<std::uint8_t> png;
    RwHandle stream = streamInto(png);
    if (!stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        return Failure{fmt::format("Cannot encode the picture: {}", IMG_GetError())};
    }
    return png;
}

} // namespace brazemire::platform
