/*
 * Encodes cairo's 32-bit premultiplied pixels as a PNG held in memory, which `write` then puts
 * into a file. `encodeArgb` first looks for transparency to choose between three and four bytes a
 * pixel, then straightens and filters row by row into one buffer. That buffer is deflated whole
 * into a single IDAT chunk.
 */
#include "bake/PngWriter.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>
#include <zlib.h>

namespace brazemire::bake {

namespace {

constexpr int kCompressionLevel = 6;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The values are PNG's own filter numbers: they are written before each row and also index the
// candidates in `filterRow`.
enum Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// PNG wants the highest byte first: 258 becomes 0, 0, 1, 2.
void putWord(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// The length counts the data alone, while the checksum covers the type and the data.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putWord(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putWord(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Picks the neighbour closest to left + up - upLeft. For 50, 60 and 50 the estimate is 60, so `up`
// wins. Ties must go to left, then up, since a decoder repeats this choice.
std::uint8_t paeth(int left, int up, int upLeft) {
    int estimate = left + up - upLeft;
    int toLeft = std::abs(estimate - left);
    int toUp = std::abs(estimate - up);
    int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Filters one row with each filter and keeps the one with the smallest sum of signed bytes, the usual guess
// at what compresses best.
void filterRow(const std::uint8_t* row, const std::uint8_t* previous, std::size_t length, int pixelBytes,
               std::vector<std::uint8_t>& out) {
    std::array<std::vector<std::uint8_t>, 5> candidates;
    std::array<std::uint64_t, 5> costs{};
    for (int filter = None; filter <= Paeth; ++filter) {
        std::vector<std::uint8_t>& line = candidates[static_cast<std::size_t>(filter)];
        line.resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            // Neighbours outside the picture count as 0, as a decoder assumes. The distance is a
            // whole pixel, so red is compared with red.
            int left = i >= static_cast<std::size_t>(pixelBytes) ? row[i - static_cast<std::size_t>(pixelBytes)] : 0;
            int up = previous != nullptr ? previous[i] : 0;
            int upLeft = previous != nullptr && i >= static_cast<std::size_t>(pixelBytes)
                             ? previous[i - static_cast<std::size_t>(pixelBytes)]
                             : 0;
            int predicted = 0;
            switch (filter) {
            case Sub:
                predicted = left;
                break;
            case Up:
                predicted = up;
                break;
            case Average:
                predicted = (left + up) / 2;
                break;
            case Paeth:
                predicted = paeth(left, up, upLeft);
                break;
            default:
                break;
            }
            // Wraps modulo 256, which a decoder undoes by adding: 3 predicted as 5 is stored as
            // 254, and costs 2 below, as -2 would.
            auto value = static_cast<std::uint8_t>(row[i] - predicted);
            line[i] = value;
            costs[static_cast<std::size_t>(filter)] += value < 128 ? value : 256 - value;
        }
    }
    std::size_t best = 0;
    for (std::size_t filter = 1; filter < costs.size(); ++filter) {
        // A tie keeps the lower filter number, so the same pixels choose the same filters.
        if (costs[filter] < costs[best]) {
            best = filter;
        }
    }
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), candidates[best].begin(), candidates[best].end());
}

std::string deflate(const std::vector<std::uint8_t>& raw) {
    // `size` goes in as the room available and comes back as the length used, hence the resize
    // afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, raw.data(), static_cast<uLong>(raw.size()),
              kCompressionLevel);
    packed.resize(size);
    return packed;
}

} // namespace

// `stride` is in bytes and may be larger than the row's pixels need. Each pixel is read as a
// native 32-bit word with alpha on top, so the shifts hold on either byte order.
std::string PngWriter::encodeArgb(const std::uint8_t* pixels, int width, int height, int stride) {
    // One pixel that is not fully opaque settles the matter and ends both loops.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width && opaque; ++x) {
            opaque = (words[x] >> 24) == 0xff;
        }
    }
    int pixelBytes = opaque ? 3 : 4;
    std::size_t rowLength = static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes);
    std::vector<std::uint8_t> raw;
    // The extra byte in each row is its filter number.
    raw.reserve((rowLength + 1) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> row(rowLength), previous(rowLength);
    for (int y = 0; y < height; ++y) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t word = words[x];
            std::uint32_t alpha = word >> 24;
            std::array<std::uint32_t, 3> colour = {(word >> 16) & 0xff, (word >> 8) & 0xff, word & 0xff};
            std::uint8_t* out = &row[static_cast<std::size_t>(x) * static_cast<std::size_t>(pixelBytes)];
            // For example, colour 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 holds
            // no colour and would divide by zero, so it gives 0.
            for (std::size_t c = 0; c < colour.size(); ++c) {
                // Undo cairo's premultiplication, rounding to nearest.
                std::uint32_t straight = alpha == 0 ? 0 : (colour[c] * 255 + alpha / 2) / alpha;
                // A colour above its alpha would pass 255 and wrap: 100 at alpha 50 gives 510,
                // kept at 255.
                out[c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
            }
            if (!opaque) {
                out[3] = static_cast<std::uint8_t>(alpha);
            }
        }
        filterRow(row.data(), y > 0 ? previous.data() : nullptr, rowLength, pixelBytes, raw);
        // `previous` must hold the unfiltered row, since the filters predict from real pixel
        // values. The old contents left in `row` are overwritten in full next time.
        std::swap(row, previous);
    }

    std::string png(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string header;
    putWord(header, static_cast<std::uint32_t>(width));
    putWord(header, static_cast<std::uint32_t>(height));
    // Eight bits a channel, the colour type, then the standard compression and filter methods and
    // no interlacing. The braces make these five characters; parentheses would pick another
    // constructor.
    header += std::string{8, static_cast<char>(opaque ? kColourTypeRgb : kColourTypeRgba), 0, 0, 0};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", deflate(raw));
    putChunk(png, "IEND", {});
    return png;
}

bool PngWriter::write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace brazemire::bake
