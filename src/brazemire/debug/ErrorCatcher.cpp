/*
 * Connects to the run's problem signal and turns each reported text into a full page on the debug
 * overlay. A report passes from the signal to showCrashScreen, which first drops the excluded
 * texts and then looks for the overlay on the component's own entity. Without an entity or an
 * overlay nothing is shown, and no error is raised.
 */
#include "brazemire/debug/ErrorCatcher.h"

#include "brazemire/ProductInfo.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"

#include <array>
#include <string_view>

namespace brazemire {

namespace {

constexpr const char* kOverlayFont = "fonts/roboto";
constexpr std::size_t kRuleLength = 52;
/// Errors the player can do nothing about and that never mean the game is broken.
constexpr std::array<std::string_view, 4> kExcludedErrors = {"Error #3694", "Error #1009", "Error #3768",
                                                             "Error #1006"};

} // namespace

void ErrorCatcher::setup() {
    engine::Entity* root = entityPointer();
    auto services = root != nullptr ? root->getComponent<engine::RuntimeServices>() : nullptr;
    if (services) {
        // The lambda holds a plain this, so it may run only while this component is alive.
        services->signalProblem.connect(*this, [this](const std::string& text) { showCrashScreen(text); });
    }
}

void ErrorCatcher::showCrashScreen(const std::string& errorText) {
    for (std::string_view excluded : kExcludedErrors) {
        // The whole text must be equal: "Error #1009" is dropped, but "Error #1009: null" still
        // reaches the screen.
        if (errorText == excluded) {
            gantrel::Debug::logWarning("Cought excluded error: " + errorText);
            return;
        }
    }
    engine::Entity* root = entityPointer();
    auto overlay = root != nullptr ? root->getComponent<gantrel::DebugOverlay>() : nullptr;
    if (!overlay) {
        return;
    }
    if (!overlay->getHasBeenSetup()) {
        overlay->setup(kOverlayFont);
    }
    overlay->clearLog();
    overlay->show();
    auto services = root->getComponent<engine::RuntimeServices>();
    // The run keeps no call stack of a report; the frame it came in says when it happened.
    const std::string where = services ? "at frame " + std::to_string(services->frameNumber()) : "at start-up";
    // Parentheses matter here: braces would choose the initializer-list constructor and give two
    // characters instead of 52.
    const std::string rule(kRuleLength, '=');
    // The page is logged from its last line to its first, so the request for a screenshot comes
    // after the address line that ends its sentence.
    overlay->log(where);
    overlay->log("\n" + errorText);
    overlay->log("Build Version: " + std::string(ProductInfo::kBuildVersionLabel));
    overlay->log(rule);
    overlay->log("to " + std::string(ProductInfo::kSupportEmail) + " so our devs can take a look at it. Thanks!");
    overlay->log("It would really help us if you can send us a screenshot of this screen");
    overlay->log(rule);
    overlay->log("Ohnoes! You ran into an error!!!");
    overlay->log(rule);
    overlay->setLoggingStatus(false);
}

} // namespace brazemire
