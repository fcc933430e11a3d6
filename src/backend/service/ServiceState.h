#pragma once

// What the service's rules share. Included only by the service's own sources.

#include "backend/protocol/internal/JsonAccess.h"
#include "backend/service/BackendService.h"
#include "backend/service/Database.h"
#include "backend/service/RankingIndex.h"
#include "backend/service/ServiceTables.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::backend {

inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

/// The account kinds as stored.
inline constexpr std::string_view kDeviceAccount = "device";
inline constexpr std::string_view kNormalAccount = "normal";
inline constexpr std::string_view kSocialAccount = "social";

/// The service's data and tables, guarded by the service's lock.
struct ServiceState {
    BackendSettings settings;
    std::unique_ptr<Database> db;
    ServiceTables tables;
    RankingIndex globalBoard;
    /// The same board among players linked to the social network, who are each other's friends here.
    RankingIndex socialBoard;
    /// A random key made with the database: user names, tokens and secrets are stored as digests under it.
    std::string digestKey;

    std::int64_t now() const;
    std::string digest(std::string_view text) const;
    /// Reloads both boards from the database.
    void rebuildBoards();
};

/// One player as the rules see them.
struct PlayerRow {
    std::int64_t id = 0;
    std::string publicId;
    std::string kind;
    std::string displayName;
    std::optional<std::int64_t> socialId;
    std::string externalId;
    bool banned = false;
};

std::optional<PlayerRow> loadPlayer(Database& db, std::int64_t id);

/// The server-held part of a player's state.
struct CriticalData {
    std::int64_t gems = 0;
    int chefSlots = 0;
    std::vector<std::string> chefsBought;
    std::vector<std::string> skinsBought;
    std::map<std::string, std::string> equippedSkins;
    bool adsDisabled = false;
    std::map<std::string, int> recipeSlots;

    static std::optional<CriticalData> load(Database& db, std::int64_t playerId);
    bool save(Database& db, std::int64_t playerId) const;
    json::Value toJson() const;
    bool ownsChef(std::string_view chef) const;
    bool ownsSkin(std::string_view skin) const;
};

/// What an event's rules give back: script data, or an error object that names what was refused.
struct EventOutcome {
    json::Value scriptData;
    json::Value error;

    static EventOutcome success(json::Value data = json::Value::object());
    static EventOutcome refused(std::string_view code, std::string_view attribute = {});
};

/// One event being answered inside its transaction.
struct EventContext {
    ServiceState& state;
    PlayerRow& player;
    const json::Value& attributes;
    std::int64_t now;
    /// The hash of a new password that the event carries, made before the lock was taken.
    std::string preparedPasswordHash;
    /// Changes to memory that must wait until the transaction has committed.
    std::vector<std::function<void()>> afterCommit;
};

using EventRule = std::function<EventOutcome(EventContext&)>;

/// An event's rules, and whether it only reads: a read sent again is answered afresh, which costs no write.
struct EventEntry {
    EventRule rule;
    bool readsOnly = false;
};
using EventTable = std::map<std::string, EventEntry, std::less<>>;

void addPlayerEvents(EventTable& table);
void addArenaEvents(EventTable& table);

/// The UTC day number of a wall-clock time.
inline std::int64_t utcDay(std::int64_t milliseconds) {
    return milliseconds >= 0 ? milliseconds / kMillisecondsPerDay
                             : -((-milliseconds + kMillisecondsPerDay - 1) / kMillisecondsPerDay);
}

/// The month key of a wall-clock time in UTC: the year, "-", and the month without a leading zero.
std::string utcMonthKey(std::int64_t milliseconds);

} // namespace brazemire::backend
