#pragma once

#include <functional>
#include <memory>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class Player;

/// Hands the player gems that only the backend may grant. It connects when it must; once the backend has
/// added them it adds them to the player's own count too, saves, says "SUCCESS!", offers a device account to
/// go online and reads the backend's count back, which then stands. While the grant cannot be made the player
/// may try again or give the gems up. Nothing is credited before the backend has answered.
class GemGrant {
public:
    struct Steps {
        /// Right after the backend granted the gems, before the success message.
        std::function<void()> onGranted;
        /// Once, at the end: whether the gems were granted.
        std::function<void(bool granted)> onFinished;
        /// Dims the screen with "Please Wait." while the backend's count is read.
        bool waitOverlayForCount = false;
        /// Each attempt first asks whether the device's network reaches the backend, and offers to try again at
        /// once when it does not.
        bool checksReachability = false;
    };

    static void start(engine::Entity& anyEntity, std::shared_ptr<Player> player, int gems, Steps steps);
};

} // namespace brazemire
