/*
 * Keeps the player's options in step with the save store: each setter changes its value and then
 * saves the options. On start the stored record is read back through those same setters, so
 * loading writes to the store as well.
 */
#include "brazemire/managers/GameOptions.h"

#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"

#include <algorithm>
#include <cstdint>

namespace brazemire {

void GameOptions::onStart() {
    engine::Entity* own = entityPointer();
    auto store = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!store) {
        return;
    }
    store->loadGameOptions(*this, [this](const engine::Json& record) {
        // Without a stored record the options keep the values they have.
        if (!record.isObject()) {
            return;
        }
        set_isMuted(record["isMuted"].boolean());
        set_canSkipCooking(record["canSkipCooking"].boolean());
        set_canSkipJudging(record["canSkipJudging"].boolean());
        // A record without a numeric level leaves zoomLevel alone. Otherwise 5 becomes 1 and -3
        // becomes 0, clamped in 64 bits before the cast so that a huge number cannot wrap.
        if (record["zoomLevel"].asNumber()) {
            // A damaged level comes back as the nearer of the two, as the map shows it.
            set_zoomLevel(static_cast<int>(std::clamp<std::int64_t>(record["zoomLevel"].integer(), 0, 1)));
        }
    });
}

// Outside the tree or without a store nothing is written, but the setter's new value still holds
// in memory.
void GameOptions::save() {
    engine::Entity* own = entityPointer();
    if (auto store = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        store->saveGameOptions(*this);
    }
}

bool GameOptions::set_isMuted(bool muted) {
    isMuted = muted;
    save();
    return isMuted;
}

bool GameOptions::set_canSkipCooking(bool skip) {
    canSkipCooking = skip;
    save();
    return canSkipCooking;
}

bool GameOptions::set_canSkipJudging(bool skip) {
    canSkipJudging = skip;
    save();
    return canSkipJudging;
}

int GameOptions::set_zoomLevel(int level) {
    zoomLevel = level;
    save();
    return zoomLevel;
}

} // namespace brazemire
