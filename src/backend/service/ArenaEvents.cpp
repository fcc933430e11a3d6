/*
 * Answers four arena events: it ranks players by fame within a city and month, finds opponents of
 * similar fame, records battle results and pays the top player of a finished month. State lives in
 * the database, in pvp_records for fame, pvp_claims for rewards taken and two columns of players
 * for the daily post count. sendPlayerPvpData writes the records that the other three handlers
 * read back through the helpers at the top. Months and days are worked out from the event's time
 * in UTC, so a new month begins with no records. Handlers check their attributes before touching
 * the database and answer with a refusal code or a JSON value.
 */
#include "backend/protocol/EventKeys.h"
#include "backend/service/EventAttributes.h"
#include "backend/service/ServiceImpl.h"

#include <algorithm>
#include <cstdlib>

namespace brazemire::backend {

namespace {

namespace keys = events;

// Used both as the row limit of each opponent query and as the final size of the list.
constexpr int kOpponentsShown = 4;
// Keeps fame + range and fame - range in matchOpponents well inside 64 bits, since the client
// names the range.
constexpr std::int64_t kMaxMatchMakingRange = 1'000'000;
constexpr std::int64_t kMaxFameLevel = 100;
// Recipe power is stored and shown to opponents but plays no part in ranking or matching.
constexpr std::int64_t kMaxRecipePower = 100'000;
// A day holds far fewer arena battles than this; more is a faulty or hostile client.
constexpr std::int64_t kMaxPostsPerDay = 200;
// Together with kMaxLeadersPerCity this caps one getPvpLeaders answer at 100 * 10 = 1000 entries,
// each of which costs a player load.
constexpr std::size_t kMaxLocationsAsked = 100;
constexpr std::int64_t kMaxLeadersPerCity = 10;

// Answer for storage trouble, when a write fails or the player's data cannot be loaded, as opposed
// to a request that breaks a rule.
EventOutcome unavailable() {
    return EventOutcome::refused("UNAVAILABLE");
}

/// One player's recorded arena entry in a city for a month.
struct ArenaRecord {
    std::int64_t playerId = 0;
    std::int64_t fame = 0;
    std::string chefId;
    std::string chefSkin;
    std::string recipeId;
    std::int64_t recipePower = 0;
};

// Callers append their WHERE clause directly, so the trailing space must stay or the table name
// and WHERE would run together.
constexpr std::string_view kRecordColumns =
    "SELECT player_id, fame, chef_id, chef_skin, recipe_id, recipe_power FROM pvp_records ";

ArenaRecord readRecord(const Statement& row) {
    // Three orders have to agree here: the SELECT list in kRecordColumns, these column numbers and
    // the field order of ArenaRecord. Swapping two of the text columns in one place would still
    // compile and put, say, a skin where the recipe belongs.
    return {row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4), row.integer(5)};
}

// Gives nullopt when the player has no row for that city and month. Callers take that as fame 0,
// which is how fame starts afresh each month.
std::optional<ArenaRecord> ownRecord(Database& db, std::int64_t playerId, const std::string& location,
                                     const std::string& month) {
    Statement query = db.prepare(std::string(kRecordColumns) + "WHERE player_id = ?1 AND location = ?2 AND month = ?3");
    query.bind(1, playerId).bind(2, location).bind(3, month);
    return query.step() ? std::optional<ArenaRecord>(readRecord(query)) : std::nullopt;
}

/// The city's leader of a month: the most fame, and of equals whoever reached it first.
std::vector<ArenaRecord> leadersOf(Database& db, const std::string& location, const std::string& month,
                                   std::int64_t count) {
    // Rows with fame 0 are left out, so a city where everybody lost has no leader. With two
    // players at 120 fame, one reaching it at 1000 ms and the other at 2000 ms, the first leads.
    // The final player_id makes the order fixed even when the times match, so the player shown as
    // leader and the one allowed to claim are the same.
    Statement query = db.prepare(std::string(kRecordColumns) + "WHERE location = ?1 AND month = ?2 AND fame > 0 "
                                                               "ORDER BY fame DESC, reached_ms, player_id LIMIT ?3");
    query.bind(1, location).bind(2, month).bind(3, count);
    std::vector<ArenaRecord> records;
    while (query.step()) {
        records.push_back(readRecord(query));
    }
    return records;
}

// The players nearest in fame within the range, found by walking the fame index up and down from the player.
std::vector<ArenaRecord> matchOpponents(Database& db, std::int64_t playerId, const std::string& location,
                                        const std::string& month, std::int64_t fame, std::int64_t range) {
    std::vector<ArenaRecord> found;
    // Players of exactly equal fame belong to this query through >=, while the one below uses a
    // strict <, so nobody is found twice. Each side fetches a full four because all the nearest
    // players may lie on one side.
    Statement above =
        db.prepare(std::string(kRecordColumns) + "WHERE location = ?1 AND month = ?2 AND fame >= ?3 AND fame <= ?4 "
                                                 "AND player_id != ?5 ORDER BY fame ASC LIMIT ?6");
    above.bind(1, location)
        .bind(2, month)
        .bind(3, fame)
        .bind(4, fame + range)
        .bind(5, playerId)
        .bind(6, kOpponentsShown);
    while (above.step()) {
        found.push_back(readRecord(above));
    }
    Statement below =
        db.prepare(std::string(kRecordColumns) + "WHERE location = ?1 AND month = ?2 AND fame < ?3 AND fame >= ?4 "
                                                 "AND player_id != ?5 ORDER BY fame DESC LIMIT ?6");
    // The lower bound may go negative, as with fame 10 and range 50, which simply lets in everyone
    // down to 0.
    below.bind(1, location)
        .bind(2, month)
        .bind(3, fame)
        .bind(4, fame - range)
        .bind(5, playerId)
        .bind(6, kOpponentsShown);
    while (below.step()) {
        found.push_back(readRecord(below));
    }
    // Merges the two sides by distance. For fame 50, rows at 52 and 60 above and 49, 45 and 30
    // below have distances 2, 10, 1, 5 and 20, so 49, 52, 45 and 60 remain. The sort is stable, so
    // at equal distance the stronger opponent comes first.
    std::stable_sort(found.begin(), found.end(), [fame](const ArenaRecord& a, const ArenaRecord& b) {
        return std::llabs(a.fame - fame) < std::llabs(b.fame - fame);
    });
    if (found.size() > kOpponentsShown) {
        found.resize(kOpponentsShown);
    }
    return found;
}

std::int64_t postsToday(Database& db, std::int64_t playerId, std::int64_t today) {
    Statement query = db.prepare("SELECT pvp_post_day, pvp_post_count FROM players WHERE id = ?1");
    query.bind(1, playerId);
    // The count holds only for the day stored beside it. On a later day the days differ and the
    // result is 0, so no job has to reset the counter; the next recorded battle overwrites both
    // columns.
    return query.step() && query.integer(0) == today ? query.integer(1) : 0;
}

EventOutcome getPvpCityRankDetails(EventContext& c) {
    auto location = idAttribute(c, "locationId");
    auto range = integerAttribute(c, "matchMakingRange", 0, kMaxMatchMakingRange);
    if (!location) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "locationId");
    }
    if (!range) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "matchMakingRange");
    }
    Database& db = *c.state.db;
    std::string month = utcMonthKey(c.now);
    // A player who has not fought here this month is matched as fame 0 and still gets opponents,
    // from 0 up to the range.
    auto own = ownRecord(db, c.player.id, *location, month);
    std::int64_t fame = own ? own->fame : 0;

    json::Value opponents = json::Value::array();
    for (const auto& record : matchOpponents(db, c.player.id, *location, month, fame, *range)) {
        auto player = loadPlayer(db, record.playerId);
        if (!player) {
            // An opponent whose player cannot be loaded is dropped without a replacement, so the
            // list may hold fewer than four.
            continue;
        }
        // The login name is never shown to others: both names are the display name.
        opponents.push_back({{"pvpComp",
                              {{"chefId", record.chefId},
                               {"chefSkin", record.chefSkin},
                               {"recipeId", record.recipeId},
                               {"recipePower", record.recipePower},
                               {"displayName", player->displayName},
                               {"userName", player->displayName}}},
                             {"pvpRank", {{"fameAmount", record.fame}}}});
    }
    json::Value answer = {
        {"playerPvpRank", {{"fameAmount", fame}, {"dailyPostCount", postsToday(db, c.player.id, utcDay(c.now))}}},
        {"opponents", std::move(opponents)}};
    // The leader may be the asking player, who is excluded only from the opponents. The "leader"
    // key is absent when nobody has fame above 0 or the leader's player cannot be loaded.
    auto leaders = leadersOf(db, *location, month, 1);
    if (!leaders.empty()) {
        if (auto leader = loadPlayer(db, leaders.front().playerId)) {
            answer["leader"] = {
                {"pvpComp", {{"chefId", leaders.front().chefId}}},
                {"pvpRank", {{"displayName", leader->displayName}, {"fameAmount", leaders.front().fame}}}};
        }
    }
    return EventOutcome::success(std::move(answer));
}

