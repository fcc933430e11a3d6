/*
 * Turns play requests into timed entries on tracks and poses a skeleton from them. Both
 * setAnimation and addAnimation look the name up before they touch a track, so an unknown name
 * changes nothing. Entry times move in update, which also hands over to queued entries, while
 * apply poses the skeleton and records lastTime. The two depend on each other: update drops a
 * finished one-shot only after apply has posed its end.
 */
#include "skeleton/AnimationState.h"

#include "skeleton/Skeleton.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire::skeleton {

platform::Result<const Animation*> AnimationState::animationNamed(std::string_view name) const {
    const auto* animation = _data->findAnimation(name);
    if (animation == nullptr) {
        return platform::Failure{fmt::format("skeleton \"{}\" has no animation \"{}\"", _data->name, name)};
    }
    return animation;
}

// Tracks are created on demand, and a negative index means track 0. Growing the vector can move
// the tracks, so a pointer from current() may dangle afterwards.
AnimationState::Track& AnimationState::track(int index) {
    const auto position = static_cast<std::size_t>(index < 0 ? 0 : index);
    if (position >= _tracks.size()) {
        _tracks.resize(position + 1);
    }
    return _tracks[position];
}

platform::Status AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
    const auto animation = animationNamed(name);
    if (!animation) {
        return platform::Failure{animation.error()};
    }
    auto& target = track(trackIndex);
    target.queue.clear();
    target.current = TrackEntry{*animation, loop};
    return {};
}

platform::Status AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop, double delay) {
    const auto animation = animationNamed(name);
    if (!animation) {
        return platform::Failure{animation.error()};
    }
    auto& target = track(trackIndex);
    TrackEntry entry{*animation, loop};
    const TrackEntry* ahead = !target.queue.empty() ? &target.queue.back()
                              : target.current      ? &*target.current
                                                    : nullptr;
    if (ahead == nullptr) {
        // Nothing to wait for: the wait counts from now, as negative time that applies nothing.
        entry.time = delay > 0 ? -delay : 0;
        target.current = entry;
        return {};
    }
    // Both forms become a wait counted from the start of the entry ahead: behind a 2 second
    // animation, a delay of -0.5 gives 1.5 and 0 gives 2. A looping entry ahead counts as a single
    // pass.
    entry.delay = delay > 0 ? delay : ahead->animation->duration() + delay;
    target.queue.push_back(entry);
    return {};
}

void AnimationState::advance(Track& track, double delta) {
    auto& current = *track.current;
    current.time += delta * current.timeScale;
    // A long step may run through several short entries; each hands its overshoot to the next.
    while (!track.queue.empty()) {
        // At time 1.7 with a front delay of 1.5, the next entry starts at 0.2, which is then
        // tested against the delay of the entry after it.
        const double overshoot = track.current->time - track.queue.front().delay;
        if (overshoot < 0) {
            return;
        }
        track.current = track.queue.front();
        track.queue.pop_front();
        track.current->time = overshoot;
    }
    // Testing lastTime rather than time keeps an entry whose step jumped past the end, so the next
    // apply can still pose its final moment.
    if (!track.current->loop && track.current->lastTime >= track.current->animation->duration()) {
        track.current.reset();
    }
}

void AnimationState::update(double delta) {
    for (auto& entry : _tracks) {
        if (entry.current) {
            advance(entry, delta);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // An entry that starts poses from the setup pose: what the entry before it moved and it leaves alone (a prop in
    // a hand, a turned head, a restacked slot) goes back rather than staying on into the new animation.
    const bool starting = std::any_of(_tracks.begin(), _tracks.end(), [](const Track& entry) {
        return entry.current && entry.current->time >= 0 && entry.current->lastTime < 0;
    });
    // The reset covers the whole skeleton, so it comes before the first track applies; done inside
    // the loop below, it would wipe what lower tracks had just posed.
    if (starting) {
        skeleton.setToSetupPose();
    }
    for (auto& entry : _tracks) {
        if (!entry.current || entry.current->time < 0) {
            continue;
        }
        auto& current = *entry.current;
        current.animation->apply(skeleton, current.time, current.loop);
        current.lastTime = current.time;
    }
}

const TrackEntry* AnimationState::current(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) {
        return nullptr;
    }
    const auto& entry = _tracks[static_cast<std::size_t>(trackIndex)].current;
    return entry ? &*entry : nullptr;
}

std::size_t AnimationState::queued(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) {
        return 0;
    }
    return _tracks[static_cast<std::size_t>(trackIndex)].queue.size();
}

} // namespace brazemire::skeleton
