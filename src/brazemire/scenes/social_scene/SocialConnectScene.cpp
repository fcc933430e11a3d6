/*
 * Runs one login-and-link attempt as a chain of callbacks: a tap starts the login, its token goes
 * to the backend session, the session's answer triggers a fetch of the critical record, and after
 * a short delay the pop-up gives way to the rankings or closes with a notice. Three flags steer
 * the chain: `_connecting` blocks taps and closing while an answer is due, `_answered` bars a
 * second connect, and `_closed` lets only one way out run. The callbacks given to the record fetch
 * and the score upload hold the scene weakly and check that it is still alive.
 */
#include "brazemire/scenes/social_scene/SocialConnectScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveCollectionUploader.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/social_scene/SocialLikeScene.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

// Both callables may be empty: the callback is tested before `openRankings` connects it, and the
// maker is handed on to the rankings scene, which tests it before calling.
SocialConnectScene::SocialConnectScene(std::shared_ptr<Player> player, std::function<void()> toCallOnRankingClosed,
                                       SocialRankingScene::CityRankingsMaker makeCityRankings)
    : _player(std::move(player)), _toCallOnRankingClosed(std::move(toCallOnRankingClosed)),
      _makeCityRankings(std::move(makeCityRankings)) {}

void SocialConnectScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    SocialLikeScene::setupFadedBackground(*entityPointer());
    setupCloseButton();
    setupConnectButtons();
    // Back runs the same handler as the close button, so it is ignored too while a connect is
    // under way.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void SocialConnectScene::setupCloseButton() {
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

void SocialConnectScene::setupConnectButtons() {
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("login_fb_button")) {
        button->setToCallOnClicked([this](const engine::PointerEvent&) { onClickedFBButton(); });
    }
}

// --- The connect -------------------------------------------------------------------------------------------

void SocialConnectScene::onClickedFBButton() {
    auto social = engine::getRootComponent<VireloManager>(*entityPointer());
    if (_connecting || _answered || _closed || !social) {
        return;
    }
    // Set before the login starts, because `onLoginAbandoned` clears it: were it set afterwards, a
    // login abandoned at once would leave the pop-up stuck as connecting.
    _connecting = true;
    // Both listeners are in place before `loginToFacebook`, so even an immediate outcome is heard.
    _tokenSC =
        social->signalToCallOnLoggedIn.connectOnce(*this, [this](const std::string& token) { onTokenReceived(token); });
    _abandonedSC = social->signalOnLoginAbandoned.connectOnce(*this, [this] { onLoginAbandoned(); });
    social->loginToFacebook();
}

void SocialConnectScene::stopListeningForLogin() {
    // A login ends in a token or in abandonment, so the listener for the other outcome must go
    // too, or it would linger into the next attempt.
    _tokenSC.disconnect();
    _abandonedSC.disconnect();
}

void SocialConnectScene::onLoginAbandoned() {
    // The player may try again or close; nothing waits for a token any more.
    stopListeningForLogin();
    _connecting = false;
}

void SocialConnectScene::onTokenReceived(const std::string& token) {
    stopListeningForLogin();
    // A non-empty token wins; otherwise the text of the `fbAccessToken` setting is used, or an
    // empty string when it has no text.
    const std::string accessToken =
        !token.empty() ? token : DebugConfig::getConfigFor("fbAccessToken", entityPointer()).asText().value_or("");
    auto session = engine::getRootComponent<GameSparksManager>(*entityPointer());
    if (!session) {
        // Even without a session the attempt ends through the common path, which settles the flags
        // and shows the failure notice.
        onConnectedToFacebook(accessToken, false, "There was an error while logging in.");
        return;
    }
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    const bool onDeviceAccount = login && login->getLoginAuthenticationType() == GSAuthenticationType::DEVICE;
    // Connected before either `connectToFacebook` call below, so the answer cannot be missed. The
    // token is captured by copy, as this function has returned by the time a later answer arrives.
    session->signalOnAuthenticated().connectOnce(*this, [this, accessToken](bool success, const std::string& message) {
        // Refused or not, the session's player is the one whose purchases the backend holds.
        auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
        if (!critical) {
            onConnectedToFacebook(accessToken, success, message);
            return;
        }
        std::weak_ptr<SocialConnectScene> self = std::static_pointer_cast<SocialConnectScene>(shared_from_this());
        critical->getUpdatedCriticalData([self, accessToken, success, message](const engine::Json& record) {
            auto alive = self.lock();
            if (!alive || alive->isDisposed()) {
                return;
            }
            // A record that is not an object leaves the player's data as it was, and the connect
            // still finishes with the session's own result.
            if (alive->_player && record.isObject()) {
                alive->_player->loadCriticalData(record);
                // Saving follows loading, so the save data is generated from a player that already
                // holds the fresh record.
                if (auto saves = engine::getRootComponent<SaveManager>(*alive->entityPointer())) {
                    saves->savePlayerData(alive->_player->generateSaveData());
                }
            }
            alive->onConnectedToFacebook(accessToken, success, message);
        });
    });
    if (onDeviceAccount) {
        // The device account becomes the social one and keeps its purchases.
        session->connectToFacebook(accessToken, false, false, true, true, true);
    } else {
        session->connectToFacebook(accessToken, false, true);
    }
}

