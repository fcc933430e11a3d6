/*
 * Handles the events a signed-in player sends about their own record: saves, gems, skins,
 * purchases, account details, the daily reward, table versions and board scores. addPlayerEvents()
 * enters the handlers in the event table under their keys. A handler checks its attributes, reads
 * the player's rows, applies the rule and writes back, answering with success, a named refusal or
 * "UNAVAILABLE" when the database fails. Gems, slots and owned goods travel through CriticalData,
 * which is loaded, changed in memory and saved as a whole. The in-memory boards are touched after
 * the commit, through c.afterCommit.
 */
#include "backend/protocol/EventKeys.h"
#include "backend/protocol/Limits.h"
#include "backend/service/EventAttributes.h"
#include "backend/service/ServiceImpl.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire::backend {

namespace {

namespace keys = events;

// Measured on the JSON text as it is written to the database, not on the text the device sent.
constexpr std::size_t kMaxMirrorBytes = 1024 * 1024;
// Counts hex digits, two to a byte, so the largest bundle holds 6 MiB of data.
constexpr std::size_t kMaxCloudBundleBytes = 12 * 1024 * 1024;
// The most gems a player may hold. A small grant is cut to fit under it, while a gem pack that
// would pass it is refused.
constexpr std::int64_t kMaxGems = 1'000'000'000;
// Gem grants come from battles and daily rewards, which give a handful each; these bounds only stop abuse.
constexpr std::int64_t kMaxGemGrant = 100;
// Counted per player and UTC day: three grants of 100 use it up.
constexpr std::int64_t kMaxGemGrantsPerDay = 300;
// Applies to consumables; checkDetails() holds the other kinds to a quantity of 1.
constexpr std::int64_t kMaxQuantity = 10;
constexpr std::int64_t kMaxBoardFame = 100'000'000;
constexpr std::int64_t kMaxBoardScore = 1'000'000'000;
constexpr std::size_t kMaxEquippedSkins = 200;
constexpr std::size_t kMaxSkinIdLength = 128;
constexpr std::size_t kMaxBuildVersionLength = 32;
// How far ahead of the server's clock a time sent by a device may lie.
constexpr std::int64_t kMaxClockSkewMilliseconds = kMillisecondsPerDay;
// A device names each paid pack with a random id of its own; these bounds only keep the column sane.
constexpr std::size_t kMinPurchaseIdLength = 16;
constexpr std::size_t kMaxPurchaseIdLength = 64;

// The answer when a read or write of the database did not work, as opposed to a request that
// breaks a rule.
EventOutcome unavailable() {
    return EventOutcome::refused("UNAVAILABLE");
}

std::optional<CriticalData> criticalOf(EventContext& c) {
    return CriticalData::load(*c.state.db, c.player.id);
}

// ---- Save collections ------------------------------------------------------------------------------------

EventRule mirrorRule(std::string_view attribute) {
    // The rule holds a view of the attribute name, not a copy, so the name must outlive the event
    // table. The names passed by addPlayerEvents() are string literals.
    return [attribute](EventContext& c) {
        const json::Value* value = json::member(c.attributes, attribute);
        // A null is refused like a missing value, so it cannot overwrite a stored collection.
        if (value == nullptr || value->is_null()) {
            return EventOutcome::refused("INVALID_ATTRIBUTE", attribute);
        }
        std::string text = json::dump(*value);
        if (text.size() > kMaxMirrorBytes) {
            return EventOutcome::refused("TOO_LARGE", attribute);
        }
        // The attribute name doubles as the collection name, and the new value replaces the stored
        // one whole; nothing is merged.
        bool stored = c.state.db
                          ->prepare("INSERT OR REPLACE INTO mirrors(player_id, collection, value) "
                                    "VALUES(?1, ?2, ?3)")
                          .bind(1, c.player.id)
                          .bind(2, attribute)
                          .bind(3, text)
                          .run();
        return stored ? EventOutcome::success() : unavailable();
    };
}

// Removes the mirrored collections alone. Cloud saves, gems, purchases and board entries stay.
EventOutcome resetPlayerData(EventContext& c) {
    bool erased = c.state.db->prepare("DELETE FROM mirrors WHERE player_id = ?1").bind(1, c.player.id).run();
    return erased ? EventOutcome::success() : unavailable();
}

// ---- Cloud save
// --------------------------------------------------------------------------------------------

bool isLowerHex(std::string_view text) {
    // Two digits make a byte, so an odd length is refused: "0a" passes, "0A" and "abc" do not.
    // Empty text passes here and is turned away by bundleAttribute().
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
           });
}

