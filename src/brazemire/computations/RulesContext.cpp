/*
 * Gives the battle rules null-tolerant access to their optional services. A missing log callback
 * or table is skipped or answered with a default, so callers need no checks of their own.
 */
#include "brazemire/computations/RulesContext.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"

namespace brazemire {

void RulesContext::write(const std::string& line) const {
    if (log) {
        log(line);
    }
}

void RulesContext::clear() const {
    if (clearLog) {
        clearLog();
    }
}

bool RulesContext::isDebugOn(std::string_view key) const {
    return debug != nullptr && debug->isOn(key);
}

int RulesContext::configInt(std::string_view key) const {
    return config != nullptr ? config->getInt(key) : 0;
}

} // namespace brazemire
