#include "platform/internal/MixerDevice.h"

#include <fmt/format.h>
#include <future>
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

std::shared_ptr<MixerDevice> openMixer(bool audible) {
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    MixerFormat format;
    Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
    return std::make_shared<MixerDevice>(audible, format);
}

/// Sets up SDL's silent driver in place of whatever driver is set up; the driver's hint must name it already.
std::shared_ptr<MixerDevice> openSilentInPlace() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        return nullptr;
    }
    if (auto device = openMixer(false)) {
        return device;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

std::future<std::shared_ptr<MixerDevice>> ready(std::shared_ptr<MixerDevice> device) {
    std::promise<std::shared_ptr<MixerDevice>> made;
    made.set_value(std::move(device));
    return made.get_future();
}

} // namespace

std::future<std::shared_ptr<MixerDevice>> MixerDevice::startOpening(bool wantAudible) {
    const bool started = wantAudible && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started) {
        if (auto device = openMixer(true)) {
            return ready(std::move(device));
        }
    }
    // SDL's hints are not for two threads at once: the silent driver is named here, on the caller's thread.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!started) {
        return ready(openSilentInPlace());
    }
    // A driver that found no output lets go only once its watcher for new devices wakes, up to a tenth of a
    // second later: on a thread of its own, while the caller sets up the window.
    return std::async(std::launch::async, openSilentInPlace);
}

std::shared_ptr<MixerDevice> MixerDevice::open(bool wantAudible) {
    return startOpening(wantAudible).get();
}

MixerDevice::~MixerDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