EventOutcome sendPlayerPvpData(EventContext& c) {
    const RuleNumbers& numbers = c.state.tables.catalogue().numbers();
    auto location = idAttribute(c, "locationId");
    auto won = integerAttribute(c, "hasPlayerWon", 0, 1);
    // The loss limit is negated to form the lower bound, so the catalogue must hold it as a
    // positive amount.
    auto increase = integerAttribute(c, "fameIncrease", -numbers.pvpFameLossMax, numbers.pvpFameGainMax);
    auto chef = idAttribute(c, "chefId");
    auto skin = textAttribute(c, "chefSkin", 64);
    auto recipe = idAttribute(c, "recipeId");
    auto power = integerAttribute(c, "recipePower", 0, kMaxRecipePower);
    // Collects the results in a fixed order so that a refusal names the first attribute that
    // failed. The optionals may be dereferenced only after this loop.
    const std::pair<bool, std::string_view> kChecks[] = {
        {location.has_value(), "locationId"}, {won.has_value(), "hasPlayerWon"}, {increase.has_value(), "fameIncrease"},
        {chef.has_value(), "chefId"},         {skin.has_value(), "chefSkin"},    {recipe.has_value(), "recipeId"},
        {power.has_value(), "recipePower"}};
    for (auto [present, name] : kChecks) {
        if (!present) {
            return EventOutcome::refused("INVALID_ATTRIBUTE", name);
        }
    }
    // A win never costs fame and a loss never earns it.
    if ((*won == 1 && *increase < 0) || (*won == 0 && *increase > 0)) {
        // An increase of 0 passes with either result.
        return EventOutcome::refused("INVALID_ATTRIBUTE", "fameIncrease");
    }
    Database& db = *c.state.db;
    std::int64_t today = utcDay(c.now);
    // Read before the write, because posts + 1 is both stored and sent back. With the limit at
    // 200, the 200th post of a day is accepted and the 201st refused.
    std::int64_t posts = postsToday(db, c.player.id, today);
    if (posts >= kMaxPostsPerDay) {
        return EventOutcome::refused("LIMIT_REACHED");
    }
    std::string month = utcMonthKey(c.now);
    auto own = ownRecord(db, c.player.id, *location, month);
    std::int64_t before = own ? own->fame : 0;
    // Fame stops at 0: a player at 5 who loses 8 ends at 0, and the answer carries this clamped
    // value.
    std::int64_t after = std::max<std::int64_t>(0, before + *increase);
    Statement reached = db.prepare("SELECT reached_ms FROM pvp_records WHERE player_id = ?1 AND location = ?2 "
                                   "AND month = ?3");
    reached.bind(1, c.player.id).bind(2, *location).bind(3, month);
    // Keeps the old time when fame did not change, so a player who posts a result worth 0, or
    // loses while already at 0, does not fall behind others of equal fame. Any real change, up or
    // down, sets the time to now, as does the first post of the month.
    std::int64_t reachedAt = reached.step() && after == before ? reached.integer(0) : c.now;
    // REPLACE drops the old row instead of merging into it, so every column must be given,
    // including the kept reached_ms. Chef, skin, recipe and power therefore come from the latest
    // post. The post is counted only if the record was written.
    bool saved = db.prepare("INSERT OR REPLACE INTO pvp_records(player_id, location, month, fame, reached_ms, chef_id, "
                            "chef_skin, recipe_id, recipe_power) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
                     .bind(1, c.player.id)
                     .bind(2, *location)
                     .bind(3, month)
                     .bind(4, after)
                     .bind(5, reachedAt)
                     .bind(6, *chef)
                     .bind(7, *skin)
                     .bind(8, *recipe)
                     .bind(9, *power)
                     .run() &&
                 db.prepare("UPDATE players SET pvp_post_day = ?1, pvp_post_count = ?2 WHERE id = ?3")
                     .bind(1, today)
                     .bind(2, posts + 1)
                     .bind(3, c.player.id)
                     .run();
    if (!saved) {
        return unavailable();
    }
    return EventOutcome::success({{"fameAmount", after}, {"dailyPostCount", posts + 1}});
}

// Gives nullopt while nobody has claimed the reward for that city and month.
std::optional<std::int64_t> claimantOf(Database& db, const std::string& location, const std::string& month) {
    Statement query = db.prepare("SELECT player_id FROM pvp_claims WHERE location = ?1 AND month = ?2");
    query.bind(1, location).bind(2, month);
    return query.step() ? std::optional<std::int64_t>(query.integer(0)) : std::nullopt;
}

// The reward goes once per city and month, to that month's leader, at the backend's own amount: the amount
// the client names is not used.
EventOutcome claimPvpReward(EventContext& c) {
    auto location = idAttribute(c, "locationId");
    auto month = json::stringMember(c.attributes, "monthToClaim");
    if (!location) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "locationId");
    }
    // isMonthKey comes first so that monthIndex sees only well-formed keys. The month must be
    // strictly past: in March, February can be claimed but March cannot. Results are recorded
    // under the current month alone, so a past month's ranking no longer moves.
    if (!month || !isMonthKey(*month) || monthIndex(*month) >= monthIndex(utcMonthKey(c.now))) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "monthToClaim");
    }
    Database& db = *c.state.db;
    auto leaders = leadersOf(db, *location, *month, 1);
    if (leaders.empty() || leaders.front().playerId != c.player.id) {
        return EventOutcome::refused("NOT_LEADER");
    }
    // Checked after leadership, so a player who is not the leader gets NOT_LEADER whether or not
    // the reward has been taken.
    if (claimantOf(db, *location, *month)) {
        return EventOutcome::refused("ALREADY_CLAIMED");
    }
    auto data = CriticalData::load(db, c.player.id);
    if (!data) {
        return unavailable();
    }
    std::int64_t reward = c.state.tables.catalogue().numbers().pvpTopChefGems;
    data->gems += reward;
    bool saved = data->save(db, c.player.id) &&
                 db.prepare("INSERT INTO pvp_claims(location, month, player_id, claimed_ms) VALUES(?1, ?2, ?3, ?4)")
                     .bind(1, *location)
                     .bind(2, *month)
                     .bind(3, c.player.id)
                     .bind(4, c.now)
                     .run();
    if (!saved) {
        return unavailable();
    }
    // Sends the new gem total along with the amount granted.
    return EventOutcome::success({{"gemsGranted", reward}, {keys::kGemCount, data->gems}});
}

