/*
 * Decides who a player is: password login, registration, restoring a device's account and social
 * login, and also the friends list and leaderboard reads that need a known player. Database work
 * runs under the service mutex, while new passwords are hashed before it is taken. Changes sit in
 * one transaction, so a return before commit() does not store them. The three ways of logging in
 * end alike: start a session, reload the player, commit, then build the answer with loginAnswer.
 * Failed attempts on user names and social names share one table of counts and locks.
 */
#include "backend/protocol/Codec.h"
#include "backend/protocol/Limits.h"
#include "backend/service/Secrets.h"
#include "backend/service/ServiceImpl.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire::backend {

namespace {

// Five failures within 15 minutes of the first one lock the key for the next 15 minutes, 900,000
// ms.
constexpr int kMaxFailedLogins = 5;
constexpr std::int64_t kFailureWindowMilliseconds = 15 * 60 * 1000;
constexpr std::int64_t kLockoutMilliseconds = 15 * 60 * 1000;
constexpr std::size_t kPublicIdBytes = 12;
constexpr std::size_t kExternalIdBytes = 8;
constexpr std::size_t kMinSocialSecretLength = 16;
constexpr std::size_t kMaxFriends = 50;

// The "user:" prefix keeps a user name apart from a social name with the same text, which is
// digested under "social:"; both kinds of key live in login_failures.
std::string userKeyOf(const ServiceState& state, std::string_view userName) {
    return state.digest(fmt::format("user:{}", userName));
}

/// The lock state of one user key: whether logins are refused now.
bool isLocked(Database& db, const std::string& userKey, std::int64_t now) {
    Statement query = db.prepare("SELECT locked_until_ms FROM login_failures WHERE user_key = ?1");
    query.bindBlob(1, userKey);
    // No row means no lock, and a stored 0 is never later than now. The lock ends at the very
    // millisecond it names.
    return query.step() && query.integer(0) > now;
}

// Counts one more failure and locks the key at the fifth. Failures at minutes 0, 1, 2, 3 and 4
// lock it until minute 19. Callers test isLocked first, because the row written here replaces any
// lock still running.
void recordFailure(Database& db, const std::string& userKey, std::int64_t now) {
    Statement query = db.prepare("SELECT failures, first_ms FROM login_failures WHERE user_key = ?1");
    query.bindBlob(1, userKey);
    int failures = 1;
    std::int64_t first = now;
    // The window runs from the first failure, not the latest: a failure 15 minutes or more after
    // the first starts again at one.
    if (query.step() && now - query.integer(1) < kFailureWindowMilliseconds) {
        failures = static_cast<int>(query.integer(0)) + 1;
        first = query.integer(1);
    }
    std::int64_t lockedUntil = failures >= kMaxFailedLogins ? now + kLockoutMilliseconds : 0;
    // A lock starts a fresh count, so the next window after it begins from nothing.
    if (failures >= kMaxFailedLogins) {
        failures = 0;
        first = now;
    }
    db.prepare("INSERT OR REPLACE INTO login_failures(user_key, failures, first_ms, locked_until_ms) "
               "VALUES(?1, ?2, ?3, ?4)")
        .bindBlob(1, userKey)
        .bind(2, static_cast<std::int64_t>(failures))
        .bind(3, first)
        .bind(4, lockedUntil)
        .run();
}

void clearFailures(Database& db, const std::string& userKey) {
    db.prepare("DELETE FROM login_failures WHERE user_key = ?1").bindBlob(1, userKey).run();
}

struct StoredLogin {
    std::int64_t playerId = 0;
    std::string passwordHash;
};

// Social accounts have NULL as their user_key, which no SQL equality matches, so a password login
// cannot find them.
std::optional<StoredLogin> findLogin(Database& db, const std::string& userKey) {
    Statement query = db.prepare("SELECT id, password_hash FROM players WHERE user_key = ?1");
    query.bindBlob(1, userKey);
    if (!query.step()) {
        return std::nullopt;
    }
    return StoredLogin{query.integer(0), query.text(1)};
}

// Inserts a player and gives its row id. Social accounts pass null for the key and the hash, which
// leaves them without a password login. The caller holds the mutex and an open transaction.
std::optional<std::int64_t> createPlayer(ServiceState& state, std::string_view kind, std::string_view displayName,
                                         const std::string* userKey, const std::string* passwordHash) {
    std::int64_t now = state.now();
    // The daily login reward greets a player who comes back: the first is due the day after the account's.
    Statement insert = state.db->prepare("INSERT INTO players(public_id, user_key, password_hash, kind, "
                                         "display_name, chef_slots, created_ms, seen_ms, login_reward_day) "
                                         "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)");
    // The public id is what answers show to clients; the row id stays inside the backend.
    insert.bind(1, secrets::randomHex(kPublicIdBytes));
    userKey != nullptr ? insert.bindBlob(2, *userKey) : insert.bindNull(2);
    passwordHash != nullptr ? insert.bind(3, *passwordHash) : insert.bindNull(3);
    insert.bind(4, kind)
        .bind(5, displayName)
        .bind(6, static_cast<std::int64_t>(state.tables.catalogue().numbers().startingChefSlots))
        .bind(7, now)
        .bind(8, utcDay(now));
    if (!insert.run()) {
        return std::nullopt;
    }
    // The last row id belongs to the connection, so the mutex must still be held: another insert
    // in between would change it.
    return state.db->lastInsertRowId();
}

// The time written here orders the friends list, most recently seen first.
void markSeen(ServiceState& state, std::int64_t playerId) {
    state.db->prepare("UPDATE players SET seen_ms = ?1 WHERE id = ?2").bind(1, state.now()).bind(2, playerId).run();
}

// A device account's display name would be its device id, which is a secret: a plain name takes its place.
std::string guestName(std::string_view publicId) {
    // A public id that begins with 4f9a1c02 gives "Chef-4f9a1c".
    return fmt::format("Chef-{}", publicId.substr(0, 6));
}

// A device account that logs into another account hands over what it bought, once: its own record is emptied.
bool mergeDeviceAccountInto(ServiceState& state, const PlayerRow& device, std::int64_t targetId) {
    // The two ids must differ, which the caller checks: with the same id, the emptied record would
    // overwrite the merged one.
    auto from = CriticalData::load(*state.db, device.id);
    auto into = CriticalData::load(*state.db, targetId);
    if (!from || !into) {
        return false;
    }
    // Gems add up, while slots take the larger count: 30 gems and 3 slots merged into 120 gems and
    // 5 slots give 150 and 5. Chefs and skins are joined without duplicates.
    into->gems += from->gems;
    into->chefSlots = std::max(into->chefSlots, from->chefSlots);
    for (const auto& chef : from->chefsBought) {
        if (!into->ownsChef(chef)) {
            into->chefsBought.push_back(chef);
        }
    }
    for (const auto& skin : from->skinsBought) {
        if (!into->ownsSkin(skin)) {
            into->skinsBought.push_back(skin);
        }
    }
    into->adsDisabled = into->adsDisabled || from->adsDisabled;
    for (const auto& [chef, slots] : from->recipeSlots) {
        // Indexing creates an entry of zero for a chef the target has no slots for, so the
        // device's count is taken as it is.
        into->recipeSlots[chef] = std::max(into->recipeSlots[chef], slots);
    }
    // The emptied record gives a later merge no gems or purchases to add again. Chef slots go back
    // to the starting number, as a new account has them.
    CriticalData emptied;
    emptied.chefSlots = state.tables.catalogue().numbers().startingChefSlots;
    // Both saves belong to the caller's transaction. When either fails the caller leaves without
    // committing, so purchases are neither lost nor doubled.
    return into->save(*state.db, targetId) && emptied.save(*state.db, device.id);
}

/// The device player behind `oldUserId`, honoured only when it is the session's own player.
std::optional<PlayerRow> ownDevicePlayer(BackendService::Impl& impl, const Request& request,
                                         std::string_view oldUserId) {
    if (oldUserId.empty()) {
        return std::nullopt;
    }
    auto sessionPlayerId = impl.sessionPlayer(request.sessionToken);
    if (!sessionPlayerId) {
        return std::nullopt;
    }
    auto player = loadPlayer(*impl.state.db, *sessionPlayerId);
    // Knowing a public id is not enough to move purchases; the session must belong to that player,
    // and the account must still be a device account. Otherwise the login goes on without a merge.
    if (!player || player->publicId != oldUserId || player->kind != kDeviceAccount) {
        return std::nullopt;
    }
    return player;
}

// Finds the account that this request id created, under the same user name. An id that comes back
// with another name finds nothing, and is treated as a new registration.
std::optional<StoredLogin> earlierRegistration(Database& db, const std::string& requestId, const std::string& userKey) {
    Statement query = db.prepare("SELECT r.player_id, p.password_hash FROM registrations r "
                                 "JOIN players p ON p.id = r.player_id WHERE r.request_id = ?1 AND p.user_key = ?2");
    query.bind(1, requestId).bindBlob(2, userKey);
    if (!query.step()) {
        return std::nullopt;
    }
    return StoredLogin{query.integer(0), query.text(1)};
}

Answer unavailable(const Request& request) {
    return errorAnswer(request.requestId, "error", "UNAVAILABLE");
}

} // namespace

