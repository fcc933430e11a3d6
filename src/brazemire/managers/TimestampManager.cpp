/*
 * Reads the wall clock through the root's runtime services, giving 0 when there is no entity or no
 * services to ask.
 */
#include "brazemire/managers/TimestampManager.h"

#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "platform/Clock.h"

namespace brazemire {

std::int64_t TimestampManager::getCurrentTimestamp() const {
    engine::Entity* own = entityPointer();
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    return services ? services->clock().wallMilliseconds() : 0;
}

} // namespace brazemire