// Gives none for an absent bundle and for a malformed one alike. A caller to whom the bundle is
// optional must look for the attribute itself to tell the two apart.
std::optional<std::string> bundleAttribute(const EventContext& c, std::string_view name) {
    auto text = json::stringMember(c.attributes, name);
    // The size is tested before the digits, so an oversized text is refused without being scanned.
    if (!text || text->empty() || text->size() > kMaxCloudBundleBytes || !isLowerHex(*text)) {
        return std::nullopt;
    }
    return text;
}

// The time stored is the server's, and loadCloudData() later returns it as the save's time stamp.
// Writing to a slot replaces what it held.
bool storeBundle(EventContext& c, int slot, const std::string& data) {
    return c.state.db
        ->prepare("INSERT OR REPLACE INTO cloud_saves(player_id, slot, data, saved_ms) "
                  "VALUES(?1, ?2, ?3, ?4)")
        .bind(1, c.player.id)
        .bind(2, static_cast<std::int64_t>(slot))
        .bind(3, data)
        .bind(4, c.now)
        .run();
}

// The slot that loadCloudData() hands out. The backup slot is kept apart so that storing a backup
// leaves this save untouched.
constexpr int kCloudSlot = 0;
constexpr int kBackupSlot = 1;

EventOutcome saveCloudData(EventContext& c) {
    auto data = bundleAttribute(c, keys::kData);
    if (!data) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kData);
    }
    // A missing flag means an ordinary save. A flag that is present must be 0 or 1; a 2 is refused
    // rather than taken for an ordinary save, which would overwrite the main slot.
    auto backup = json::member(c.attributes, keys::kIsBackupData) == nullptr
                      ? std::optional<std::int64_t>(0)
                      : integerAttribute(c, keys::kIsBackupData, 0, 1);
    if (!backup) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kIsBackupData);
    }
    return storeBundle(c, *backup == 1 ? kBackupSlot : kCloudSlot, *data) ? EventOutcome::success() : unavailable();
}

EventOutcome loadCloudData(EventContext& c) {
    auto backup = bundleAttribute(c, keys::kBackupData);
    // No backup is fine, but a malformed one stops the load before anything is read or written, so
    // the device learns that its backup was not kept.
    if (!backup && json::member(c.attributes, keys::kBackupData) != nullptr) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kBackupData);
    }
    Statement query = c.state.db->prepare("SELECT data, saved_ms FROM cloud_saves WHERE player_id = ?1 AND slot = ?2");
    query.bind(1, c.player.id).bind(2, static_cast<std::int64_t>(kCloudSlot));
    // Without a cloud save to hand over, the backup sent along is not stored either.
    if (!query.step()) {
        return EventOutcome::refused("NO_CLOUD_SAVE");
    }
    json::Value answer = {{keys::kData, query.text(0)}, {keys::kTimeStamp, query.integer(1)}};
    // The device sends its current data to be kept while it takes over the cloud save. If that
    // cannot be stored, the cloud save is withheld too, so a device that gets the save knows its
    // backup was written.
    if (backup && !storeBundle(c, kBackupSlot, *backup)) {
        return unavailable();
    }
    return EventOutcome::success(std::move(answer));
}

// ---- Critical data
// -----------------------------------------------------------------------------------------

EventOutcome getPlayerMainCritical(EventContext& c) {
    auto data = criticalOf(c);
    return data ? EventOutcome::success({{keys::kPlayerMainCritical, data->toJson()}}) : unavailable();
}

EventOutcome getGemCount(EventContext& c) {
    auto data = criticalOf(c);
    return data ? EventOutcome::success({{keys::kGemCount, data->gems}}) : unavailable();
}

