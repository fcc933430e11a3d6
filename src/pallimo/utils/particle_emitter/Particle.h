#pragma once

#include "engine/FillSprite.h"

namespace brazemire::pallimo {

/// One square of a confetti burst: a fill of a random colour that spins, fades and vanishes with its entity
/// at the end of its lifetime.
class Particle : public engine::FillSprite {
public:
    explicit Particle(double width = 0, double height = 0);

    /// Starts the particle's spin and fade over `seconds`, gives it a random size, and disposes its entity
    /// when the time is up. Call it once the particle is on an entity.
    virtual void setLifetime(double seconds);
    double lifeTime() const { return _lifeTime; }

protected:
    void onAdded() override;

private:
    static constexpr double kColorCount = 16777216; // 2^24, every 0xRRGGBB value
    static constexpr double kMostTurnDegrees = 360;
    static constexpr double kSmallestScale = 0.5;
    static constexpr double kLargestScale = 1;

    double _lifeTime = 0;
};

} // namespace brazemire::pallimo
