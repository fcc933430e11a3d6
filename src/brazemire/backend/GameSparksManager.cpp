/*
 * Runs the player's session with the game backend: connecting, logging in and registering, then
 * rankings, friends, tables, events and purchases. A request usually checks `_isConnected` and
 * `_client`, goes out through the client, and comes back in a lambda that holds the manager weakly
 * and drops the answer once the manager is disposed. Login and registration answers first update
 * the shared session fields (`_loggedInUser`, `_loggedInID` and the flags) and then emit a signal,
 * while the other requests report through the caller's callback. A connection has to be reported
 * as available before most requests are sent, and `onUpdate` has to keep running because it drives
 * the client.
 */
#include "brazemire/backend/GameSparksManager.h"

#include "backend/client/BackendClient.h"
#include "brazemire/backend/BackendHost.h"
#include "brazemire/managers/external/VireloManager.h"
#include "engine/Entity.h"
#include "engine/ScriptRunner.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

namespace {

// Empty text and text that does not parse both come back as a JSON null, so callers handle one
// "nothing usable" value instead of a parse failure.
engine::Json parsedOrNull(const std::string& text) {
    if (text.empty()) {
        return engine::Json(nullptr);
    }
    auto parsed = engine::Json::parse(text, "answer");
    return parsed ? *parsed : engine::Json(nullptr);
}

// Null here has two meanings: the answer succeeded, or it failed with an error text that could not
// be parsed. Callers therefore test `answer.failed()` themselves and use this value for the
// details.
engine::Json errorOf(const backend::Answer& answer) {
    return answer.failed() ? parsedOrNull(answer.error) : engine::Json(nullptr);
}

// Null when the backend sent no script data, which is a normal outcome for an event that returns
// nothing.
engine::Json scriptDataOf(const backend::Answer& answer) {
    return parsedOrNull(answer.scriptData);
}

// Builds the payload of an event and drops attributes with no name or no value. For example, `a` =
// 1 and `b` = null become {"a":1}, so the backend sees `b` as not sent rather than as null.
engine::Json attributesObject(const EventAttributes& attributes) {
    engine::Json object = engine::Json::object();
    for (const auto& [name, value] : attributes) {
        if (!name.empty() && !value.isMissing()) {
            object.set(name, value);
        }
    }
    return object;
}

/// The failure of a request that could not be sent, in the form of the client's own.
backend::Answer notConnectedAnswer() {
    // `isRefusal` recognises this code, so a request stopped for lack of a connection is not taken
    // for rejected credentials.
    backend::Answer answer;
    answer.error = R"({"error":"NOT_CONNECTED"})";
    return answer;
}

// An empty optional means the account has no linked social identity. The login handler turns that
// into `_isAccountLinkedToFacebook`, and the ranking and friend rows carry it as it is.
std::optional<std::string> socialIdOf(const engine::Json& externalIds) {
    const engine::Json id = externalIds["FB"];
    return id.isMissing() ? std::nullopt : id.asText();
}

} // namespace

GameSparksManager::GameSparksManager() = default;

// A client handed in here makes `onAdded` return early, so the entity tree is not searched for a
// `BackendHost`.
GameSparksManager::GameSparksManager(std::unique_ptr<backend::BackendClient> client) : _client(std::move(client)) {}

GameSparksManager::~GameSparksManager() = default;

// `shared_from_this` needs a `shared_ptr` that already owns the manager, so this must not be
// called from a constructor, nor must anything that uses it, such as `soon`. Callbacks keep the
// weak pointer so that a pending request does not prolong the manager's life.
std::weak_ptr<GameSparksManager> GameSparksManager::weakSelf() {
    return std::static_pointer_cast<GameSparksManager>(shared_from_this());
}

// Without an owner entity or a `BackendHost` the client stays null. The request methods check for
// that and answer with a failure instead of sending.
void GameSparksManager::onAdded() {
    if (_client) {
        return;
    }
    if (engine::Entity* owner = entityPointer()) {
        if (auto host = engine::getRootComponent<BackendHost>(*owner)) {
            _client = host->makeClient();
        }
    }
}

// The client is polled from here, so its work advances with the frame updates of this component.
void GameSparksManager::onUpdate(double elapsedSeconds) {
    (void)elapsedSeconds;
    if (_client) {
        _client->update();
    }
}

void GameSparksManager::onDispose() {
    // The replaced session lets go of its connection; durable requests stay in the store for the next one.
    if (_client) {
        _client->disconnect();
    }
    // Drops a connection time-out that is still pending, so it does not outlast the session it was
    // guarding.
    stopDelayScript();
    engine::Component::onDispose();
}

// Passes the action to a script with a delay of 0, so that a refusal arrives through the same
// later callback as a real answer. The action may capture a raw `this`: the lock keeps the manager
// alive while it runs, and the action is dropped without notice if the manager has been disposed
// by then.
void GameSparksManager::soon(std::function<void()> action) {
    auto self = weakSelf();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, action = std::move(action)] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                action();
            }
        },
        0);
}