// Each branch of `onTokenReceived` ends here, with or without a refreshed record. A failed connect
// stores no login.
void SocialConnectScene::onConnectedToFacebook(const std::string& accessToken, bool success,
                                               const std::string& message) {
    if (_closed) {
        return;
    }
    if (success) {
        if (auto login = engine::getRootComponent<LoginManager>(*entityPointer())) {
            // Kept in the protected store only; the token is the whole secret, so no password goes with it.
            login->onSuccessfullyLoggedOrRegistered(
                LoginManager::makeCredentials(kSavedUser, "", accessToken, GSAuthenticationType::FACEBOOK));
        }
    }
    // The link and its login are settled: from here the player may leave, and no further connect starts.
    _connecting = false;
    _answered = true;
    // Closing is allowed again during this delay, so `_closed` may be set by the time it ends:
    // `closeWithFailure` tests it on entry, `openRankings` once the upload has answered.
    callWithDelay(kAfterConnectSeconds, [this, success, message] {
        if (success) {
            openRankings();
        } else {
            closeWithFailure(message);
        }
    });
}

void SocialConnectScene::openRankings() {
    std::weak_ptr<SocialConnectScene> self = std::static_pointer_cast<SocialConnectScene>(shared_from_this());
    // The scores go first and the rankings wait for the answer, so the board requested next can
    // already include them.
    SaveCollectionUploader::sendLeaderboardScores(*entityPointer(), [self](bool sent) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed() || alive->_closed) {
            return;
        }
        auto session = engine::getRootComponent<GameSparksManager>(*alive->entityPointer());
        // A failed upload alone does not keep the player out: only one from a banned user does,
        // and the empty message selects the general notice.
        if (!sent && session && session->getIsBannedUser()) {
            alive->closeWithFailure({});
            return;
        }
        auto scenes = alive->sceneManager();
        if (!scenes) {
            return;
        }
        alive->_closed = true;
        alive->_backButtonSC.disconnect();
        auto rankings = std::make_shared<SocialRankingScene>(alive->_makeCityRankings);
        // Tied to the rankings scene because this pop-up closes just below. Unlike the other two
        // ways out, this one does not emit the pop-up's own `signalOnSceneClosed`.
        if (alive->_toCallOnRankingClosed) {
            rankings->signalOnSceneClosed.connectOnce(*rankings, alive->_toCallOnRankingClosed);
        }
        scenes->closeScene(*alive);
        scenes->pushSceneWhenFree(rankings, std::make_shared<engine::FadeTransition>(kTransitionSeconds));
    });
}

void SocialConnectScene::closeWithFailure(const std::string& message) {
    auto scenes = sceneManager();
    if (_closed || !scenes) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    // Fetched before closing, while this scene's entity is still attached; the notice is shown on
    // the root after the pop-up has been closed.
    engine::Entity& root = entityPointer()->topmost();
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
    if (message.empty()) {
        NotificationScene::showNotificationScene(root, "Sorry!", "The social section cannot be accessed at this time.",
                                                 "OK");
    } else {
        NotificationScene::showNotificationScene(root, kFailureHeader, message, "OK");
    }
}

void SocialConnectScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // From the tap to the backend's answer, leaving would lose the login that the backend links; once it has
    // answered, the scores may still be on their way, and the player need not wait for them.
    if (_closed || _connecting || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the signal goes out, so a listener that leads back here finds the scene already
    // closed.
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void SocialConnectScene::onDispose() {
    // If the scene goes away in mid-login, a token that arrives later finds no listener here.
    stopListeningForLogin();
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
