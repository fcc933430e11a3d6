/*
 * Collects an e-mail, a display name and a password through entry prompts, keeps them in members
 * and sends them to the GameSparks session when the register button is clicked. The answer returns
 * through a one-shot listener: a failure leaves the form open with its entries kept, a success
 * emits the credentials and then closes the scene. `_isWaiting` spans the time from the request to
 * its answer and `_isClosed` is set once closing has begun; while either is set, registering and
 * cancelling do nothing.
 */
#include "brazemire/scenes/login_scene/RegisterScene.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/login_scene/FormFields.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <regex>

namespace brazemire {

namespace {

void debugLog(engine::Entity& anyEntity, const std::string& message) {
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(anyEntity)) {
        overlay->log(message);
    }
}

} // namespace

bool RegisterScene::isValidEmail(std::string_view text) {
    static const std::regex pattern("^[^@]+@.{2,}\\.[a-z]{2,6}$", std::regex::icase | std::regex::ECMAScript);
    return std::regex_match(text.begin(), text.end(), pattern);
}

// Without an entity or a layout nothing is wired, which lets the setup methods below use
// `layout()` without a check of their own.
void RegisterScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    FormFields::dimBackground(*this);
    setupButtons();
    setupTextFields();
    // Back takes the same guarded path as the cancel button, so it is ignored while a registration
    // is under way.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        input->onBack(*this, [this] { closeScene(); });
    }
}

void RegisterScene::setupButtons() {
    layout()->get<pallimo::creator::ButtonWithText>("register_button").setToCallOnClicked([this](const auto&) {
        onRegisterButtonClicked();
    });
    layout()->get<pallimo::creator::ButtonWithText>("cancel_button").setToCallOnClicked([this](const auto&) {
        onCancelButtonClicked();
    });
}

// The texts shown here are hints, not values: the members keep their initial contents until a
// prompt delivers an entry. Each label and its matching field entity share one handler, so a tap
// on either opens the same prompt.
void RegisterScene::setupTextFields() {
    auto& email = layout()->get<engine::TextSprite>("email_label");
    FormFields::show(email, "E-mail");
    email.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onEmailFieldClicked(); });
    auto& displayName = layout()->get<engine::TextSprite>("display_name_label");
    FormFields::show(displayName, "DisplayName");
    displayName.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onDisplayNameFieldClicked(); });
    auto& pass = layout()->get<engine::TextSprite>("pass_label");
    FormFields::show(pass, "********");
    pass.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onPassFieldClicked(); });
    FormFields::alsoOpenFrom(*this, *layout(), "email_field", [this] { onEmailFieldClicked(); });
    FormFields::alsoOpenFrom(*this, *layout(), "display_name_field", [this] { onDisplayNameFieldClicked(); });
    FormFields::alsoOpenFrom(*this, *layout(), "pass_field", [this] { onPassFieldClicked(); });
}

void RegisterScene::onEmailFieldClicked() {
    FormFields::ask(*this, {"Email", "Specify your email.", "Type email here", false},
                    [this](std::optional<std::string> entry) {
                        // An absent entry leaves both the stored value and the label as they were.
                        if (!entry) {
                            debugLog(*entityPointer(), "You didn't enter an email.");
                            return;
                        }
                        _email = *entry;
                        FormFields::show(layout()->get<engine::TextSprite>("email_label"), _email);
                    });
}

void RegisterScene::onDisplayNameFieldClicked() {
    FormFields::ask(*this, {"Displayname", "Specify your display name.", "Type display name here", false},
                    [this](std::optional<std::string> entry) {
                        if (!entry) {
                            debugLog(*entityPointer(), "You didn't enter a name.");
                            return;
                        }
                        _displayName = *entry;
                        FormFields::show(layout()->get<engine::TextSprite>("display_name_label"), _displayName);
                    });
}

void RegisterScene::onPassFieldClicked() {
    FormFields::ask(*this, {"Password", "Specify your password.", "Type password here", true},
                    [this](std::optional<std::string> entry) {
                        if (!entry) {
                            debugLog(*entityPointer(), "You didn't enter a password.");
                            return;
                        }
                        // The plain text stays in the member for the request; the label gets only
                        // what `masked` returns.
                        _pass = *entry;
                        FormFields::show(layout()->get<engine::TextSprite>("pass_label"), FormFields::masked(_pass));
                    });
}

// The e-mail is the one entry checked here; the name and the password go to the backend as they
// are. The listener is connected before the request is sent, so that the answer finds it in place.
void RegisterScene::onRegisterButtonClicked() {
    auto gs = session();
    auto scenes = sceneManager();
    if (_isWaiting || _isClosed || !gs || !scenes) {
        return;
    }
    if (!isValidEmail(_email)) {
        NotificationScene::showNotificationScene(*entityPointer(), "Invalid email!",
                                                 "Make sure you have entered a valid email address.", "OK");
        return;
    }
    // Set before the request, so a second click cannot send another one and the form cannot close
    // under the pending answer.
    _isWaiting = true;
    // The session answers every registration and conversion once, also when it cannot reach the backend or
    // the answer does not come in time.
    gs->signalOnRegistered().connectOnce(
        *this, [this](bool success, const std::string& message) { onRegisteredToGameSparks(success, message); });
    // A device login is converted, which keeps the player's existing account. An expired login
    // manager counts as no device login and leads to a plain registration.
    auto login = _loginManager.lock();
    if (login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE) {
        gs->convertDeviceToNormalAccount(_email, _pass, _displayName);
    } else {
        gs->registerAccount(_email, _pass, _displayName);
    }
    // Kept in a member because the answer handler has to close this same overlay.
    _overlay = std::make_shared<LoadingOverlay>("Connecting...");
    scenes->pushSceneWhenFree(_overlay);
}

// Clearing the waiting flag first makes the form usable again after a failure, so the player can
// correct one entry and retry.
void RegisterScene::onRegisteredToGameSparks(bool success, const std::string& message) {
    _isWaiting = false;
    if (auto scenes = sceneManager(); scenes && _overlay) {
        scenes->closeScene(*_overlay);
    }
    _overlay.reset();
    if (!success) {
        NotificationScene::showNotificationScene(*entityPointer(), "Registration unsuccessful", message, "OK");
        return;
    }
    // The session is looked up again instead of being captured; if it is gone, the e-mail is not
    // passed on but the success is still announced.
    if (auto gs = session()) {
        gs->setPlayerEmail(_email);
    }
    signalOnSuccessfullyRegistered.emit(
        LoginManager::makeCredentials(_email, _pass, std::nullopt, GSAuthenticationType::NORMAL));
    // Set before the signal, so a listener that leads back into `closeScene` finds it refusing.
    // The scene is then closed directly, because `closeScene` would turn down a scene that is
    // already marked closed or is not on top.
    _isClosed = true;
    // Popping takes the listeners with it, so the opener hears of the close first.
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void RegisterScene::onCancelButtonClicked() {
    // The button plays its own click.
    closeScene();
}

// Only the top scene may close itself this way, so a back press meant for a notification or
// overlay above the form has no effect here.
void RegisterScene::closeScene() {
    auto scenes = sceneManager();
    if (_isClosed || _isWaiting || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _isClosed = true;
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

std::shared_ptr<GameSparksManager> RegisterScene::session() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? engine::getRootComponent<GameSparksManager>(*own) : nullptr;
}

} // namespace brazemire
