#pragma once

#include "sound/SoundLevel.h"
#include "sound/Wave.h"

#include <cstddef>

namespace brazemire::bake::sound {

/// What is done to a rendered tune or effect before it is encoded: a track is cut to its bars with the
/// echo of its last notes laid over its start, so that it loops without a gap or a jump; an effect loses the
/// silence around it; both are brought to one loudness without clipping.
class SoundShaping {
public:
    /// Cuts the wave to `loopFrames` and adds what sounded after that point onto the start, as the player
    /// hears it when the track comes round again. A shorter wave is padded with silence.
    static void foldTailIntoStart(Wave& wave, std::size_t loopFrames);

    /// Drops the near-silence before and after the sound and fades its last moments out.
    static void trimSilence(Wave& wave);

    /// Scales the wave towards `loudnessDecibels`. No sample passes `ceilingDecibels`: a few sharp peaks are
    /// turned down by a limiter, by 6 dB at most; a sound that would need more stays quieter instead.
    static void level(Wave& wave, double loudnessDecibels, double ceilingDecibels);

    static SoundLevel measure(const Wave& wave);
};

} // namespace brazemire::bake::sound
