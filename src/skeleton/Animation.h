#pragma once

#include "skeleton/Timeline.h"

#include <string>
#include <utility>
#include <vector>

namespace brazemire::skeleton {

class Skeleton;

/// A named set of timelines that together move a skeleton for `duration` seconds.
class Animation {
public:
    Animation(std::string name, std::vector<Timeline> timelines);

    const std::string& name() const { return _name; }
    double duration() const { return _duration; }
    const std::vector<Timeline>& timelines() const { return _timelines; }

    /// Poses the skeleton at `time`, wrapped into the animation when it loops, blended by `alpha`.
    void apply(Skeleton& skeleton, double time, bool loop, double alpha = 1) const;

private:
    std::string _name;
    std::vector<Timeline> _timelines;
    double _duration = 0;
};

} // namespace brazemire::skeleton
