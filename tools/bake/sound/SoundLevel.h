#pragma once

namespace brazemire::bake::sound {

/// How loud a sound is: its highest sample and its loudness (the mean power of the parts that are not
/// silence), both in decibels below full scale, and its length.
struct SoundLevel {
    double peakDecibels = -120;
    double loudnessDecibels = -120;
    double seconds = 0;
};

} // namespace brazemire::bake::sound
