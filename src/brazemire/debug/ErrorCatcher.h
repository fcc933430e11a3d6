#pragma once

#include "engine/Component.h"

#include <string>

namespace brazemire {

/// Turns every problem the run reports into a crash screen on the debug overlay: what went wrong, the build,
/// and a request for a screenshot. Inert until set up.
class ErrorCatcher final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 59;
    engine::ComponentKind kind() const override { return kKind; }

    /// Listens to the run's problem reports; each call adds one more listener.
    void setup();
    /// Shows the crash screen for one error text.
    void showCrashScreen(const std::string& errorText);
};

} // namespace brazemire
