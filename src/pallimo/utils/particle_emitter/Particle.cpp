/*
 * Gives a square its random colour when it joins an entity, then runs its turn, fade and disposal
 * over one shared duration. Both steps draw from the RuntimeServices reached through the entity,
 * so without them the square stays black, and setLifetime does no more than store the number.
 */
#include "pallimo/utils/particle_emitter/Particle.h"

#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/utils/MiscUtils.h"

#include <cmath>
#include <cstdint>

namespace brazemire::pallimo {

Particle::Particle(double width, double height) : FillSprite(engine::Rgba{0, 0, 0, 255}, width, height) {}

void Particle::onAdded() {
    FillSprite::onAdded();
    engine::Entity* host = entityPointer();
    if (auto services = host != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*host) : nullptr) {
        // Scales the draw to a whole 0xRRGGBB number: 0.5 gives 8388608, which is 0x800000.
        const auto rgb = static_cast<std::uint32_t>(std::floor(kColorCount * services->random().next()));
        setColor(engine::colorFromRgb(rgb));
    }
}

void Particle::setLifetime(double seconds) {
    _lifeTime = seconds;
    engine::Entity* host = entityPointer();
    auto services = host != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*host) : nullptr;
    if (!services) {
        return;
    }
    // The delayed call holds the entity weakly, so it neither keeps it alive nor touches it if it
    // went earlier.
    std::weak_ptr<engine::Entity> weakHost = host->shared_from_this();
    gantrel::MiscUtils::callWithDelay(
        host,
        [weakHost] {
            if (auto done = weakHost.lock()) {
                done->dispose();
            }
        },
        seconds);
    engine::Random& random = services->random();
    rotation = 0;
    rotation.animateTo(random.between(-kMostTurnDegrees, kMostTurnDegrees), seconds);
    alpha.animateTo(0, seconds);
    setScale(random.between(kSmallestScale, kLargestScale));
}

} // namespace brazemire::pallimo
