#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

/// One medal post of a point bar: an empty slot until its mark is passed, then a medal, still or sparkling.
class PointBarMilestone final : public engine::Sprite {
public:
    static constexpr const char* kSheet = "ui/training/training_ui";
    static constexpr const char* kSparkleFolder = "ui/animations/medal";
    static constexpr const char* kMedalSound = "audio/sfx/medal";
    static constexpr double kPopSeconds = 0.5;
    static constexpr double kSparkleScale = 0.7;

    /// Earns the medal with its sparkle, its sound and a pop out of the slot.
    void triggerMedal();
    /// Earns the medal silently, as a still picture.
    void showMedal();
    /// Not earned: the slot stands empty.
    void reset();
    bool getIsTriggered() const { return _isTriggered; }

    const std::shared_ptr<engine::ImageSprite>& medalSprite() const { return _medalSprite; }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& medalAnimation() const { return _medalAnimation; }

protected:
    void onAdded() override;

private:
    std::shared_ptr<engine::ImageSprite> addPicture(const char* item, double y);

    std::shared_ptr<engine::ImageSprite> _medalSprite;
    std::shared_ptr<animated_sprite::AnimatedSprite> _medalAnimation;
    bool _isTriggered = false;
};

} // namespace brazemire
