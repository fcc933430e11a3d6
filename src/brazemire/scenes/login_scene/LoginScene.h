#pragma once

#include "brazemire/enums/GSAuthenticationType.h"
#include "brazemire/managers/GameDialogs.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class GameSparksManager;
class LoginManager;

/// The login form over whatever screen is showing: a user name and password, the social-network login,
/// and the way to the register form. It reports to its opener exactly once: the credentials of a login or
/// a registration, or null when the player leaves without either.
///
/// It closes only itself, once; every answer that arrives after that is ignored.
class LoginScene final : public gantrel::SceneComponent {
public:
    using CredentialsCallback = GameDialogs::CredentialsCallback;

    static constexpr const char* kPlaceholderUserName = "chef@brazemire.org";
    static constexpr const char* kPasswordPrompt = "********";
    static constexpr double kAfterRegisteredSeconds = 0.5;
    static constexpr double kRegisterEnterSeconds = 0.7;

    LoginScene(std::weak_ptr<LoginManager> loginManager, CredentialsCallback toCallOnLogged,
               CredentialsCallback toCallOnRegistered);

    std::string className() const override { return "LoginScene"; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupTextFields();
    void setupButtons();
    void showAuthenticationMessages();
    void hideAuthenticationMessages();
    void onUserNameFieldClicked();
    void onPassFieldClicked();
    void onLoginButtonClicked();
    void onFbButtonClicked();
    void onFacebookToken(const std::string& token);
    void onRegisterButtonClicked();
    void setCloseButtonShown(bool shown);
    void onAuthenticatedToGameSparks(bool success, const std::string& message);
    void closeScene();
    /// Leaves after a login or a registration, and then reports it.
    void finish(const engine::Json& record, bool registered);
    /// Hands the outcome to the opener, once; null when nothing was achieved.
    void report(const engine::Json& credentialsOrNull, bool registered);
    /// The callback the one report goes to, taken out; null once reported.
    CredentialsCallback takeReport(bool registered);
    engine::Json credentials() const;
    bool isOnDeviceAccount() const;
    std::shared_ptr<GameSparksManager> session() const;

    std::weak_ptr<LoginManager> _loginManager;
    CredentialsCallback _toCallOnLogged;
    CredentialsCallback _toCallOnRegistered;
    std::string _userName = kPlaceholderUserName;
    /// Empty until the player types one: the prompt the field shows is never sent as a password.
    std::string _pass;
    std::optional<std::string> _accessToken;
    std::optional<GSAuthenticationType> _authenticationType;
    engine::Connection _backButtonSC;
    engine::Connection _tokenSC;
    bool _hasReported = false;
    bool _isClosed = false;
};

} // namespace brazemire