void GameSparksManager::log(const std::string& text) {
    signalOnLoggedMessage.emit("GSDevice: " + text);
}

// Connection.

void GameSparksManager::connect(double timeoutSeconds) {
    log("Attempting to connect...");
    connectToGS(timeoutSeconds);
}

// Starts an attempt that ends in one of two ways: the client reports that it is available, or the
// time-out fires and disconnects. Both go through `availabilityCallback`, so listeners of the
// connected signal hear the outcome from one place.
void GameSparksManager::connectToGS(double timeoutSeconds) {
    if (!_client) {
        // No backend at all is a connection that never comes: it ends as a time-out would.
        soon([this] { availabilityCallback(false); });
        return;
    }
    auto self = weakSelf();
    _client->setAvailabilityCallback([self](bool available) {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->availabilityCallback(available);
        }
    });
    _client->connect();
    // A timer left from an earlier call must go before a new one is stored. Otherwise the old one
    // would still fire and cut off the newer attempt before its own time was up.
    stopDelayScript();
    _connectionTimeoutScript = gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                // Cleared before disconnecting, because `availabilityCallback(false)` takes a
                // stored script to mean that the attempt is still open. Left in place, it would
                // log "trying again" and emit nothing, and the listeners would wait for good.
                alive->_connectionTimeoutScript.reset();
                alive->disconnectFromGS([alive](bool available) { alive->availabilityCallback(available); });
            }
        },
        timeoutSeconds);
}

// The same `false` is treated differently depending on the timer. While the timer is pending it is
// logged and swallowed; with no timer, as when an established connection drops, it is emitted. A
// `true` stops the timer, so a later `false` counts as a real loss.
void GameSparksManager::availabilityCallback(bool available) {
    if (!available && _connectionTimeoutScript) {
        // While a connection is awaited a failed attempt is not the answer: the client tries again, and the
        // time-out alone says that it never came.
        log("Connection attempt failed, trying again...");
        return;
    }
    stopDelayScript();
    // Set before the emit, so a listener that logs in straight from its handler passes the
    // `_isConnected` check in `authenticate`.
    _isConnected = available;
    log(available ? "Connection successful!" : "Connection unsuccessful!");
    _signalOnConnected->emit(available);
}

// Cancels the pending time-out by disposing the entity that carries its script. This relies on
// that entity holding nothing else that the manager needs. Calling it with no timer pending does
// nothing.
void GameSparksManager::stopDelayScript() {
    if (_connectionTimeoutScript) {
        if (auto holder = _connectionTimeoutScript->entity()) {
            holder->dispose();
        }
        _connectionTimeoutScript.reset();
    }
}

// Ends the session, and also serves as the last step of a connection time-out. The client is
// disconnected first, then the callback runs, and the signals and the user are cleared last.
void GameSparksManager::disconnectFromGS(const std::function<void(bool)>& callback) {
    log("Disconnecting from GameSparks...");
    _isConnected = false;
    if (_client) {
        _client->disconnect();
    }
    // The callback has to run before `resetSignals`. On a time-out it emits the connected signal,
    // and after the reset that signal would be a new one without listeners.
    if (callback) {
        callback(false);
    }
    resetSignals();
    _loggedInUser.reset();
    _loggedInID.reset();
}

// Replacing the signals drops their subscribers, so anyone who wants to hear about the next
// session must subscribe again after a disconnect.
void GameSparksManager::resetSignals() {
    _signalOnConnected = std::make_shared<ConnectedSignal>();
    _signalOnAuthenticated = std::make_shared<OutcomeSignal>();
    _signalOnRegistered = std::make_shared<OutcomeSignal>();
}

void GameSparksManager::emitAuthenticated(bool success, const std::string& message) {
    // Renewed before it emits: a listener that tries again from its handler waits on the next outcome.
    auto emitting = std::exchange(_signalOnAuthenticated, std::make_shared<OutcomeSignal>());
    emitting->emit(success, message);
}

// Follows the same renewal as `emitAuthenticated`: the signal is swapped first, so a handler that
// registers again subscribes to the next outcome and not to the one being delivered.
void GameSparksManager::emitRegistered(bool success, const std::string& message) {
    auto emitting = std::exchange(_signalOnRegistered, std::make_shared<OutcomeSignal>());
    emitting->emit(success, message);
}

// Gives the id of the player being left behind, if the caller asked for it and someone is logged
// in. The requests turn an empty result into an empty string.
std::optional<std::string> GameSparksManager::oldUserId(bool asked) const {
    return asked && getIsAuthenticated() ? _loggedInID : std::nullopt;
}

// Logins.

