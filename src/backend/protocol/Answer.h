#pragma once

#include "backend/protocol/Request.h"

#include <string>

namespace brazemire::backend {

/// The backend's one answer to one request.
struct Answer {
    std::string requestId;
    /// A JSON object naming what went wrong; empty when the request succeeded.
    JsonText error;
    /// A JSON object with whatever the event's rules return; empty when there is none.
    JsonText scriptData;

    // Logins and registrations.
    std::string authToken;
    std::string displayName;
    std::string userId;
    bool newPlayer = false;

    /// Leaderboard rows, the friends list or a table file, by request kind; empty otherwise.
    JsonText data;

    bool failed() const { return !error.empty(); }
};

} // namespace brazemire::backend
