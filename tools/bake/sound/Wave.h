#pragma once

#include <cstddef>
#include <vector>

namespace brazemire::bake::sound {

/// Interleaved stereo or mono samples in the range [-1, 1], at one rate.
struct Wave {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

} // namespace brazemire::bake::sound