void GameSparksManager::authenticate(const std::string& userName, const std::string& password, bool sendOldUserId) {
    if (!_isConnected || !_client) {
        log("Not connected. Connect first before authenticating.");
        // The refusal takes the path of a real answer, so a listener of the authenticated signal
        // gets its failure without a special case, and `_lastLoginWasRefused` becomes false.
        soon([this] { handleAuthenticationResponse(notConnectedAnswer()); });
        return;
    }
    log("Attempting to authenticate...");
    backend::AuthenticationRequest request{userName, password, oldUserId(sendOldUserId).value_or(""),
                                           getCurrentPlatformString()};
    auto self = weakSelf();
    _client->send(std::move(request), {}, [self](const backend::Answer& answer) {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->handleAuthenticationResponse(answer);
        }
    });
}

// Tells a backend that said no from one that could not be asked. {"error":"timeout"} and the other
// three codes give false, as does an error that is not an object, since it proves nothing. An
// object with another code gives true, for example {"DETAILS":"LOCKED"}.
bool GameSparksManager::isRefusal(const engine::Json& error) {
    if (!error.isObject()) {
        return false;
    }
    const std::string code = error["error"].text();
    return code != "timeout" && code != "NOT_CONNECTED" && code != "RATE_LIMITED" && code != "UNAVAILABLE";
}

// Chooses the text shown to the player from `DETAILS`. A time-out or an unreadable error carries
// neither known value and ends in the general message.
std::string GameSparksManager::loginFailureMessage(const engine::Json& error) {
    const std::string details = error["DETAILS"].text();
    if (details == "UNRECOGNISED") {
        return "Could not log in! Are you sure you are using the correct credentials?";
    }
    if (details == "LOCKED") {
        return "There has been too many failed login attempts. Please try again after a few minutes.";
    }
    return "Encountered an unknown error while logging in.";
}

// Handles both real answers and the local refusal from `authenticate`. A failure leaves the stored
// user untouched; a success replaces the user and the flags before the signal goes out, so
// listeners read the new session.
void GameSparksManager::handleAuthenticationResponse(const backend::Answer& answer) {
    if (answer.failed()) {
        const engine::Json error = errorOf(answer);
        const std::string message = loginFailureMessage(error);
        _lastLoginWasRefused = isRefusal(error);
        log(error.dump() + " " + message);
        emitAuthenticated(false, message);
        return;
    }
    _loggedInUser = answer.displayName;
    _loggedInID = answer.userId;
    // Both flags are reset before the script data is read, because the answer may carry none.
    // Otherwise a ban or a Facebook link of the previous player would pass to the new one.
    _isBannedUser = false;
    _isAccountLinkedToFacebook = false;
    if (const engine::Json scriptData = scriptDataOf(answer); scriptData.isObject()) {
        _isAccountLinkedToFacebook = socialIdOf(scriptData["externalIds"]).has_value();
        // A ban does not turn the login into a failure: the signal still reports success, and
        // listeners have to look at the ban flag.
        if (scriptData["isBanned"].boolean()) {
            _isBannedUser = true;
            log("############# IS BANNED USER!");
        }
    }
    log("Log in successful!");
    log("Logged in as " + answer.displayName);
    emitAuthenticated(true, {});
}

void GameSparksManager::registerAccount(const std::string& userName, const std::string& password,
                                        const std::string& displayName) {
    if (!_isConnected || !_client) {
        log("Not connected. Connect first before registering.");
        soon([this] { handleRegistrationResponse(notConnectedAnswer()); });
        return;
    }
    // A device account's name and password are its device id, which no log may hold.
    log(userName == password ? std::string("Attempting to register the device account...")
                             : "Attempting to register " + userName + " as " + displayName + "...");
    backend::RegistrationRequest request{userName, password, displayName, getCurrentPlatformString()};
    auto self = weakSelf();
    _client->send(std::move(request), {}, [self](const backend::Answer& answer) {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->handleRegistrationResponse(answer);
        }
    });
}

// The checks run from the specific to the general, so if both the email and the user name are
// taken, the email message is the one given.
std::string GameSparksManager::registrationFailureMessage(const engine::Json& error, bool newPlayer) {
    if (error["NON_UNIQUE_EMAIL"].boolean()) {
        return "Email is already taken! Try a different one.";
    }
    if (error["USERNAME"].text() == "TAKEN") {
        return "Username has already been taken. Try a different one.";
    }
    // Only an answer that came, and says no player was made, means the user exists; a time-out or a
    // dropped connection says nothing about the name.
    if (error.isMissing() && !newPlayer) {
        return "User already exists! Kindly input a different one for registration.";
    }
    return "There was a problem with the registration.";
}