EventOutcome increaseGemCount(EventContext& c) {
    // The lower bound of 1 keeps a negative "increase" from taking gems away.
    auto amount = integerAttribute(c, keys::kAmountIncrease, 1, kMaxGemGrant);
    if (!amount) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kAmountIncrease);
    }
    Statement query = c.state.db->prepare("SELECT gem_grant_day, gem_grant_total FROM players WHERE id = ?1");
    query.bind(1, c.player.id);
    if (!query.step()) {
        return unavailable();
    }
    std::int64_t today = utcDay(c.now);
    // The stored total counts only if it was made today, so a new UTC day starts from 0 without a
    // separate reset. A total of 250 from yesterday reads as 0.
    std::int64_t grantedToday = query.integer(0) == today ? query.integer(1) : 0;
    // A grant that does not fit is refused whole, not cut down: with 250 granted today, 60 more is
    // refused and 50 is accepted.
    if (grantedToday + *amount > kMaxGemGrantsPerDay) {
        return EventOutcome::refused("LIMIT_REACHED", keys::kAmountIncrease);
    }
    auto data = criticalOf(c);
    if (!data) {
        return unavailable();
    }
    // At the cap the player may gain less than asked, yet the day's total below still grows by the
    // full amount.
    data->gems = std::min(kMaxGems, data->gems + *amount);
    // The day's total is written after the gems were saved, and the event succeeds only when both
    // writes did.
    bool saved = data->save(*c.state.db, c.player.id) &&
                 c.state.db->prepare("UPDATE players SET gem_grant_day = ?1, gem_grant_total = ?2 WHERE id = ?3")
                     .bind(1, today)
                     .bind(2, grantedToday + *amount)
                     .bind(3, c.player.id)
                     .run();
    return saved ? EventOutcome::success({{keys::kGemCount, data->gems}}) : unavailable();
}

// A skin id is the chef id, "_" and the skin's name; a skin named "default" is everyone's.
bool mayWear(const CriticalData& data, const std::string& chef, const std::string& skin) {
    // The "_" is part of the comparison, so "vedori_red" fits the chef "vedori" but not a chef
    // called "vedor".
    if (skin.rfind(chef + "_", 0) != 0) {
        return false;
    }
    return skin.find("default") != std::string::npos || data.ownsSkin(skin);
}

EventOutcome setEquippedSkins(EventContext& c) {
    const json::Value* skins = json::member(c.attributes, keys::kEquippedSkinsAttribute);
    // The attribute maps chef ids to skin ids. The count is bounded before the loop, since each
    // entry is checked and may be stored.
    if (skins == nullptr || !skins->is_object() || skins->size() > kMaxEquippedSkins) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kEquippedSkinsAttribute);
    }
    auto data = criticalOf(c);
    if (!data) {
        return unavailable();
    }
    // Skins the player does not own keep the chef in what they wore before.
    std::map<std::string, std::string> equipped = data->equippedSkins;
    // Lists chef ids, not skin ids, so the device can tell which chefs were left as they were.
    json::Value refusedSkins = json::Value::array();
    for (auto it = skins->begin(); it != skins->end(); ++it) {
        // The type is tested before the length, because get_ref throws when the value is not a
        // string. A malformed entry is reported like an unowned skin and does not stop the others.
        if (!isTableId(it.key()) || !it.value().is_string() ||
            it.value().get_ref<const std::string&>().size() > kMaxSkinIdLength) {
            refusedSkins.push_back(it.key());
            continue;
        }
        std::string skin = it.value().get<std::string>();
        // Only the chef named here changes; chefs that the request leaves out keep their skins.
        if (mayWear(*data, it.key(), skin)) {
            equipped[it.key()] = skin;
        } else {
            refusedSkins.push_back(it.key());
        }
    }
    data->equippedSkins = std::move(equipped);
    if (!data->save(*c.state.db, c.player.id)) {
        return unavailable();
    }
    // The answer holds the whole resulting map, not just the entries sent, in the same form as the
    // player's critical data. "notOwned" is added only if some entry was refused.
    json::Value answer = {{"equippedSkins", data->toJson()["equippedSkins"]}};
    if (!refusedSkins.empty()) {
        answer["notOwned"] = std::move(refusedSkins);
    }
    return EventOutcome::success(std::move(answer));
}

EventOutcome onRatingsUpdate(EventContext& c) {
    auto rated = json::stringMember(c.attributes, keys::kHasAlreadyRated);
    // The flag is expected as the text "true" or "false" and is stored as that text.
    if (!rated || (*rated != "true" && *rated != "false")) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kHasAlreadyRated);
    }
    // A device clock up to a day fast is tolerated; a time further in the future is refused.
    auto prompted = integerAttribute(c, keys::kLastDatePromptedForRating, 0, c.now + kMaxClockSkewMilliseconds);
    if (!prompted) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kLastDatePromptedForRating);
    }
    bool saved = c.state.db->prepare("UPDATE players SET has_rated = ?1, last_rating_prompt_ms = ?2 WHERE id = ?3")
                     .bind(1, *rated)
                     .bind(2, *prompted)
                     .bind(3, c.player.id)
                     .run();
    return saved ? EventOutcome::success() : unavailable();
}

