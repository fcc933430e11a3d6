#include "platform/internal/SoundStream.h"

namespace brazemire::platform::internal {

namespace {

/// What is decoded at a time before conversion: the pieces the mixer's own decoding of a whole track hands its
/// converter. The resampler's output depends on them, so other pieces would move the samples a little.
constexpr std::size_t kDecodedBytes = 8 * 1024;

bool matches(const Mp3Layout& layout, const MixerFormat& format) {
    return format.format == AUDIO_S16SYS && layout.frequency == format.frequency && layout.channels == format.channels;
}

} // namespace

SoundStream::SoundStream(std::shared_ptr<const StreamedSound> sound, const MixerFormat& format, bool loop)
    : _sound(std::move(sound)), _format(format), _loop(loop) {
    _ended = !startPass();
}

bool SoundStream::startPass() {
    // Floats go through the converter, as the mixer's own decoding of a whole track does; samples that already
    // match are taken as they come.
    const bool direct = matches(_sound->layout(), _format);
    _decoder = Mp3Decoder::open(_sound->bytes(), !direct);
    _converter.reset();
    _flushed = false;
    if (!_decoder) {
        return false;
    }
    if (!direct) {
        const Mp3Layout& layout = _decoder->layout();
        _converter.reset(SDL_NewAudioStream(_decoder->format(), static_cast<Uint8>(layout.channels),
                                            static_cast<int>(layout.frequency), _format.format,
                                            static_cast<Uint8>(_format.channels), _format.frequency));
        if (!_converter) {
            _decoder.reset();
            return false;
        }
        _decoded.resize(kDecodedBytes);
    }
    return true;
}

std::size_t SoundStream::read(std::span<std::uint8_t> into) {
    std::size_t written = 0;
    bool passGaveAnything = true;
    while (written < into.size() && !_ended) {
        const std::size_t given = readPass(into.subspan(written));
        written += given;
        if (given > 0) {
            passGaveAnything = true;
            continue;
        }
        // The pass is over: a loop starts again, unless that pass was silent, which would loop for ever here.
        _ended = !_loop || !passGaveAnything || !startPass();
        passGaveAnything = false;
    }
    return written;
}

std::size_t SoundStream::readPass(std::span<std::uint8_t> into) {
    if (!_decoder) {
        return 0;
    }
    return _converter ? readConverted(into) : _decoder->read(into);
}

std::size_t SoundStream::readConverted(std::span<std::uint8_t> into) {
    std::size_t written = 0;
    while (written < into.size()) {
        const int got =
            SDL_AudioStreamGet(_converter.get(), into.data() + written, static_cast<int>(into.size() - written));
        if (got > 0) {
            written += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 || _flushed) {
            break;
        }
        const std::size_t decoded = _decoder->read(_decoded);
        if (decoded == 0) {
            SDL_AudioStreamFlush(_converter.get());
            _flushed = true;
        } else if (SDL_AudioStreamPut(_converter.get(), _decoded.data(), static_cast<int>(decoded)) != 0) {
            break;
        }
    }
    return written;
}

} // namespace brazemire::platform::internal