void GameSparksManager::handleRegistrationResponse(const backend::Answer& answer) {
    // An answer can arrive without an error and still mean failure: when no new player was made,
    // the name belonged to an existing one.
    if (answer.failed() || !answer.newPlayer) {
        const engine::Json error = errorOf(answer);
        const std::string message = registrationFailureMessage(error, answer.newPlayer);
        // An answer that did not fail has a null error, which `isRefusal` reports as false. The
        // second half is needed so that "no new player" still counts as a refusal.
        _lastLoginWasRefused = isRefusal(error) || !answer.failed();
        log(message);
        emitRegistered(false, message);
        return;
    }
    _loggedInUser = answer.displayName;
    _loggedInID = answer.userId;
    _isBannedUser = false;
    log("Registration successful!");
    log(answer.displayName);
    emitRegistered(true, {});
}

void GameSparksManager::connectToFacebook(const std::string& accessToken, bool doNotLinkToCurrentPlayer,
                                          bool errorOnSwitch, bool syncDisplayName, bool convertFromDeviceAccount,
                                          bool sendOldUserId) {
    log("Attempting to connect to Facebook...");
    auto self = weakSelf();
    if (!_client || accessToken.empty()) {
        // No token is no identity: it fails here rather than ask the backend who nobody is.
        backend::Answer refused = notConnectedAnswer();
        if (accessToken.empty()) {
            refused.error = R"({"accessToken":"NOTAUTHENTICATED"})";
        }
        soon([this, refused, convertFromDeviceAccount] { onConnectedToFacebook(refused, convertFromDeviceAccount); });
        return;
    }
    backend::SocialConnectRequest request;
    request.accessToken = accessToken;
    request.doNotLinkToCurrentPlayer = doNotLinkToCurrentPlayer;
    request.errorOnSwitch = errorOnSwitch;
    request.syncDisplayName = syncDisplayName;
    request.isConvertedFromDeviceAccount = convertFromDeviceAccount;
    request.oldUserId = oldUserId(sendOldUserId).value_or("");
    request.platform = getCurrentPlatformString();
    // Sent as not durable, so it is not kept for a later session, and with a time-out of its own
    // instead of the default.
    _client->send(std::move(request), {false, kSocialConnectTimeoutSeconds},
                  [self, convertFromDeviceAccount](const backend::Answer& answer) {
                      if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                          alive->onConnectedToFacebook(answer, convertFromDeviceAccount);
                      }
                  });
}

// Reads two separate fields, since the backend reports token trouble under `accessToken` and a
// clash with another player under `errorOnSwitch`. The token is checked first and decides if both
// are present.
std::string GameSparksManager::socialConnectFailureMessage(const engine::Json& error) {
    const std::string token = error["accessToken"].text();
    if (token == "NOTAUTHENTICATED") {
        return "Error with FaceBook access token!";
    }
    if (token == "ACCOUNT_ALREADY_LINKED") {
        return "The current account is already linked to a Facebook account! Log out first and then try again.";
    }
    if (error["errorOnSwitch"].text() == "ACCOUNT_SWITCH") {
        return "You entered a Facebook account that is already linked to a different player. Try a different FB "
               "account!";
    }
    return "There was an error while logging in.";
}

// Shares the authenticated signal with `authenticate`, so listeners need not know which login was
// used. `convertFromDeviceAccount` is carried along from the request because the answer does not
// say whether this was a conversion.
void GameSparksManager::onConnectedToFacebook(const backend::Answer& answer, bool convertFromDeviceAccount) {
    if (answer.failed()) {
        const engine::Json error = errorOf(answer);
        const std::string message = socialConnectFailureMessage(error);
        _lastLoginWasRefused = isRefusal(error);
        log(error.dump() + " " + message);
        emitAuthenticated(false, message);
        return;
    }
    if (convertFromDeviceAccount) {
        askForEmail();
    }
    _isBannedUser = false;
    if (scriptDataOf(answer)["isBanned"].boolean()) {
        _isBannedUser = true;
        log("############# IS BANNED USER!");
    }
    _loggedInUser = answer.displayName;
    _loggedInID = answer.userId;
    // Needs no look at `externalIds`, unlike the password login: a successful social connect is
    // itself the proof of the link. `getLeaderboardRankings` depends on this flag.
    _isAccountLinkedToFacebook = true;
    log("Log in successful!");
    log("Logged in as " + answer.displayName);
    emitAuthenticated(true, {});
}

// Looks for the email in the background after a device account has been converted. No outcome is
// emitted, so a missing `VireloManager` or a missing email is logged and the login goes on
// regardless.
void GameSparksManager::askForEmail() {
    engine::Entity* owner = entityPointer();
    auto social = owner != nullptr ? engine::getRootComponent<VireloManager>(*owner) : nullptr;
    log("Getting the email...");
    if (!social) {
        log("Did not get the associated email.");
        return;
    }
    auto self = weakSelf();
    social->getAssociatedEmail([self](std::optional<std::string> email) {
        const auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        if (email) {
            alive->setPlayerEmail(*email);
        } else {
            alive->log("Did not get the associated email.");
        }
    });
}

// Rankings and friends.

