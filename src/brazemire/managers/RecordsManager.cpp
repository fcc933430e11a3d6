/*
 * Gathers the game's data tables from package, device and backend and builds the record objects
 * that answer the game's lookups. loadAndPrepareVersions() compares the device's versions with the
 * backend's and lists the tables to fetch; loadAllRecords() reads the kept copies of the others,
 * downloads the listed ones, lets collate() choose per table and builds in timed steps. Without
 * that list nothing is downloaded, so the version check has to come first. Waits on the backend
 * end with a time-out, and a table without a usable copy comes from the package.
 */
#include "brazemire/managers/RecordsManager.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/DialogueRecords.h"
#include "brazemire/data/records/EnemyRecords.h"
#include "brazemire/data/records/FameLevelRecords.h"
#include "brazemire/data/records/GameScoreRecords.h"
#include "brazemire/data/records/IngredientPoolRecord.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/PackagedTable.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/RecordsBackend.h"
#include "brazemire/data/records/RecordsStorage.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/data/records/TrainingRecords.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/data/records/TutorialRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "engine/Entity.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <chrono>

namespace brazemire {

namespace {

// Keys that may stand beside the table names in the backend's answer; they are skipped without the
// warning an unknown name draws.
constexpr const char* kNotTableKeys[] = {"_id", "build_version"};
// An address given as this text is treated as no address at all.
constexpr const char* kUndefinedUrl = "undefined";

/// Calls its function at most once, whichever of the answer and the time-out comes first.
class Once {
public:
    template <typename F>
    explicit Once(F function) : _function(std::move(function)) {}
    template <typename... Args>
    void operator()(Args&&... args) {
        if (!_function) {
            return;
        }
        // The function is moved out and cleared before it runs, so a call made from inside it does
        // nothing, while the local keeps its captures alive until it returns.
        auto function = std::move(_function);
        _function = nullptr;
        function(std::forward<Args>(args)...);
    }
    // True from the moment the call begins, not only once it has returned.
    bool hasFired() const { return !_function; }

private:
    // The version check uses the same class and ignores the copies it is handed.
    std::function<void(RecordsManager::Copies)> _function;
};

std::string listAsText(const std::vector<std::string>& names) {
    engine::Json list = engine::Json::array();
    for (const auto& name : names) {
        list.push(name);
    }
    return list.dump();
}

// A table without a copy gives an empty Json, which isUsableCopy() refuses and the record classes
// are given as "nothing offered".
engine::Json taken(const RecordsManager::Copies& copies, const std::string& tableName) {
    const auto found = copies.find(tableName);
    return found == copies.end() ? engine::Json() : found->second;
}

bool isNotTableKey(const std::string& key) {
    return std::find_if(std::begin(kNotTableKeys), std::end(kNotTableKeys),
                        [&](const char* name) { return key == name; }) != std::end(kNotTableKeys);
}

} // namespace

RecordsManager::RecordsManager(Sources sources) : _sources(std::move(sources)) {}

RecordsManager::~RecordsManager() = default;

bool RecordsManager::isKnownTable(const std::string& tableName) {
    // The name is a std::string, so the text is compared; comparing two const char* would compare
    // addresses.
    return std::find_if(kRecordsArray.begin(), kRecordsArray.end(),
                        [&](const char* name) { return tableName == name; }) != kRecordsArray.end();
}

// The version must be text and the data a container with at least one entry. The fallback made in
// loadRecordsFromSave() has null data and so fails here, which sends that table to the packaged
// version.
bool RecordsManager::isUsableCopy(const engine::Json& copy) {
    if (!copy.isObject() || !copy["version"].isString()) {
        return false;
    }
    const engine::Json data = copy["data"];
    return (data.isObject() || data.isArray()) && data.size() > 0;
}

// Compares the kind of container and the kind of the first row, no more: a packaged object of rows
// refuses an array, and rows that are objects refuse a copy whose first row is a number. Field
// names and later rows are not looked at.
bool RecordsManager::hasPackagedShape(const engine::Json& copy, const engine::Json& packaged) {
    const engine::Json ours = packaged["data"];
    if (!ours.isObject() && !ours.isArray()) {
        // A packaged table without a container sets no shape to compare with, so the copy is
        // accepted.
        return true;
    }
    const engine::Json theirs = copy["data"];
    if (ours.isObject() != theirs.isObject() || ours.isArray() != theirs.isArray()) {
        return false;
    }
    // Besides having no row to compare, an empty container would make front() below undefined.
    if (ours.size() == 0 || theirs.size() == 0) {
        return true;
    }
    // For objects the first key of each side is used. The keys may differ, since only the kind of
    // row counts.
    const engine::Json ourRow = ours.isArray() ? ours[0] : ours[ours.keys().front()];
    const engine::Json theirRow = theirs.isArray() ? theirs[0] : theirs[theirs.keys().front()];
    return ourRow.isObject() == theirRow.isObject() && ourRow.isArray() == theirRow.isArray();
}

// Takes a web address of limited length that has no spaces or control characters, exactly one
// "://" and something after it.
bool RecordsManager::isAcceptableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) {
        return false;
    }
    // Lower-cased for the tests alone, so a scheme in capitals passes while the caller goes on
    // using the address as it was given.
    const std::string lower = engine::utf8::lower(url);
    const bool isWeb = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    const bool isPlain = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below the space;
        // the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
    // The second search starts behind the first "://", so an address carrying another full address
    // in its query is refused, and the length test refuses a bare scheme.
    return isWeb && isPlain && lower.find("://", lower.find("://") + 3) == std::string::npos &&
           lower.size() > lower.find("://") + 3;
}

