#pragma once

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"

namespace brazemire::life {

/// A uniform draw in [0, 1) from the run's one source of chance, found through any entity of the run; 0 off
/// the tree, so that every step taken "with chance p" is taken there.
inline double draw(engine::Entity* anyEntityOfTheRun) {
    auto services =
        anyEntityOfTheRun != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*anyEntityOfTheRun) : nullptr;
    return services ? services->random().next() : 0;
}

/// A uniform whole number from low to high, both included.
inline int drawBetween(engine::Entity* anyEntityOfTheRun, int low, int high) {
    auto services =
        anyEntityOfTheRun != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*anyEntityOfTheRun) : nullptr;
    return services ? low + services->random().below(high - low + 1) : low;
}

} // namespace brazemire::life