std::vector<LeaderboardEntry> GameSparksManager::toLeaderboardEntries(const engine::Json& rows) {
    std::vector<LeaderboardEntry> entries;
    for (const engine::Json& row : rows.elements()) {
        entries.emplace_back(row["userId"].text(), row["userName"].text(), static_cast<int>(row["score"].integer()),
                             static_cast<int>(row["fame"].integer()), static_cast<int>(row["rank"].integer()),
                             socialIdOf(row["externalIds"]));
    }
    return entries;
}

// Searches both lists, because the player's row may be in either. Being in `top` is not enough:
// the row's rank must also be within `kTopPlacesShownWhole`.
bool GameSparksManager::isPlayerInTopPlaces(const std::vector<LeaderboardEntry>& top,
                                            const std::vector<LeaderboardEntry>& aroundMe,
                                            const std::string& playerId) {
    auto isPlayerOnTop = [&playerId](const LeaderboardEntry& entry) {
        return entry.id == playerId && entry.rank <= kTopPlacesShownWhole;
    };
    return std::any_of(top.begin(), top.end(), isPlayerOnTop) ||
           std::any_of(aroundMe.begin(), aroundMe.end(), isPlayerOnTop);
}

// Returns `top` unchanged when the player already stands in the top places. Otherwise it joins the
// first few rows of `top` to the rows around the player. Rows found in both parts are not merged,
// so an entry may appear twice.
std::vector<LeaderboardEntry> GameSparksManager::combineRankings(const std::vector<LeaderboardEntry>& top,
                                                                 const std::vector<LeaderboardEntry>& aroundMe,
                                                                 const std::string& playerId) {
    if (isPlayerInTopPlaces(top, aroundMe, playerId)) {
        return top;
    }
    // The limit is capped at the size of `top`, since a short or failed list may have fewer rows
    // than `kTopRowsBeforeAroundMe`. With 2 rows and a larger limit both are taken, and the
    // iterator does not run past the end.
    std::vector<LeaderboardEntry> combined(
        top.begin(),
        top.begin() + std::min<std::ptrdiff_t>(kTopRowsBeforeAroundMe, static_cast<std::ptrdiff_t>(top.size())));
    combined.insert(combined.end(), aroundMe.begin(), aroundMe.end());
    return combined;
}

// Serves both halves of the ranking, with `aroundMe` choosing the row count as well as the kind of
// request. A failed request gives an empty list, so `done` cannot tell it from an empty board. The
// caller must make sure that `_client` is set.
void GameSparksManager::readLeaderboard(bool isSocial, bool aroundMe,
                                        std::function<void(std::vector<LeaderboardEntry>)> done) {
    backend::LeaderboardRequest request{
        kLeaderboardShortCode, aroundMe ? kLeaderboardAroundMeCount : kLeaderboardTopCount, isSocial, aroundMe};
    auto self = weakSelf();
    _client->send(std::move(request), {}, [self, done = std::move(done)](const backend::Answer& answer) {
        const auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        if (answer.failed()) {
            const engine::Json error = errorOf(answer);
            if (error["currentUser"].text() == "NOTSOCIAL") {
                alive->log("The account does not have any friends! Forever alone. :(");
            }
            alive->log("Error in requesting leaderboard data: " + error.dump());
            done({});
            return;
        }
        done(toLeaderboardEntries(parsedOrNull(answer.data)));
    });
}

// Chains two reads: the top rows first, then, after a pause, the rows around the player. The
// callback runs once at the end with the combined list. If the manager is disposed on the way, the
// chain stops and the callback is not called.
void GameSparksManager::getLeaderboardRankings(bool isSocial,
                                               std::function<void(std::vector<LeaderboardEntry>)> callback) {
    // A caller waits behind an overlay: every refusal still answers, with no rows.
    if (!_isConnected || !_client) {
        log("Not connected. Connect first before getting ranking.");
        soon([callback = std::move(callback)] { callback({}); });
        return;
    }
    if (!_isAccountLinkedToFacebook) {
        log("Not connected to Facebook. Connect first before getting ranking.");
        soon([callback = std::move(callback)] { callback({}); });
        return;
    }
    log("Attempting to get leaderboard ranking");
    auto self = weakSelf();
    readLeaderboard(isSocial, false,
                    [self, isSocial, callback = std::move(callback)](std::vector<LeaderboardEntry> top) {
                        const auto alive = self.lock();
                        // Disposal need not be checked here, because `readLeaderboard` has done so
                        // just before calling. The check inside the delayed step below is needed,
                        // as the manager may be disposed during the pause.
                        if (!alive) {
                            return;
                        }
                        gantrel::MiscUtils::callWithDelay(
                            alive->entityPointer(),
                            [self, isSocial, callback, top = std::move(top)] {
                                const auto later = self.lock();
                                if (!later || later->isDisposed()) {
                                    return;
                                }
                                later->log("Attempting to get around me ranking");
                                later->readLeaderboard(
                                    isSocial, true, [self, callback, top](const std::vector<LeaderboardEntry>& around) {
                                        const auto last = self.lock();
                                        if (!last) {
                                            return;
                                        }
                                        // Read when the second answer arrives and not when the
                                        // ranking was requested, so a change of player in between
                                        // is judged by the new id.
                                        const std::string playerId = last->_loggedInID.value_or("");
                                        last->log(isPlayerInTopPlaces(top, around, playerId)
                                                      ? "Player is in top 5."
                                                      : "Player is not in top 5. Adding around me entries.");
                                        auto result = combineRankings(top, around, playerId);
                                        callback(std::move(result));
                                    });
                            },
                            kLeaderboardAroundMeDelaySeconds);
                    });
}

