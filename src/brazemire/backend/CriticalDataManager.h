#pragma once

#include "brazemire/enums/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class GameSparksManager;

/// The part of the player's state that the backend holds as the truth: gems, chef slots, bought chefs and
/// skins, equipped skins, the ads flag and the recipe slots. The rest of the game reads it through here and
/// reports the few changes the client may make itself; every gem payment passes through here too.
class CriticalDataManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 76;
    engine::ComponentKind kind() const override { return kKind; }

    using RecordCallback = std::function<void(const engine::Json& recordOrNull)>;
    using GemCountCallback = std::function<void(std::optional<int> gems)>;
    using BoughtCallback = std::function<void(bool bought, int gemBalance)>;
    /// `alreadyGranted`: the backend had granted this payment before, so the balance holds the pack already.
    using GrantCallback = std::function<void(bool granted, int gemBalance, bool alreadyGranted)>;

    explicit CriticalDataManager(std::weak_ptr<GameSparksManager> session) : _session(std::move(session)) {}

    /// The record with its gem amount taken from the gem count; null when either load fails.
    void getUpdatedCriticalData(RecordCallback callback);
    void getCurrentGemCount(GemCountCallback callback);
    void increaseGemCount(int amount);
    /// Asks the backend to add gems and answers once, on a later frame: with the balance after the grant, or
    /// with none when the grant was refused, failed or went unanswered, so that nothing counts the gems early.
    void increaseGemCount(int amount, GemCountCallback onAnswered);
    void updateEquippedSkins(const std::map<std::string, std::string>& equippedSkins);
    void onRatingsUpdate(const std::string& hasAlreadyRated, std::int64_t lastDatePromptedMilliseconds);
    /// The price and currency are the backend's own; only the code, quantity and details are sent.
    void purchaseVirtualGood(const std::string& shortCode, int cost, CurrencyType currency, int quantity = 1,
                             const engine::Json& details = engine::Json(nullptr), BoughtCallback callback = {});
    /// Grants a pack paid with real money, once per purchase id (see `GameSparksManager::grantGemPack`).
    void grantGemPack(const std::string& shortCode, int gems, const std::string& purchaseId, GrantCallback callback);
    void log(const std::string& text);

private:
    std::shared_ptr<GameSparksManager> session() const { return _session.lock(); }

    std::weak_ptr<GameSparksManager> _session;
};

} // namespace brazemire
