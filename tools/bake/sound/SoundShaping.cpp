#include "sound/SoundShaping.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace brazemire::bake::sound {

namespace {

// Below this a sample is taken for silence: far under what a player hears over the game's other sounds.
constexpr float kSilence = 0.001F;
constexpr double kFadeSeconds = 0.012;
// Loudness is the mean power of 50 ms blocks that are not near-silent, so pauses inside a sound do not make
// it count as quieter than it is heard.
constexpr double kBlockSeconds = 0.05;
constexpr double kGateDecibels = -50;
constexpr double kFloorDecibels = -120;
// The limiter lets a sound with a few sharp attacks (a pluck, a drum) reach the loudness of the others: it
// looks 5 ms ahead to turn those peaks down and lets go over about 80 ms, never by more than 6 dB, so that
// what it does stays unheard.
constexpr double kLookAheadSeconds = 0.005;
constexpr double kReleaseSeconds = 0.08;
constexpr double kMostLimitingDecibels = 6;

double decibels(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : kFloorDecibels;
}

float frameMagnitude(const Wave& wave, std::size_t frame);

// Per frame, the gain that keeps the frame under `ceiling`: the least need within the look-ahead, eased in
// over the look-ahead and eased out over the release, so that it reaches each peak in time and never jumps.
std::vector<float> limiterGains(const Wave& wave, float ceiling) {
    std::size_t frames = wave.frames();
    auto lookAhead = std::max<std::size_t>(1, static_cast<std::size_t>(kLookAheadSeconds * wave.rate));
    std::vector<float> need(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float magnitude = frameMagnitude(wave, f);
        need[f] = magnitude > ceiling ? ceiling / magnitude : 1.0F;
    }
    std::vector<float> least(frames);
    std::deque<std::size_t> window;
    for (std::size_t f = frames + lookAhead; f-- > 0;) {
        if (f < frames) {
            while (!window.empty() && need[window.back()] >= need[f]) {
                window.pop_back();
            }
            window.push_back(f);
        }
        while (!window.empty() && window.front() > f + lookAhead) {
            window.pop_front();
        }
        if (f < frames) {
            least[f] = need[window.front()];
        }
    }
    std::vector<float> gains(frames);
    double sum = 0;
    auto release = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * wave.rate)));
    float held = 1.0F;
    for (std::size_t f = 0; f < frames; ++f) {
        sum += least[f];
        if (f >= lookAhead) {
            sum -= least[f - lookAhead];
        }
        float eased = static_cast<float>(sum / static_cast<double>(std::min(f + 1, lookAhead)));
        held = std::min(std::min(eased, least[f]), held + (1.0F - held) * release);
        gains[f] = held;
    }
    return gains;
}

float frameMagnitude(const Wave& wave, std::size_t frame) {
    float magnitude = 0;
    for (int c = 0; c < wave.channels; ++c) {
        magnitude = std::max(
            magnitude,
            std::fabs(wave.samples[frame * static_cast<std::size_t>(wave.channels) + static_cast<std::size_t>(c)]));
    }
    return magnitude;
}

} // namespace

void SoundShaping::foldTailIntoStart(Wave& wave, std::size_t loopFrames) {
    const auto channels = static_cast<std::size_t>(wave.channels);
    if (loopFrames == 0 || channels == 0) {
        return;
    }
    std::vector<float> loop(loopFrames * channels, 0.0F);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        std::size_t frame = i / channels;
        loop[(frame % loopFrames) * channels + i % channels] += wave.samples[i];
    }
    wave.samples = std::move(loop);
}

void SoundShaping::trimSilence(Wave& wave) {
    const auto channels = static_cast<std::size_t>(wave.channels);
    std::size_t frames = wave.frames();
    std::size_t first = 0;
    while (first < frames && frameMagnitude(wave, first) < kSilence) {
        ++first;
    }
    std::size_t last = frames;
    while (last > first && frameMagnitude(wave, last - 1) < kSilence) {
        --last;
    }
    wave.samples = std::vector<float>(wave.samples.begin() + static_cast<std::ptrdiff_t>(first * channels),
                                      wave.samples.begin() + static_cast<std::ptrdiff_t>(last * channels));
    std::size_t fade = std::min(wave.frames(), static_cast<std::size_t>(kFadeSeconds * wave.rate));
    for (std::size_t f = 0; f < fade; ++f) {
        float share = static_cast<float>(fade - f) / static_cast<float>(fade + 1);
        std::size_t frame = wave.frames() - fade + f;
        for (std::size_t c = 0; c < channels; ++c) {
            wave.samples[frame * channels + c] *= share;
        }
    }
}

void SoundShaping::level(Wave& wave, double loudnessDecibels, double ceilingDecibels) {
    SoundLevel now = measure(wave);
    if (now.peakDecibels <= kFloorDecibels) {
        return;
    }
    double gainDecibels =
        std::min(loudnessDecibels - now.loudnessDecibels, ceilingDecibels - now.peakDecibels + kMostLimitingDecibels);
    auto gain = static_cast<float>(std::pow(10.0, gainDecibels / 20));
    for (float& sample : wave.samples) {
        sample *= gain;
    }
    auto ceiling = static_cast<float>(std::pow(10.0, ceilingDecibels / 20));
    std::vector<float> gains = limiterGains(wave, ceiling);
    const auto channels = static_cast<std::size_t>(wave.channels);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        wave.samples[i] = std::clamp(wave.samples[i] * gains[i / channels], -ceiling, ceiling);
    }
}

SoundLevel SoundShaping::measure(const Wave& wave) {
    SoundLevel result;
    if (wave.rate <= 0 || wave.channels <= 0) {
        return result;
    }
    result.seconds = static_cast<double>(wave.frames()) / wave.rate;
    float peak = 0;
    for (float sample : wave.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    result.peakDecibels = decibels(peak);

    const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(kBlockSeconds * wave.rate)) *
                       static_cast<std::size_t>(wave.channels);
    double gatedPower = 0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start < wave.samples.size(); start += block) {
        std::size_t end = std::min(wave.samples.size(), start + block);
        double power = 0;
        for (std::size_t i = start; i < end; ++i) {
            power += static_cast<double>(wave.samples[i]) * wave.samples[i];
        }
        power /= static_cast<double>(end - start);
        if (10 * std::log10(power + 1e-30) > kGateDecibels) {
            gatedPower += power;
            ++counted;
        }
    }
    if (counted > 0) {
        result.loudnessDecibels = 10 * std::log10(gatedPower / static_cast<double>(counted));
    }
    return result;
}

} // namespace brazemire::bake::sound
