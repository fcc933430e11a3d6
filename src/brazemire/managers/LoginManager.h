#pragma once

#include "brazemire/enums/GSAuthenticationType.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "platform/Reachability.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class GameDialogs;
class GameSparksManager;
class SaveManager;

/// How the player gets onto the backend: at start with the login saved on the device, or with an anonymous
/// account of this install; before an online action, by making sure of the connection; and through the login
/// screen. It keeps the kind of the current login and owns the saved credentials.
///
/// Every flow answers its caller exactly once, with its overlay gone. Saved credentials are deleted only
/// when the backend refuses them, never because it could not be reached. A device whose network cannot reach
/// the backend is answered no at once, without an overlay or a word, where the flow looks first.
class LoginManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 72;
    engine::ComponentKind kind() const override { return kKind; }

    using ResultCallback = std::function<void(bool success)>;

    static constexpr double kConnectTimeoutSeconds = 10;
    static constexpr double kSavedLoginDelaySeconds = 0.5;
    static constexpr double kQuietReconnectDelaySeconds = 0.5;
    static constexpr double kOverlayTransitionSeconds = 0.7;
    /// Where the install's own random id is kept; it is the device account's name and password alike.
    static constexpr const char* kDeviceIdKey = "deviceId";

    /// The credentials record saved on the device.
    static engine::Json makeCredentials(const std::string& user, const std::string& pass,
                                        const std::optional<std::string>& accessToken, GSAuthenticationType type);

    /// On the run's network test, or on the one handed in.
    explicit LoginManager(const platform::Reachability* reachability = nullptr) : _reachability(reachability) {}

    void setDialogs(std::shared_ptr<GameDialogs> dialogs) { _dialogs = std::move(dialogs); }

    /// Whether the device's network can reach a server at `where`, by the test handed in or else by the run's.
    /// A tree without a run has no device to ask, and nothing stands in the way.
    static bool canReach(engine::Entity* anyEntity, const platform::Reachability* handedIn,
                         platform::Reachability::Where where);

    /// True when connected already; else connects and logs in with the saved login (or the device account).
    /// Asked to check reachability first, it answers false at once when the network cannot reach the backend.
    void tryForConnection(ResultCallback toCallOnConnected, bool showWarningNotif = true,
                          bool checkReachability = false);
    /// True when connected with a logged-in account that is not the device's; through the login screen
    /// when needed.
    void ensureUserIsConnectedAndLogged(ResultCallback toCallOnLoggedOrRegistered, bool skipNotifications = false);
    void showLoginPrompt(ResultCallback toCallOnLoggedOrRegistered = {});
    void showLoginScene(ResultCallback toCallOnLoggedOrRegistered);
    void onClickedConnect(ResultCallback toCallOnConnected);
    void logInUsingSavedLoginCredentials(ResultCallback toCallOnFinished);
    void loginUsingDeviceAuthentication(ResultCallback onFinished);
    void saveLoginCredentials(const engine::Json& credentials);
    void onSuccessfullyLoggedOrRegistered(const engine::Json& credentials);

    void setLoginAuthenticationType(std::optional<GSAuthenticationType> type) { _loginAuthenticationType = type; }
    std::optional<GSAuthenticationType> getLoginAuthenticationType() const { return _loginAuthenticationType; }
    /// Whether the current login is set and is not the device account.
    bool isLoggedInWithAccount() const {
        return _loginAuthenticationType && *_loginAuthenticationType != GSAuthenticationType::DEVICE;
    }

private:
    std::shared_ptr<GameSparksManager> session() const;
    std::shared_ptr<SaveManager> saves() const;
    std::weak_ptr<LoginManager> weakSelf();
    /// Whether the device's network can reach the run's backend. A session handed a client of its own, with no
    /// host on the root, has its backend beside it.
    bool isNetworkReachable() const;
    /// Connects anew and answers once with the outcome, behind an overlay that is gone when it answers unless
    /// the flow holds it on for what follows. Flows that wait for a connection at once (a quiet retry and a
    /// second press) share one overlay, since each connection's outcome answers them all and an overlay
    /// covered by another's could not be closed.
    void connectBehindOverlay(const std::string& overlayText, std::function<void(bool connected)> onAnswer);
    /// The shared overlay is up while anything holds it: each hold is released once.
    void holdOverlay(const std::string& overlayText);
    void releaseOverlay();
    std::shared_ptr<gantrel::SceneComponent> showOverlay(const std::string& text);
    void closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay);
    void notify(const std::string& header, const std::string& body, const std::string& button,
                std::function<void()> onClosed);
    void choose(const std::string& header, const std::string& body, const std::string& left, const std::string& right,
                std::function<void()> onLeft, std::function<void()> onRight);
    void reconnectThenLogin(ResultCallback toCallOnLoggedOrRegistered);
    void logInWith(const engine::Json& credentials, ResultCallback toCallOnFinished);
    void debugLog(const std::string& message) const;

    std::optional<GSAuthenticationType> _loginAuthenticationType;
    const platform::Reachability* _reachability;
    std::shared_ptr<GameDialogs> _dialogs;
    std::shared_ptr<gantrel::SceneComponent> _connectingOverlay;
    int _overlayHolds = 0;
};

} // namespace brazemire