// Writes to the debug log in any case and to the overlay only when the topmost entity has one.
void RecordsManager::log(const std::string& message) const {
    const auto owner = entity();
    if (auto overlay = owner ? owner->topmost().getComponent<gantrel::DebugOverlay>() : nullptr) {
        overlay->log(message);
    }
    gantrel::Debug::log(message);
}

// Callbacks hold this instead of the manager itself, so a pending answer or timer does not keep it
// alive. It needs a shared owner and cannot be used in the constructor.
std::weak_ptr<RecordsManager> RecordsManager::weakSelf() {
    return std::static_pointer_cast<RecordsManager>(shared_from_this());
}

// The delay hangs on the entity. Without one the action is dropped, so the manager must be
// attached before any loading starts, or neither the build steps nor the time-outs would run.
void RecordsManager::later(double delaySeconds, std::function<void()> action) {
    if (const auto owner = entity()) {
        gantrel::MiscUtils::callWithDelay(owner.get(), std::move(action), delaySeconds);
    }
}

// The version check.

void RecordsManager::loadAndPrepareVersions(Callback callback) {
    // A list with entries from an earlier check stands and is not asked for again; an empty one
    // leads to a new check.
    if (_recordsToRequestFromGS && !_recordsToRequestFromGS->empty()) {
        callback();
        return;
    }
    log(std::string("Loading and preparing versions for build: ") + kBuildVersion);
    auto self = weakSelf();
    loadRecordVersionsFromSave([self, callback = std::move(callback)](const engine::Json& versions) mutable {
        const auto manager = self.lock();
        if (!manager || manager->isDisposed()) {
            return;
        }
        // From here the list exists but is empty, which differs from no list: loadAllRecords()
        // goes to the backend only when the check has run.
        manager->_recordsToRequestFromGS = std::vector<std::string>{};
        manager->_liveVersions.clear();
        manager->log("Getting the latest versions from GS...");
        // Shared by the backend's answer and the time-out below, so the caller is called back
        // once, whichever comes first.
        auto finish = std::make_shared<Once>([callback = std::move(callback)](const Copies&) { callback(); });
        if (!manager->_sources.backend) {
            manager->log(std::string("Did not get a valid json data versions for build ") + kBuildVersion);
            (*finish)(Copies{});
            return;
        }
        manager->_sources.backend->getLiveJsonDataVersions(kBuildVersion,
                                                           [self, finish, versions](const engine::Json& answer) {
                                                               const auto alive = self.lock();
                                                               if (!alive || alive->isDisposed()) {
                                                                   return;
                                                               }
                                                               // The list must be filled before the callback runs,
                                                               // because the callback may go on to
                                                               // loadAllRecords(), which reads it.
                                                               alive->onLiveVersions(answer, versions);
                                                               (*finish)(Copies{});
                                                           });
        // A backend that errs or stays silent never answers: the title must not wait for it for ever.
        manager->later(kBackendPatienceSeconds, [self, finish] {
            // This test only guards the log line; calling finish a second time has no effect.
            if (const auto alive = self.lock(); alive && !finish->hasFired()) {
                alive->log(std::string("Did not get a valid json data versions for build ") + kBuildVersion);
            }
            (*finish)(Copies{});
        });
    });
}

