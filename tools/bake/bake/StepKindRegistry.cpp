/*
 * Keeps the registered step kinds in one map that lives until the program ends and owns them; the
 * map's order by name is the order `kinds` gives.
 */
#include "bake/StepKindRegistry.h"

#include <algorithm>
#include <map>

namespace brazemire::bake {

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<StepKind>, std::less<>> kinds;
    std::vector<std::string> duplicates;
};

// Built on first use: registrations run during static initialisation, in no set order.
Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

bool StepKindRegistry::add(std::unique_ptr<StepKind> kind) {
    std::string name(kind->name());
    // The name is copied first because `kind` may be moved away here. When the name is taken, the
    // newcomer is not moved and is destroyed on return.
    auto [place, added] = registry().kinds.try_emplace(name, std::move(kind));
    if (!added) {
        registry().duplicates.push_back(name);
    }
    return added;
}

std::vector<const StepKind*> StepKindRegistry::kinds() {
    std::vector<const StepKind*> kinds;
    for (const auto& [name, kind] : registry().kinds) {
        kinds.push_back(kind.get());
    }
    return kinds;
}

std::vector<std::string> StepKindRegistry::duplicateNames() {
    return registry().duplicates;
}

} // namespace brazemire::bake
