/*
 * Gives a backend test a service of its own, with its database in a new temporary folder and a
 * clock that the test sets. Requests go straight to the service's handle() through send(), on
 * which the session, event and gem helpers are built. The event helpers encode the answer and
 * parse it again, so tests assert on its JSON form. A test can change `tables` and call reopen()
 * to start another service on the same database file.
 */
#pragma once

#include "backend/protocol/Codec.h"
#include "backend/service/BackendService.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace brazemire::backend::testing {

using Json = nlohmann::json;

/// 2026-03-10 12:00 UTC: a plain day in the middle of a month.
inline constexpr std::int64_t kMarchTenth = 1773144000000;
// In milliseconds, like `now`: 24 * 60 * 60 * 1000. Added to kMarchTenth it gives noon on 11
// March.
inline constexpr std::int64_t kDay = 86'400'000;

inline std::filesystem::path testData() {
    const char* folder = std::getenv("BRAZEMIRE_TEST_DATA");
    // The fallback is relative, so it depends on the directory the tests are started from.
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path("tests/data");
}

inline std::filesystem::path fixtureTables() {
    return testData() / "backend" / "tables";
}

/// A folder of its own under the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // The process id keeps test programs running side by side apart; the counter, from 0, does
        // so for folders within one process.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("brazemire-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left behind by an earlier process with the same id would otherwise bring its
        // old database into the test.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() {
        // The overload taking an error code reports a failed removal instead of throwing, and an
        // exception must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A service on a fresh database with the fixture tables and a clock the test moves.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen() {
        // The old service goes first, so that two are not open on the same database file.
        service.reset();
        BackendSettings settings;
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = tables;
        settings.passwordCost = PasswordCost::Minimal;
        // Reads `now` at each call, so moving the clock reaches the running service without a
        // reopen.
        settings.wallMilliseconds = [this] { return now.load(); };
        std::string error;
        service = BackendService::open(settings, error);
        ASSERT_TRUE(service) << error;
    }

    std::string nextId() { return "r" + std::to_string(++_requestCounter); }

    Answer send(RequestBody body, const std::string& session = {}, std::string requestId = {}) {
        // An empty id draws the next of r1, r2 and so on; passing one lets a test send the same id
        // twice.
        Request request{requestId.empty() ? nextId() : std::move(requestId), session, std::move(body)};
        return service->handle(request);
    }

    /// Registers a device account (its id as name and password) and gives its session.
    std::string deviceSession(const std::string& deviceId) {
        Answer answer = send(RegistrationRequest{deviceId, deviceId, deviceId, "linux"});
        // ASSERT_ macros need a function returning void, so a failure is recorded here and the
        // test goes on with whatever token came back.
        EXPECT_FALSE(answer.failed()) << answer.error;
        return answer.authToken;
    }

    std::string normalSession(const std::string& user, const std::string& password, const std::string& name) {
        Answer answer = send(RegistrationRequest{user, password, name, "linux"});
        EXPECT_FALSE(answer.failed()) << answer.error;
        return answer.authToken;
    }

    std::string loginSession(const std::string& user, const std::string& password) {
        Answer answer = send(AuthenticationRequest{user, password, "", "linux"});
        EXPECT_FALSE(answer.failed()) << answer.error;
        return answer.authToken;
    }

    /// Runs an event and gives the whole answer as JSON: "error" and "scriptData" when present.
    Json event(const std::string& session, std::string_view key, const Json& attributes = Json::object(),
               std::string requestId = {}) {
        Answer answer = send(LogEventRequest{std::string(key), attributes.dump()}, session, std::move(requestId));
        return Json::parse(encodeAnswer(answer));
    }

    Json purchase(const std::string& session, const std::string& code, const Json& details = nullptr, int quantity = 1,
                  std::string requestId = {}) {
        // With the default argument `details` is sent as JSON null, not left out.
        Json good = {{"shortCode", code}, {"quantity", quantity}, {"details", details}};
        return event(session, "purchase_virtual_good", {{"virtual_good", good}},
                     std::move(requestId))["scriptData"]["purchase_virtual_good_response"];
    }

    std::int64_t gems(const std::string& session) {
        // get() throws when the count is absent, so a refused event ends the test here instead of
        // passing as 0 gems.
        return event(session, "get_gem_count")["scriptData"]["gemCount"].get<std::int64_t>();
    }

    Json critical(const std::string& session) {
        return event(session, "get_player_main_critical")["scriptData"]["playerMainCritical"];
    }

    /// Buys gem packs of 100 until the player holds at least `amount` more gems.
    void giveGems(const std::string& session, int packs) {
        for (int i = 0; i < packs; ++i) {
            ASSERT_FALSE(purchase(session, "gems_100", 100).contains("error"));
        }
    }

    TemporaryFolder folder;
    std::filesystem::path tables = fixtureTables();
    std::atomic<std::int64_t> now{kMarchTenth};
    // Declared after `folder` and `now`, so it is destroyed before them: the service is gone
    // before its folder is removed, and the clock outlives its reader.
    std::unique_ptr<BackendService> service;

private:
    int _requestCounter = 0;
};

} // namespace brazemire::backend::testing
