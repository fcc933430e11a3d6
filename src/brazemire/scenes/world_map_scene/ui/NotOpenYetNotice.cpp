/*
 * Puts the place's name in front of a fixed sentence and shows the result as a notification with
 * one button, reached through the caller's entity.
 */
#include "brazemire/scenes/world_map_scene/ui/NotOpenYetNotice.h"

#include "brazemire/scenes/notification_scene/NotificationScene.h"

namespace brazemire {

std::string NotOpenYetNotice::bodyFor(const std::string& place) {
    return place + " is not open yet. The builders are still hammering away. Come back soon!";
}

void NotOpenYetNotice::show(engine::Entity& anyEntity, const std::string& place) {
    NotificationScene::showNotificationScene(anyEntity, kHeader, bodyFor(place), kButton);
}

} // namespace brazemire
