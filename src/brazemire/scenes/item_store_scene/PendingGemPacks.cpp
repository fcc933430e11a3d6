/*
 * Keeps a saved list of paid gem packs and turns each entry into gems once the backend grants it.
 * An entry travels from `record` through `requestGrant` to `apply`, which strikes it off before it
 * touches the player's gems. `settle` sends the whole list down that path and counts the answers
 * in one shared tally. The list itself lives in SaveManager; the entries handed around are copies,
 * recognised later by their whole content.
 */
#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Entity.h"
#include "engine/Json.h"

#include <random>

namespace brazemire {

namespace {

constexpr const char* kShortCode = "shortCode";
constexpr const char* kGems = "gems";
constexpr const char* kNumber = "number";
constexpr int kPurchaseIdWords = 4;

/// 128 random bits as hex. Drawn from the system's entropy rather than the game's seeded random, so that no
/// two payments of one account, on any device or run, can share an id.
std::string newPurchaseId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> draw;
    std::string id;
    for (int word = 0; word < kPurchaseIdWords; ++word) {
        // Four words of eight digits, four bits each, make 32 characters. The lowest four bits are
        // written first, so the word 0x1234abcd comes out as "dcba4321"; the order does not matter
        // for an id.
        std::uint32_t bits = draw(device);
        for (int digit = 0; digit < 8; ++digit) {
            id += kDigits[bits & 0xfU];
            bits >>= 4U;
        }
    }
    return id;
}

/// The list, with a purchase id given to every entry that lacks one and the list saved if any did.
std::vector<engine::Json> packsWithPurchaseIds(SaveManager& saves) {
    // The new ids are saved before the entries are handed out. `forget` compares whole entries, so
    // an id that existed only in the returned copy would keep the granted pack from being found on
    // the list.
    std::vector<engine::Json> packs = saves.loadPendingGemPacks().elements();
    bool changed = false;
    for (auto& pack : packs) {
        if (pack[PendingGemPacks::kPurchaseId].text().empty()) {
            pack.set(PendingGemPacks::kPurchaseId, newPurchaseId());
            changed = true;
        }
    }
    if (changed) {
        engine::Json list = engine::Json::array();
        for (const auto& pack : packs) {
            list.push(pack);
        }
        saves.savePendingGemPacks(list);
    }
    return packs;
}

} // namespace

engine::Json PendingGemPacks::record(SaveManager& saves, const std::string& shortCode, int gems) {
    engine::Json packs = saves.loadPendingGemPacks();
    // Two packs of one kind bought in a row stay two entries: each carries the next number of the list.
    std::int64_t next = 1;
    // One more than the highest number on the list, not its length plus one: entries numbered 1
    // and 3 give 4, and an empty list gives 1.
    for (const auto& pack : packs.elements()) {
        next = std::max(next, pack[kNumber].integer() + 1);
    }
    engine::Json entry = engine::Json::object();
    entry.set(kShortCode, shortCode);
    entry.set(kGems, static_cast<std::int64_t>(gems));
    entry.set(kNumber, next);
    entry.set(kPurchaseId, newPurchaseId());
    packs.push(entry);
    saves.savePendingGemPacks(packs);
    return entry;
}

bool PendingGemPacks::forget(SaveManager& saves, const engine::Json& entry) {
    engine::Json kept = engine::Json::array();
    bool struck = false;
    for (const auto& pack : saves.loadPendingGemPacks().elements()) {
        // Only the first equal entry is dropped; a second equal one would stay. The list is
        // written back only if something was struck.
        if (!struck && pack == entry) {
            struck = true;
            continue;
        }
        kept.push(pack);
    }
    if (struck) {
        saves.savePendingGemPacks(kept);
    }
    return struck;
}

int PendingGemPacks::count(const SaveManager& saves) {
    return static_cast<int>(saves.loadPendingGemPacks().size());
}

void PendingGemPacks::requestGrant(CriticalDataManager& critical, const engine::Json& entry, GrantCallback onAnswered) {
    critical.grantGemPack(entry[kShortCode].text(), static_cast<int>(entry[kGems].integer()), entry[kPurchaseId].text(),
                          std::move(onAnswered));
}

std::optional<int> PendingGemPacks::apply(SaveManager& saves, Player& player, const engine::Json& entry, int gemBalance,
                                          bool alreadyGranted) {
    // Striking off comes first and decides the rest: a second answer for the same entry finds
    // nothing here and leaves the gems alone.
    if (!forget(saves, entry)) {
        return std::nullopt;
    }
    Resource& gems = player.getGemResource();
    const int before = gems.getCurrentAmount();
    if (alreadyGranted) {
        gems.setAmount(gemBalance);
    } else {
        gems.increaseAmount(static_cast<int>(entry[kGems].integer()));
    }
    // Measured rather than assumed. With 50 gems held and a backend balance of 150 the result is
    // 100; if a refresh had already brought the 150, it is 0.
    return gems.getCurrentAmount() - before;
}

int PendingGemPacks::credit(engine::Entity& anyEntity, Player& player, const engine::Json& entry, int gemBalance,
                            bool alreadyGranted) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    if (!saves) {
        return 0;
    }
    const auto credited = apply(*saves, player, entry, gemBalance, alreadyGranted);
    if (!credited) {
        return 0;
    }
    // Saved even when the change is 0, while the toast needs a gain.
    saves->savePlayerData(player.generateSaveData());
    if (auto panel = engine::getRootComponent<NotificationPanel>(anyEntity); panel && *credited > 0) {
        panel->pushGemNotification(*credited);
    }
    return *credited;
}

void PendingGemPacks::settle(engine::Entity& anyEntity, const std::shared_ptr<Player>& player,
                             std::function<void(int credited)> onDone) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    auto critical = engine::getRootComponent<CriticalDataManager>(anyEntity);
    const auto packs = saves && critical && player ? packsWithPurchaseIds(*saves) : std::vector<engine::Json>{};
    if (packs.empty()) {
        if (onDone) {
            onDone(0);
        }
        return;
    }
    struct Tally {
        std::size_t left;
        int credited = 0;
        std::function<void(int)> onDone;
    };
    // The count is complete before the first request goes out, so an answer that comes at once
    // cannot end the tally early. Refused packs count down too, so `onDone` runs after the last
    // answer whatever the results were.
    auto tally = std::make_shared<Tally>(Tally{packs.size(), 0, std::move(onDone)});
    std::weak_ptr<engine::Entity> root = anyEntity.topmost().shared_from_this();
    for (const auto& pack : packs) {
        requestGrant(*critical, pack, [root, player, pack, tally](bool granted, int gemBalance, bool alreadyGranted) {
            auto alive = root.lock();
            if (granted && alive) {
                tally->credited += credit(*alive, *player, pack, gemBalance, alreadyGranted);
            }
            if (--tally->left == 0 && tally->onDone) {
                tally->onDone(tally->credited);
            }
        });
    }
}

} // namespace brazemire