// A missing client and a failed request both answer with an empty list, which looks the same to
// the caller as having no friends. The log tells them apart.
void GameSparksManager::getCurrentFriends(std::function<void(std::vector<FriendPlayer>)> callback) {
    log("Attempting to get list of friends");
    if (!_client) {
        soon([callback = std::move(callback)] { callback({}); });
        return;
    }
    auto self = weakSelf();
    _client->send(
        backend::ListGameFriendsRequest{}, {}, [self, callback = std::move(callback)](const backend::Answer& answer) {
            const auto alive = self.lock();
            if (!alive || alive->isDisposed()) {
                return;
            }
            if (answer.failed()) {
                alive->log("Error in requesting list of friends: " + answer.error);
                callback({});
                return;
            }
            std::vector<FriendPlayer> friends;
            for (const engine::Json& row : parsedOrNull(answer.data).elements()) {
                friends.push_back({row["id"].text(), row["displayName"].text(), socialIdOf(row["externalIds"])});
            }
            callback(std::move(friends));
        });
}

// Gives `done` a null pointer when there is no connection, the download fails or the table is
// empty, so a non-null result has content.
void GameSparksManager::downloadTable(const std::string& tableName,
                                      std::function<void(std::shared_ptr<const std::string>)> done) {
    if (!_isConnected || !_client) {
        soon([done = std::move(done)] { done(nullptr); });
        return;
    }
    auto self = weakSelf();
    _client->send(
        backend::TableDownloadRequest{tableName}, {}, [self, done = std::move(done)](const backend::Answer& answer) {
            if (const auto alive = self.lock(); !alive || alive->isDisposed()) {
                return;
            }
            // The text is copied into a shared string because `answer` is a reference that is
            // valid for the length of this call, while the caller may keep the table.
            done(answer.failed() || answer.data.empty() ? nullptr : std::make_shared<const std::string>(answer.data));
        });
}

// Events.

void GameSparksManager::sendEvent(const std::string& eventKey, const EventAttributes& attributes, EventOptions options,
                                  AnswerHandler handler) {
    backend::LogEventRequest request{eventKey, attributesObject(attributes).dump()};
    auto self = weakSelf();
    _client->send(std::move(request), {options.durable, options.timeoutSeconds},
                  [self, handler = std::move(handler)](const backend::Answer& answer) {
                      if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                          handler(answer);
                      }
                  });
}

// Exactly one of the two callbacks is called for an event, if it was given and the manager lives
// to see the answer. A missing connection counts as a failure and is reported through `soon`.
void GameSparksManager::runEvent(const std::string& eventKey, const EventAttributes& attributes,
                                 ScriptDataCallback toCallOnResponded, EventOptions options,
                                 std::function<void()> toCallOnFailed) {
    if (!_isConnected || !_client) {
        log("Not connected. Connect first!.");
        if (toCallOnFailed) {
            soon(std::move(toCallOnFailed));
        }
        return;
    }
    log("Running event " + eventKey + "...");
    sendEvent(eventKey, attributes, options,
              [this, eventKey, options, toCallOnResponded = std::move(toCallOnResponded),
               toCallOnFailed = std::move(toCallOnFailed)](const backend::Answer& answer) {
                  if (answer.failed()) {
                      log("Error in loading " + eventKey + " event! " + errorOf(answer).dump());
                      if (toCallOnFailed) {
                          toCallOnFailed();
                      }
                      return;
                  }
                  const engine::Json scriptData = scriptDataOf(answer);
                  if (options.displayData) {
                      log("Running of " + eventKey + " event successful!" +
                          (scriptData.isMissing() ? std::string() : " " + scriptData.dump()));
                  }
                  if (toCallOnResponded) {
                      // Called even when the backend sent no script data, so the callback must be
                      // ready for a null value.
                      toCallOnResponded(scriptData);
                  }
              });
}