// Fills the list of tables to request. When the answer holds no version object the list stays
// empty and the version map unset, so initializeTheRecords() leaves the stored versions as they
// are.
void RecordsManager::onLiveVersions(const engine::Json& answer, const engine::Json& versions) {
    const engine::Json live = answer["json_versions"];
    if (!live.isObject()) {
        log(std::string("Did not get a valid json data versions for build ") + kBuildVersion);
        return;
    }
    log("Records versions from GS: " + live.dump());
    for (const auto& [tableName, version] : live.members()) {
        if (isNotTableKey(tableName)) {
            continue;
        }
        const auto liveVersion = version.asText();
        // Names come from outside and later serve as keys for downloads and storage, so only
        // tables the game knows, with a readable version, are taken.
        if (!isKnownTable(tableName) || !liveVersion) {
            gantrel::Debug::logWarning("The backend announced " + tableName + ", which is no table of the game.");
            continue;
        }
        // Any difference counts, not just a higher number: "3" on the device against "4" live is
        // requested, and so is "5" against "4". A table the device has no version for is requested
        // too.
        if (versions[tableName].asText() != liveVersion) {
            _liveVersions[tableName] = *liveVersion;
            _recordsToRequestFromGS->push_back(tableName);
        }
    }
    // The device's versions are kept here, not the live ones. acceptDownload() moves an entry on
    // only once its copy is stored, so a table whose download fails is requested again at the next
    // start.
    _loadedJsonRecordVersionsMap = versions;
    log("Records to be loaded from GS: " + listAsText(*_recordsToRequestFromGS));
}

// The default map names every known table, so on a first start a table is requested as soon as its
// live version differs from the default one.
void RecordsManager::loadRecordVersionsFromSave(std::function<void(engine::Json)> callback) {
    engine::Json defaults = engine::Json::object();
    for (const char* tableName : kRecordsArray) {
        defaults.set(tableName, kDefaultVersion);
    }
    auto self = weakSelf();
    _sources.storage->loadVersions(
        *this,
        [self, defaults, callback = std::move(callback)](const engine::Json& stored) {
            const auto manager = self.lock();
            if (!manager) {
                return;
            }
            engine::Json versions = stored;
            // The stored value may still be something other than an object, and the members are
            // walked below and compared later, so the defaults replace it as a whole.
            if (!versions.isObject()) {
                versions = defaults;
                manager->log("Got empty loadJsonRecordVersionsMap. Using defaultVersionsData instead.");
            }
            std::string line = "Json records from device: ";
            for (const auto& [tableName, version] : versions.members()) {
                line += tableName + ": " + version.text() + "; ";
            }
            manager->log(line);
            callback(versions);
        },
        defaults);
}

// The build.

void RecordsManager::loadAllRecords(const std::shared_ptr<const TableFiles>& files, Callback callback) {
    if (_hasLoadedAllRecords) {
        callback();
        return;
    }
    // Set before the first delayed read, so a second call cannot start a second build while this
    // one is under way.
    _hasLoadedAllRecords = true;
    // Needed before any copy is judged: fitsPackagedTable() compares kept and downloaded tables
    // with these files.
    _packagedFiles = files;
    // Started ahead of the device reads and downloads, which gives the other thread time to finish
    // before the build steps ask for its tables.
    parseLargeTablesAside(*files);
    log("Loading all records...");
    log("To exclude from loading from deviceJsonRecords: " +
        (_recordsToRequestFromGS ? listAsText(*_recordsToRequestFromGS) : std::string("null")));
    auto self = weakSelf();
    // Tables due for download are not read from the device, as their kept copy is out of date. If
    // the download then fails, the packaged table is used, not the old copy.
    loadRecordsFromSave(
        _recordsToRequestFromGS, [self, files, callback = std::move(callback)](const Copies& deviceCopies) {
            const auto manager = self.lock();
            if (!manager) {
                return;
            }
            // Both branches below end here, with or without downloads. The device copies are
            // captured by value because the answer can come long after this callback has returned.
            auto build = [self, files, callback, deviceCopies](const Copies& downloaded) {
                if (const auto alive = self.lock()) {
                    alive->initializeTheRecords(files, alive->collate(deviceCopies, downloaded), callback);
                }
            };
            const auto& backend = manager->_sources.backend;
            // Downloads need a backend, a logged-in player and a finished version check; otherwise
            // the build goes on with device and package.
            if (backend && backend->isLoggedIn() && manager->_recordsToRequestFromGS) {
                manager->loadRecordsFromGS(*manager->_recordsToRequestFromGS, build);
            } else {
                build(Copies{});
            }
        });
}

