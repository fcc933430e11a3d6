#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/scenes/notification_scene/NotificationSceneType.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Entity;
}

namespace brazemire::pallimo::creator {
class ButtonWithTextAndIcon;
}

namespace brazemire {

class FadedBackground;

/// The game's one modal message box: an upper-case header, a body and one or two buttons over a dimmed
/// screen. Callers never hold it; they open it and go on in the callback of the button the player pressed,
/// which runs once the box has closed.
class NotificationScene final : public gantrel::SceneComponent {
public:
    using Callback = std::function<void()>;

    static constexpr double kEnterSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kUndimSeconds = 0.25;
    static constexpr double kIconScale = 0.78;
    static constexpr double kIconXOffset = -40;
    /// Makes room for the icon on the left of the button's text.
    static constexpr double kTextShiftForIcon = 20;
    /// The body's room between the header's ribbon and the buttons; a longer text is drawn smaller.
    static constexpr double kMostBodyHeight = 240;
    static constexpr const char* kOpenSound = "audio/sfx/confirm";
    static constexpr const char* kPressSound = "audio/sfx/button_default";

    struct Texts {
        std::string header;
        std::string body;
        std::string leftButton;
        std::optional<std::string> rightButton;
    };

    NotificationScene(NotificationSceneType type, Texts texts, Callback onLeftClicked, Callback onRightClicked,
                      std::optional<TexturePackPath> leftIcon = std::nullopt);

    /// Tells the player something; the one button closes the box. `anyEntity` is any entity of the run.
    static void showNotificationScene(engine::Entity& anyEntity, std::string header, std::string body,
                                      std::string buttonText, Callback onClosed = nullptr);
    /// Asks the player to choose; Back takes the right-hand choice.
    static void showNotificationChoiceScene(engine::Entity& anyEntity, std::string header, std::string body,
                                            std::string leftText, Callback onLeft, std::string rightText,
                                            Callback onRight, std::optional<TexturePackPath> leftIcon = std::nullopt);

    std::string className() const override { return "NotificationScene"; }

protected:
    void onStart() override;

private:
    static void push(engine::Entity& anyEntity, std::shared_ptr<NotificationScene> dialog);

    void showHeader();
    void showBody();
    void setupButtons();
    void setupLeftIcon(pallimo::creator::ButtonWithTextAndIcon& button);
    void connectBackButton();
    /// Closes the box through the side the player chose, and then tells the caller.
    void onButtonClicked(bool left);
    /// The box cannot be drawn: it closes at once as if its only or right-hand button had been pressed.
    void closeUnshown();
    void close();

    NotificationSceneType _notificationSceneType;
    std::string _headerString;
    std::string _bodyString;
    std::string _leftButtonString;
    Callback _toCallOnLeftClicked;
    std::optional<std::string> _rightButtonString;
    Callback _toCallOnRightClicked;
    std::optional<TexturePackPath> _leftTexturePackPath;
    std::shared_ptr<FadedBackground> _fadedBackground;
    bool _closing = false;
};

} // namespace brazemire