// ---- Virtual goods
// -----------------------------------------------------------------------------------------

EventOutcome purchaseAnswer(std::string_view refusal, std::int64_t consumed, const json::Value& bought,
                            std::int64_t gems, bool alreadyGranted = false) {
    // A purchase that is turned down is still a successful event: the reason goes into "error"
    // inside the response, next to the gems the player holds. EventOutcome::refused is kept for
    // malformed requests and database failures.
    json::Value response = {{"currencyConsumed", consumed}, {"boughtItems", bought}, {"currentCurrencyAmount", gems}};
    if (!refusal.empty()) {
        response["error"] = refusal;
    }
    if (alreadyGranted) {
        response[keys::kAlreadyGranted] = true;
    }
    return EventOutcome::success({{keys::kPurchaseResponse, std::move(response)}});
}

// Says why the details do not fit the good, or nothing when they do.
std::string_view checkDetails(const Good& good, const json::Value* details, std::int64_t quantity) {
    bool none = details == nullptr || details->is_null();
    // applyGood() gives one unit whatever the quantity, while the cost is multiplied by it.
    // Without this check three chef slots would be paid for and one received.
    bool unique = good.kind != GoodKind::Consumable;
    if (unique && quantity != 1) {
        return "INVALID_QUANTITY";
    }
    switch (good.kind) {
    case GoodKind::GemPack:
        // Details are optional for a pack, but if sent they must equal the gems it credits: for a
        // pack of 500, nothing or 500 passes and 400 does not.
        return none || json::asInteger(*details) == std::optional<std::int64_t>(good.gemsCredited) ? ""
                                                                                                   : "INVALID_DETAILS";
    case GoodKind::ChefUnlock:
    case GoodKind::Skin:
        // One code may cover several chefs or skins, so the details must name one of those its
        // table rows listed.
        return !none && details->is_string() && good.allowedDetails.contains(details->get<std::string>())
                   ? ""
                   : "INVALID_DETAILS";
    case GoodKind::RecipeSlot:
        // The catalogue lists no chefs for this good, so the form of the id is what is checked.
        return !none && details->is_string() && isTableId(details->get_ref<const std::string&>()) ? ""
                                                                                                  : "INVALID_DETAILS";
    case GoodKind::ChefSlot:
    case GoodKind::AdsOff:
    case GoodKind::Consumable:
        return none ? "" : "INVALID_DETAILS";
    }
    return "INVALID_DETAILS";
}

// Applies what the good gives; says why it cannot be had, or nothing when it was applied.
std::string_view applyGood(const Good& good, const json::Value* details, const RuleNumbers& numbers,
                           CriticalData& data) {
    // Needs details that checkDetails() has accepted, because some cases read them without a null
    // check. Each limit or ownership test comes before the change, so a refusal leaves the data as
    // it was. Taking the price is left to the caller.
    switch (good.kind) {
    case GoodKind::GemPack:
        // A pack that would pass the cap is refused rather than cut, so no part of a paid credit
        // is lost.
        if (data.gems + good.gemsCredited > kMaxGems) {
            return "LIMIT_REACHED";
        }
        data.gems += good.gemsCredited;
        return "";
    case GoodKind::ChefSlot:
        // With the built-in most of 10, a player with 9 slots gets the tenth and a player with 10
        // is refused.
        if (data.chefSlots >= numbers.maxChefSlots) {
            return "LIMIT_REACHED";
        }
        ++data.chefSlots;
        return "";
    case GoodKind::AdsOff:
        if (data.adsDisabled) {
            return "ALREADY_OWNED";
        }
        data.adsDisabled = true;
        return "";
    case GoodKind::ChefUnlock: {
        std::string chef = details->get<std::string>();
        if (data.ownsChef(chef)) {
            return "ALREADY_OWNED";
        }
        data.chefsBought.push_back(std::move(chef));
        return "";
    }
    case GoodKind::Skin: {
        std::string skin = details->get<std::string>();
        if (data.ownsSkin(skin)) {
            return "ALREADY_OWNED";
        }
        data.skinsBought.push_back(std::move(skin));
        return "";
    }
    case GoodKind::RecipeSlot: {
        std::string chef = details->get<std::string>();
        auto known = data.recipeSlots.find(chef);
        // A chef has no stored count until a slot is bought, so the starting number stands in.
        // With the built-in numbers the first purchase stores 11 for "vedori" and 6 for another
        // chef, and buying stops at 20.
        int slots = known != data.recipeSlots.end() ? known->second : numbers.startingRecipeSlotsFor(chef);
        if (slots >= numbers.maxRecipeSlots) {
            return "LIMIT_REACHED";
        }
        data.recipeSlots[chef] = slots + 1;
        return "";
    }
    case GoodKind::Consumable:
        // Nothing is recorded for a consumable; the purchase shows only in the gems taken.
        return "";
    }
    return "UNKNOWN_GOOD";
}

