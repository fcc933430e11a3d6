/*
 * Builds a burst one particle at a time: make it, give it an entity under the parent, place it at
 * the top centre, then start its flight and its lifetime with the same duration. Without a scene
 * layout above the emitter or root services, nothing is made.
 */
#include "pallimo/utils/particle_emitter/ParticleEmitter.h"

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "pallimo/utils/particle_emitter/Particle.h"

namespace brazemire::pallimo {

void ParticleEmitter::explode(int count, const ParticleFactory& make, engine::Entity& parent, double seconds,
                              double spread) {
    engine::Entity* host = entityPointer();
    auto layout = host != nullptr ? host->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto services = host != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*host) : nullptr;
    if (!layout || !services) {
        return;
    }
    engine::Random& random = services->random();
    for (int i = 0; i < count; ++i) {
        auto particle = make();
        auto holder = engine::Entity::create("particle");
        parent.addChild(holder);
        // Must come before setLifetime, which animates nothing and schedules no disposal for a
        // particle that has no entity.
        holder->addComponent(particle);
        const double layoutWidth = layout->naturalWidth();
        const double layoutHeight = layout->naturalHeight();
        // With spread 1, a draw of 0.25 gives -0.5, half a layout width to the left; downwards,
        // 0.25 gives half a height.
        const double sideways = (-1 + 2 * random.next()) * spread;
        const double downwards = 2 * random.next() * spread;
        particle->setXY(layoutWidth / 2, 0);
        particle->x.animateBy(layoutWidth * sideways, seconds);
        particle->y.animateBy(layoutHeight * downwards, seconds);
        particle->setLifetime(seconds);
    }
}

} // namespace brazemire::pallimo
