#pragma once

#include <string>
#include <variant>

namespace brazemire::backend {

/// Text that holds exactly one JSON value ("{}", "[1,2]", "\"x\"", "7"). Kept as text so that the JSON
/// library stays out of every header that game code includes.
using JsonText = std::string;

/// A login with a user name and password. The device account logs in this way too, with its device id as
/// both.
struct AuthenticationRequest {
    std::string userName;
    std::string password;
    /// Set by a device-account player who logs into another account: that player's purchases move along.
    std::string oldUserId;
    std::string platform;
};

/// A new account. A registration whose password equals its user name is a device account.
struct RegistrationRequest {
    std::string userName;
    std::string password;
    std::string displayName;
    std::string platform;
};

/// A login or link through the social network. The access token is the device's social identity.
struct SocialConnectRequest {
    std::string accessToken;
    bool doNotLinkToCurrentPlayer = false;
    bool errorOnSwitch = false;
    bool syncDisplayName = false;
    bool isConvertedFromDeviceAccount = false;
    std::string oldUserId;
    std::string platform;
};

/// A custom event: a key and named attributes, answered by the event's rules with script data.
struct LogEventRequest {
    std::string eventKey;
    /// A JSON object: attribute name to value.
    JsonText attributes = "{}";
};

/// A read of a leaderboard: its top rows, or the rows around the player.
struct LeaderboardRequest {
    std::string shortCode;
    int entryCount = 0;
    bool social = false;
    bool aroundMe = false;
};

/// The player's friends who play the game.
struct ListGameFriendsRequest {};

/// One of the game-data tables that the backend offers, by name.
struct TableDownloadRequest {
    std::string tableName;
};

using RequestBody = std::variant<AuthenticationRequest, RegistrationRequest, SocialConnectRequest, LogEventRequest,
                                 LeaderboardRequest, ListGameFriendsRequest, TableDownloadRequest>;

/// One request of the game to its backend.
struct Request {
    /// Chosen by the client, unique per request: a request sent again under the same id is applied once.
    std::string requestId;
    /// The session that the last login gave; empty before any login.
    std::string sessionToken;
    RequestBody body;
};

} // namespace brazemire::backend