// Length is counted in bytes, so "é" takes two in UTF-8. Empty text is refused.
bool isCleanText(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative, fall
    // below 0x20 and be refused as control characters.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Gives the name and the code for the error answer of the first check that fails, or none when the
// account may be created.
std::optional<std::pair<std::string, std::string>>
validateNewAccount(std::string_view userName, std::string_view password, std::string_view displayName) {
    if (!isCleanText(userName, limits::kMaxUserNameLength)) {
        return std::pair<std::string, std::string>{"USERNAME", "INVALID"};
    }
    // A device account's password is its user name, so a device id registered here must also fit
    // these bounds, 6 to 128 bytes.
    if (password.size() < limits::kMinPasswordLength || password.size() > limits::kMaxPasswordLength) {
        return std::pair<std::string, std::string>{"PASSWORD", "INVALID"};
    }
    if (!isCleanText(displayName, limits::kMaxUserNameLength)) {
        return std::pair<std::string, std::string>{"DISPLAYNAME", "INVALID"};
    }
    return std::nullopt;
}

Answer loginAnswer(const Request& request, const PlayerRow& player, const std::string& token, bool newPlayer) {
    Answer answer;
    answer.requestId = request.requestId;
    answer.authToken = token;
    answer.displayName = player.displayName;
    answer.userId = player.publicId;
    answer.newPlayer = newPlayer;
    // The library reads a list of pairs that start with a string as an object, so this is
    // {"isBanned":false} and not an array.
    json::Value script = {{"isBanned", player.banned}};
    if (player.socialId) {
        script["externalIds"] = {{"FB", player.externalId}};
    }
    answer.scriptData = json::dump(script);
    return answer;
}

// Logs in with a name and password, in two locked steps around the slow password check: the first
// reads the stored login, the second reads it again and decides. An unknown name and a wrong
// password get the same answer, and both count as failures.
Answer authenticate(BackendService::Impl& impl, const Request& request, const AuthenticationRequest& login) {
    ServiceState& state = impl.state;
    std::string userKey = userKeyOf(state, login.userName);
    std::optional<StoredLogin> stored;
    {
        // The braces end the lock here, so other requests go on while the password is checked.
        std::lock_guard lock(impl.mutex);
        if (isLocked(*state.db, userKey, state.now())) {
            return errorAnswer(request.requestId, "DETAILS", "LOCKED");
        }
        stored = findLogin(*state.db, userKey);
    }
    // The slow check runs without the lock; the state it read is checked again below.
    bool good = stored && secrets::verifyPassword(stored->passwordHash, login.password);

    std::lock_guard lock(impl.mutex);
    Transaction transaction(*state.db);
    if (!transaction.began()) {
        return unavailable(request);
    }
    std::int64_t now = state.now();
    // Other attempts on this name may have reached the limit during the password check, so the
    // lock is tested again.
    if (isLocked(*state.db, userKey, now)) {
        return errorAnswer(request.requestId, "DETAILS", "LOCKED");
    }
    auto current = findLogin(*state.db, userKey);
    // The password was checked against the login read earlier. If the account has since gone or
    // got another hash, that result no longer holds and the login is refused.
    if (!good || !current || current->playerId != stored->playerId || current->passwordHash != stored->passwordHash) {
        recordFailure(*state.db, userKey, now);
        // A refused login still commits, otherwise the failure just counted would be dropped with
        // the transaction.
        if (!transaction.commit()) {
            return unavailable(request);
        }
        return errorAnswer(request.requestId, "DETAILS", "UNRECOGNISED");
    }
    clearFailures(*state.db, userKey);
    // A player who logs into the account already in use has nothing to merge, hence the comparison
    // of ids.
    if (auto device = ownDevicePlayer(impl, request, login.oldUserId); device && device->id != current->playerId) {
        if (!mergeDeviceAccountInto(state, *device, current->playerId)) {
            return unavailable(request);
        }
    }
    markSeen(state, current->playerId);
    auto token = impl.startSession(current->playerId);
    auto player = loadPlayer(*state.db, current->playerId);
    // The commit comes last and runs only when the session and the player are there, so a token is
    // handed out only for stored state.
    if (!token || !player || !transaction.commit()) {
        return unavailable(request);
    }
    return loginAnswer(request, *player, *token, false);
}

// Creates an account, or finds the one that an earlier sending of the same request created, and
// logs the player in. The form is checked first, which spares a bad one the cost of hashing.
Answer registerAccount(BackendService::Impl& impl, const Request& request, const RegistrationRequest& form) {
    ServiceState& state = impl.state;
    if (auto invalid = validateNewAccount(form.userName, form.password, form.displayName)) {
        return errorAnswer(request.requestId, invalid->first, invalid->second);
    }
    std::string userKey = userKeyOf(state, form.userName);
    std::string hash = secrets::hashPassword(form.password, state.settings.passwordCost);
    // An empty hash means that hashing failed; storing it would leave an account without a usable
    // password.
    if (hash.empty()) {
        return unavailable(request);
    }
    bool isDevice = form.password == form.userName;

    std::lock_guard lock(impl.mutex);
    Transaction transaction(*state.db);
    if (!transaction.began()) {
        return unavailable(request);
    }
    // The same registration sent again answers as the first did, with a fresh session for the same player.
    std::optional<std::int64_t> playerId;
    if (auto earlier = earlierRegistration(*state.db, request.requestId, userKey)) {
        // The request id alone does not open the account: the password has to match the one stored
        // by the first sending.
        if (!secrets::verifyPassword(earlier->passwordHash, form.password)) {
            return errorAnswer(request.requestId, "USERNAME", "TAKEN");
        }
        playerId = earlier->playerId;
    } else {
        // The check and the insert happen under one lock, so two registrations for the same name
        // cannot both find it free.
        if (findLogin(*state.db, userKey)) {
            return errorAnswer(request.requestId, "USERNAME", "TAKEN");
        }
        playerId = createPlayer(state, isDevice ? kDeviceAccount : kNormalAccount, form.displayName, &userKey, &hash);
        if (!playerId) {
            return unavailable(request);
        }
        // createPlayer gives only the row id, and the guest name needs the public id made during
        // the insert.
        auto player = loadPlayer(*state.db, *playerId);
        if (!player) {
            return unavailable(request);
        }
        // A display name equal to the password is replaced for normal accounts too, because
        // friends and leaderboards show it to other players.
        if (isDevice || form.displayName == form.password) {
            state.db->prepare("UPDATE players SET display_name = ?1 WHERE id = ?2")
                .bind(1, guestName(player->publicId))
                .bind(2, *playerId)
                .run();
        }
        // earlierRegistration looks for this row when the same request arrives again.
        state.db->prepare("INSERT INTO registrations(request_id, player_id) VALUES(?1, ?2)")
            .bind(1, request.requestId)
            .bind(2, *playerId)
            .run();
    }
    auto token = impl.startSession(*playerId);
    // Loaded again so that the answer carries the guest name, where one was set.
    auto player = loadPlayer(*state.db, *playerId);
    if (!token || !player || !transaction.commit()) {
        return unavailable(request);
    }
    // A repeated registration is reported as a new player too, as in the first answer.
    return loginAnswer(request, *player, *token, true);
}

namespace {

/// A record's list of ids, with whatever is no clean id left out.
std::vector<std::string> restoredIds(const json::Value& record, std::string_view key) {
    // A list such as ["a", "a", 5, ""] gives just "a". A missing member, or one that is no list,
    // gives no ids.
    std::vector<std::string> ids;
    const json::Value* list = json::member(record, key);
    if (list == nullptr || !list->is_array()) {
        return ids;
    }
    for (const auto& item : *list) {
        if (item.is_string() && isCleanText(item.get<std::string>(), limits::kMaxUserNameLength) &&
            std::find(ids.begin(), ids.end(), item.get<std::string>()) == ids.end()) {
            ids.push_back(item.get<std::string>());
        }
    }
    return ids;
}

/// What a device remembers of its account, held to what the rules could have given it.
CriticalData restoredCriticalData(const json::Value& record, const RuleNumbers& numbers) {
    CriticalData data;
    // A missing, fractional or negative amount becomes 0.
    data.gems = std::max<std::int64_t>(0, json::integerMember(record, "currentGemAmount").value_or(0));
    const std::int64_t slots = json::integerMember(record, "currentChefSlotCount").value_or(0);
    // With 2 starting slots and a maximum of 8, a remembered 0 becomes 2 and 20 becomes 8. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // permit.
    data.chefSlots = static_cast<int>(std::clamp<std::int64_t>(
        slots, numbers.startingChefSlots, std::max(numbers.startingChefSlots, numbers.maxChefSlots)));
    data.chefsBought = restoredIds(record, "chefsBought");
    data.skinsBought = restoredIds(record, "skinsBought");
    if (const json::Value* equipped = json::member(record, "equippedSkins"); equipped && equipped->is_object()) {
        for (auto it = equipped->begin(); it != equipped->end(); ++it) {
            if (it.value().is_string() && isCleanText(it.key(), limits::kMaxUserNameLength)) {
                data.equippedSkins[it.key()] = it.value().get<std::string>();
            }
        }
    }
    data.adsDisabled = json::boolMember(record, "adsDisabled").value_or(false);
    if (const json::Value* recipeSlots = json::member(record, "recipeSlotCount");
        recipeSlots && recipeSlots->is_object()) {
        for (auto it = recipeSlots->begin(); it != recipeSlots->end(); ++it) {
            const auto count = json::asInteger(it.value());
            if (count && isCleanText(it.key(), limits::kMaxUserNameLength)) {
                // The lower bound depends on the chef, so each count is held to that chef's own
                // starting number. Entries without a whole number are left out, not set to the
                // minimum.
                const int least = numbers.startingRecipeSlotsFor(it.key());
                data.recipeSlots[it.key()] =
                    static_cast<int>(std::clamp<std::int64_t>(*count, least, std::max(least, numbers.maxRecipeSlots)));
            }
        }
    }
    return data;
}

} // namespace

// Creates a device account again from the record kept on the device. False covers a bad record, a
// failed write and an account that already exists, which is left as it is. No session is started:
// the device logs in through authenticate afterwards.
bool restoreDeviceAccount(BackendService::Impl& impl, std::string_view deviceId, std::string_view criticalRecord) {
    ServiceState& state = impl.state;
    const auto record = json::parse(criticalRecord, limits::kMaxMessageBytes);
    if (!record || !record->is_object() || !isCleanText(deviceId, limits::kMaxUserNameLength)) {
        return false;
    }
    const std::string userKey = userKeyOf(state, deviceId);
    // The device logs in with its id as name and password, as when it registered itself.
    const std::string hash = secrets::hashPassword(deviceId, state.settings.passwordCost);
    if (hash.empty()) {
        return false;
    }
    std::lock_guard lock(impl.mutex);
    Transaction transaction(*state.db);
    if (!transaction.began() || findLogin(*state.db, userKey)) {
        return false;
    }
    // The display name is empty for the moment, as the guest name is made from the public id that
    // this insert creates.
    const auto playerId = createPlayer(state, kDeviceAccount, "", &userKey, &hash);
    const auto player = playerId ? loadPlayer(*state.db, *playerId) : std::nullopt;
    if (!player) {
        return false;
    }
    // The chain stops at the first failure, so the commit is reached only when both the name and
    // the restored record are stored.
    return state.db->prepare("UPDATE players SET display_name = ?1 WHERE id = ?2")
               .bind(1, guestName(player->publicId))
               .bind(2, *playerId)
               .run() &&
           restoredCriticalData(*record, state.tables.catalogue().numbers()).save(*state.db, *playerId) &&
           transaction.commit();
}

namespace {

// `id` is the row in social_identities, the value that players.social_id refers to.
struct SocialIdentity {
    std::int64_t id = 0;
    std::string name;
};

// The stand-in social network's token is "name:secret": the name is the identity, the secret proves it. The
// first connect with a name claims it; later ones must bring the same secret.
std::optional<SocialIdentity> identityOf(ServiceState& state, const std::string& token, std::int64_t now,
                                         bool& locked) {
    // Splitting at the last colon lets a name contain colons, but not a secret: "ann:lee:"
    // followed by the secret has the name "ann:lee".
    auto colon = token.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    std::string name = token.substr(0, colon);
    std::string secret = token.substr(colon + 1);
    // A malformed token is turned away here, before any key is made, and does not count as a
    // failure.
    if (!isCleanText(name, limits::kMaxDisplayNameLength) || secret.size() < kMinSocialSecretLength) {
        return std::nullopt;
    }
    std::string nameKey = state.digest(fmt::format("social:{}", name));
    if (isLocked(*state.db, nameKey, now)) {
        locked = true;
        return std::nullopt;
    }
    std::string secretDigest = state.digest(fmt::format("secret:{}", secret));
    Statement query = state.db->prepare("SELECT id, secret_digest FROM social_identities WHERE name_key = ?1");
    query.bindBlob(1, nameKey);
    if (query.step()) {
        // The table holds a digest of the secret, so digests are compared. A mismatch counts
        // towards the lock on the name, and the caller has to commit for that to last.
        if (!secrets::equalInConstantTime(query.text(1), secretDigest)) {
            recordFailure(*state.db, nameKey, now);
            return std::nullopt;
        }
        clearFailures(*state.db, nameKey);
        return SocialIdentity{query.integer(0), name};
    }
    // Reached when nobody has used the name yet. The claim lasts only if the caller commits.
    Statement insert = state.db->prepare("INSERT INTO social_identities(name_key, secret_digest, external_id, name) "
                                         "VALUES(?1, ?2, ?3, ?4)");
    insert.bindBlob(1, nameKey).bindBlob(2, secretDigest).bind(3, secrets::randomHex(kExternalIdBytes)).bind(4, name);
    if (!insert.run()) {
        return std::nullopt;
    }
    return SocialIdentity{state.db->lastInsertRowId(), name};
}

std::optional<std::int64_t> ownerOf(Database& db, std::int64_t identityId) {
    Statement query = db.prepare("SELECT id FROM players WHERE social_id = ?1");
    query.bind(1, identityId);
    return query.step() ? std::optional<std::int64_t>(query.integer(0)) : std::nullopt;
}

// Joining the social network puts the player on the friends' board too.
void joinSocialBoard(ServiceState& state, std::int64_t playerId) {
    // A player without a rank on the global board has no entry to copy and is left off the
    // friends' board.
    if (auto rank = state.globalBoard.rankOf(playerId)) {
        auto entry = state.globalBoard.range(*rank, 1);
        if (!entry.empty()) {
            state.socialBoard.put(entry.front());
        }
    }
}

} // namespace

// Logs in through a social identity and settles which player that means: the identity's owner, the
// session's player or a new one. `linked` records that the identity still has to be written to the
// chosen player, `created` that the player is new.
Answer connectSocial(BackendService::Impl& impl, const Request& request, const SocialConnectRequest& connect) {
    ServiceState& state = impl.state;
    std::lock_guard lock(impl.mutex);
    Transaction transaction(*state.db);
    if (!transaction.began()) {
        return unavailable(request);
    }
    std::int64_t now = state.now();
    bool locked = false;
    auto identity = identityOf(state, connect.accessToken, now, locked);
    if (!identity) {
        // The failure count must survive the refusal.
        transaction.commit();
        return errorAnswer(request.requestId, "accessToken", "NOTAUTHENTICATED");
    }
    auto owner = ownerOf(*state.db, identity->id);
    auto currentId = impl.sessionPlayer(request.sessionToken);
    std::optional<std::int64_t> loginId;
    bool created = false;
    bool linked = false;

    // The session's player stays out of it here. A known identity logs into its owner; an unknown
    // one gets a new account, which createPlayer does not link, so `linked` is set for the update
    // further down.
    if (connect.doNotLinkToCurrentPlayer || !currentId) {
        if (owner) {
            loginId = owner;
        } else {
            loginId = createPlayer(state, kSocialAccount, identity->name, nullptr, nullptr);
            created = linked = true;
        }
    } else if (owner && *owner == *currentId) {
        // The identity already belongs to this player, so a fresh session is all that is needed.
        loginId = currentId;
    } else {
        auto current = loadPlayer(*state.db, *currentId);
        if (!current) {
            return unavailable(request);
        }
        // A player holds one identity at a time. Its own was handled above, so this one is a
        // different identity.
        if (current->socialId) {
            return errorAnswer(request.requestId, "accessToken", "ACCOUNT_ALREADY_LINKED");
        }
        // The identity belongs to another player. Unless the client asked for an error, the
        // session switches to that owner, and nothing is merged from the current player.
        if (owner) {
            if (connect.errorOnSwitch) {
                return errorAnswer(request.requestId, "errorOnSwitch", "ACCOUNT_SWITCH");
            }
            loginId = owner;
        } else {
            loginId = currentId;
            linked = true;
            // Conversion needs the client's flag, a device account and its matching public id.
            // Otherwise the identity is added and the login by name and password stays valid.
            bool converting = connect.isConvertedFromDeviceAccount && current->kind == kDeviceAccount &&
                              connect.oldUserId == current->publicId;
            if (converting) {
                // The device id no longer opens the account once the social identity does.
                state.db->prepare("UPDATE players SET kind = ?1, user_key = NULL, password_hash = NULL WHERE id = ?2")
                    .bind(1, kSocialAccount)
                    .bind(2, *currentId)
                    .run();
            }
            if (connect.syncDisplayName) {
                state.db->prepare("UPDATE players SET display_name = ?1 WHERE id = ?2")
                    .bind(1, identity->name)
                    .bind(2, *currentId)
                    .run();
            }
        }
    }
    // Still empty when createPlayer failed; this must be tested before the id is used below.
    if (!loginId) {
        return unavailable(request);
    }
    if (linked && !state.db->prepare("UPDATE players SET social_id = ?1 WHERE id = ?2")
                       .bind(1, identity->id)
                       .bind(2, *loginId)
                       .run()) {
        return unavailable(request);
    }
    markSeen(state, *loginId);
    auto token = impl.startSession(*loginId);
    auto player = loadPlayer(*state.db, *loginId);
    if (!token || !player || !transaction.commit()) {
        return unavailable(request);
    }
    // Runs after the commit, so a failed one cannot leave a player on the friends' board without a
    // stored link.
    if (linked) {
        joinSocialBoard(state, *loginId);
    }
    return loginAnswer(request, *player, *token, created);
}

// Lists other players for a socially linked player; one without a link gets NOTSOCIAL instead of
// an empty list.
Answer listFriends(BackendService::Impl& impl, const Request& request) {
    ServiceState& state = impl.state;
    std::lock_guard lock(impl.mutex);
    auto playerId = impl.sessionPlayer(request.sessionToken);
    if (!playerId) {
        return errorAnswer(request.requestId, "authentication", "NOTAUTHORIZED");
    }
    auto player = loadPlayer(*state.db, *playerId);
    if (!player || !player->socialId) {
        return errorAnswer(request.requestId, "currentUser", "NOTSOCIAL");
    }
    // Friends here are all other players with a social identity, whoever they are, cut to the 50
    // seen most recently.
    Statement query = state.db->prepare("SELECT p.public_id, p.display_name, s.external_id FROM players p "
                                        "JOIN social_identities s ON s.id = p.social_id "
                                        "WHERE p.social_id IS NOT NULL AND p.id != ?1 ORDER BY p.seen_ms DESC "
                                        "LIMIT ?2");
    query.bind(1, *playerId).bind(2, static_cast<std::int64_t>(kMaxFriends));
    json::Value friends = json::Value::array();
    while (query.step()) {
        friends.push_back(
            {{"id", query.text(0)}, {"displayName", query.text(1)}, {"externalIds", {{"FB", query.text(2)}}}});
    }
    Answer answer;
    answer.requestId = request.requestId;
    answer.data = json::dump(friends);
    return answer;
}

// Reads rows from one of two boards, the global one or the friends' one. The boards hold player
// ids and scores; names come from the database, row by row.
Answer readLeaderboard(BackendService::Impl& impl, const Request& request, const LeaderboardRequest& read) {
    ServiceState& state = impl.state;
    std::lock_guard lock(impl.mutex);
    auto playerId = impl.sessionPlayer(request.sessionToken);
    if (!playerId) {
        return errorAnswer(request.requestId, "authentication", "NOTAUTHORIZED");
    }
    if (read.shortCode != "main_leaderboard") {
        return errorAnswer(request.requestId, "leaderboardShortCode", "INVALID");
    }
    auto player = loadPlayer(*state.db, *playerId);
    if (!player) {
        return unavailable(request);
    }
    if (read.social && !player->socialId) {
        return errorAnswer(request.requestId, "currentUser", "NOTSOCIAL");
    }
    const RankingIndex& board = read.social ? state.socialBoard : state.globalBoard;
    std::vector<RankingIndex::Entry> entries;
    int firstRank = 1;
    if (read.aroundMe) {
        // The rows just above the player, the player, and the rows just below.
        if (auto rank = board.rankOf(*playerId)) {
            // With 5 rows asked on each side, rank 10 starts at 5 and reads 11 rows, 5 to 15. Rank
            // 3 starts at 1 and reads 3 - 1 + 1 + 5 = 8 rows, 1 to 8. A player not on the board
            // gets an empty list.
            firstRank = std::max(1, *rank - read.entryCount);
            entries = board.range(firstRank, *rank - firstRank + 1 + read.entryCount);
        }
    } else {
        entries = board.range(1, read.entryCount);
    }
    json::Value rows = json::Value::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        auto row = loadPlayer(*state.db, entry.playerId);
        // A player who cannot be loaded leaves a gap; the ranks after it stay right because they
        // come from the position on the board, not from the rows written.
        if (!row) {
            continue;
        }
        json::Value out = {{"userId", row->publicId},
                           {"userName", row->displayName},
                           {"rank", firstRank + static_cast<int>(i)},
                           {"score", entry.score},
                           {"fame", entry.fame}};
        if (row->socialId) {
            out["externalIds"] = {{"FB", row->externalId}};
        }
        rows.push_back(std::move(out));
    }
    Answer answer;
    answer.requestId = request.requestId;
    answer.data = json::dump(rows);
    return answer;
}

} // namespace brazemire::backend