// Spreads the reads over time so that no single frame carries them all. With three tables to read
// they start at 0, 1 and 2 intervals, and the closing callback follows at 3.
void RecordsManager::loadRecordsFromSave(const std::optional<std::vector<std::string>>& toExclude,
                                         std::function<void(Copies)> callback) {
    log("Loading records from save...");
    auto copies = std::make_shared<Copies>();
    auto self = weakSelf();
    int read = 0;
    for (const char* tableName : kRecordsArray) {
        if (toExclude && std::find(toExclude->begin(), toExclude->end(), tableName) != toExclude->end()) {
            continue;
        }
        // What the storage hands back when it has no copy: a version without data, which is later
        // refused as unusable.
        engine::Json fallback = engine::Json::object();
        fallback.set("version", kDefaultVersion);
        fallback.set("data", nullptr);
        const std::string name = tableName;
        later(read * kDeviceReadInterval, [self, copies, name, fallback] {
            const auto manager = self.lock();
            if (!manager) {
                return;
            }
            manager->log("Loading savedJsonRecordsData: " + name);
            manager->_sources.storage->loadCopy(
                name, *manager,
                [copies, name](const engine::Json& copy) {
                    if (!copy.isMissing()) {
                        (*copies)[name] = copy;
                    }
                },
                fallback);
        });
        // Counts only tables really read, so excluded ones leave no gaps in the timing.
        ++read;
    }
    later(read * kDeviceReadInterval, [self, copies, callback = std::move(callback)] {
        if (const auto manager = self.lock()) {
            manager->log("Loaded all savedJsonRecordsData! Continuing...");
            callback(*copies);
        }
    });
}

void RecordsManager::loadRecordsFromGS(const std::vector<std::string>& toDownload,
                                       std::function<void(Copies)> callback) {
    log("Records that are not in sync with GS: " + listAsText(toDownload));
    log("Fetching the latest records...");
    // With nothing to fetch the build goes on at once rather than wait for the backend or the
    // time-out.
    if (toDownload.empty()) {
        log("Nothnig to fetch from GS.");
        callback(Copies{});
        return;
    }
    // The answer, the last download and the time-out can each end the wait; this lets the first of
    // them through and ignores the rest.
    auto once = std::make_shared<Once>(std::move(callback));
    // Wraps the once-only call in a plain function type, the form onTableUrls() takes.
    auto finish = std::make_shared<std::function<void(Copies)>>([once](Copies copies) { (*once)(std::move(copies)); });
    // Shared between the downloads and the time-out. If five tables were asked for and three have
    // arrived when time runs out, those three are used and the other two come from the package.
    auto partial = std::make_shared<Copies>();
    auto self = weakSelf();
    _sources.backend->getLatestJsonUrls(kBuildVersion, toDownload,
                                        [self, toDownload, partial, finish](const engine::Json& answer) {
                                            if (const auto manager = self.lock(); manager && !manager->isDisposed()) {
                                                manager->onTableUrls(answer, toDownload, partial, finish);
                                            }
                                        });
    // Whatever is still outstanding then is given up: the game goes on with the copies it has.
    later(kBackendPatienceSeconds, [self, once, partial, finish] {
        // As in the version check, the test only keeps the log line from appearing after a normal
        // end.
        if (const auto manager = self.lock(); manager && !once->hasFired()) {
            manager->log("Gave up waiting for the latest records; going on with those at hand.");
        }
        (*finish)(*partial);
    });
}

// Turns the backend's map of addresses into downloads. Every way out has to call finish or leave
// downloads running that will, else the build would wait for the time-out.
void RecordsManager::onTableUrls(const engine::Json& answer, const std::vector<std::string>& names,
                                 const std::shared_ptr<Copies>& partial,
                                 const std::shared_ptr<std::function<void(Copies)>>& finish) {
    if (!answer.isObject()) {
        log("Nothing fetched from GS...");
        (*finish)(Copies{});
        return;
    }
    log("URLS to download from: " + answer.dump());
    std::vector<std::pair<std::string, std::string>> downloads;
    for (const auto& name : names) {
        const auto url = answer[name].asText();
        // No address for a table is an ordinary answer and passes without a warning.
        if (!url || *url == kUndefinedUrl) {
            continue;
        }
        // An address that fails the test costs only its own table; the others are still fetched.
        if (!isKnownTable(name) || !isAcceptableUrl(*url)) {
            gantrel::Debug::logWarning("The address offered for " + name + " is not fetched: " + *url);
            continue;
        }
        downloads.emplace_back(name, *url);
    }
    // Without downloads nothing would ever count down to the end, so the wait is ended here.
    if (downloads.empty()) {
        (*finish)(Copies{});
        return;
    }
    // Set to the full number before the first download starts. Counting up inside the loop would
    // let a download that answers at once bring it to zero while others are still to be started.
    auto outstanding = std::make_shared<std::size_t>(downloads.size());
    auto self = weakSelf();
    for (const auto& [name, url] : downloads) {
        // The name is copied into the callback, since the list of downloads is gone by the time an
        // answer comes later.
        _sources.backend->download(
            url, kMaxDownloadBytes,
            [self, name = name, outstanding, partial, finish](const std::shared_ptr<const std::string>& body) {
                const auto manager = self.lock();
                if (!manager || manager->isDisposed()) {
                    return;
                }
                manager->acceptDownload(name, body, *partial);
                // A failed or refused table counts as well, because acceptDownload() simply
                // returns. With three downloads of which one fails, the third answer still ends
                // the wait, with two tables.
                if (--*outstanding == 0) {
                    (*finish)(*partial);
                }
            });
    }
}

