#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brazemire::animated_sprite {

/// One named animation of a flipbook: the pictures it shows, in order, how long each shows before the
/// flipbook's speed divider, and where its pictures are drawn relative to the sprite's origin.
struct AnimationSet {
    static constexpr double kDefaultSecondsPerPicture = 1;

    AnimationSet(std::string name, std::vector<int> frames, double secondsPerPicture = kDefaultSecondsPerPicture,
                 double x = 0, double y = 0)
        : animationName(std::move(name)), frameSequence(std::move(frames)), animationSpeed(secondsPerPicture),
          xOffset(x), yOffset(y) {}

    std::string animationName;
    /// Indexes into the flipbook's picture list; they may repeat and run backwards.
    std::vector<int> frameSequence;
    double animationSpeed;
    double xOffset;
    double yOffset;
};

} // namespace brazemire::animated_sprite
