#include "platform/internal/Mp3Decoder.h"

#include <algorithm>
#include <cstring>
#include <mpg123.h>
#include <mutex>
#include <sys/types.h>

namespace brazemire::platform::internal {

namespace {

constexpr int kMostEmptyReads = 64;

/// mpg123 finds frames in whatever bytes it is given, so only bytes that start as an MP3 does are handed to it:
/// a tag, or a frame's sync word.
bool startsAsMp3(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        return true;
    }
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

mpg123_ssize_t readSource(void* handle, void* into, std::size_t wanted) {
    auto& source = *static_cast<Mp3Decoder::Source*>(handle);
    const std::size_t given = std::min(wanted, source.bytes.size() - source.at);
    std::memcpy(into, source.bytes.data() + source.at, given);
    source.at += given;
    return static_cast<mpg123_ssize_t>(given);
}

off_t seekSource(void* handle, off_t offset, int whence) {
    auto& source = *static_cast<Mp3Decoder::Source*>(handle);
    const auto size = static_cast<off_t>(source.bytes.size());
    const off_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(source.at) : size;
    const off_t to = from + offset;
    if (to < 0 || to > size) {
        return -1;
    }
    source.at = static_cast<std::size_t>(to);
    return to;
}

void startLibrary() {
    static std::once_flag started;
    std::call_once(started, [] { mpg123_init(); });
}

} // namespace

std::unique_ptr<Mp3Decoder> Mp3Decoder::open(std::span<const std::uint8_t> bytes, bool asFloat) {
    if (!startsAsMp3(bytes)) {
        return nullptr;
    }
    startLibrary();
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) {
        return nullptr;
    }
    auto source = std::make_unique<Source>(Source{bytes, 0});
    Source* reader = source.get();
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(handle, std::move(source), asFloat));
    // Every rate and channel count as the file has them, in the one sample format asked for.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    const int encoding = asFloat ? MPG123_ENC_FLOAT_32 : MPG123_ENC_SIGNED_16;
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, encoding);
    }
    if (mpg123_replace_reader_handle(handle, readSource, seekSource, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, reader) != MPG123_OK) {
        return nullptr;
    }
    int gotEncoding = 0;
    if (mpg123_getformat(handle, &decoder->_layout.frequency, &decoder->_layout.channels, &gotEncoding) != MPG123_OK ||
        gotEncoding != encoding) {
        return nullptr;
    }
    return decoder;
}

std::optional<Mp3Layout> Mp3Decoder::layoutOf(std::span<const std::uint8_t> bytes) {
    auto decoder = open(bytes, false);
    if (!decoder || mpg123_scan(decoder->_handle) != MPG123_OK) {
        return std::nullopt;
    }
    Mp3Layout layout = decoder->_layout;
    layout.frames = mpg123_length(decoder->_handle);
    if (layout.frames <= 0) {
        return std::nullopt;
    }
    return layout;
}

Mp3Decoder::~Mp3Decoder() {
    mpg123_close(_handle);
    mpg123_delete(_handle);
}

std::size_t Mp3Decoder::read(std::span<std::uint8_t> into) {
    std::size_t written = 0;
    // A frame may give nothing (the encoder's leading silence is cut), but never many in a row.
    int emptyReads = 0;
    while (written < into.size() && emptyReads < kMostEmptyReads) {
        std::size_t done = 0;
        const int status = mpg123_read(_handle, into.data() + written, into.size() - written, &done);
        written += done;
        // A layout that changes mid-file would be played wrongly: like the end, or damage, it ends the sound.
        if (status != MPG123_OK) {
            break;
        }
        emptyReads = done == 0 ? emptyReads + 1 : 0;
    }
    return written;
}

} // namespace brazemire::platform::internal
