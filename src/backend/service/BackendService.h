#pragma once

#include "backend/protocol/Answer.h"
#include "backend/protocol/Request.h"
#include "backend/service/Secrets.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::backend {

/// Where the service keeps its data and what it reads its prices from.
struct BackendSettings {
    std::filesystem::path databaseFile;
    /// The game-data tables: prices of the goods, slot limits, and the tables offered to clients. Empty: no
    /// good is sold and no table is offered.
    std::filesystem::path tablesFolder;
    PasswordCost passwordCost = PasswordCost::Interactive;
    /// Wall-clock milliseconds since 1970 UTC; the computer's clock when empty.
    std::function<std::int64_t()> wallMilliseconds;
};

/// The game's backend: a request goes in, an answer comes out, and the request's changes are one SQLite
/// transaction. The same object serves the embedded backend and the HTTP server, from any thread.
///
/// Every event needs a live session and touches only that session's player. A request sent again under the
/// same request id is applied once and answered as the first time.
class BackendService {
public:
    /// Opens or creates the database; none when it cannot be used, with the reason in `error`. The tables are
    /// read from then on, on a thread of their own, so that a game starting up does not wait for them: a request
    /// that needs them before then waits instead.
    static std::unique_ptr<BackendService> open(BackendSettings settings, std::string& error);
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    /// Answers one request. Logins and registrations hash a password, which takes a noticeable moment:
    /// callers on a frame loop run this on a worker.
    Answer handle(const Request& request);

    /// Decodes, answers and encodes, for transports that carry text. Malformed text gets an error answer.
    std::string handleText(std::string_view requestText);

    /// What was wrong with the tables, once they are read: problems with them do not stop the service, and the
    /// goods concerned are not sold.
    const std::vector<std::string>& tableWarnings() const;

    /// The text of an offered game-data table, for downloads by name; none when it is not offered.
    std::optional<std::string> tableFile(std::string_view name) const;

    /// For a game's own copy started anew after its file was damaged: makes the device account of `deviceId`
    /// hold what the device remembers of it, a critical-data record as the game keeps it (`currentGemAmount`,
    /// `currentChefSlotCount`, `chefsBought`, `skinsBought`, `equippedSkins`, `adsDisabled`,
    /// `recipeSlotCount`). Only a database that has no such account yet takes it; false otherwise, or when
    /// the record is no object. No request reaches this: a shared server never takes a client's word for
    /// its gems.
    bool restoreDeviceAccount(std::string_view deviceId, std::string_view criticalRecord);

    /// The inside, which only open() can build.
    struct Impl;
    explicit BackendService(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace brazemire::backend
