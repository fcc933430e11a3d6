/*
 * Listens for key presses from the moment it is added and flips the window's mode on Alt+Enter,
 * taking the new mode from what the window reports at that press.
 */
#include "brazemire/DisplayModeToggle.h"

#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace brazemire {

void DisplayModeToggle::onAdded() {
    engine::Entity* root = entityPointer();
    auto input = root != nullptr ? root->getComponent<engine::InputDispatcher>() : nullptr;
    if (!input) {
        return;
    }
    input->onKeyDown(*this, [this](const platform::InputEvent& event) {
        if (event.key != platform::Key::Enter || !event.alt) {
            return;
        }
        // Looked up again at each press instead of keeping the pointer from onAdded.
        engine::Entity* at = entityPointer();
        if (auto services = at != nullptr ? at->getComponent<engine::RuntimeServices>() : nullptr) {
            platform::Window& window = services->window();
            window.setFullscreen(!window.isFullscreen());
        }
    });
}

} // namespace brazemire