bool isPurchaseId(std::string_view text) {
    // A 36-character UUID with hyphens passes, for instance; a 15-character id or one with a space
    // does not.
    return text.size() >= kMinPurchaseIdLength && text.size() <= kMaxPurchaseIdLength &&
           std::all_of(text.begin(), text.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '-' ||
                      ch == '_';
           });
}

// The short code under which the player's paid pack of this id was granted, if it was.
std::optional<std::string> grantedPack(EventContext& c, const std::string& purchaseId, bool& failed) {
    // The search is limited to this player, so the same id sent by another player does not count
    // as granted.
    Statement granted =
        c.state.db->prepare("SELECT short_code FROM gem_pack_grants WHERE player_id = ?1 AND purchase_id = ?2");
    granted.bind(1, c.player.id).bind(2, purchaseId);
    if (granted.step()) {
        return granted.text(0);
    }
    // Set only when no row came back, so the caller must start it at false. It separates "not
    // granted yet" from a failed read; taking the second for the first could credit a pack twice.
    failed = granted.failed();
    return std::nullopt;
}

EventOutcome purchaseVirtualGood(EventContext& c) {
    const json::Value* request = json::member(c.attributes, keys::kVirtualGood);
    auto code = request != nullptr ? json::stringMember(*request, "shortCode") : std::nullopt;
    auto quantity = request != nullptr ? json::integerMember(*request, "quantity") : std::nullopt;
    // Once this check has passed, request is known to be non-null, because code and quantity can
    // only come from it. The code below relies on that.
    if (!code || code->size() > limits::kMaxEventKeyLength || !quantity || *quantity < 1 || *quantity > kMaxQuantity) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kVirtualGood);
    }
    // A paid pack sent with its purchase id is granted once for that id; one sent without is granted each time.
    std::optional<std::string> purchaseId;
    // A null id counts as not sent, while one of the wrong type or form refuses the whole request.
    if (const json::Value* id = json::member(*request, keys::kPurchaseId); id != nullptr && !id->is_null()) {
        if (!id->is_string() || !isPurchaseId(id->get_ref<const std::string&>())) {
            return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kVirtualGood);
        }
        purchaseId = id->get<std::string>();
    }
    const json::Value* details = json::member(*request, "details");
    // Loaded before the good is looked up, since the purchase answers below, refusals included,
    // report the gems held.
    auto data = criticalOf(c);
    if (!data) {
        return unavailable();
    }
    json::Value nothing = json::Value::array();
    const Good* good = c.state.tables.catalogue().find(*code);
    if (good == nullptr) {
        return purchaseAnswer("UNKNOWN_GOOD", 0, nothing, data->gems);
    }
    // Must come before applyGood(), which trusts the details to have the right type.
    if (auto wrong = checkDetails(*good, details, *quantity); !wrong.empty()) {
        return purchaseAnswer(wrong, 0, nothing, data->gems);
    }
    if (purchaseId) {
        // Purchase ids belong to gem packs, so sending one with another good is refused before the
        // grants are searched.
        if (good->kind != GoodKind::GemPack) {
            return purchaseAnswer("INVALID_DETAILS", 0, nothing, data->gems);
        }
        bool failed = false;
        auto grantedCode = grantedPack(c, *purchaseId, failed);
        if (failed) {
            return unavailable();
        }
        // An id stays tied to the code it was first used for, so it cannot be replayed to claim a
        // different pack.
        if (grantedCode && *grantedCode != *code) {
            return purchaseAnswer("PURCHASE_ID_TAKEN", 0, nothing, data->gems);
        }
        if (grantedCode) {
            // The grant was made and its answer lost: the same answer again, with the gems held now.
            json::Value bought = json::Value::array();
            bought.push_back({{"shortCode", *code}, {"quantity", *quantity}});
            // Reports 0 consumed and sets the already-granted mark. It returns before any write,
            // so repeating the request does not change the gems.
            return purchaseAnswer("", 0, bought, data->gems, true);
        }
    }
    // What the good gives is tried on a copy first, so that an owned good or a full count is named as such
    // rather than as a want of gems.
    CriticalData after = *data;
    if (auto refusal = applyGood(*good, details, c.state.tables.catalogue().numbers(), after); !refusal.empty()) {
        return purchaseAnswer(refusal, 0, nothing, data->gems);
    }
    // With a quantity of at most 10 and prices of at most 1e9, the product stays within 1e10, well
    // inside 64 bits. Four goods at 3 gems cost 12.
    std::int64_t cost = good->gemPrice * *quantity;
    // Compared with the gems held before the purchase, so what the good itself credits cannot help
    // to pay for it.
    if (data->gems < cost) {
        return purchaseAnswer("INSUFFICIENT_FUNDS", 0, nothing, data->gems);
    }
    after.gems -= cost;
    // The grant's record and the gems are written in the request's one transaction: both or neither.
    if (purchaseId && !c.state.db
                           ->prepare("INSERT INTO gem_pack_grants(player_id, purchase_id, short_code, granted_ms) "
                                     "VALUES(?1, ?2, ?3, ?4)")
                           .bind(1, c.player.id)
                           .bind(2, *purchaseId)
                           .bind(3, *code)
                           .bind(4, c.now)
                           .run()) {
        return unavailable();
    }
    // Up to here the change existed only in the copy, which is why the refusals above could simply
    // return.
    if (!after.save(*c.state.db, c.player.id)) {
        return unavailable();
    }
    json::Value bought = json::Value::array();
    bought.push_back({{"shortCode", *code}, {"quantity", *quantity}});
    return purchaseAnswer("", cost, bought, after.gems);
}

