/*
 * Moves the local save to the backend and back, driven by one table that gives each part its key,
 * load, check, conversions and save operation. On the way out the parts are loaded one after
 * another into a JSON object, which is then compressed and written as hex. On the way in the hex
 * is decoded, inflated and parsed, then each part present is checked, and only after that are
 * parts converted and saved. The conversions depend on those checks having passed. For each
 * request, the success answer, the error answer and the time-out share one flag, so a single one
 * of them acts.
 */
#include "brazemire/managers/CloudSave.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/enums/MilestoneType.h"
#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"
#include "gantrel/utils/MiscUtils.h"

#include <cmath>
#include <memory>
#include <vector>
#include <zlib.h>

namespace brazemire {

namespace {

using Loader = void (SaveManager::*)(const engine::Disposable&, SaveManager::LoadCallback);
using Saver = std::function<void(SaveManager&, const engine::Json&)>;
using Check = bool (*)(const engine::Json&);

bool isObject(const engine::Json& value) {
    return value.isObject();
}
bool isArray(const engine::Json& value) {
    return value.isArray();
}
bool isNumber(const engine::Json& value) {
    return value.isNumber();
}

// A missing map passes, because a save may lack it; a map that is present must hold numbers
// throughout, and an empty one does.
bool isMapOfNumbers(const engine::Json& value) {
    if (value.isMissing()) {
        return true;
    }
    if (!value.isObject()) {
        return false;
    }
    for (const auto& [key, count] : value.members()) {
        if (!count.isNumber()) {
            return false;
        }
    }
    return true;
}

bool isPlayerSave(const engine::Json& save) {
    if (!save.isObject()) {
        return false;
    }
    const engine::Json location = save["playerLocation"];
    // The location may be absent, but a present one needs both coordinates, since
    // `playerSaveFromBundle` reads both as integers.
    if (!location.isMissing() && !(location["col"].isNumber() && location["row"].isNumber())) {
        return false;
    }
    const engine::Json skins = save["equippedSkins"];
    if (!skins.isMissing() && !skins.isObject()) {
        return false;
    }
    const engine::Json milestones = save["clearedMilestones"];
    if (milestones.isMissing()) {
        return true;
    }
    if (!milestones.isArray()) {
        return false;
    }
    for (const engine::Json& milestone : milestones.elements()) {
        // Two forms are accepted: a record with a text "tag", as `playerSaveToBundle` writes it,
        // and a bare name. `playerSaveFromBundle` has to understand the same two.
        if (!milestone["tag"].isString() && !milestone.isString()) {
            return false;
        }
    }
    return true;
}

// These maps run straight from a name to a number. "dishWonMap" is one level deeper, chef to
// recipe to count, and is therefore checked separately.
constexpr const char* kStatMaps[] = {"chefInventedMap", "rareIngredientMap", "gigglesDefeatedMap", "duzozoFameMap"};

bool isDuzozoStats(const engine::Json& stats) {
    if (!stats.isObject()) {
        return false;
    }
    for (const char* map : kStatMaps) {
        if (!isMapOfNumbers(stats[map])) {
            return false;
        }
    }
    const engine::Json dishes = stats["dishWonMap"];
    if (dishes.isMissing()) {
        return true;
    }
    if (!dishes.isObject()) {
        return false;
    }
    for (const auto& [chef, recipes] : dishes.members()) {
        // `isMapOfNumbers` lets a missing value pass, which suits an optional top-level map but
        // not an entry listed under a chef, hence the second test.
        if (!isMapOfNumbers(recipes) || recipes.isMissing()) {
            return false;
        }
    }
    return true;
}

bool isNewsState(const engine::Json& state) {
    if (!state.isObject()) {
        return false;
    }
    const engine::Json date = state["lastTimeDefaultNewsShown"];
    // The date is optional, but year and day must come together as numbers, because
    // `newsStateFromBundle` reads both.
    return date.isMissing() || (date["year"].isNumber() && date["day"].isNumber());
}

/// A player save as the bundle carries it: no unconsumed campers, milestones as records of their name ("tag") and
/// their ordinal ("index"). Reading the bundle goes by the name alone.
engine::Json playerSaveToBundle(engine::Json save) {
    save.set("campersUnconsumed", engine::Json(nullptr));
    engine::Json milestones = engine::Json::array();
    for (const engine::Json& milestone : save["clearedMilestones"].elements()) {
        engine::Json tagged = engine::Json::object();
        tagged.set("tag", milestone);
        // A name that matches no `MilestoneType` still travels with its tag and just lacks the
        // index, so no cleared milestone is dropped.
        if (const auto value = EnumUtil::getEnumConstructorFromString<MilestoneType>(milestone.asText())) {
            tagged.set("index", EnumUtil::ordinal(*value));
        }
        milestones.push(tagged);
    }
    // The list is replaced only if the save had one; otherwise the key stays absent and no empty
    // list appears in the bundle.
    if (save.contains("clearedMilestones")) {
        save.set("clearedMilestones", milestones);
    }
    return save;
}

engine::Json playerSaveFromBundle(engine::Json save) {
    if (save["clearedMilestones"].isArray()) {
        engine::Json names = engine::Json::array();
        for (const engine::Json& milestone : save["clearedMilestones"].elements()) {
            // Undoes the tagging: {"tag": "X", "index": 3} becomes "X" again, while a bare "X" is
            // kept.
            names.push(milestone.isString() ? milestone : milestone["tag"]);
        }
        save.set("clearedMilestones", names);
    }
    const engine::Json location = save["playerLocation"];
    if (location.isObject()) {
        // The cell is built anew, so anything in the bundle's location besides the column and row
        // is left behind, and both are stored as integers.
        engine::Json cell = engine::Json::object();
        cell.set("col", location["col"].integer());
        cell.set("row", location["row"].integer());
        save.set("playerLocation", cell);
    }
    return save;
}

engine::Json wholeCounts(const engine::Json& map) {
    engine::Json counts = engine::Json::object();
    for (const auto& [key, count] : map.members()) {
        counts.set(key, count.integer());
    }
    return counts;
}

// Only the nested dish counts are rebuilt as integers; the other statistics stay as they arrived.
// A bundle without "dishWonMap" gets none added.
engine::Json duzozoStatsFromBundle(engine::Json stats) {
    engine::Json dishes = engine::Json::object();
    for (const auto& [chef, recipes] : stats["dishWonMap"].members()) {
        dishes.set(chef, wholeCounts(recipes));
    }
    if (stats.contains("dishWonMap")) {
        stats.set("dishWonMap", dishes);
    }
    return stats;
}

engine::Json newsStateFromBundle(engine::Json state) {
    const engine::Json date = state["lastTimeDefaultNewsShown"];
    if (date.isObject()) {
        engine::Json calendarDate = engine::Json::object();
        calendarDate.set("year", date["year"].integer());
        // The calendar counts days with fractions, but this date keeps whole days, so 12.75 is
        // stored as 12. Flooring keeps it on the day already begun, where rounding would move it
        // to 13.
        calendarDate.set("day", static_cast<std::int64_t>(std::floor(date["day"].number())));
        state.set("lastTimeDefaultNewsShown", calendarDate);
    }
    return state;
}

// Fills the conversion slots of parts that need no change, so the table's function pointers can be
// called without testing for null.
engine::Json unchanged(engine::Json value) {
    return value;
}

/// One part of the bundle: where it is read, how it is checked, and where it goes back.
struct BundlePart {
    // The key of the part inside the bundle, also quoted in the message of `findProblem`. Changing
    // one would make bundles already stored under the old key appear to lack that part.
    const char* name;
    Loader load;
    engine::Json (*toBundle)(engine::Json);
    // Must refuse whatever `fromBundle` and `save` cannot handle, because nothing is tested again
    // after it.
    Check check;
    engine::Json (*fromBundle)(engine::Json);
    Saver save;
};

// Built on first use and constant afterwards, which lets `gatherFrom` carry a plain index between
// callbacks. Its order is the order of loading, checking and writing. A new part needs just a new
// row here, but its check has to match the form its save operation expects.
const std::vector<BundlePart>& bundleParts() {
    static const std::vector<BundlePart> parts{
        {"playerData", &SaveManager::loadPlayerData, playerSaveToBundle, isPlayerSave, playerSaveFromBundle,
         [](SaveManager& s, const engine::Json& v) { s.savePlayerData(v); }},
        {"playerMainCriticalSaveData", &SaveManager::loadOfflineCriticalData, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveOfflineCriticalData(v); }},
        {"npcManagerData", &SaveManager::loadNPCManagerData, unchanged, isArray, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveNPCManagerData(v); }},
        {"skinManagerData", &SaveManager::loadSkinManagerData, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveSkinManagerData(v); }},
        {"eventsLogManagerData", &SaveManager::loadEventsLogManagerData, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveEventsLogManagerData(v); }},
        {"ratingsManagerSaveData", &SaveManager::loadRatingsManagerSaveData, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveRatingsManagerSaveData(v); }},
        {"zazevuvedivStatus", &SaveManager::loadZazevuvedivStatus, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveZazevuvedivStatus(v); }},
        {"calendarDay", &SaveManager::loadCalendarDay, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveCalendarDay(v); }},
        {"clearedTutorials", &SaveManager::loadClearedTutorials, unchanged, isArray, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveClearedTutorials(v); }},
        {"pendingLockedLocations", &SaveManager::loadPendingLockedLocations, unchanged, isArray, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.savePendingLockedLocations(v); }},
        {"unlockedLocations", &SaveManager::loadUnlockedLocations, unchanged, isArray, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveUnlockedLocations(v); }},
        {"yearDuzozoLastHeld", &SaveManager::loadYearDuzozoLastHeld, unchanged, isNumber, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveYearDuzozoLastHeld(static_cast<int>(v.integer())); }},
        {"duzozoStats", &SaveManager::loadDuzozoStats, unchanged, isDuzozoStats, duzozoStatsFromBundle,
         [](SaveManager& s, const engine::Json& v) { s.saveDuzozoStats(v); }},
        {"vedozSearchStatus", &SaveManager::loadVedozSearchStatus, unchanged, isObject, unchanged,
         [](SaveManager& s, const engine::Json& v) { s.saveVedozSearchStatus(v); }},
        {"newsManagerState", &SaveManager::loadNewsManagerState, unchanged, isNewsState, newsStateFromBundle,
         [](SaveManager& s, const engine::Json& v) { s.saveNewsManagerState(v); }},
    };
    return parts;
}

