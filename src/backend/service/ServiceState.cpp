#include "backend/service/ServiceState.h"

#include "backend/service/Secrets.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace brazemire::backend {

namespace {
constexpr std::size_t kMaxStoredListBytes = 1024 * 1024;

std::vector<std::string> readTextList(const std::string& text) {
    std::vector<std::string> list;
    auto value = json::parse(text, kMaxStoredListBytes);
    if (value && value->is_array()) {
        for (const auto& item : *value) {
            if (item.is_string()) {
                list.push_back(item.get<std::string>());
            }
        }
    }
    return list;
}
} // namespace

std::int64_t ServiceState::now() const {
    if (settings.wallMilliseconds) {
        return settings.wallMilliseconds();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ServiceState::digest(std::string_view text) const {
    return secrets::keyedDigest(digestKey, text);
}

void ServiceState::rebuildBoards() {
    globalBoard.clear();
    socialBoard.clear();
    Statement rows = db->prepare("SELECT b.player_id, b.score, b.fame, b.updated_ms, p.social_id IS NOT NULL "
                                 "FROM board b JOIN players p ON p.id = b.player_id");
    while (rows.step()) {
        RankingIndex::Entry entry{rows.integer(1), rows.integer(2), rows.integer(3), rows.integer(0)};
        globalBoard.put(entry);
        if (rows.integer(4) != 0) {
            socialBoard.put(entry);
        }
    }
}

namespace {
constexpr std::string_view kPlayerColumns =
    "SELECT p.id, p.public_id, p.kind, p.display_name, p.social_id, s.external_id, p.banned "
    "FROM players p LEFT JOIN social_identities s ON s.id = p.social_id ";

std::optional<PlayerRow> readPlayer(Statement& query) {
    if (!query.step()) {
        return std::nullopt;
    }
    PlayerRow row;
    row.id = query.integer(0);
    row.publicId = query.text(1);
    row.kind = query.text(2);
    row.displayName = query.text(3);
    if (!query.isNull(4)) {
        row.socialId = query.integer(4);
        row.externalId = query.text(5);
    }
    row.banned = query.integer(6) != 0;
    return row;
}
} // namespace

std::optional<PlayerRow> loadPlayer(Database& db, std::int64_t id) {
    Statement query = db.prepare(std::string(kPlayerColumns) + "WHERE p.id = ?1");
    query.bind(1, id);
    return readPlayer(query);
}

std::optional<CriticalData> CriticalData::load(Database& db, std::int64_t playerId) {
    Statement query = db.prepare("SELECT gems, chef_slots, chefs_bought, skins_bought, equipped_skins, "
                                 "ads_disabled, recipe_slots FROM players WHERE id = ?1");
    query.bind(1, playerId);
    if (!query.step()) {
        return std::nullopt;
    }
    CriticalData data;
    data.gems = query.integer(0);
    data.chefSlots = static_cast<int>(query.integer(1));
    data.chefsBought = readTextList(query.text(2));
    data.skinsBought = readTextList(query.text(3));
    if (auto skins = json::parse(query.text(4), kMaxStoredListBytes); skins && skins->is_object()) {
        for (auto it = skins->begin(); it != skins->end(); ++it) {
            if (it.value().is_string()) {
                data.equippedSkins[it.key()] = it.value().get<std::string>();
            }
        }
    }
    data.adsDisabled = query.integer(5) != 0;
    if (auto slots = json::parse(query.text(6), kMaxStoredListBytes); slots && slots->is_object()) {
        for (auto it = slots->begin(); it != slots->end(); ++it) {
            if (auto n = json::asInteger(it.value())) {
                data.recipeSlots[it.key()] = static_cast<int>(*n);
            }
        }
    }
    return data;
}

json::Value CriticalData::toJson() const {
    json::Value skins = json::Value::object();
    for (const auto& [chef, skin] : equippedSkins) {
        skins[chef] = skin;
    }
    json::Value slots = json::Value::object();
    for (const auto& [chef, count] : recipeSlots) {
        slots[chef] = count;
    }
    return {{"currentGemAmount", gems},           {"currentChefSlotCount", chefSlots}, {"chefsBought", chefsBought},
            {"skinsBought", skinsBought},         {"equippedSkins", std::move(skins)}, {"adsDisabled", adsDisabled},
            {"recipeSlotCount", std::move(slots)}};
}

bool CriticalData::save(Database& db, std::int64_t playerId) const {
    json::Value all = toJson();
    Statement update = db.prepare("UPDATE players SET gems = ?1, chef_slots = ?2, chefs_bought = ?3, "
                                  "skins_bought = ?4, equipped_skins = ?5, ads_disabled = ?6, recipe_slots = ?7 "
                                  "WHERE id = ?8");
    update.bind(1, gems)
        .bind(2, static_cast<std::int64_t>(chefSlots))
        .bind(3, json::dump(all["chefsBought"]))
        .bind(4, json::dump(all["skinsBought"]))
        .bind(5, json::dump(all["equippedSkins"]))
        .bind(6, static_cast<std::int64_t>(adsDisabled ? 1 : 0))
        .bind(7, json::dump(all["recipeSlotCount"]))
        .bind(8, playerId);
    return update.run();
}

bool CriticalData::ownsChef(std::string_view chef) const {
    return std::find(chefsBought.begin(), chefsBought.end(), chef) != chefsBought.end();
}

bool CriticalData::ownsSkin(std::string_view skin) const {
    return std::find(skinsBought.begin(), skinsBought.end(), skin) != skinsBought.end();
}

EventOutcome EventOutcome::success(json::Value data) {
    return {std::move(data), json::Value()};
}

EventOutcome EventOutcome::refused(std::string_view code, std::string_view attribute) {
    json::Value error = {{"error", code}};
    if (!attribute.empty()) {
        error["attribute"] = attribute;
    }
    return {json::Value(), std::move(error)};
}

std::string utcMonthKey(std::int64_t milliseconds) {
    // Days since 1970-01-01 to a civil date of the proleptic Gregorian calendar, by 400-year eras.
    std::int64_t z = utcDay(milliseconds) + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return fmt::format("{}-{}", year, month);
}

} // namespace brazemire::backend