// ---- Account events
// ----------------------------------------------------------------------------------------

EventOutcome setPlayerEmail(EventContext& c) {
    auto email = textAttribute(c, keys::kEmail, limits::kMaxUserNameLength);
    // textAttribute() has already refused empty text and control characters; beyond that, an "@"
    // is what is asked for.
    if (!email || email->find('@') == std::string::npos) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kEmail);
    }
    bool saved =
        c.state.db->prepare("UPDATE players SET email = ?1 WHERE id = ?2").bind(1, *email).bind(2, c.player.id).run();
    return saved ? EventOutcome::success() : unavailable();
}

EventOutcome convertDeviceToNormal(EventContext& c) {
    // The update below changes the kind, so a second conversion of the same account is refused
    // here.
    if (c.player.kind != kDeviceAccount) {
        return EventOutcome::refused("NOT_DEVICE_ACCOUNT");
    }
    // Missing fields become empty text, which leaves the verdict on them to validateNewAccount().
    auto userName = json::stringMember(c.attributes, keys::kNewUserName).value_or("");
    auto password = json::stringMember(c.attributes, keys::kNewPassword).value_or("");
    auto displayName = json::stringMember(c.attributes, keys::kNewDisplayName).value_or("");
    if (auto invalid = validateNewAccount(userName, password, displayName)) {
        // The pair found by the validation becomes the error's key and value.
        return {json::Value(), {{invalid->first, invalid->second}}};
    }
    // The hash is not computed here but expected to be ready in the context. Without it the event
    // stops, so an account is not converted with an empty password hash.
    if (c.preparedPasswordHash.empty()) {
        return unavailable();
    }
    // Names are compared and stored as a digest of "user:" plus the name, so the lookup must build
    // the text in exactly the same way.
    std::string userKey = c.state.digest(fmt::format("user:{}", userName));
    Statement taken = c.state.db->prepare("SELECT 1 FROM players WHERE user_key = ?1");
    taken.bindBlob(1, userKey);
    if (taken.step()) {
        return {json::Value(), {{"USERNAME", "TAKEN"}}};
    }
    // The player's existing row is updated in place. The id does not change, so saves, purchases
    // and board entries stay with the account, and the answer returns the same public id.
    bool saved = c.state.db
                     ->prepare("UPDATE players SET user_key = ?1, password_hash = ?2, kind = ?3, "
                               "display_name = ?4 WHERE id = ?5")
                     .bindBlob(1, userKey)
                     .bind(2, c.preparedPasswordHash)
                     .bind(3, kNormalAccount)
                     .bind(4, displayName)
                     .bind(5, c.player.id)
                     .run();
    if (!saved) {
        return unavailable();
    }
    return EventOutcome::success({{keys::kNewDisplayName, displayName}, {keys::kUserId, c.player.publicId}});
}