// Walks the table by calling itself from each load's callback: index 0 loads "playerData", its
// callback stores the value and goes on with index 1, and so on. With 15 rows, index 14 is the
// last load and index 15 hands the bundle to `done`. The bundle is shared, so each step adds to
// the same object.
void gatherFrom(const std::weak_ptr<SaveManager>& weakSaves, std::size_t index,
                const std::shared_ptr<engine::Json>& bundle, CloudSave::BundleCallback done) {
    // Held weakly between steps, so a pending walk does not keep the store alive; if the store has
    // gone, the walk ends here.
    const auto saves = weakSaves.lock();
    if (!saves) {
        return;
    }
    if (index == bundleParts().size()) {
        saves->log("To cloud save: " + bundle->dump());
        done(*bundle);
        return;
    }
    const BundlePart& part = bundleParts()[index];
    (saves.get()->*part.load)(*saves, [weakSaves, index, bundle, done = std::move(done)](const engine::Json& value) {
        const BundlePart& loaded = bundleParts()[index];
        // A key with nothing saved is left out of the bundle instead of being written as an empty
        // value. `writeBundle` later skips it, so the store's own value for that key stays.
        if (!value.isMissing()) {
            bundle->set(loaded.name, loaded.toBundle(value));
        }
        gatherFrom(weakSaves, index + 1, bundle, done);
    });
}

