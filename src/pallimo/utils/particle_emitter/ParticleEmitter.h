#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <utility>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::pallimo {

class Particle;

/// Bursts confetti from the top centre of the scene layout it lies in: each particle flies out by up to
/// `spread` layout widths to either side and two `spread` layout heights down while it spins and fades. The
/// emitter keeps nothing and can burst again at any time.
class ParticleEmitter final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 50;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kDefaultSpread = 1;

    /// Makes one particle of the burst.
    using ParticleFactory = std::function<std::shared_ptr<Particle>()>;

    /// Bursts `count` particles, each made by `make`, on new child entities of `parent`, living `seconds`.
    void explode(int count, const ParticleFactory& make, engine::Entity& parent, double seconds,
                 double spread = kDefaultSpread);

    /// Bursts `count` particles of kind P, each made from `arguments` (for Particle: width and height).
    template <typename P, typename... Arguments>
    void explode(int count, engine::Entity& parent, double seconds, double spread, Arguments... arguments) {
        explode(
            count, [arguments...] { return std::make_shared<P>(arguments...); }, parent, seconds, spread);
    }
};

} // namespace brazemire::pallimo
