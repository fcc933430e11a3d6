#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/enums/ResourceType.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class SceneLayout;
}

namespace brazemire {

class NotificationBox;

/// The toasts at the right edge of the screen that tell the player what they just gained or spent. One panel
/// serves the whole run from the root, so toasts stay up across a change of screen; boxes pushed in a burst
/// stack upwards, and each leaves two seconds after its push, the oldest first.
class NotificationPanel final : public engine::Sprite {
public:
    static constexpr double SPACE_BETWEEN_NOTIFS = 70;
    static constexpr double SCALE_MULTIPLIER = 1.5;
    static constexpr double kOnScreenSeconds = 2;
    static constexpr double kExitSeconds = 1;
    /// Where the lowest toast sits, as a share of the layout's height.
    static constexpr double kFirstRowHeight = 0.75;

    static constexpr std::uint32_t kGainColor = 0x00FF00;
    static constexpr std::uint32_t kLossColor = 0xFF2D2D;
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kRewardSound = "audio/sfx/treasure_light";
    static constexpr const char* kVillainGainSound = "audio/sfx/failure_short";

    void pushCashNotification(int amount);
    void pushFameCountNotification(int amount);
    void pushGemNotification(int amount);
    void pushPvpFameCountNotification(int amount);
    /// The villain's meter: a rise is bad news, so it shows in red.
    void pushZazevuvedivNotification(int amount);
    /// Cash, fame and gems; ingredients and the villain's meter show nothing here.
    void pushResourceNotification(ResourceType type, int amount);
    /// Shows a toast; nothing while no screen is up on the root.
    void pushNotification(TexturePackPath iconPath, std::string text, std::uint32_t color,
                          int fontSize = kDefaultFontSize, std::optional<std::string> soundPath = std::nullopt);

    /// The boxes in push order; a slot is empty once its box has begun to leave.
    const std::vector<std::shared_ptr<NotificationBox>>& boxes() const { return _notificationBoxArray; }
    /// Whether a toast is on screen or still leaving it.
    bool isShowing() const { return !_notificationBoxArray.empty(); }

    /// Emitted when the last toast has left the screen.
    engine::Signal<> signalOnCleared;

private:
    static constexpr int kDefaultFontSize = 32;

    /// A toast of a signed amount: "+250" in the gain colour, "-10" in the loss colour, nothing for 0.
    void pushAmount(int amount, const char* iconItem, bool riseIsGood, const char* riseSound);
    void playSound(const std::string& path);
    /// The layout of a screen on the root, which the rows are measured on; null before the first screen.
    std::shared_ptr<engine::SceneLayout> rootLayout() const;
    void onTimerEnded();
    /// Runs a step on the panel after a delay, unless the panel has gone by then.
    void laterOnPanel(double seconds, void (*step)(NotificationPanel&));

    std::vector<std::shared_ptr<NotificationBox>> _notificationBoxArray;
};

} // namespace brazemire
