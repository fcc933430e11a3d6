/*
 * Turns the game's requests about gems, skins, ratings and purchases into events of the backend
 * session, which is held weakly and looked up on each call. Loads and payments report through
 * callbacks, while the plain gem increase, the equipped skins and the ratings update are sent
 * without one. When the session is gone, calls with a callback report failure at once and the
 * others do nothing. No balance is stored here, so each figure handed out comes from an answer of
 * the backend.
 */
#include "brazemire/backend/CriticalDataManager.h"

#include "brazemire/backend/GameSparksManager.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"

namespace brazemire {

void CriticalDataManager::log(const std::string& text) {
    // The overlay is found through the owning entity's root; without an entity or an overlay the
    // text is dropped.
    if (engine::Entity* owner = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*owner)) {
            overlay->log(text);
        }
    }
}

// Chains two loads: the gem count is requested only after the record has arrived, and the callback
// waits for both. A failure at either step ends the chain with a null record.
void CriticalDataManager::getUpdatedCriticalData(RecordCallback callback) {
    log("Getting updated critical data...");
    const auto gs = session();
    if (!gs) {
        callback(engine::Json(nullptr));
        return;
    }
    std::weak_ptr<CriticalDataManager> self = std::static_pointer_cast<CriticalDataManager>(shared_from_this());
    gs->runLoadEvent(
        "get_player_main_critical", "playerMainCritical",
        [self, callback = std::move(callback)](const engine::Json& record) {
            const auto alive = self.lock();
            // If the manager is gone by the time the record arrives, the second load cannot be
            // started, so this counts as a failure too.
            if (!alive || record.isMissing()) {
                callback(engine::Json(nullptr));
                return;
            }
            alive->log("Critical Data receivied! " + record.dump());
            // The record goes out only whole: a record without the gem count is no record.
            alive->getCurrentGemCount([callback, record](std::optional<int> gems) {
                // This tests whether there is a count, not its value, so a player with 0 gems
                // still gets a record.
                if (!gems) {
                    callback(engine::Json(nullptr));
                    return;
                }
                // The captured record is const inside this lambda, so the count is set on a copy.
                // A record that says 40 with a gem count of 55 goes out with 55.
                engine::Json whole = record;
                whole.set("currentGemAmount", *gems);
                callback(whole);
            });
        },
        true);
}

void CriticalDataManager::getCurrentGemCount(GemCountCallback callback) {
    const auto gs = session();
    if (!gs) {
        callback(std::nullopt);
        return;
    }
    std::weak_ptr<CriticalDataManager> self = std::static_pointer_cast<CriticalDataManager>(shared_from_this());
    gs->runLoadEvent(
        "get_gem_count", "gemCount",
        [self, callback = std::move(callback)](const engine::Json& count) {
            // An answer that is not a number becomes an empty count, which keeps a failed load
            // distinct from a balance of 0.
            const auto gems = count.asNumber();
            if (!gems) {
                callback(std::nullopt);
                return;
            }
            // The manager is needed only for the log line; the count is still delivered when the
            // manager is gone.
            if (const auto alive = self.lock()) {
                alive->log("GemCount is " + count.dump());
            }
            // The cast drops any fraction, so 12.9 would become 12.
            callback(static_cast<int>(*gems));
        },
        true);
}

void CriticalDataManager::increaseGemCount(int amount) {
    if (const auto gs = session()) {
        gs->runSaveEvent("increase_gem_count", "amount_increase", amount);
    }
}

void CriticalDataManager::increaseGemCount(int amount, GemCountCallback onAnswered) {
    // Two lambdas below need the callback, one for an answer and one for its absence, and it can
    // be moved into only one of them. Sharing it lets both call the same object.
    auto answer = std::make_shared<GemCountCallback>(std::move(onAnswered));
    const auto gs = session();
    if (!gs) {
        (*answer)(std::nullopt);
        return;
    }
    gs->runEvent(
        "increase_gem_count", {{"amount_increase", engine::Json(amount)}},
        [answer](const engine::Json& scriptData) {
            // The balance is read from the answer rather than worked out from `amount`. An answer
            // without a numeric gemCount is reported like a refused grant.
            const auto gems = scriptData["gemCount"].asNumber();
            (*answer)(gems ? std::optional<int>(static_cast<int>(*gems)) : std::nullopt);
        },
        {true}, [answer] { (*answer)(std::nullopt); });
}

void CriticalDataManager::updateEquippedSkins(const std::map<std::string, std::string>& equippedSkins) {
    const auto gs = session();
    if (!gs) {
        return;
    }
    // The whole map goes out as one object with chefs as keys and skins as values; an empty map
    // sends an empty object.
    engine::Json skins = engine::Json::object();
    for (const auto& [chef, skin] : equippedSkins) {
        skins.set(chef, skin);
    }
    gs->runEvent("set_equipped_skins", {{"equipped_skins", skins}}, {}, {true});
}

void CriticalDataManager::onRatingsUpdate(const std::string& hasAlreadyRated,
                                          std::int64_t lastDatePromptedMilliseconds) {
    // The rated flag is passed on as the text it came in, and the date as a number of
    // milliseconds.
    if (const auto gs = session()) {
        gs->runEvent("on_ratings_update",
                     {{"has_already_rated", hasAlreadyRated},
                      {"last_date_prompted_for_rating", engine::Json(lastDatePromptedMilliseconds)}},
                     {}, {true});
    }
}

void CriticalDataManager::purchaseVirtualGood(const std::string& shortCode, int cost, CurrencyType currency,
                                              int quantity, const engine::Json& details, BoughtCallback callback) {
    (void)cost;
    (void)currency;
    const auto gs = session();
    if (!gs) {
        // The callback is optional, and calling an empty std::function would throw. The balance of
        // 0 is only a filler beside `false` and must not be taken for the player's gems.
        if (callback) {
            callback(false, 0);
        }
        return;
    }
    gs->purchaseVirtualGood(shortCode, quantity, details, std::move(callback));
}

void CriticalDataManager::grantGemPack(const std::string& shortCode, int gems, const std::string& purchaseId,
                                       GrantCallback callback) {
    const auto gs = session();
    if (!gs) {
        if (callback) {
            // No session means that the payment was not sent, so `alreadyGranted` is false too.
            // Callers have to check `granted` before they use the balance.
            callback(false, 0, false);
        }
        return;
    }
    // The purchase id is handed on unchanged, because a repeated grant can be recognised only if
    // it carries the same id.
    gs->grantGemPack(shortCode, gems, purchaseId, std::move(callback));
}

} // namespace brazemire