void GameSparksManager::runEventV2(const std::string& eventKey, const EventAttributes& attributes,
                                   ScriptDataCallback toCallOnSucceeded, ErrorCallback toCallOnError,
                                   EventOptions options) {
    // A durable event of a player who has logged in waits in the client's queue until the backend is back.
    const bool queued = options.durable && _client && !_client->playerId().empty();
    if ((!_isConnected && !queued) || !_client) {
        log("Not connected. Connect first!.");
        if (toCallOnError) {
            // There is no backend error to pass on here, so the callback gets a null value and
            // must not expect an object with a code.
            soon([toCallOnError] { toCallOnError(engine::Json(nullptr)); });
        }
        return;
    }
    log("Running event " + eventKey + "...");
    sendEvent(eventKey, attributes, options,
              [this, eventKey, options, toCallOnSucceeded = std::move(toCallOnSucceeded),
               toCallOnError = std::move(toCallOnError)](const backend::Answer& answer) {
                  if (answer.failed() && toCallOnError) {
                      const engine::Json error = errorOf(answer);
                      log("Error in loading " + eventKey + " event! " + error.dump());
                      toCallOnError(error);
                      return;
                  }
                  const engine::Json scriptData = scriptDataOf(answer);
                  if (!answer.failed() && options.displayData) {
                      log("Running of " + eventKey + " event successful!" +
                          (scriptData.isMissing() ? std::string() : " " + scriptData.dump()));
                  }
                  if (toCallOnSucceeded) {
                      toCallOnSucceeded(scriptData);
                  }
              });
}

void GameSparksManager::runSaveEvent(const std::string& eventKey, const std::string& keyVariable,
                                     const engine::Json& toSave, bool displayUploadedData) {
    if (!_isConnected || !_client) {
        log("Not connected. Connect first!");
        return;
    }
    // `attributesObject` would drop a missing value, and the event would go out as an empty object
    // with nothing to save. It is stopped here instead.
    if (toSave.isMissing()) {
        log("toSave should not be null or empty!");
        return;
    }
    log("Attempting to save " + keyVariable + "...");
    sendEvent(eventKey, {{keyVariable, toSave}}, {false, false, backend::BackendClient::kDefaultTimeoutSeconds},
              [this, keyVariable, toSave, displayUploadedData](const backend::Answer& answer) {
                  if (answer.failed()) {
                      log("Error in saving " + keyVariable + " save data! " + errorOf(answer).dump());
                  } else if (displayUploadedData) {
                      log("Saving of " + keyVariable + " successful! " + toSave.dump());
                  }
              });
}

// Answers with the one field named by `keyVariable`, or with null if the event failed, the script
// data is not an object or the field is missing. The callback is called without a check, so it
// must not be empty.
void GameSparksManager::runLoadEvent(const std::string& eventKey, const std::string& keyVariable,
                                     ScriptDataCallback toCallOnLoadedData, bool displayLoadedData) {
    if (!_isConnected || !_client) {
        log("Not connected. Connect first!.");
        // Called directly and not through `soon`, so without a connection the callback runs before
        // this method returns. Callers must have their state ready beforehand.
        toCallOnLoadedData(engine::Json(nullptr));
        return;
    }
    log("Running load event " + eventKey + "...");
    sendEvent(eventKey, {}, {false, false, backend::BackendClient::kDefaultTimeoutSeconds},
              [this, eventKey, keyVariable, displayLoadedData,
               toCallOnLoadedData = std::move(toCallOnLoadedData)](const backend::Answer& answer) {
                  if (answer.failed()) {
                      log("Error in loading " + eventKey + " event! " + errorOf(answer).dump());
                      toCallOnLoadedData(engine::Json(nullptr));
                      return;
                  }
                  const engine::Json scriptData = scriptDataOf(answer);
                  if (!scriptData.isObject()) {
                      log("RunLoadEvent: ScriptData for " + eventKey + " is null. Returning.");
                      toCallOnLoadedData(engine::Json(nullptr));
                      return;
                  }
                  log("Loading of " + eventKey + " event successful!" +
                      (displayLoadedData ? " " + scriptData.dump() : std::string()));
                  const engine::Json field = scriptData[keyVariable];
                  if (field.isMissing()) {
                      log("Error! Could not load data with keyVariable " + keyVariable);
                      toCallOnLoadedData(engine::Json(nullptr));
                      return;
                  }
                  toCallOnLoadedData(field);
              });
}

void GameSparksManager::purchaseVirtualGood(const std::string& shortCode, int quantity, const engine::Json& details,
                                            BoughtCallback toCallOnBought) {
    // An empty callback is replaced by one that logs, because `sendPurchase` calls its report
    // without checking it.
    if (!toCallOnBought) {
        toCallOnBought = [this](bool, int) { log("To call on bought is null"); };
    }
    // Adapts the shared three-value report to this callback by leaving out the already-granted
    // flag, which matters to `grantGemPack`. The empty purchase id keeps that field out of the
    // request.
    sendPurchase(shortCode, quantity, details, {},
                 [report = std::move(toCallOnBought)](bool bought, int balance, bool) { report(bought, balance); });
}

