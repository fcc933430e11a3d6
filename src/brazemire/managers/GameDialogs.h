#pragma once

#include "engine/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace brazemire {

class LoginManager;

/// The screens that the account flows, the rating prompt, the test purchases and the social identity open:
/// the shared message dialogs, the text-input dialog and the login screen. The title hands an implementation
/// on the game's own dialogs to those managers; without one, a message counts as read at once, a choice and
/// a text as declined, and the login screen as closed without a login.
class GameDialogs {
public:
    /// The login screen's report: the credentials record of a login or registration, or null.
    using CredentialsCallback = std::function<void(const engine::Json& credentialsOrNull)>;

    virtual ~GameDialogs() = default;
    /// One button; `onClosed` runs once when the player dismisses it.
    virtual void showNotification(const std::string& header, const std::string& body, const std::string& button,
                                  std::function<void()> onClosed) = 0;
    /// Two buttons; exactly one of the callbacks runs. The back button counts as the right one.
    virtual void showChoice(const std::string& header, const std::string& body, const std::string& leftButton,
                            const std::string& rightButton, std::function<void()> onLeft,
                            std::function<void()> onRight) = 0;
    /// The text-input dialog: `onClosed` gets the text when the player confirms it, none when they cancel.
    virtual void askText(const std::string& title, const std::string& message, const std::string& prompt,
                         std::function<void(std::optional<std::string> text)> onClosed) = 0;
    /// Pushes the login screen, which reports once through one of the callbacks.
    virtual void showLoginScene(LoginManager& loginManager, CredentialsCallback onLogged,
                                CredentialsCallback onRegistered) = 0;
};

} // namespace brazemire
