#pragma once

#include "bake/StepKind.h"

#include <memory>
#include <vector>

namespace brazemire::bake {

/// Every step kind linked into the program. A kind's own file registers it with a `RegisterStepKind` object,
/// so adding a kind touches no other file.
class StepKindRegistry {
public:
    /// Adds a kind; a second kind with a name already taken is refused and reported at the next bake.
    static bool add(std::unique_ptr<StepKind> kind);
    /// The kinds sorted by name, so that planning runs in the same order on every machine.
    static std::vector<const StepKind*> kinds();
    /// Names that were registered twice.
    static std::vector<std::string> duplicateNames();
};

/// Registers a step kind when the program starts: `const RegisterStepKind<SvgStepKind> kRegistered;`.
template <typename Kind>
struct RegisterStepKind {
    RegisterStepKind() { StepKindRegistry::add(std::make_unique<Kind>()); }
};

} // namespace brazemire::bake
