/*
 * Collects a name and password or a Facebook token, authenticates through GameSparksManager and
 * passes the resulting credentials to the opener. Every way out meets in two flags: _isClosed
 * stops late answers, and _hasReported lets just one report through. A successful login or
 * registration leaves by finish(), while the close and back buttons leave by closeScene() with
 * null. A disposal from outside reports null too, unless a report has already gone out. A failed
 * login leaves the form open with its entries kept.
 */
#include "brazemire/scenes/login_scene/LoginScene.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/scenes/login_scene/FormFields.h"
#include "brazemire/scenes/login_scene/RegisterScene.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/display/StageManager.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

void debugLog(engine::Entity& anyEntity, const std::string& message) {
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(anyEntity)) {
        overlay->log(message);
    }
}

// Does nothing when the root has no StageManager.
void setStageActive(engine::Entity& anyEntity, bool active) {
    if (auto stage = engine::getRootComponent<gantrel::StageManager>(anyEntity)) {
        if (active) {
            stage->activate();
        } else {
            stage->deactivate();
        }
    }
}

} // namespace

LoginScene::LoginScene(std::weak_ptr<LoginManager> loginManager, CredentialsCallback toCallOnLogged,
                       CredentialsCallback toCallOnRegistered)
    : _loginManager(std::move(loginManager)), _toCallOnLogged(std::move(toCallOnLogged)),
      _toCallOnRegistered(std::move(toCallOnRegistered)) {}

void LoginScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    hideAuthenticationMessages();
    setupTextFields();
    setupButtons();
    FormFields::dimBackground(*this);
    // The back button takes the same path as the close button. Its connection is kept so that
    // leaving the form can cut it at once, before the scene is disposed.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { closeScene(); });
    }
}

// After a normal close this report finds _hasReported set and does nothing.
void LoginScene::onDispose() {
    // A screen unwound by a switch still owes its opener an answer.
    report(engine::Json(), false);
    gantrel::SceneComponent::onDispose();
}

void LoginScene::setupTextFields() {
    auto& userName = layout()->get<engine::TextSprite>("username_label");
    FormFields::show(userName, _userName);
    userName.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onUserNameFieldClicked(); });
    auto& pass = layout()->get<engine::TextSprite>("pass_label");
    // The prompt is put in the label only, and _pass stays empty. Testing _pass rather than the
    // label's text keeps the two apart.
    FormFields::show(pass, _pass.empty() ? kPasswordPrompt : FormFields::masked(_pass));
    pass.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onPassFieldClicked(); });
    // The label and the box around it lead to the same handler, so either one opens the dialog.
    FormFields::alsoOpenFrom(*this, *layout(), "username_field", [this] { onUserNameFieldClicked(); });
    FormFields::alsoOpenFrom(*this, *layout(), "pass_field", [this] { onPassFieldClicked(); });
}

void LoginScene::setupButtons() {
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        close->signalPointerUp.connectOnce(*this, [this](const engine::PointerEvent&) { closeScene(); });
    }
    // The login and register buttons are taken by reference with no null test, so the layout has
    // to contain them. The close and social buttons are looked up with find() and may be absent.
    layout()->get<pallimo::creator::ButtonWithText>("login_button").setToCallOnClicked([this](const auto&) {
        onLoginButtonClicked();
    });
    layout()->get<pallimo::creator::ButtonWithText>("register_button").setToCallOnClicked([this](const auto&) {
        onRegisterButtonClicked();
    });
    if (auto social = layout()->find<engine::Sprite>("login_fb_button")) {
        social->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onFbButtonClicked(); });
    }
}

void LoginScene::showAuthenticationMessages() {
    if (auto layer = layout()->findEntity("message_layer"); layer && layer->sprite()) {
        layer->sprite()->setVisible(true);
    }
    layout()->get<engine::TextSprite>("message_label").setText("Logging in...");
}

void LoginScene::hideAuthenticationMessages() {
    if (auto layer = layout()->findEntity("message_layer"); layer && layer->sprite()) {
        layer->sprite()->setVisible(false);
    }
}