/// Runs `action` once, whichever of the answer and the time-out comes first.
class Once {
public:
    // Sets the flag and reports whether it was still clear: the first call returns true, later
    // ones false. Call it before acting, and do nothing on false.
    bool claim() { return !std::exchange(_done, true); }

private:
    bool _done = false;
};

// Starts the time-out for one request. The delayed call shares ownership of `once` with the answer
// handlers, so the flag outlives the function that started the request; if an answer has claimed
// it by then, the action is skipped.
void whenSilent(engine::Entity& anyEntity, const std::shared_ptr<Once>& once, std::function<void()> action) {
    gantrel::MiscUtils::callWithDelay(
        &anyEntity.topmost(),
        [once, action = std::move(action)] {
            if (once->claim()) {
                action();
            }
        },
        CloudSave::kAnswerSeconds);
}

constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace

void CloudSave::aggregateSaves(engine::Entity& anyEntity, BundleCallback onAggregatedSaves) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    if (!saves) {
        return;
    }
    // The walk receives the store as a weak pointer, while the new bundle is kept alive by the
    // callbacks that pass it along.
    gatherFrom(saves, 0, std::make_shared<engine::Json>(engine::Json::object()), std::move(onAggregatedSaves));
}

std::string CloudSave::convertSaveToHex(const engine::Json& value) {
    const std::string text = value.dump();
    // `compressBound` gives the worst-case size for the buffer, and `compress2` then overwrites
    // `size` with the bytes really written. The loop below must therefore stop at `size`, not at
    // `packed.size()`, or unused buffer bytes would end up in the text.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<Bytef> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  kCompressionLevel) != Z_OK) {
        // Failure is reported as an empty text, which `convertHexToSave` turns back into none.
        return {};
    }
    std::string hex;
    hex.reserve(size * 2);
    for (uLongf i = 0; i < size; ++i) {
        // High half first, then the low half: the byte 0x78 becomes "78". `hexToBytes` has to read
        // the pairs in the same order.
        hex.push_back(kHexDigits[packed[i] >> 4]);
        hex.push_back(kHexDigits[packed[i] & 0x0F]);
    }
    return hex;
}