// Checks a body in order of cost: present and within the limit, then parsed, then compared with
// the packaged table. A body that fails leaves the stored copy, the version map and the collected
// copies untouched.
void RecordsManager::acceptDownload(const std::string& tableName, const std::shared_ptr<const std::string>& body,
                                    Copies& copies) {
    if (!body || body->size() > kMaxDownloadBytes) {
        gantrel::Debug::logWarning("The download of " + tableName + " failed.");
        return;
    }
    auto parsed = engine::Json::parse(*body, tableName);
    // The parse result must be tested first, as it is dereferenced for the shape test.
    if (!parsed || !fitsPackagedTable(tableName, *parsed)) {
        gantrel::Debug::logWarning("The download of " + tableName + " is no usable table.");
        return;
    }
    log("Got the JSON file for " + tableName + " with version " + (*parsed)["version"].text());
    // Stored before the version map is changed, so the map does not name a version the storage was
    // never given.
    _sources.storage->saveCopy(tableName, *parsed);
    // Only a copy kept on the device is current: the next start then reads it without asking again.
    if (_loadedJsonRecordVersionsMap) {
        // The announced version is noted in preference to the file's own, because the next check
        // compares against the announced one. If the file said "3" and the backend "4", noting "3"
        // would request the table again at every start.
        const auto live = _liveVersions.find(tableName);
        _loadedJsonRecordVersionsMap->set(tableName,
                                          live != _liveVersions.end() ? live->second : (*parsed)["version"].text());
    }
    copies[tableName] = *parsed;
}

// Chooses for each table the downloaded copy, else the one from the device, else none. A table
// left out of the result is built from the package, as taken() then gives an empty Json.
RecordsManager::Copies RecordsManager::collate(const Copies& deviceCopies, const Copies& downloadedCopies) const {
    Copies chosen;
    for (const char* tableName : kRecordsArray) {
        const std::string name = tableName;
        // Both sources are tested again here, since a kept copy may come from a time when the
        // packaged table had another shape.
        if (const engine::Json downloaded = taken(downloadedCopies, name); fitsPackagedTable(name, downloaded)) {
            log(name + " to be taken from GSJsonRecords");
            if (name == "store") {
                log("Content of store is " + downloaded.dump());
            }
            chosen[name] = downloaded;
        } else if (const engine::Json saved = taken(deviceCopies, name); fitsPackagedTable(name, saved)) {
            log(name + " to be taken from SavedJsonRecords.");
            chosen[name] = saved;
        } else {
            log(name + " to be taken from DeviceJsonRecords.");
        }
    }
    return chosen;
}

bool RecordsManager::fitsPackagedTable(const std::string& tableName, const engine::Json& copy) const {
    if (!isUsableCopy(copy)) {
        return false;
    }
    // Without packaged files there is no shape to compare with, so a usable copy is enough.
    if (!_packagedFiles) {
        return true;
    }
    // Reads the table directly and not through packagedTable(), which gives each table parsed
    // aside away only once; using it here would take the table from the build step that needs it.
    return hasPackagedShape(copy, OfflineDatabaseReaderWriter::getData(tableName, *_packagedFiles));
}

