#pragma once

#include "brazemire/data/data_holders/LeaderboardEntry.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::backend {
class BackendClient;
struct Answer;
} // namespace brazemire::backend

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

/// Another player of the same backend whom the player knows through the social network.
struct FriendPlayer {
    std::string id;
    std::string displayName;
    /// The friend's social-network id, when linked.
    std::optional<std::string> facebookID;
};

/// How an event is sent: whether its answer is logged, whether it survives a restart until answered, and how
/// long a request that is not durable waits for its answer.
struct EventOptions {
    bool displayData = false;
    bool durable = false;
    double timeoutSeconds = 10;
};

/// An event's named attributes in the order they are sent. A null value is left out.
using EventAttributes = std::vector<std::pair<std::string, engine::Json>>;

/// The game's one session with its backend: connecting with a time-out, logging in, registering, linking the
/// social network, the logged-in player's identity and flags, the rankings, the friends, and the backend
/// events that everything else the game stores online rides on.
///
/// Every operation that the player may wait on ends: with the backend's answer, with its error, or with a
/// failure when there is no connection or the answer does not come in time. Outcome signals are replaced by
/// fresh ones as they emit, so a listener hears one outcome and connects again for the next attempt.
class GameSparksManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 112;
    engine::ComponentKind kind() const override { return kKind; }

    using ConnectedSignal = engine::Signal<bool>;
    using OutcomeSignal = engine::Signal<bool, const std::string&>;
    using ScriptDataCallback = std::function<void(const engine::Json& scriptData)>;
    using ErrorCallback = std::function<void(const engine::Json& error)>;
    using BoughtCallback = std::function<void(bool bought, int gemBalance)>;
    /// `alreadyGranted`: the backend had granted this payment before, so the balance holds the pack already.
    using GrantCallback = std::function<void(bool granted, int gemBalance, bool alreadyGranted)>;

    static constexpr double kDefaultConnectTimeoutSeconds = 10;
    static constexpr double kSocialConnectTimeoutSeconds = 10;
    static constexpr double kLeaderboardAroundMeDelaySeconds = 1;
    static constexpr int kLeaderboardTopCount = 5;
    static constexpr int kLeaderboardAroundMeCount = 1;
    static constexpr int kTopPlacesShownWhole = 5;
    static constexpr int kTopRowsBeforeAroundMe = 2;
    static constexpr const char* kLeaderboardShortCode = "main_leaderboard";
    static constexpr const char* kPlatformString = "linux";

    /// A session on the backend of the run (the root's `BackendHost`), made when it joins the root.
    GameSparksManager();
    /// A session on a client handed in.
    explicit GameSparksManager(std::unique_ptr<backend::BackendClient> client);
    ~GameSparksManager() override;

    // Connection.
    void connect(double timeoutSeconds = kDefaultConnectTimeoutSeconds);
    void availabilityCallback(bool available);
    void stopDelayScript();
    /// Closes the connection and forgets the login; `callback` hears false before the signals are renewed.
    void disconnectFromGS(const std::function<void(bool)>& callback);
    void resetSignals();

    // Logins. Each answers once on its signal, on a later frame; without a connection, with failure.
    void authenticate(const std::string& userName, const std::string& password, bool sendOldUserId = false);
    void registerAccount(const std::string& userName, const std::string& password, const std::string& displayName);
    void connectToFacebook(const std::string& accessToken, bool doNotLinkToCurrentPlayer = false,
                           bool errorOnSwitch = false, bool syncDisplayName = false,
                           bool convertFromDeviceAccount = false, bool sendOldUserId = false);

    /// The top rows of the main board, or its first rows followed by those around the player. Calls back
    /// once, with the rows it got (none without a connection or a social link).
    void getLeaderboardRankings(bool isSocial, std::function<void(std::vector<LeaderboardEntry>)> callback);
    /// Calls back once: the friends, or none on failure.
    void getCurrentFriends(std::function<void(std::vector<FriendPlayer>)> callback);

    /// A game-data table that the backend offers, by name; null on any failure.
    void downloadTable(const std::string& tableName, std::function<void(std::shared_ptr<const std::string>)> done);

    // Events.
    /// Calls `toCallOnResponded` with the script data on success; a caller that waits gives `toCallOnFailed`,
    /// which then runs once on any failure, so that no wait is left open.
    void runEvent(const std::string& eventKey, const EventAttributes& attributes,
                  ScriptDataCallback toCallOnResponded = {}, EventOptions options = EventOptions(),
                  std::function<void()> toCallOnFailed = {});
    /// At most one callback: an error reaches `toCallOnError` when given (null before sending), else
    /// `toCallOnSucceeded` with whatever script data came.
    void runEventV2(const std::string& eventKey, const EventAttributes& attributes,
                    ScriptDataCallback toCallOnSucceeded, ErrorCallback toCallOnError,
                    EventOptions options = EventOptions());
    /// Fire and forget, with one attribute.
    void runSaveEvent(const std::string& eventKey, const std::string& keyVariable, const engine::Json& toSave,
                      bool displayUploadedData = false);
    /// One field of the script data, or null on any failure.
    void runLoadEvent(const std::string& eventKey, const std::string& keyVariable,
                      ScriptDataCallback toCallOnLoadedData, bool displayLoadedData = false);
    /// A purchase with gems or a gem pack; reports (bought, gem balance after it), (false, 0) on any failure.
    void purchaseVirtualGood(const std::string& shortCode, int quantity, const engine::Json& details,
                             BoughtCallback toCallOnBought = {});
    /// The gems of a pack paid with real money. A purchase id names that one payment: asked again with the
    /// same id, the backend credits nothing more and answers as before. An empty id sends none.
    void grantGemPack(const std::string& shortCode, int gems, const std::string& purchaseId,
                      GrantCallback toCallOnGranted);
    /// Turns the session's device account into a user-name account; the outcome comes on `signalOnRegistered`.
    void convertDeviceToNormalAccount(const std::string& newUserName, const std::string& newPassword,
                                      const std::string& newDisplayName);
    void setPlayerEmail(const std::string& email);
    /// Erases the mirrored collections before a new game; gems, purchases and the cloud save stay. `done` hears
    /// once whether the backend did it, also when it could not be asked.
    void resetPlayerData(std::function<void(bool reset)> done);

    // State.
    bool getIsConnected() const { return _isConnected; }
    bool getIsAuthenticated() const { return _loggedInID.has_value() && _loggedInUser.has_value(); }
    bool getIsBannedUser() const { return _isBannedUser; }
    bool getIsAccountLinkedToFacebook() const { return _isAccountLinkedToFacebook; }
    const std::optional<std::string>& getLoggedInUser() const { return _loggedInUser; }
    const std::optional<std::string>& getLoggedInID() const { return _loggedInID; }
    /// Whether the last failed login, registration or social connect was the backend's refusal, rather than
    /// no answer at all; only a refusal says that the credentials are wrong.
    bool getLastLoginWasRefused() const { return _lastLoginWasRefused; }
    static std::string getCurrentPlatformString() { return kPlatformString; }

    void log(const std::string& text);

    // The current outcome signals; listeners connect no later than the frame that starts the operation.
    ConnectedSignal& signalOnConnected() { return *_signalOnConnected; }
    OutcomeSignal& signalOnAuthenticated() { return *_signalOnAuthenticated; }
    OutcomeSignal& signalOnRegistered() { return *_signalOnRegistered; }
    /// Every line of the session log; never replaced.
    engine::Signal<const std::string&> signalOnLoggedMessage;

    /// The message a refused login shows, chosen by the refusal.
    /// Whether an error answer is the backend's verdict, not a failure to reach it.
    static bool isRefusal(const engine::Json& error);
    static std::string loginFailureMessage(const engine::Json& error);
    static std::string registrationFailureMessage(const engine::Json& error, bool newPlayer);
    static std::string socialConnectFailureMessage(const engine::Json& error);
    /// The rankings shown: the top rows when the player is among the first five, else the first two rows
    /// followed by those around the player.
    static std::vector<LeaderboardEntry> combineRankings(const std::vector<LeaderboardEntry>& top,
                                                         const std::vector<LeaderboardEntry>& aroundMe,
                                                         const std::string& playerId);
    static bool isPlayerInTopPlaces(const std::vector<LeaderboardEntry>& top,
                                    const std::vector<LeaderboardEntry>& aroundMe, const std::string& playerId);
    static std::vector<LeaderboardEntry> toLeaderboardEntries(const engine::Json& rows);

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    using AnswerHandler = std::function<void(const backend::Answer&)>;

    void connectToGS(double timeoutSeconds);
    /// Runs on a later frame, never inside the caller's call.
    void soon(std::function<void()> action);
    std::weak_ptr<GameSparksManager> weakSelf();
    void handleAuthenticationResponse(const backend::Answer& answer);
    void handleRegistrationResponse(const backend::Answer& answer);
    void onConnectedToFacebook(const backend::Answer& answer, bool convertFromDeviceAccount);
    /// After a device account became a social one: the social account's e-mail goes to the backend.
    void askForEmail();
    void handleConvertDeviceToNormalResponse(const engine::Json& scriptData);
    void emitAuthenticated(bool success, const std::string& message);
    void emitRegistered(bool success, const std::string& message);
    void readLeaderboard(bool isSocial, bool aroundMe, std::function<void(std::vector<LeaderboardEntry>)> done);
    void sendEvent(const std::string& eventKey, const EventAttributes& attributes, EventOptions options,
                   AnswerHandler handler);
    /// A purchase of a virtual good, with the purchase id of a paid pack when it has one.
    void sendPurchase(const std::string& shortCode, int quantity, const engine::Json& details,
                      const std::string& purchaseId, GrantCallback report);
    std::optional<std::string> oldUserId(bool asked) const;

    std::unique_ptr<backend::BackendClient> _client;
    bool _isConnected = false;
    std::optional<std::string> _loggedInUser;
    std::optional<std::string> _loggedInID;
    bool _isBannedUser = false;
    bool _isAccountLinkedToFacebook = false;
    bool _lastLoginWasRefused = false;
    std::shared_ptr<engine::ScriptRunner> _connectionTimeoutScript;
    std::shared_ptr<ConnectedSignal> _signalOnConnected = std::make_shared<ConnectedSignal>();
    std::shared_ptr<OutcomeSignal> _signalOnAuthenticated = std::make_shared<OutcomeSignal>();
    std::shared_ptr<OutcomeSignal> _signalOnRegistered = std::make_shared<OutcomeSignal>();
};

} // namespace brazemire