// ---- Daily login reward
// ------------------------------------------------------------------------------------

EventOutcome requestLoginReward(EventContext& c) {
    Statement query = c.state.db->prepare("SELECT login_reward_day FROM players WHERE id = ?1");
    query.bind(1, c.player.id);
    if (!query.step()) {
        return unavailable();
    }
    std::int64_t today = utcDay(c.now);
    // ">=" also refuses when the stored day lies after today, so a server clock set back does not
    // open a second reward.
    if (query.integer(0) >= today) {
        return EventOutcome::success({{keys::kCanGetLoginReward, false}});
    }
    // The day is marked before the device is told yes; if the mark fails, the answer is
    // "UNAVAILABLE". This event grants no gems itself, it only says whether a reward is due.
    bool saved = c.state.db->prepare("UPDATE players SET login_reward_day = ?1 WHERE id = ?2")
                     .bind(1, today)
                     .bind(2, c.player.id)
                     .run();
    return saved ? EventOutcome::success({{keys::kCanGetLoginReward, true}}) : unavailable();
}

// ---- Game-data tables
// --------------------------------------------------------------------------------------

EventOutcome getLiveJsonDataVersions(EventContext& c) {
    auto build = json::stringMember(c.attributes, keys::kBuildVersion);
    // The build is bounded because it is echoed in the answer. It does not affect which versions
    // are listed, and an absent one comes back as empty text.
    if (build && build->size() > kMaxBuildVersionLength) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kBuildVersion);
    }
    json::Value versions = json::Value::object();
    for (const auto& [name, version] : c.state.tables.shelf().versions()) {
        versions[name] = version;
    }
    return EventOutcome::success(
        {{keys::kJsonVersions, std::move(versions)}, {keys::kBuildVersion, build.value_or("")}});
}

EventOutcome getLatestJsonUrls(EventContext& c) {
    const json::Value* names = json::member(c.attributes, keys::kJsonShortcodes);
    // The list may be no longer than the number of known tables, which bounds the work and the
    // answer.
    if (names == nullptr || !names->is_array() || names->size() > TableShelf::knownTables().size()) {
        return EventOutcome::refused("INVALID_ATTRIBUTE", keys::kJsonShortcodes);
    }
    // Addresses are relative to the backend: the client fetches them through the same connection.
    json::Value urls = json::Value::object();
    for (const auto& name : *names) {
        // Names that are not text or not on offer are left out without an error, so the device
        // must check which addresses it received. A repeated name yields one entry.
        if (name.is_string() && c.state.tables.shelf().offers(name.get<std::string>())) {
            urls[name.get<std::string>()] = fmt::format("/tables/{}.json", name.get<std::string>());
        }
    }
    return EventOutcome::success(std::move(urls));
}

// ---- Leaderboard scores
// ------------------------------------------------------------------------------------