// Saves the versions, sets up the configuration and schedules the build steps; the callback runs
// only after all of them and after the competitions have been read.
void RecordsManager::initializeTheRecords(const std::shared_ptr<const TableFiles>& files, Copies takenCopies,
                                          Callback callback) {
    // Saved this late because the downloads have by now moved their entries on. The map is unset
    // when no live versions were learnt.
    if (_loadedJsonRecordVersionsMap) {
        _sources.storage->saveVersions(*_loadedJsonRecordVersionsMap);
    }
    engine::Entity* entity = entityPointer();
    // The root's configuration is shared with the rest of the game; a private one stands in when
    // there is none, so the steps can rely on the pointer.
    _config = entity != nullptr ? engine::getRootComponent<GlobalConfig>(*entity) : nullptr;
    if (!_config) {
        _config = std::make_shared<GlobalConfig>();
    }
    const auto debug = entity != nullptr ? engine::getRootComponent<DebugConfig>(*entity) : nullptr;
    // Has to come before the steps, since the chef and enemy records are built with this
    // configuration.
    _config->setup(*files, taken(takenCopies, "global_config"), debug.get());
    auto self = weakSelf();
    for (auto& step : buildSteps(files, std::move(takenCopies))) {
        later(step.delaySeconds, [self, build = std::move(step.build)] {
            // The steps capture the bare manager pointer. This lock keeps the manager alive while
            // one runs and skips those due after disposal.
            if (const auto manager = self.lock(); manager && !manager->isDisposed()) {
                build();
            }
        });
    }
    // The last step is due after nine intervals, so ten puts this behind all of them.
    later(10 * kBuildStepInterval, [self, callback = std::move(callback)] {
        if (const auto manager = self.lock(); manager && !manager->isDisposed()) {
            // The callback is parked and not called, as the competitions may still have rows to
            // read; continueBuilding() calls it when they are done, perhaps right away.
            manager->_pendingFinish = callback;
            manager->continueBuilding();
        }
    });
}

void RecordsManager::parseLargeTablesAside(const TableFiles& files) {
    // The texts are fetched here, on the game's thread, which owns the loaded packs; only parsing moves away.
    std::vector<std::pair<std::string, std::shared_ptr<const std::string>>> texts;
    texts.reserve(std::size(kTablesParsedAside));
    for (const char* tableName : kTablesParsedAside) {
        texts.emplace_back(tableName, files.readFile(std::string(tableName) + ".json"));
    }
    // The launch policy asks for a thread of its own. A deferred task would never report ready to
    // packagedTable(), and the parsing would stay on the game's thread. The lambda owns the texts
    // and touches no member.
    _parsingAside = std::async(std::launch::async, [texts = std::move(texts)] {
        std::map<std::string, engine::Json> parsed;
        for (const auto& [tableName, text] : texts) {
            // A table without text gets no entry, so packagedTable() goes to the files for it.
            if (text) {
                auto json = engine::Json::parse(*text, tableName);
                parsed[tableName] = json ? *json : engine::Json();
            }
        }
        return parsed;
    });
}

// Hands over a table parsed aside, or parses it here when it is not there. It does not wait for
// the other thread: if that one is still busy, the table is read on the game's thread instead.
engine::Json RecordsManager::packagedTable(const TableFiles& files, const std::string& tableName) {
    if (_parsingAside.valid() && _parsingAside.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // A future can be read once; after this valid() is false and later calls go straight to
        // the map.
        _parsedAside = _parsingAside.get();
    }
    const auto found = _parsedAside.find(tableName);
    if (found != _parsedAside.end()) {
        engine::Json table = std::move(found->second);
        // Each parsed table is given out once and its memory let go; a second request for the same
        // name reads the files again.
        _parsedAside.erase(found);
        return table;
    }
    return OfflineDatabaseReaderWriter::getData(tableName, files);
}

// Runs the reading of the competitions frame by frame, between and after the timed steps.
void RecordsManager::onUpdate(double elapsedSeconds) {
    (void)elapsedSeconds;
    continueBuilding();
}

// Reads a limited number of competition rows per call and, once the steps are over as well,
// reports the end. It may be called at any time, as both parts do nothing without work.
void RecordsManager::continueBuilding() {
    if (_competitionsBeingRead && _competitionsBeingRead->continueReading(kCompetitionRowsPerFrame, _sources.random)) {
        // Published only when fully read, so no lookup sees a half-filled table.
        _competitionRecords = std::move(_competitionsBeingRead);
        _competitionsBeingRead.reset();
        // The chefs are built in step 2 and the competitions may finish before or after that.
        // Whichever comes second makes the link: here, or in step 2.
        if (_chefRecords) {
            _competitionRecords->setChefRecords(_chefRecords);
        }
    }
    // Two conditions must meet in either order: the last step has passed and no competitions are
    // left to read.
    if (_pendingFinish && !_competitionsBeingRead) {
        // Taken out before the call, so the callback runs once even if it leads back into this
        // method.
        auto callback = std::move(_pendingFinish);
        _pendingFinish = nullptr;
        log("Finished initializing all records...");
        callback();
    }
}

