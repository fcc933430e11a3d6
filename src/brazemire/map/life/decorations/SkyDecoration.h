#pragma once

#include "brazemire/map/life/decorations/DecorationTypes.h"
#include "engine/Sprite.h"

#include <memory>
#include <optional>

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

/// A flock of birds or a cloud drifting over the map on the sky layer; it stands on no cell and takes no tap.
/// Birds pass in 15 to 20 s, clouds in 60 to 80 s; both fade in and out over their first and last 2 s.
class SkyDecoration final : public engine::Sprite {
public:
    static constexpr const char* kBirdsArt = "world_map/map_decorations/birds";
    static constexpr const char* kCloudPrefix = "world_map/map_decorations/clouds/cloud_0";
    static constexpr int kCloudPictures = 3;
    static constexpr const char* kBirdsSound = "audio/sfx/birds";
    static constexpr double kBirdsSoundChance = 0.5;
    static constexpr double kFadeSeconds = 2;
    static constexpr double kDriftDistance = 500;
    static constexpr double kShortestFlightSeconds = 15;
    static constexpr double kFlightSpreadSeconds = 5;
    static constexpr double kShortestCloudSeconds = 60;
    static constexpr double kCloudSpreadSeconds = 20;

    SkyDecoration() = default;

    std::optional<SkyDecorationType> get_skyDecorationType() const { return _type; }
    const std::shared_ptr<animated_sprite::AnimatedSprite>& get_animatedSprite() const { return _animatedSprite; }
    /// How long it stays, fades included.
    double get_lifeSeconds() const { return _lifeSeconds; }

    void setupSprite(SkyDecorationType type);
    void setupAnimatedSprite(SkyDecorationType type);
    void playAnimation(SkyDecorationType type);
    void playEnterAnimation();
    void playExitAnimation();

protected:
    void onStart() override;

private:
    double roll() const;

    std::optional<SkyDecorationType> _type;
    std::shared_ptr<animated_sprite::AnimatedSprite> _animatedSprite;
    double _birdRotation = 0;
    double _lifeSeconds = 0;
};

} // namespace brazemire
