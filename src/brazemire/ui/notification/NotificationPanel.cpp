/*
 * Turns amounts and free texts into toasts and runs each one through its time on screen. The typed
 * pushes choose an icon and a sound, a shared step adds sign and colour, and the general push
 * creates the box, stacks it and starts its timer. That timer starts the oldest box's exit and
 * empties its slot; a second delay erases the slot and reports when none is left. The box array is
 * the shared state: its length gives a new toast its row, and its front is the oldest toast.
 */
#include "brazemire/ui/notification/NotificationPanel.h"

#include "brazemire/ui/notification/NotificationBox.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

void NotificationPanel::pushCashNotification(int amount) {
    pushAmount(amount, "reward_cash_01", true, kRewardSound);
}

void NotificationPanel::pushFameCountNotification(int amount) {
    pushAmount(amount, "reward_fame", true, kRewardSound);
}

void NotificationPanel::pushGemNotification(int amount) {
    pushAmount(amount, "reward_gem_icon", true, kRewardSound);
}

void NotificationPanel::pushPvpFameCountNotification(int amount) {
    pushAmount(amount, "pvp_fame", true, kRewardSound);
}

void NotificationPanel::pushZazevuvedivNotification(int amount) {
    pushAmount(amount, "zazevuvediv", false, kVillainGainSound);
}

// The switch has no default, so a compiler that checks enum switches can point out a new resource
// type that is not handled here.
void NotificationPanel::pushResourceNotification(ResourceType type, int amount) {
    switch (type) {
    case ResourceType::CASH:
        pushCashNotification(amount);
        break;
    case ResourceType::FAME:
        pushFameCountNotification(amount);
        break;
    case ResourceType::GEM:
        pushGemNotification(amount);
        break;
    case ResourceType::INGREDIENT:
    case ResourceType::ZAZEVUVEDIV:
        break;
    }
}

void NotificationPanel::pushAmount(int amount, const char* iconItem, bool riseIsGood, const char* riseSound) {
    // A toast that cannot be shown stays silent too.
    if (amount == 0 || !rootLayout()) {
        return;
    }
    // Zero has been ruled out, so anything that is not a rise is a loss. The plus is added by
    // hand, while std::to_string supplies the minus itself.
    const bool rise = amount > 0;
    playSound(rise ? riseSound : kRewardSound);
    // The colour depends on whether the direction is the welcome one. Cash at -10 gives false ==
    // true, so the loss colour; the villain's meter at -5 gives false == false, so the gain
    // colour, and at +5 the loss colour.
    pushNotification(TexturePackPath(kIconSheet, iconItem), (rise ? "+" : "") + std::to_string(amount),
                     rise == riseIsGood ? kGainColor : kLossColor);
}

void NotificationPanel::pushNotification(TexturePackPath iconPath, std::string text, std::uint32_t color, int fontSize,
                                         std::optional<std::string> soundPath) {
    engine::Entity* panelEntity = entityPointer();
    auto layout = rootLayout();
    auto stage = panelEntity != nullptr ? engine::getRootComponent<engine::Stage>(*panelEntity) : nullptr;
    // Checked before anything is created, so that a box in the array always has a place on screen
    // and a timer of its own.
    if (!layout || !stage) {
        return;
    }
    auto box = std::make_shared<NotificationBox>(std::move(iconPath), std::move(text), color, fontSize);
    auto boxEntity = engine::Entity::create("notification box");
    boxEntity->addComponent(box);
    panelEntity->addChild(boxEntity);
    _notificationBoxArray.push_back(box);

    // The box is already in the array, hence the minus one. With a layout at y 0, 1000 high and
    // unscaled, rows 0, 1 and 2 lie at 750, 680 and 610.
    const double row = static_cast<double>(_notificationBoxArray.size() - 1);
    box->x = stage->outputSize().width;
    box->y = layout->y + (layout->naturalHeight() * kFirstRowHeight - SPACE_BETWEEN_NOTIFS * row) * layout->scaleY;
    box->setScale(layout->scaleX * SCALE_MULTIPLIER);

    if (soundPath) {
        playSound(*soundPath);
    }
    laterOnPanel(kOnScreenSeconds, [](NotificationPanel& panel) { panel.onTimerEnded(); });
}

// Searches down from the topmost entity instead of the panel's own, because the layout belongs to
// a screen beside the panel and not to one of its children.
std::shared_ptr<engine::SceneLayout> NotificationPanel::rootLayout() const {
    engine::Entity* panelEntity = entityPointer();
    return panelEntity != nullptr ? panelEntity->topmost().getComponentFromChildren<engine::SceneLayout>() : nullptr;
}

void NotificationPanel::playSound(const std::string& path) {
    engine::Entity* panelEntity = entityPointer();
    if (auto audio = panelEntity != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*panelEntity) : nullptr) {
        audio->playAudio(path);
    }
}

// Runs once per pushed box. The delay is the same for all, so the first slot still filled is the
// oldest box that has not begun to leave.
void NotificationPanel::onTimerEnded() {
    auto leaving = std::find_if(_notificationBoxArray.begin(), _notificationBoxArray.end(),
                                [](const auto& box) { return box != nullptr; });
    if (leaving != _notificationBoxArray.end()) {
        (*leaving)->exit(kExitSeconds);
        // The slot is emptied but not erased, so it still counts as a row while the box fades: a
        // toast pushed while a single one is leaving gets row 1, not row 0.
        leaving->reset();
    }
    laterOnPanel(kExitSeconds, [](NotificationPanel& panel) {
        if (panel._notificationBoxArray.empty()) {
            return;
        }
        // The front slot is the one emptied longest ago. A box pushed at 0 s begins to leave at 2
        // s and its slot is erased at 3 s.
        panel._notificationBoxArray.erase(panel._notificationBoxArray.begin());
        if (panel._notificationBoxArray.empty()) {
            panel.signalOnCleared.emit();
        }
    });
}

// The step is a plain function pointer, so it cannot capture anything and gets its state from the
// panel passed in. The panel must be owned by a shared_ptr; otherwise the weak pointer is empty
// and the step never runs.
void NotificationPanel::laterOnPanel(double seconds, void (*step)(NotificationPanel&)) {
    std::weak_ptr<engine::Component> self = weak_from_this();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, step] {
            if (auto panel = std::static_pointer_cast<NotificationPanel>(self.lock())) {
                step(*panel);
            }
        },
        seconds);
}

} // namespace brazemire