void LoginScene::onUserNameFieldClicked() {
    // The stage is deactivated before the dialog opens and activated again at the end of the
    // callback, on the confirmed and the declined branch alike. An early return added to that
    // callback would have to activate it too.
    setStageActive(*entityPointer(), false);
    FormFields::ask(*this, {"Username", "Specify your username.", "Type username here", false},
                    [this](std::optional<std::string> entry) {
                        if (entry) {
                            // A confirmed empty entry replaces the name as well; declining leaves
                            // the earlier one in place.
                            _userName = *entry;
                            FormFields::show(layout()->get<engine::TextSprite>("username_label"), _userName);
                        } else {
                            debugLog(*entityPointer(), "You didn't enter a name.");
                        }
                        setStageActive(*entityPointer(), true);
                    });
}

void LoginScene::onPassFieldClicked() {
    setStageActive(*entityPointer(), false);
    FormFields::ask(*this, {"Password", "Specify your password.", "Type password here", true},
                    [this](std::optional<std::string> entry) {
                        if (entry) {
                            // The typed text is kept as it is because authenticate() needs it;
                            // only the label gets asterisks.
                            _pass = *entry;
                            FormFields::show(layout()->get<engine::TextSprite>("pass_label"),
                                             FormFields::masked(_pass));
                        } else {
                            debugLog(*entityPointer(), "You didn't enter a password.");
                        }
                        setStageActive(*entityPointer(), true);
                    });
}

void LoginScene::onLoginButtonClicked() {
    auto gs = session();
    if (!gs) {
        return;
    }
    showAuthenticationMessages();
    // Recorded before the request, because credentials() reads it once the answer is in.
    _authenticationType = GSAuthenticationType::NORMAL;
    // Connected before authenticate() is called, so that an answer given during the call is heard
    // too.
    gs->signalOnAuthenticated().connectOnce(
        *this, [this](bool success, const std::string& message) { onAuthenticatedToGameSparks(success, message); });
    gs->authenticate(_userName, _pass, isOnDeviceAccount());
}

void LoginScene::onFbButtonClicked() {
    auto social = engine::getRootComponent<VireloManager>(*entityPointer());
    if (!social) {
        return;
    }
    // One wait at a time: a cancelled attempt brings no token, and its wait must not answer a later one too.
    _tokenSC.disconnect();
    _tokenSC =
        social->signalToCallOnLoggedIn.connectOnce(*this, [this](const std::string& token) { onFacebookToken(token); });
    social->loginToFacebook();
}

void LoginScene::onFacebookToken(const std::string& token) {
    // The token can arrive after the form was left, so both the session and the closed flag are
    // tested before anything is shown or sent.
    auto gs = session();
    if (!gs || _isClosed) {
        return;
    }
    std::string accessToken = token;
    // An empty token is replaced by the fbAccessToken entry of DebugConfig, or stays empty when
    // that entry holds no text.
    if (accessToken.empty()) {
        accessToken = DebugConfig::getConfigFor("fbAccessToken", entityPointer()).asText().value_or("");
    }
    showAuthenticationMessages();
    _authenticationType = GSAuthenticationType::FACEBOOK;
    // Kept for credentials(), which hands it to the opener along with the authentication type.
    _accessToken = accessToken;
    gs->signalOnAuthenticated().connectOnce(
        *this, [this](bool success, const std::string& message) { onAuthenticatedToGameSparks(success, message); });
    // The device account and the other accounts connect with different sets of flags. The flags
    // are positional, so their order must match the signature of connectToFacebook().
    if (isOnDeviceAccount()) {
        gs->connectToFacebook(accessToken, false, false, true, true, true);
    } else {
        gs->connectToFacebook(accessToken, true, false, false, false, false);
    }
}

