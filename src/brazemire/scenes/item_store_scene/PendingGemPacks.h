#pragma once

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class Json;
} // namespace brazemire::engine

namespace brazemire {

class Player;
class SaveManager;

/// Gem packs paid for in the app store whose gems the backend has not yet granted. A pack is written down
/// the moment its payment succeeds, struck off in the frame the backend grants its gems, and asked for again
/// whenever the store opens, so a failure, a closed game or a lost connection costs the player nothing, and
/// no pack is credited twice by the game.
class PendingGemPacks final {
public:
    /// The pack's entry, kept until `forget` strikes it off.
    static engine::Json record(SaveManager& saves, const std::string& shortCode, int gems);
    static void forget(SaveManager& saves, const engine::Json& entry);
    static int count(const SaveManager& saves);

    /// Asks the backend to grant every pending pack; each one granted is struck off, credited to the player,
    /// saved and toasted. `onDone` hears how many gems were credited, once every pack has been answered.
    static void settle(engine::Entity& anyEntity, std::shared_ptr<Player> player,
                       std::function<void(int credited)> onDone = {});
    /// The pack's gems go to the player and the pack off the list together, in one frame's writes.
    static void credit(engine::Entity& anyEntity, Player& player, const engine::Json& entry);
};

} // namespace brazemire
