#pragma once

#include "brazemire/managers/GameDialogs.h"

#include <memory>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

/// The account flows' dialogs on the game's own screens: the shared message box, the device's text-input
/// dialog and the login screen, all over whatever the run shows. Once the run is gone every dialog answers
/// as declined, so no flow is left waiting.
class GameScreenDialogs final : public GameDialogs {
public:
    explicit GameScreenDialogs(std::weak_ptr<engine::Entity> root) : _root(std::move(root)) {}

    void showNotification(const std::string& header, const std::string& body, const std::string& button,
                          std::function<void()> onClosed) override;
    void showChoice(const std::string& header, const std::string& body, const std::string& leftButton,
                    const std::string& rightButton, std::function<void()> onLeft,
                    std::function<void()> onRight) override;
    void askText(const std::string& title, const std::string& message, const std::string& prompt,
                 std::function<void(std::optional<std::string> text)> onClosed) override;
    void showLoginScene(LoginManager& loginManager, CredentialsCallback onLogged,
                        CredentialsCallback onRegistered) override;

    static constexpr double kLoginEnterSeconds = 0.7;

private:
    std::weak_ptr<engine::Entity> _root;
};

} // namespace brazemire