EventOutcome getPvpLeaders(EventContext& c) {
    const json::Value* locations = json::member(c.attributes, "locationIds");
    auto count = integerAttribute(c, "numToGet", 1, kMaxLeadersPerCity);
    auto month = json::stringMember(c.attributes, "monthToFetch");
    // The size limit counts the raw list, including duplicates and entries skipped later.
    if (locations == nullptr || !locations->is_array() || locations->size() > kMaxLocationsAsked) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "locationIds");
    }
    if (!count) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "numToGet");
    }
    if (!month || !isMonthKey(*month)) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", "monthToFetch");
    }
    Database& db = *c.state.db;
    json::Value leaders = json::Value::object();
    for (const auto& id : *locations) {
        if (!id.is_string() || !isTableId(id.get_ref<const std::string&>())) {
            // An entry that is not a usable id is passed over without refusing the request, and
            // has no key in the answer.
            continue;
        }
        std::string location = id.get<std::string>();
        // One lookup serves the whole city, as a month's reward has a single claimant.
        auto claimant = claimantOf(db, location, *month);
        json::Value entries = json::Value::array();
        for (const auto& record : leadersOf(db, location, *month, *count)) {
            auto player = loadPlayer(db, record.playerId);
            if (!player) {
                continue;
            }
            // With no claimant the comparison is against an empty optional, which equals no player
            // id, so hasClaimedReward is false for every entry.
            json::Value rank = {{"uid", player->publicId},
                                {"displayName", player->displayName},
                                {"fameAmount", record.fame},
                                {"hasClaimedReward", claimant == std::optional<std::int64_t>(record.playerId)}};
            // The key is left out altogether for players without a social id.
            if (player->socialId) {
                rank["facebookId"] = player->externalId;
            }
            entries.push_back({{"pvpRank", std::move(rank)}, {"pvpComp", {{"chefId", record.chefId}}}});
        }
        // Leaders are keyed by location, so an id sent twice yields one entry, and a city without
        // ranked players yields an empty array.
        leaders[location] = std::move(entries);
    }
    return EventOutcome::success({{"leaders", std::move(leaders)}});
}

} // namespace

// The flag is true for the two handlers that contain no INSERT or UPDATE and false for the two
// that write.
void addArenaEvents(EventTable& table) {
    table.emplace(std::string(keys::kGetPvpCityRankDetails), EventEntry{getPvpCityRankDetails, true});
    table.emplace(std::string(keys::kSendPlayerPvpData), EventEntry{sendPlayerPvpData, false});
    table.emplace(std::string(keys::kClaimPvpReward), EventEntry{claimPvpReward, false});
    table.emplace(std::string(keys::kGetPvpLeaders), EventEntry{getPvpLeaders, true});
}

} // namespace brazemire::backend
