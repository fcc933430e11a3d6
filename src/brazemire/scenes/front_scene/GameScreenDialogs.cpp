/*
 * Turns dialog requests from the account flows into scenes or device dialogs on the root entity,
 * which is held weakly. Each method first locks that pointer and checks that the root isn't
 * disposed. If it can't go on, it answers the caller at once, inside the call, with the declining
 * result; otherwise it hands the callbacks to the scene or dialog that it opens.
 */
#include "brazemire/scenes/front_scene/GameScreenDialogs.h"

#include "brazemire/managers/LoginManager.h"
#include "brazemire/scenes/login_scene/LoginScene.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "device/DeviceDialogs.h"
#include "engine/Entity.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

void GameScreenDialogs::showNotification(const std::string& header, const std::string& body, const std::string& button,
                                         std::function<void()> onClosed) {
    auto root = _root.lock();
    if (!root || root->isDisposed()) {
        // The callback may be empty here. When set, it runs before this method returns, so a
        // caller must be ready for an immediate answer.
        if (onClosed) {
            onClosed();
        }
        return;
    }
    NotificationScene::showNotificationScene(*root, header, body, button, std::move(onClosed));
}

void GameScreenDialogs::showChoice(const std::string& header, const std::string& body, const std::string& leftButton,
                                   const std::string& rightButton, std::function<void()> onLeft,
                                   std::function<void()> onRight) {
    auto root = _root.lock();
    if (!root || root->isDisposed()) {
        // The right button counts as the refusal, so only its callback runs and the left one is
        // dropped.
        if (onRight) {
            onRight();
        }
        return;
    }
    NotificationScene::showNotificationChoiceScene(*root, header, body, leftButton, std::move(onLeft), rightButton,
                                                   std::move(onRight));
}

void GameScreenDialogs::askText(const std::string& title, const std::string& message, const std::string& prompt,
                                std::function<void(std::optional<std::string> text)> onClosed) {
    auto root = _root.lock();
    // An expired root, a disposed one and one without a scene manager all end as null, so the
    // single test below covers the three cases.
    auto scenes = root && !root->isDisposed() ? root->getComponent<gantrel::SceneManager>() : nullptr;
    if (!scenes) {
        // Called without a test for emptiness, unlike the callbacks of the other dialogs: callers
        // must pass a real function.
        onClosed(std::nullopt);
        return;
    }
    device::TextInputRequest request;
    request.title = title;
    request.message = message;
    request.prompt = prompt;
    // The scene manager lasts the run, so the answer reaches the flow whichever screen is in front.
    device::DeviceDialogs::of(*root)->showTextInput(*scenes, std::move(request),
                                                    [onClosed](const device::TextInputResult& result) {
                                                        if (result.confirmed) {
                                                            // Confirmed text goes on just as it came; nullopt is
                                                            // kept for a dialog that was not confirmed.
                                                            onClosed(result.text);
                                                        } else {
                                                            onClosed(std::nullopt);
                                                        }
                                                    });
}

void GameScreenDialogs::showLoginScene(LoginManager& loginManager, CredentialsCallback onLogged,
                                       CredentialsCallback onRegistered) {
    auto root = _root.lock();
    auto scenes = root && !root->isDisposed() ? root->getComponent<gantrel::SceneManager>() : nullptr;
    if (!scenes) {
        if (onLogged) {
            // A default-made Json stands for no login. The registration callback isn't called on
            // this path.
            onLogged(engine::Json());
        }
        return;
    }
    // The scene needs shared ownership but the caller gives a reference, so the login manager must
    // already be held by a shared pointer. The cast brings back its own type.
    auto manager = std::static_pointer_cast<LoginManager>(loginManager.shared_from_this());
    scenes->pushSceneWhenFree(std::make_shared<LoginScene>(manager, std::move(onLogged), std::move(onRegistered)),
                              std::make_shared<pallimo::PopEnterTransition>(kLoginEnterSeconds, engine::ease::expoOut));
}

} // namespace brazemire
