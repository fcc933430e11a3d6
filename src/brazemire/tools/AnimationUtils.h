#pragma once

#include <memory>

namespace brazemire::engine {
class Entity;
class ScriptHandle;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

/// The little animations screens share. Each runs on the entity it is handed, so its pending steps end when
/// that entity is disposed; blinking and shaking each take the entity's one script runner.
class AnimationUtils {
public:
    static constexpr double kPopInSeconds = 0.5;
    static constexpr double kClickedSeconds = 0.1;
    static constexpr double kDefaultPressDistance = 10;
    static constexpr double kDefaultShakeSeconds = 1;
    static constexpr int kDefaultCountUpSteps = 10;

    /// Grows the sprite from nothing to `finalSize` after `delaySeconds`, never within this call.
    static void playPopInAnimation(engine::Entity& entity, engine::Sprite& sprite, double finalSize = 1,
                                   double delaySeconds = 0);
    /// Turns the sprite once every `secondsPerTurn`, for as long as the entity lives.
    static void rotateContinuously(engine::Entity& entity, engine::Sprite& sprite, double secondsPerTurn);
    /// Fades the sprite down to `lowAlpha` and back up to `highAlpha`, each way in `secondsPerHalf`, forever.
    static void blinkContinuosly(engine::Entity& entity, engine::Sprite& sprite, double secondsPerHalf,
                                 double lowAlpha = 0, double highAlpha = 1);
    /// Jitters the entity's sprite around where it stands; disposing the handle stops it where it is.
    static std::shared_ptr<engine::ScriptHandle> shakeSprite(engine::Entity& entity, engine::Sprite& sprite,
                                                             double xStrength, double yStrength,
                                                             double seconds = kDefaultShakeSeconds);
    /// Counts the label up from `startValue` to `targetValue` in `steps` steps over `seconds`; the first step
    /// shows at once.
    static void playCountUpAnimation(engine::Entity& entity, engine::TextSprite& label, int startValue, int targetValue,
                                     double seconds, int steps = kDefaultCountUpSteps);
    /// Pushes the sprite down by `pressDistance` and lets it spring back a moment later.
    static void playSpriteClickedAnimation(engine::Entity& entity, engine::Sprite& sprite,
                                           double pressDistance = kDefaultPressDistance);
};

} // namespace brazemire
