#pragma once

#include "engine/Json.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>
#include <string_view>

namespace brazemire {

class GameSparksManager;
class LoginManager;

/// The register form over the login form: an e-mail address, a display name and a password make a new
/// account, or turn the player's device account into one. A success is told once, through the signal,
/// just before the form closes itself.
///
/// The password has no starting value: an untouched field sends the empty text, which the backend refuses.
class RegisterScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kPlaceholderEmail = "newchef@brazemire.org";
    static constexpr const char* kDefaultDisplayName = "Chef";

    explicit RegisterScene(std::weak_ptr<LoginManager> loginManager) : _loginManager(std::move(loginManager)) {}

    std::string className() const override { return "RegisterScene"; }

    /// The credentials record of the new account.
    engine::Signal<const engine::Json&> signalOnSuccessfullyRegistered;

    /// Whether the whole text has the shape of an e-mail address, in either letter case.
    static bool isValidEmail(std::string_view text);

protected:
    void onStart() override;

private:
    void setupButtons();
    void setupTextFields();
    void onEmailFieldClicked();
    void onDisplayNameFieldClicked();
    void onPassFieldClicked();
    void onRegisterButtonClicked();
    void onRegisteredToGameSparks(bool success, const std::string& message);
    void onCancelButtonClicked();
    void closeScene();
    std::shared_ptr<GameSparksManager> session() const;

    std::weak_ptr<LoginManager> _loginManager;
    std::string _email = kPlaceholderEmail;
    std::string _displayName = kDefaultDisplayName;
    std::string _pass;
    std::shared_ptr<gantrel::SceneComponent> _overlay;
    bool _isWaiting = false;
    bool _isClosed = false;
};

} // namespace brazemire
