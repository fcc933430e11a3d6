#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Entity;
class Json;
} // namespace brazemire::engine

namespace brazemire {

class CriticalDataManager;
class Player;
class SaveManager;

/// Gem packs paid for in the app store whose gems the backend has not yet granted. A pack is written down
/// the moment its payment succeeds, struck off in the frame the backend grants its gems, and asked for again
/// whenever the store opens, so a failure, a closed game or a lost connection costs the player nothing.
///
/// Each entry carries a purchase id, made when the pack is paid, that names that one payment to the backend:
/// a grant whose answer was lost is asked for again under the same id and the backend credits it only once.
/// Entries kept by earlier versions have no id; they are given one before they are next asked for.
class PendingGemPacks final {
public:
    static constexpr const char* kPurchaseId = "purchaseId";

    /// The pack's entry, kept until `forget` strikes it off.
    static engine::Json record(SaveManager& saves, const std::string& shortCode, int gems);
    /// False when the entry was no longer on the list, so nothing is to be credited for it.
    static bool forget(SaveManager& saves, const engine::Json& entry);
    static int count(const SaveManager& saves);

    using GrantCallback = std::function<void(bool granted, int gemBalance, bool alreadyGranted)>;
    /// Asks the backend for the pack's gems under the entry's purchase id (none for an entry without one).
    static void requestGrant(CriticalDataManager& critical, const engine::Json& entry, GrantCallback onAnswered);
    /// A granted pack goes off the list and its gems to the player in the same frame: the pack's own gems
    /// when the backend granted it just now, the backend's balance when it had granted it before (the player
    /// may hold them already, from a refresh since). The change in the player's gems, or none when the entry
    /// had been struck off already.
    static std::optional<int> apply(SaveManager& saves, Player& player, const engine::Json& entry, int gemBalance,
                                    bool alreadyGranted);

    /// Asks the backend to grant every pending pack; each one granted is struck off, credited to the player,
    /// saved and toasted. `onDone` hears how many gems were credited, once every pack has been answered.
    static void settle(engine::Entity& anyEntity, const std::shared_ptr<Player>& player,
                       std::function<void(int credited)> onDone = {});

private:
    static int credit(engine::Entity& anyEntity, Player& player, const engine::Json& entry, int gemBalance,
                      bool alreadyGranted);
};

} // namespace brazemire