EventRule boardRule(std::string_view attribute, std::int64_t max, bool isScore) {
    // One rule serves both fame and score; isScore picks the number that the event replaces. As in
    // mirrorRule(), the attribute is held as a view and must outlive the table.
    return [attribute, max, isScore](EventContext& c) {
        auto value = integerAttribute(c, attribute, 0, max);
        if (!value) {
            return EventOutcome::refused("INVALID_ATTRIBUTE", attribute);
        }
        Statement current = c.state.db->prepare("SELECT fame, score FROM board WHERE player_id = ?1");
        current.bind(1, c.player.id);
        // Starts at zero for a player not yet on the board. The row is replaced whole below, so
        // the other number must be read first or it would be lost: fame 120 and score 900 with a
        // new fame of 150 become 150 and 900.
        RankingIndex::Entry entry{0, 0, c.now, c.player.id};
        if (current.step()) {
            entry.fame = current.integer(0);
            entry.score = current.integer(1);
        }
        (isScore ? entry.score : entry.fame) = *value;
        // The new value is written even when it is lower than the old one; no best is kept.
        bool saved = c.state.db
                         ->prepare("INSERT OR REPLACE INTO board(player_id, fame, score, updated_ms) "
                                   "VALUES(?1, ?2, ?3, ?4)")
                         .bind(1, c.player.id)
                         .bind(2, entry.fame)
                         .bind(3, entry.score)
                         .bind(4, c.now)
                         .run();
        if (!saved) {
            return unavailable();
        }
        // The task runs after this handler has returned, so it takes the state by reference and
        // copies of the entry and flag, and does not touch the context.
        ServiceState& state = c.state;
        bool social = c.player.socialId.has_value();
        // Waiting for the commit keeps the boards in memory from showing a value that the database
        // never kept. Players with a social id are also put on the social board.
        c.afterCommit.push_back([&state, entry, social] {
            state.globalBoard.put(entry);
            if (social) {
                state.socialBoard.put(entry);
            }
        });
        return EventOutcome::success();
    };
}

} // namespace

void addPlayerEvents(EventTable& table) {
    // Pairs an event key with the attribute it carries, which is also the collection name in the
    // database. The array is local, but its attribute names are literals, so the rules' views of
    // them stay valid after this function returns.
    const std::pair<std::string_view, std::string_view> kMirrors[] = {
        {keys::kSetPlayerRecipes, "player_recipes"},
        {keys::kSetPlayerChefs, "player_chefs"},
        {keys::kSetPlayerIngredients, "player_ingredients"},
        {keys::kSetPlayerAwards, "player_awards"},
        {keys::kSetPlayerMain, "player_main"},
        {keys::kSetPlayerTutorials, "player_tutorials"},
        {keys::kSetPlayerDuzozoStats, "player_duzozo_stats"},
        {keys::kSetPlayerCalendar, "player_calendar"},
        {keys::kSetPlayerZazevuvediv, "player_zazevuvediv"},
        {keys::kSetPlayerVedozSearch, "player_vedoz_search"},
    };
    for (auto [key, attribute] : kMirrors) {
        table.emplace(std::string(key), EventEntry{mirrorRule(attribute), false});
    }
    table.emplace(std::string(keys::kResetPlayerData), EventEntry{resetPlayerData, false});
    table.emplace(std::string(keys::kSaveCloudData), EventEntry{saveCloudData, false});
    table.emplace(std::string(keys::kLoadCloudData), EventEntry{loadCloudData, false});
    // The entries given true here and below belong to handlers that run no write statement: the
    // two critical-data reads, the table versions and the table addresses. Keep the flag in step
    // if one of them starts to write.
    table.emplace(std::string(keys::kGetPlayerMainCritical), EventEntry{getPlayerMainCritical, true});
    table.emplace(std::string(keys::kGetGemCount), EventEntry{getGemCount, true});
    table.emplace(std::string(keys::kIncreaseGemCount), EventEntry{increaseGemCount, false});
    table.emplace(std::string(keys::kSetEquippedSkins), EventEntry{setEquippedSkins, false});
    table.emplace(std::string(keys::kOnRatingsUpdate), EventEntry{onRatingsUpdate, false});
    table.emplace(std::string(keys::kPurchaseVirtualGood), EventEntry{purchaseVirtualGood, false});
    table.emplace(std::string(keys::kSetPlayerEmail), EventEntry{setPlayerEmail, false});
    table.emplace(std::string(keys::kConvertDeviceToNormal), EventEntry{convertDeviceToNormal, false});
    table.emplace(std::string(keys::kRequestLoginReward), EventEntry{requestLoginReward, false});
    table.emplace(std::string(keys::kGetLiveJsonDataVersions), EventEntry{getLiveJsonDataVersions, true});
    table.emplace(std::string(keys::kGetLatestJsonUrls), EventEntry{getLatestJsonUrls, true});
    // Fame and score have separate events and separate limits but share one row per player, so
    // either event leaves the other number alone.
    table.emplace(std::string(keys::kSendFameToBoard), EventEntry{boardRule(keys::kFame, kMaxBoardFame, false), false});
    table.emplace(std::string(keys::kSendScoreToBoard),
                  EventEntry{boardRule(keys::kScore, kMaxBoardScore, true), false});
}

} // namespace brazemire::backend