std::optional<engine::Json> CloudSave::convertHexToSave(std::string_view hex, std::size_t maxInflatedBytes) {
    auto bytes = gantrel::MiscUtils::hexToBytes(hex);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    // Zero-initialised because `inflateInit` reads the allocator fields, and null there selects
    // zlib's own allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    std::string text;
    std::vector<char> chunk(64 * 1024);
    stream.next_in = bytes->data();
    stream.avail_in = static_cast<uInt>(bytes->size());
    int status = Z_OK;
    // Each round inflates at most one 64 KiB chunk, and Z_OK means there may be more. Input that
    // is cut short makes `inflate` return an error once it can make no further progress, so the
    // loop ends without reaching Z_STREAM_END and the data is refused.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        // `avail_out` is what remained free in the chunk, so the difference is the number of bytes
        // produced this round.
        text.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested after every chunk, so the text exceeds the limit by one chunk at most. With the
        // default of 32 MiB, 512 full chunks are exactly allowed and one more byte is too many.
        // The error status both stops the loop and overrides a stream that ended in this same
        // round.
        if (text.size() > maxInflatedBytes) {
            status = Z_MEM_ERROR;
        }
    }
    // Runs before the result is judged, so the refusals below do not leak zlib's state.
    inflateEnd(&stream);
    // Bytes after the end of the stream are no part of any bundle the game makes. The JSON reader refuses
    // text that is not UTF-8.
    if (status != Z_STREAM_END || stream.avail_in != 0) {
        return std::nullopt;
    }
    auto parsed = engine::Json::parse(text, "cloud save");
    if (!parsed) {
        return std::nullopt;
    }
    return *parsed;
}

// Stops at the first failing part in table order. Missing parts are no problem, so an empty object
// passes, and keys that the table does not know are not looked at.
std::optional<std::string> CloudSave::findProblem(const engine::Json& bundle) {
    if (!bundle.isObject()) {
        return "the cloud save is no bundle of parts";
    }
    for (const BundlePart& part : bundleParts()) {
        const engine::Json value = bundle[part.name];
        if (!value.isMissing() && !part.check(value)) {
            return std::string("the part ") + part.name + " of the cloud save is damaged";
        }
    }
    return std::nullopt;
}

void CloudSave::writeBundle(engine::Entity& anyEntity, const engine::Json& bundle) {
    auto saves = engine::getRootComponent<SaveManager>(anyEntity);
    if (!saves) {
        return;
    }
    // All in one frame: the store commits the frame's writes as one transaction.
    for (const BundlePart& part : bundleParts()) {
        const engine::Json value = bundle[part.name];
        // A part absent from the bundle is not cleared in the store; what is saved there remains.
        if (!value.isMissing()) {
            part.save(*saves, part.fromBundle(value));
        }
    }
}

