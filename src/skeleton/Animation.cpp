/*
 * Keeps a set of timelines, takes the longest one's length as the duration, and applies them in
 * stored order at one shared time.
 */
#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace brazemire::skeleton {

Animation::Animation(std::string name, std::vector<Timeline> timelines)
    : _name(std::move(name)), _timelines(std::move(timelines)) {
    for (const auto& timeline : _timelines) {
        _duration = std::max(_duration, timeline.duration());
    }
}

void Animation::apply(Skeleton& skeleton, double time, bool loop, double alpha) const {
    // A zero duration skips the wrap, since fmod by 0 gives NaN; with duration 2, time 5 becomes
    // 1.
    if (loop && _duration > 0 && time >= 0) {
        time = std::fmod(time, _duration);
    }
    for (const auto& timeline : _timelines) {
        timeline.apply(skeleton, time, alpha);
    }
}

} // namespace brazemire::skeleton
