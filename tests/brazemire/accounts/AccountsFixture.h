#pragma once

#include "backend/ClientDoubles.h"
#include "backend/ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/service/BackendService.h"
#include "brazemire/backend/BackendHost.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SaveQueueManager.h"
#include "engine/Entity.h"
#include "engine/SettleQueue.h"
#include "engine/TreeWalk.h"
#include "platform/Background.h"
#include "platform/KeyValueStore.h"
#include "platform/Reachability.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::test {

using backend::testing::CuttableTransport;
using backend::testing::ManualClock;
using backend::testing::NextFrameExecutor;

/// One backend on a fresh database, shared by the devices a test plays.
struct SharedBackend {
    SharedBackend() {
        backend::BackendSettings settings;
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = backend::testing::fixtureTables();
        settings.passwordCost = backend::PasswordCost::Minimal;
        settings.wallMilliseconds = [] { return backend::testing::kMarchTenth; };
        std::string error;
        service = backend::BackendService::open(settings, error);
        EXPECT_TRUE(service) << error;
    }
    backend::testing::TemporaryFolder folder;
    std::shared_ptr<backend::BackendService> service;
};

/// One device: a root with its save store, the backend session and the login and critical-data managers,
/// with frames the test steps. The backend can be cut off: failing at once, or silent; and the device's network
/// switched off.
class Device {
public:
    explicit Device(const std::shared_ptr<backend::BackendService>& service) {
        auto transport =
            std::make_unique<CuttableTransport>(std::make_unique<backend::EmbeddedTransport>(service, executor));
        mode = transport->mode;
        auto client = std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock);
        session = std::make_shared<GameSparksManager>(std::move(client));
        addManagers();
    }
    /// A device that plays with a brazemire-server, reached over HTTP as the game reaches it.
    explicit Device(const std::string& serverAddress) {
        host = std::make_shared<BackendHost>(BackendHost::Parts{clock, *store, http, background}, serverAddress, "");
        root->addComponent(host);
        session = std::make_shared<GameSparksManager>();
        addManagers();
    }

    void addManagers() {
        critical = std::make_shared<CriticalDataManager>(session);
        root->addComponent(saves);
        root->addComponent(session);
        root->addComponent(login);
        root->addComponent(critical);
        engine::TreeWalk().start(*root);
    }

    /// Moves time on by one frame and delivers what it brought.
    void frame(double seconds = 1.0 / 60) {
        clock.seconds += seconds;
        http.deliver();
        engine::TreeWalk().update(*root, seconds);
        settle.runDue();
    }
    /// Frames until the condition holds; false when it never did within `seconds`.
    bool until(const std::function<bool()>& done, double seconds = 30) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done()) {
                return true;
            }
            frame(0.1);
        }
        return done();
    }
    void connect() {
        session->connect();
        ASSERT_TRUE(until([this] { return session->getIsConnected(); }));
    }
    /// Logs in as the saved credentials (or the device account) say, and gives the outcome.
    bool logInAtStart() {
        std::optional<bool> outcome;
        login->logInUsingSavedLoginCredentials([&outcome](bool success) { outcome = success; });
        EXPECT_TRUE(until([&outcome] { return outcome.has_value(); }));
        return outcome.value_or(false);
    }
    /// The login kept on the device; never in the plain store.
    engine::Json savedCredentials() {
        EXPECT_FALSE(stored(SaveManager::kLoginCredentials).has_value());
        engine::Json credentials;
        saves->loadLoginCredentials(*root, [&credentials](const engine::Json& record) { credentials = record; });
        EXPECT_TRUE(until([&credentials] { return !credentials.isAbsent(); }));
        return credentials;
    }
    std::optional<std::string> stored(const std::string& key) { return store->get(key); }
    engine::Json storedJson(const std::string& key) {
        const auto text = stored(key);
        return text ? engine::Json::parse(*text).value() : engine::Json();
    }

    ManualClock clock;
    backend::testing::LoopbackHttpClient http;
    platform::Background background{1};
    std::shared_ptr<BackendHost> host;
    NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    std::shared_ptr<CuttableTransport::Mode> mode;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<SaveManager> saves =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()});
    std::shared_ptr<GameSparksManager> session;
    platform::SwitchedReachability network;
    std::shared_ptr<LoginManager> login = std::make_shared<LoginManager>(&network);
    std::shared_ptr<CriticalDataManager> critical;
};

} // namespace brazemire::test
