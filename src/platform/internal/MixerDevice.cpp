#include "platform/internal/MixerDevice.h"

#include <fmt/format.h>
#include <mutex>

namespace brazemire::platform::internal {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
/// A sound this long or longer is streamed: decoded whole, a minute of music holds about 10 MB, and no more
/// than one or two tracks play at once. Every effect and voice line is far shorter.
constexpr double kStreamedFromSeconds = 15;

/// Decoders are loaded and set up behind the mixer's back on first use; one decode at a time keeps that safe.
std::mutex& decodeMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::shared_ptr<const SdlSubsystem> startSound(bool onSilentDriver) {
    if (!onSilentDriver) {
        return std::make_shared<const SdlSubsystem>(SDL_INIT_AUDIO);
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto sound = std::make_shared<const SdlSubsystem>(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return sound;
}

std::shared_ptr<MixerDevice> MixerDevice::open(std::shared_ptr<const SdlSubsystem> sound, bool audible) {
    // The mixer would otherwise start SDL's sound itself, and no one would stop it.
    if (!sound || !sound->started() ||
        Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    MixerFormat format;
    Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
    return std::make_shared<MixerDevice>(std::move(sound), audible, format);
}

MixerDevice::~MixerDevice() {
    Mix_CloseAudio();
}

Result<std::shared_ptr<SoundData>> MixerDevice::decode(std::span<const std::uint8_t> bytes) const {
    if (const auto layout = Mp3Decoder::layoutOf(bytes);
        layout &&
        static_cast<double>(layout->frames) >= kStreamedFromSeconds * static_cast<double>(layout->frequency)) {
        return std::shared_ptr<SoundData>(
            std::make_shared<StreamedSound>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), *layout));
    }
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard lock(decodeMutex());
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    }
    if (!chunk) {
        return Failure{fmt::format("Cannot decode the sound: {}", Mix_GetError())};
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(_format.format) / 8;
    const double bytesPerSecond = static_cast<double>(_format.frequency) * _format.channels * bytesPerSample;
    const double duration = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::shared_ptr<SoundData>(std::make_shared<MixerSound>(chunk, duration));
}

} // namespace brazemire::platform::internal
