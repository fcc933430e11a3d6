#include "brazemire/GameLaunch.h"

#include "backend/service/BackendService.h"
#include "brazemire/Brazemire.h"
#include "brazemire/backend/BackendHost.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "device/DeviceDialogs.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "platform/DatabaseFile.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <fmt/format.h>

namespace brazemire {

namespace {

/// The baked pack whose tables hold the prices and limits the embedded backend sells by.
constexpr const char* kPricedTablesPack = "a_jsons";

/// What the player is told when the frames' writes stop reaching the disk, and once they do again.
constexpr const char* kCannotSave = "The game cannot be saved just now: the disk may be full. It saves again once "
                                    "there is room.";
constexpr const char* kSavedAgain = "The game is saved again.";

/// A failure's message ends with a full stop before more is said after it.
std::string asSentence(std::string message) {
    if (!message.empty() && message.back() != '.') {
        message += '.';
    }
    return message;
}

} // namespace

platform::Result<std::unique_ptr<GameLaunch>> GameLaunch::start(platform::Platform& platform, Options options) {
    if (platform::KeyValueStore::isHeldByAnotherGame(options.dataFolder)) {
        return platform::Failure{fmt::format("Another copy of the game is already using the save folder {}. Close "
                                             "it before starting this one.",
                                             options.dataFolder.string())};
    }
    auto launch = std::make_unique<GameLaunch>(Passkey{});
    engine::Runtime::Options runOptions;
    runOptions.assetsFolder = options.assetsFolder;
    runOptions.catalogue = std::move(options.catalogue);
    runOptions.seed = options.seed;
    runOptions.steppedClock = options.steppedClock;
    auto runtime = engine::Runtime::create(platform, std::move(runOptions));
    if (!runtime) {
        return platform::Failure{runtime.error()};
    }
    launch->_runtime = std::move(*runtime);
    // The saves and the backend open on this thread while workers decode what the first frames show.
    if (auto assets = launch->_runtime->root()->getComponent<engine::AssetLoader>()) {
        Brazemire::prepareStartupPacks(*assets);
    }
    launch->openStores(options);

    // The switches belong to this run, with a developer's overrides; the main component finds them on the root.
    auto debug = std::make_shared<DebugConfig>();
    debug->setOverrides(std::move(options.debugOverrides));
    launch->_runtime->root()->addComponent(debug);

    launch->addBackend(platform, options);

    launch->_commitWatch = std::move(options.commitWatch);
    GameLaunch* self = launch.get();
    launch->_runtime->setCommitHook([self] { self->commitFrame(); });
    launch->_runtime->root()->addComponent(
        std::make_shared<Brazemire>(Brazemire::Stores{*launch->_store, launch->_protectedStore.get()},
                                    std::move(options.titleScreen), launch->_notices));
    return launch;
}

GameLaunch::GameLaunch(Passkey) {}

GameLaunch::~GameLaunch() {
    // The last frame's writes go out before the run and its save manager do.
    if (_store) {
        commitNow();
    }
    _runtime.reset();
}

platform::Status GameLaunch::commitNow() {
    const bool watched = _store->hasUncommittedChanges() && _commitWatch.before;
    if (watched) {
        _commitWatch.before(*_store);
    }
    platform::Status committed = _store->commit();
    if (watched && _commitWatch.after) {
        _commitWatch.after(static_cast<bool>(committed));
    }
    return committed;
}

void GameLaunch::openStores(const Options& options) {
    auto opened = platform::KeyValueStore::open(options.dataFolder);
    if (!opened) {
        _store = platform::KeyValueStore::openInMemory();
        tell(options, fmt::format("{} The game goes on, but nothing will be saved until the folder can be used.",
                                  asSentence(opened.error())));
        return;
    }
    _store = std::move(opened->store);
    _keepsSaves = true;
    if (opened->recovered) {
        tell(options, *opened->recovered);
    }
    auto secrets = platform::ProtectedStore::open(options.dataFolder);
    if (secrets) {
        _protectedStore = std::move(*secrets);
        if (_protectedStore->recovered()) {
            tell(options, *_protectedStore->recovered());
        }
    } else {
        tell(options,
             fmt::format("{} Your login will be kept only until the game closes.", asSentence(secrets.error())));
    }
}

void GameLaunch::addBackend(platform::Platform& platform, const Options& options) {
    engine::RuntimeServices& run = _runtime->services();
    const BackendHost::Parts parts{run.clock(), *_store, run.http(), platform.background()};
    if (!options.serverAddress.empty()) {
        _runtime->root()->addComponent(
            std::make_shared<BackendHost>(parts, options.serverAddress, options.serverCaFile));
        return;
    }
    // Without a folder of its own the game plays offline: an account made on a store of the run would be lost
    // with it, and its credentials with it.
    if (_keepsSaves) {
        backend::BackendSettings settings;
        settings.databaseFile = options.dataFolder / BackendHost::kEmbeddedDatabaseName;
        settings.tablesFolder = options.assetsFolder / kPricedTablesPack;
        if (options.steppedClock != nullptr) {
            // The service answers on workers: it reads the stepped time through a copy the frame keeps current.
            _backendWallClock = std::make_shared<std::atomic<std::int64_t>>(run.clock().wallMilliseconds());
            settings.wallMilliseconds = [time = _backendWallClock] { return time->load(); };
        }
        openEmbeddedBackend(options, std::move(settings));
    }
    _runtime->root()->addComponent(
        std::make_shared<BackendHost>(parts, _embeddedBackend, options.commitWatch.answered));
}

void GameLaunch::openEmbeddedBackend(const Options& options, backend::BackendSettings settings) {
    // A spoilt file would keep every later start offline and the device account out of reach: it goes aside
    // and the backend starts anew, as the save store does with its own. A file that only cannot be read now
    // (a full disk) is left as it is.
    const std::filesystem::path file = settings.databaseFile;
    std::optional<std::filesystem::path> setAside;
    if (platform::checkDatabaseFile(file) == platform::DatabaseFileCheck::Damaged) {
        auto aside = platform::moveDamagedDatabaseAside(file);
        if (!aside) {
            tell(options, fmt::format("{} The game goes on offline.", asSentence(aside.error())));
            return;
        }
        setAside = std::move(*aside);
    }
    std::string error;
    _embeddedBackend = backend::BackendService::open(std::move(settings), error);
    if (!_embeddedBackend) {
        tell(options, fmt::format("{} The game goes on offline.", asSentence(error)));
        return;
    }
    // Secrets started anew with no good copy left lost the install's id, and with it the way into its device
    // account: a new id takes back what the save holds, as after a damaged backend. Secrets that their copy
    // brought back keep the id and the login, whose accounts the backend still holds.
    const bool secretsStartedAnew = _protectedStore && _protectedStore->startedAnew();
    if (!setAside) {
        if (secretsStartedAnew) {
            restoreDeviceAccount();
        }
        return;
    }
    const bool restored = restoreDeviceAccount();
    tell(options,
         fmt::format("The game's account records were damaged. They were moved to {} and new ones were "
                     "started{} Accounts registered in this game, their cloud saves and arena fame start "
                     "anew.",
                     setAside->string(),
                     restored ? "; your gems, chef slots and purchases were taken over from your save." : "."));
}

bool GameLaunch::restoreDeviceAccount() {
    // The save keeps the last record the backend gave (or the one its player save implies): the same state
    // on the same computer, so the device account takes it back. Whatever only the backend held is gone.
    if (!_protectedStore) {
        return false;
    }
    std::optional<engine::Json> record;
    if (const auto kept = _store->get(SaveManager::kCriticalData)) {
        if (auto parsed = engine::Json::parse(*kept, SaveManager::kCriticalData); parsed && parsed->isObject()) {
            record = std::move(*parsed);
        }
    }
    if (!record) {
        if (const auto kept = _store->get(SaveManager::kPlayerSaveData)) {
            if (auto parsed = engine::Json::parse(*kept, SaveManager::kPlayerSaveData); parsed && parsed->isObject()) {
                record = SaveManager::deriveCriticalData(*parsed);
            }
        }
    }
    if (!record) {
        return false;
    }
    // Secrets lost at the same start took the install's id with them: the new backend knows no device yet,
    // so a new id takes the account over as well as the old one would.
    const std::string deviceId = SaveManager::deviceSecret(*_protectedStore, LoginManager::kDeviceIdKey);
    return _embeddedBackend->restoreDeviceAccount(deviceId, record->dump());
}

void GameLaunch::tell(const Options& options, std::string message) {
    if (options.tellPlayer) {
        options.tellPlayer(message);
    }
    _notices.push_back(std::move(message));
}

void GameLaunch::commitFrame() {
    if (_backendWallClock) {
        _backendWallClock->store(_runtime->services().clock().wallMilliseconds());
    }
    const platform::Status committed = commitNow();
    if (committed) {
        if (!_lastCommitFailure.empty()) {
            device::DeviceDialogs::of(*_runtime->root())->showToast(kSavedAgain);
        }
        _lastCommitFailure.clear();
        return;
    }
    // The writes stay gathered for the next frame's try; the same failure is told once, not sixty times a second.
    // The player hears of it too: a game closed before there is room again loses what it gathered meanwhile.
    if (committed.error() != _lastCommitFailure) {
        if (_lastCommitFailure.empty()) {
            device::DeviceDialogs::of(*_runtime->root())->showToast(kCannotSave);
        }
        _lastCommitFailure = committed.error();
        _runtime->services().reportProblem(committed.error());
    }
}

} // namespace brazemire