void LoginScene::onRegisterButtonClicked() {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    auto form = std::make_shared<RegisterScene>(_loginManager);
    // Waits half a second after a registration before leaving. If this form is closed in the
    // meantime, finish() sees _isClosed and drops the record.
    form->signalOnSuccessfullyRegistered.connectOnce(*this, [this](const engine::Json& record) {
        callWithDelay(kAfterRegisteredSeconds, [this, record] { finish(record, true); });
    });
    // The register form covers this one but for its close button, which would pass for the form's own.
    form->signalOnSceneClosed.connectOnce(*this, [this] { setCloseButtonShown(true); });
    // The close button is hidden only when the push succeeded. After a failed push no register
    // form would ever close, and nothing would show the button again.
    if (scenes->pushScene(
            form, std::make_shared<pallimo::PopEnterTransition>(kRegisterEnterSeconds, engine::ease::expoOut))) {
        setCloseButtonShown(false);
    }
}

void LoginScene::setCloseButtonShown(bool shown) {
    if (auto close = layout() ? layout()->find<engine::Sprite>("close_button") : nullptr) {
        close->setVisible(shown);
    }
}

void LoginScene::onAuthenticatedToGameSparks(bool success, const std::string& message) {
    // An answer that comes after the player left must neither report again nor open a message over
    // another screen.
    if (_isClosed) {
        return;
    }
    hideAuthenticationMessages();
    if (success) {
        finish(credentials(), false);
        return;
    }
    NotificationScene::showNotificationScene(*entityPointer(), "Login unsuccessful", message, "OK");
}

void LoginScene::closeScene() {
    auto scenes = sceneManager();
    // Requiring the top place means that back does nothing here while the register form or a
    // message lies over this one.
    if (_isClosed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the report, so that an opener calling back into this form finds it already
    // closed.
    _isClosed = true;
    _backButtonSC.disconnect();
    _tokenSC.disconnect();
    report(engine::Json(), false);
    scenes->closeScene(*this);
}

// Shared by login and registration; the flag only selects which callback receives the record.
void LoginScene::finish(const engine::Json& record, bool registered) {
    if (_isClosed) {
        return;
    }
    _isClosed = true;
    _backButtonSC.disconnect();
    _tokenSC.disconnect();
    // Closed before the report, which is taken out first so that the close does not answer null: an opener
    // that pushes a screen from within the report must not keep this one up.
    CredentialsCallback callback = takeReport(registered);
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
    if (callback) {
        callback(record);
    }
}

void LoginScene::report(const engine::Json& credentialsOrNull, bool registered) {
    if (CredentialsCallback callback = takeReport(registered)) {
        callback(credentialsOrNull);
    }
}

// The choice depends on which callbacks exist. With both set, a login or a null report takes the
// login callback and a registration takes the register callback. With only the register callback
// set, it receives all of them. A registration without a register callback returns null, and the
// login callback is not used in its place.
LoginScene::CredentialsCallback LoginScene::takeReport(bool registered) {
    if (_hasReported) {
        return nullptr;
    }
    _hasReported = true;
    // A null report goes to the login callback, or to the register callback when there is no other.
    CredentialsCallback callback = registered || !_toCallOnLogged ? std::exchange(_toCallOnRegistered, nullptr)
                                                                  : std::exchange(_toCallOnLogged, nullptr);
    // Both are cleared whichever was chosen, which also releases what the unused one had captured.
    _toCallOnLogged = nullptr;
    _toCallOnRegistered = nullptr;
    return callback;
}

// The type is set by the login and Facebook paths before they authenticate; NORMAL covers the case
// where neither has run.
engine::Json LoginScene::credentials() const {
    return LoginManager::makeCredentials(_userName, _pass, _accessToken,
                                         _authenticationType.value_or(GSAuthenticationType::NORMAL));
}

// A login manager that is gone counts as no device account, so the login goes ahead as for any
// other account.
bool LoginScene::isOnDeviceAccount() const {
    auto login = _loginManager.lock();
    return login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE;
}

// Null when the form has no entity or the root has no GameSparksManager; callers test for it
// before showing the "Logging in..." message.
std::shared_ptr<GameSparksManager> LoginScene::session() const {
    engine::Entity* own = entityPointer();
    return own != nullptr ? engine::getRootComponent<GameSparksManager>(*own) : nullptr;
}

} // namespace brazemire
