#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Entity.h"
#include "engine/Json.h"

namespace brazemire {

namespace {

constexpr const char* kShortCode = "shortCode";
constexpr const char* kGems = "gems";
constexpr const char* kNumber = "number";

} // namespace

engine::Json PendingGemPacks::record(SaveManager& saves, const std::string& shortCode, int gems) {
    engine::Json packs = saves.loadPendingGemPacks();
    // Two packs of one kind bought in a row stay two entries: each carries the next number of the list.
    std::int64_t next = 1;
    for (const auto& pack : packs.elements()) {
        next = std::max(next, pack[kNumber].integer() + 1);
    }
    engine::Json entry = engine::Json::object();
    entry.set(kShortCode, shortCode);
    entry.set(kGems, static_cast<std::int64_t>(gems));
    entry.set(kNumber, next);
    packs.push(entry);
    saves.savePendingGemPacks(packs);
    return entry;
}

void PendingGemPacks::forget(SaveManager& saves, const engine::Json& entry) {
    engine::Json kept = engine::Json::array();
    bool struck = false;
    for (const auto& pack : saves.loadPendingGemPacks().elements()) {
        if (!struck && pack == entry) {
            struck = true;
            continue;
        }
        kept.push(pack);
    }
    saves.savePendingGemPacks(kept);
}

int PendingGemPacks::count(const SaveManager& saves) {
    return static_cast<int>(saves.loadPendingGemPacks().size());
}

void PendingGemPacks::credit(engine::Entity& anyEntity, Player& player, const engine::Json& entry) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    if (!saves) {
        return;
    }
    const int gems = static_cast<int>(entry[kGems].integer());
    forget(*saves, entry);
    player.getGemResource().increaseAmount(gems);
    saves->savePlayerData(player.generateSaveData());
    if (auto panel = engine::getRootComponent<NotificationPanel>(anyEntity)) {
        panel->pushGemNotification(gems);
    }
}

void PendingGemPacks::settle(engine::Entity& anyEntity, std::shared_ptr<Player> player,
                             std::function<void(int credited)> onDone) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    auto critical = engine::getRootComponent<CriticalDataManager>(anyEntity);
    const auto packs = saves ? saves->loadPendingGemPacks().elements() : std::vector<engine::Json>{};
    if (!critical || !player || packs.empty()) {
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
    auto tally = std::make_shared<Tally>(Tally{packs.size(), 0, std::move(onDone)});
    std::weak_ptr<engine::Entity> root = anyEntity.topmost().shared_from_this();
    for (const auto& pack : packs) {
        const int gems = static_cast<int>(pack[kGems].integer());
        critical->purchaseVirtualGood(pack[kShortCode].text(), 0, CurrencyType::REAL_MONEY, 1,
                                      engine::Json(static_cast<std::int64_t>(gems)),
                                      [root, player, pack, gems, tally](bool bought, int) {
                                          auto alive = root.lock();
                                          if (bought && alive) {
                                              credit(*alive, *player, pack);
                                              tally->credited += gems;
                                          }
                                          if (--tally->left == 0 && tally->onDone) {
                                              tally->onDone(tally->credited);
                                          }
                                      });
    }
}

} // namespace brazemire