void CloudSave::saveToCloud(engine::Entity& anyEntity, const engine::Json& bundle, BundleCallback onSaveSuccessful,
                            BundleCallback onSaveError) {
    auto once = std::make_shared<Once>();
    // Does not claim the flag itself, so whoever calls it must have claimed it first. It holds its
    // own copy of the bundle, because the caller's reference may be gone when the answer arrives.
    auto failed = [once, bundle, onSaveError = std::move(onSaveError)] {
        if (onSaveError) {
            onSaveError(bundle);
        }
    };
    auto session = engine::getRootComponent<GameSparksManager>(anyEntity);
    if (!session) {
        // Without a session no request or time-out competes for the answer, so the flag is not
        // needed. The failure goes through the delay helper with a delay of 0 instead of being
        // called directly here.
        gantrel::MiscUtils::callWithDelay(&anyEntity.topmost(), failed, 0);
        return;
    }
    const std::string hex = convertSaveToHex(bundle);
    session->log("The hex to save is " + std::to_string(hex.size()) + " characters long");
    // The handlers use the session only for logging, so they hold it weakly and still report the
    // result if it has gone.
    std::weak_ptr<GameSparksManager> weakSession = session;
    session->runEventV2(
        "saveCloudData", {{"data", hex}, {"isBackupData", 0}},
        [once, weakSession, bundle, onSaveSuccessful = std::move(onSaveSuccessful)](const engine::Json&) {
            // An answer after the time-out finds the flag taken and returns, so the caller is not
            // told of success after having been told of failure.
            if (!once->claim()) {
                return;
            }
            if (const auto alive = weakSession.lock()) {
                alive->log("Successfully saved to cloud!");
            }
            if (onSaveSuccessful) {
                onSaveSuccessful(bundle);
            }
        },
        [once, weakSession, failed](const engine::Json&) {
            if (!once->claim()) {
                return;
            }
            failed();
            if (const auto alive = weakSession.lock()) {
                alive->log("Error saving to cloud!");
            }
        },
        {false, true, kAnswerSeconds});
    // Set after the request is sent; should an answer come before the timer runs out, the flag is
    // already claimed and the timer does nothing.
    whenSilent(anyEntity, once, failed);
}

// The current local bundle is sent along as "backupData", in the same hex form. The store is
// written only after the answer has been read and checked, so each failing path leaves the local
// save as it was.
void CloudSave::loadFromCloud(engine::Entity& anyEntity, const engine::Json& currentBundle,
                              LoadedCallback onLoadSuccessful, std::function<void()> onLoadError) {
    auto once = std::make_shared<Once>();
    auto failed = [onLoadError = std::move(onLoadError)] {
        if (onLoadError) {
            onLoadError();
        }
    };
    auto session = engine::getRootComponent<GameSparksManager>(anyEntity);
    if (!session) {
        gantrel::MiscUtils::callWithDelay(&anyEntity.topmost(), failed, 0);
        return;
    }
    std::weak_ptr<GameSparksManager> weakSession = session;
    // The answer may come after the scene has gone, so the root is held weakly. `shared_from_this`
    // requires that the root is already owned by a shared pointer.
    std::weak_ptr<engine::Entity> weakRoot = anyEntity.topmost().shared_from_this();
    session->runEventV2(
        "loadCloudData", {{"backupData", convertSaveToHex(currentBundle)}},
        [once, weakSession, weakRoot, onLoadSuccessful = std::move(onLoadSuccessful),
         failed](const engine::Json& scriptData) {
            if (!once->claim()) {
                return;
            }
            const auto alive = weakSession.lock();
            const auto root = weakRoot.lock();
            auto log = [&alive](const std::string& line) {
                if (alive) {
                    alive->log(line);
                }
            };
            // A root that has gone counts as a failure too, since there would be no store to write
            // to.
            if (!scriptData.isObject() || !root) {
                log("Error loading loaded cloud data. loadedData is empty!");
                failed();
                return;
            }
            const auto bundle = convertHexToSave(scriptData["data"].text());
            if (!bundle) {
                log("Error loading from cloud! The saved data cannot be read.");
                failed();
                return;
            }
            // Has to stand between decoding and writing: valid JSON can still hold a part of the
            // wrong form, and writing would begin with the parts before it.
            if (const auto problem = findProblem(*bundle)) {
                log("Error loading from cloud! " + *problem + ".");
                failed();
                return;
            }
            // Comes before the success callback, so the parts have been passed to the save
            // operations by the time the caller reacts.
            writeBundle(*root, *bundle);
            if (onLoadSuccessful) {
                onLoadSuccessful(scriptData["timeStamp"]);
            }
            log("Successfully loaded from cloud!");
        },
        [once, weakSession, failed](const engine::Json& error) {
            // Claimed before logging as well, so an error that arrives after the time-out leaves
            // no trace in the log.
            if (!once->claim()) {
                return;
            }
            if (const auto alive = weakSession.lock()) {
                alive->log("Error loading from cloud! Error response is " + error.dump());
            }
            failed();
        },
        {false, true, kAnswerSeconds});
    whenSilent(anyEntity, once, failed);
}

} // namespace brazemire
