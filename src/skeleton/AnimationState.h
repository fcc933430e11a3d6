#pragma once

#include "platform/Result.h"
#include "skeleton/SkeletonData.h"

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace brazemire::skeleton {

class Skeleton;

/// An animation playing on a track: how far it is, whether it loops, and, while queued, how long after the
/// start of the entry before it it begins.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    double delay = 0;
    double time = 0;
    /// The time last applied; below zero until the first apply.
    double lastTime = -1;
    double timeScale = 1;
};

/// Plays animations on numbered tracks, each with a queue of what comes next. Tracks apply in ascending order,
/// so a higher track overrides what a lower one posed. A change of animation takes effect at once.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    /// Plays the animation now on the track, dropping what the track held and its queue.
    platform::Status setAnimation(int track, std::string_view name, bool loop);
    /// Queues the animation on the track. With `delay` 0 or less it starts that long before the entry ahead of
    /// it ends; with more, that long after the entry ahead of it started. On an empty track it plays now,
    /// after a positive delay.
    platform::Status addAnimation(int track, std::string_view name, bool loop, double delay);
    /// Advances every track. A queued entry takes over when its moment comes, carrying the time past it; a
    /// one-shot with nothing queued leaves its track empty once it has been applied at its end.
    void update(double delta);
    /// Poses the skeleton with every track's current entry. When an entry starts, the skeleton first goes back to
    /// its setup pose, so nothing of the animation before it lingers.
    void apply(Skeleton& skeleton);

    /// The entry playing on the track, or null.
    const TrackEntry* current(int track) const;
    /// How many entries wait on the track.
    std::size_t queued(int track) const;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };

    platform::Result<const Animation*> animationNamed(std::string_view name) const;
    Track& track(int index);
    static void advance(Track& track, double delta);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
};

} // namespace brazemire::skeleton