// Lists the steps with their delays. Order matters where one table is built from another: traits
// before chefs in step 2, ingredients in step 4 before the ingredient pool in step 9.
std::vector<RecordsManager::BuildStep> RecordsManager::buildSteps(const std::shared_ptr<const TableFiles>& files,
                                                                  Copies copies) {
    // The largest tables (competitions, tips, world events) are built in steps of their own, so that no frame
    // carries two of them.
    auto shared = std::make_shared<Copies>(std::move(copies));
    // Holds the shared copies, so they live as long as a step that needs them and are freed with
    // the last one.
    const auto offered = [shared](const char* tableName) { return taken(*shared, tableName); };
    // Step 3 is due three intervals after the steps are scheduled; the closing delay in
    // initializeTheRecords() must stay above the highest number used here.
    const auto step = [](int index) { return index * kBuildStepInterval; };
    return {
        {step(1),
         [this, files, offered] {
             // Only set up here; its rows are read by continueBuilding() over the following
             // frames.
             _competitionsBeingRead = std::make_shared<CompetitionRecords>(
                 PackagedTable{packagedTable(*files, "competition")}, offered("competition"));
             _pvpCompetitionRecords = std::make_shared<PvpCompetitionRecords>(*files, offered("pvp_competitions"));
         }},
        {step(2),
         [this, files, offered] {
             // Must exist before the next line, which hands it to the chef records.
             _traitRecords = std::make_shared<TraitRecords>(*files, offered("traits"));
             _chefRecords = std::make_shared<ChefRecords>(*files, _traitRecords, offered("chefs"), _config,
                                                          _sources.hasSkippedTutorial);
             _enemyRecords = std::make_shared<EnemyRecords>(*files, offered("enemies"), *_config);
             // The competitions sit in one of two pointers, depending on whether they are still
             // being read, so both are tried.
             for (const auto& competitions : {_competitionRecords, _competitionsBeingRead}) {
                 if (competitions) {
                     competitions->setChefRecords(_chefRecords);
                 }
             }
         }},
        {step(3),
         [this, files, offered] {
             _tipsRecords =
                 std::make_shared<TipsRecords>(PackagedTable{packagedTable(*files, "tips")}, offered("tips"));
         }},
        {step(4),
         [this, files, offered] {
             _judgeRecords = std::make_shared<JudgeRecords>(*files, offered("judges"));
             _recipeRecords =
                 std::make_shared<RecipeRecords>(PackagedTable{packagedTable(*files, "recipes")}, offered("recipes"));
             _ingredientRecords = std::make_shared<IngredientRecords>(*files, offered("ingredients"));
         }},
        {step(5),
         [this, files, offered] {
             _worldEventRecords = std::make_shared<WorldEventRecords>(*files, offered("world_events"));
         }},
        {step(6),
         [this, files, offered] {
             // One record object is built from two tables, and each of them may come from a
             // different source.
             _npcRecords = std::make_shared<NPCRecords>(*files, offered("npcs"), offered("npc_paths"));
             _trainingRecords = std::make_shared<TrainingRecords>(*files, offered("trainings"));
             _musicRecords = std::make_shared<MusicRecords>(*files, offered("music"));
             _awardRecords = std::make_shared<AwardRecords>(*files, offered("awards"));
         }},
        {step(7),
         [this, files, offered] {
             _fameLevelRecords = std::make_shared<FameLevelRecords>(*files, offered("fame_levels"));
             _tutorialRecords = std::make_shared<TutorialRecords>(*files, offered("tutorials"));
             _vedozLocationRecords = std::make_shared<VedozLocationRecords>(*files, offered("vedoz_locations"));
             _gameScoreRecords = std::make_shared<GameScoreRecords>(*files, offered("game_scores"));
         }},
        {step(8),
         [this, files, offered] {
             _newsRecords = std::make_shared<NewsRecords>(*files, offered("news_articles"), offered("news_corner"));
             _storeRecords = std::make_shared<StoreRecords>(*files, offered("store"));
             // Billing is optional; without it the store table is built but not joined to the
             // product stores.
             if (_sources.billing) {
                 _storeRecords->connectWithProductStores(*_sources.billing);
             }
             _locationRecords = std::make_shared<LocationRecords>(*files, offered("locations"));
             _dialogueRecords = std::make_shared<DialogueRecords>(*files, offered("dialogue"));
         }},
        {step(9),
         [this, files, offered] {
             _blackMarketRecords = std::make_shared<BlackMarketRecords>(*files, offered("black_market"));
             _tileCostRecords = std::make_shared<TileCostRecords>(*files);
             // Takes the ingredient records of step 4 and no file of its own, so moving it ahead
             // of that step would hand it null.
             _ingredientPoolRecords = std::make_shared<IngredientPoolRecord>(_ingredientRecords);
         }},
    };
}