// Sends a gem pack as a virtual good with a quantity of 1 and the number of gems as its details: a
// pack of 50 goes out as quantity 1, details 50. The purchase id goes with it, and the answer can
// say that the pack had already been granted.
void GameSparksManager::grantGemPack(const std::string& shortCode, int gems, const std::string& purchaseId,
                                     GrantCallback toCallOnGranted) {
    sendPurchase(shortCode, 1, engine::Json(static_cast<std::int64_t>(gems)), purchaseId,
                 toCallOnGranted ? std::move(toCallOnGranted) : GrantCallback([](bool, int, bool) {}));
}

// Reports once for each answer. The result is true when the request succeeded, the response holds
// no error and at least one item was bought; in the other cases the balance is given as 0 and must
// not be taken for the player's real one.
void GameSparksManager::sendPurchase(const std::string& shortCode, int quantity, const engine::Json& details,
                                     const std::string& purchaseId, GrantCallback report) {
    if (!_client) {
        soon([report = std::move(report)] { report(false, 0, false); });
        return;
    }
    engine::Json good = engine::Json::object();
    good.set("shortCode", shortCode);
    good.set("quantity", quantity);
    // The field is written even when no details were given, as an explicit null, whereas
    // `purchaseId` below is left out if empty.
    good.set("details", details.isAbsent() ? engine::Json(nullptr) : details);
    if (!purchaseId.empty()) {
        good.set("purchaseId", purchaseId);
    }
    sendEvent("purchase_virtual_good", {{"virtual_good", good}},
              {false, false, backend::BackendClient::kDefaultTimeoutSeconds},
              [this, shortCode, report = std::move(report)](const backend::Answer& answer) {
                  if (answer.failed()) {
                      log("Error in buying virtual good: " + shortCode +
                          ". LogEventResponse: " + errorOf(answer).dump());
                      report(false, 0, false);
                      return;
                  }
                  const engine::Json response = scriptDataOf(answer)["purchase_virtual_good_response"];
                  if (!response.isObject()) {
                      report(false, 0, false);
                      return;
                  }
                  // The event itself can succeed while the purchase inside it fails, so the inner
                  // response has an error of its own that must be checked as well.
                  if (!response["error"].isMissing()) {
                      log("Error in buying virtual good: " + shortCode +
                          ". VirtualGoodResponse: " + response["error"].dump());
                      report(false, 0, false);
                      return;
                  }
                  log("Consumed " + response["currencyConsumed"].dump() + " currency.");
                  if (response["boughtItems"].size() == 0) {
                      log("Was not able to buy a virtual good");
                      report(false, 0, false);
                      return;
                  }
                  log("Bought virtual good with no errors");
                  // The balance comes from the backend and is the amount after the purchase, so
                  // the caller can take it over instead of calculating it.
                  report(true, static_cast<int>(response["currentCurrencyAmount"].integer()),
                         response["alreadyGranted"].boolean());
              });
}

// Runs as an event but reports through the registered signal, so a screen that waits for
// `registerAccount` can wait for a conversion in the same way.
void GameSparksManager::convertDeviceToNormalAccount(const std::string& newUserName, const std::string& newPassword,
                                                     const std::string& newDisplayName) {
    // A conversion that fails in any way is still an outcome: the register screen waits for one.
    runEvent(
        "convert_device_to_normal",
        {{"newUserName", newUserName}, {"newPassword", newPassword}, {"newDisplayName", newDisplayName}},
        [this](const engine::Json& scriptData) { handleConvertDeviceToNormalResponse(scriptData); }, {},
        [this] { emitRegistered(false, "There was a problem with the registration."); });
}

void GameSparksManager::handleConvertDeviceToNormalResponse(const engine::Json& scriptData) {
    // The event may succeed without having converted anything. Without a `userID` there is no new
    // identity to store, so it is reported as a failed registration and the current user stays.
    if (!scriptData.isObject() || scriptData["userID"].isMissing()) {
        emitRegistered(false, "There was a problem with the registration.");
        return;
    }
    _loggedInUser = scriptData["newDisplayName"].text();
    _loggedInID = scriptData["userID"].text();
    log("Conversion from device to normal account  successful!");
    emitRegistered(true, {});
}

void GameSparksManager::resetPlayerData(std::function<void(bool)> done) {
    // Both callbacks below copy `answer`, so the pending function is held in shared storage; with
    // separate copies, each could call `done` once.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto answer = [once](bool reset) {
        // Taken out of storage before it is called, so a second call, even one made from inside
        // `done`, finds it empty and does nothing. An empty `done` is skipped in the same way.
        if (auto pending = std::exchange(*once, {})) {
            pending(reset);
        }
    };
    runEvent(
        "reset_player_data", {}, [answer](const engine::Json&) { answer(true); }, {true}, [answer] { answer(false); });
}

// No callbacks are passed, so the caller does not learn the result; a failure or a missing
// connection shows up in the log.
void GameSparksManager::setPlayerEmail(const std::string& email) {
    log("Setting the player email...");
    runEvent("set_player_email", {{"email", email}});
}

} // namespace brazemire