void RecordsManager::onDispose() {
    // Dropped together with the parked callback, so a late update can neither publish the
    // competitions nor report an end. Timed steps still pending are stopped by their own test for
    // disposal.
    _competitionsBeingRead.reset();
    _pendingFinish = nullptr;
    _parsedAside.clear();
    // Back to "no check has run", which is not the same as an empty list.
    _recordsToRequestFromGS.reset();
    _liveVersions.clear();
    _loadedJsonRecordVersionsMap.reset();
    _awardRecords.reset();
    _vedozLocationRecords.reset();
    _blackMarketRecords.reset();
    _chefRecords.reset();
    _competitionRecords.reset();
    _dialogueRecords.reset();
    _enemyRecords.reset();
    _fameLevelRecords.reset();
    _gameScoreRecords.reset();
    _ingredientPoolRecords.reset();
    _ingredientRecords.reset();
    _judgeRecords.reset();
    _locationRecords.reset();
    _musicRecords.reset();
    _newsRecords.reset();
    _npcRecords.reset();
    _pvpCompetitionRecords.reset();
    _recipeRecords.reset();
    _storeRecords.reset();
    _tileCostRecords.reset();
    _tipsRecords.reset();
    _trainingRecords.reset();
    _traitRecords.reset();
    _tutorialRecords.reset();
    _worldEventRecords.reset();
    // Comes last, after this class has let go of its own tables.
    GameTables::onDispose();
}

// The lookups of the data model.

std::shared_ptr<Chef> RecordsManager::fetchChefData(const ChefID& chefID) {
    // Null until step 2 has built the chefs and again after disposal, so callers must allow for it
    // during loading. The other lookups guard their tables in the same way.
    return _chefRecords ? _chefRecords->fetchChefData(chefID) : nullptr;
}

bool RecordsManager::doesChefExist(const ChefID& chefID) {
    // False can also mean that the table is not built yet, so it is no proof of an unknown chef
    // before loading has ended.
    return _chefRecords && _chefRecords->doesChefExist(chefID);
}

std::shared_ptr<Chef> RecordsManager::fetchEnemyData(const ChefID& enemyID) {
    return _enemyRecords ? _enemyRecords->fetchEnemyData(enemyID) : nullptr;
}

bool RecordsManager::doesEnemyExist(const ChefID& enemyID) {
    return _enemyRecords && _enemyRecords->doesEnemyExist(enemyID);
}

bool RecordsManager::doesJudgeExist(const JudgeID& judgeID) {
    return _judgeRecords && _judgeRecords->doesJudgeExist(judgeID);
}

std::optional<std::string> RecordsManager::getJudgeFullName(const JudgeID& judgeID) {
    // Two things can be missing, the table and the judge; both end as an empty optional, not as an
    // empty name.
    const auto judge = _judgeRecords ? _judgeRecords->fetchJudgeData(judgeID) : nullptr;
    return judge ? std::optional<std::string>(judge->get_fullName()) : std::nullopt;
}

std::shared_ptr<Recipe> RecordsManager::createRecipeInstance(const RecipeID& recipeID) {
    return _recipeRecords ? _recipeRecords->createRecipeInstance(recipeID) : nullptr;
}

std::shared_ptr<Ingredient> RecordsManager::fetchIngredient(const std::string& ingredientID, bool includeDisabled) {
    // Available from step 4 on; the flag for disabled ingredients is passed through unchanged.
    return _ingredientRecords ? _ingredientRecords->fetchIngredient(ingredientID, includeDisabled) : nullptr;
}

std::shared_ptr<ChefTrait> RecordsManager::createTraitInstance(const std::string& traitID) {
    return _traitRecords ? _traitRecords->createTraitInstance(traitID) : nullptr;
}

std::shared_ptr<Award> RecordsManager::getAwardByID(const std::string& awardID) {
    return _awardRecords ? _awardRecords->getAwardByID(awardID) : nullptr;
}

std::shared_ptr<const FameLevel> RecordsManager::getFameLevelByID(int level) {
    // Available from step 7 on, later than chefs and recipes, so code run during the build cannot
    // count on it.
    return _fameLevelRecords ? _fameLevelRecords->getFameLevelByID(level) : nullptr;
}

} // namespace brazemire
