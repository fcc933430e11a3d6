/*
 * Wires the options pop-up's layout pieces to handlers that write straight into the shared game
 * options, the sound mixer and the save managers, which are looked up from the root at each use
 * and passed over when absent. The cloud button starts a chain of callbacks: connection, login,
 * question, gathering the saves, then the load or save and a message with the result. The screen
 * may be closed while that chain waits, so its steps hold a weak pointer and look again before
 * going on. Both the close button and Back leave through onCloseButtonClicked, as do a finished
 * cloud load and a clearing of saves that has a hook.
 */
#include "brazemire/scenes/options_scene/OptionsScene.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/CloudSave.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/scenes/game_end_scene/GameEndCreditsScene.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/SoundMixer.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/TwoStateButtonCO.h"
#include "platform/Links.h"

#include <cstdint>
#include <ctime>
#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr const char* kAreYouSure = "Are you sure?";
constexpr const char* kConnecting = "Connecting...";
constexpr std::int64_t kMillisecondsASecond = 1000;

// Writes to the debug overlay when the run has one and otherwise does nothing, so callers need no
// check.
void debugLog(engine::Entity& anyEntity, const std::string& message) {
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(anyEntity)) {
        overlay->log(message);
    }
}

/// A toggle that starts on the state matching the option: on shows "ON" in orange, off "OFF" in grey.
void setupToggle(pallimo::creator::TwoStateButtonCO& button, bool isOn, std::function<void()> turnOn,
                 std::function<void()> turnOff) {
    // The callback next to a face is what a press on that face does, so "ON" carries turnOff and
    // "OFF" carries turnOn. An option that is already on therefore starts on "ON", and its first
    // press turns it off.
    if (isOn) {
        button.setup("ON", std::move(turnOff), OptionsScene::kOrangeFace, "OFF", std::move(turnOn),
                     OptionsScene::kGreyFace);
    } else {
        button.setup("OFF", std::move(turnOn), OptionsScene::kGreyFace, "ON", std::move(turnOff),
                     OptionsScene::kOrangeFace);
    }
}

} // namespace

std::string OptionsScene::versionText(const std::string& loggedInName) {
    std::string text = fmt::format("Version {}", ProductInfo::kGameVersion);
    // An empty name means no account is logged in and leaves the version alone; a name such as
    // Chef adds " - Logged: Chef".
    if (!loggedInName.empty()) {
        text += " - Logged: " + loggedInName;
    }
    return text;
}

std::string OptionsScene::loadedText(const std::string& timeStamp) {
    if (timeStamp.empty()) {
        return "Successfully loaded the saves from the server!";
    }
    return "Successfully loaded the save\n(" + timeStamp + ") from the server!";
}

std::string OptionsScene::timeStampText(const engine::Json& timeStamp) {
    // Three kinds of value arrive here. A text is passed through, a number is read as milliseconds
    // since the epoch, and of the rest a missing value becomes an empty string, for which
    // loadedText picks its wording without a time stamp.
    if (timeStamp.isString()) {
        return timeStamp.text();
    }
    if (!timeStamp.isNumber()) {
        return timeStamp.isMissing() ? std::string() : timeStamp.dump();
    }
    // Whole division drops the milliseconds: 90061999 becomes 90061 seconds, which is one day, one
    // hour, one minute and one second after the epoch.
    const auto seconds = static_cast<std::time_t>(timeStamp.integer() / kMillisecondsASecond);
    std::tm local{};
    // The conversion fails when the year does not fit the structure; the raw number is then shown
    // instead of a made-up date.
    if (localtime_r(&seconds, &local) == nullptr) {
        return timeStamp.dump();
    }
    // The structure counts years from 1900 and months from 0, hence the two additions: a year of
    // 70 and a month of 0 print as 1970-01. Seconds are left out.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min);
}

// Callbacks that outlive a press capture this instead of a shared pointer, so a slow server answer
// does not keep a closed screen alive. It needs the scene to be owned by a shared pointer already,
// which rules out calling it from the constructor.
std::weak_ptr<OptionsScene> OptionsScene::weakSelf() {
    return std::static_pointer_cast<OptionsScene>(shared_from_this());
}

void OptionsScene::onStart() {
    // Everything wired below dereferences the entity and the layout unchecked, so without them the
    // set-up stops before the first step.
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    dimBackground();
    initialSetUpOfLayers();
    setupVersionLabel();
    setupCloseButton();
    setupCreditsButton();
    setupMuteButton();
    setupSkipButtons();
    setupZoomButton();
    setupCloudSavesButton();
    // Clearing the saves is offered from the title alone; elsewhere the button is neither shown
    // nor connected.
    if (_isAccessedFromTitle) {
        setupClearSavesButton();
    }
    setupExternalButtons();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that closing can cut it. Back goes through the same handler as
        // the close button and so obeys the same guards.
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void OptionsScene::dimBackground() {
    FadedBackground::dimBehind(*entityPointer(), "faded background", kDimSeconds, kDimAlpha);
}

void OptionsScene::initialSetUpOfLayers() {
    if (auto layer = layout()->findEntity("Options Layer"); layer && layer->sprite()) {
        layer->sprite()->setVisible(true);
    }
}

void OptionsScene::setupVersionLabel() {
    engine::Entity& own = *entityPointer();
    auto login = engine::getRootComponent<LoginManager>(own);
    auto gs = engine::getRootComponent<GameSparksManager>(own);
    std::string name;
    // The name needs both an account login and the backend that knows the user. If either is
    // absent, or the backend has no name to give, it stays empty and the line shows just the
    // version.
    if (login && login->isLoggedInWithAccount() && gs) {
        name = gs->getLoggedInUser().value_or("");
    }
    auto& label = layout()->get<engine::TextSprite>("version_label");
    label.setText(versionText(name));
    // The anchor is measured after the text is set, as the length varies with the player's name. A
    // text 200 wide and 30 high gets the anchor (100, 15), its middle.
    label.setAnchor(label.naturalWidth() / 2, label.naturalHeight() / 2);
}

void OptionsScene::setupCloseButton() {
    layout()->get<engine::Sprite>("close_button").signalPointerUp.connect(*this, [this](const engine::PointerEvent&) {
        onCloseButtonClicked();
    });
}

void OptionsScene::setupCreditsButton() {
    layout()->get<engine::Sprite>("credits_button").signalPointerUp.connect(*this, [this](const engine::PointerEvent&) {
        onCreditsButtonClicked();
    });
}

void OptionsScene::setupMuteButton() {
    auto options = engine::getRootComponent<GameOptions>(*entityPointer());
    // Without stored options the toggle starts on "OFF", the same as for a player who has not
    // muted the game.
    setupToggle(
        layout()->get<pallimo::creator::TwoStateButtonCO>("mute_button"), options && options->isMuted,
        [this] { onMuteOn(); }, [this] { onMuteOff(); });
}

void OptionsScene::setupSkipButtons() {
    auto options = engine::getRootComponent<GameOptions>(*entityPointer());
    setupToggle(
        layout()->get<pallimo::creator::TwoStateButtonCO>("skip_cooking_button"), options && options->canSkipCooking,
        [this] { onSkippedCookingOn(); }, [this] { onSkippedCookingOff(); });
    setupToggle(
        layout()->get<pallimo::creator::TwoStateButtonCO>("skip_judging_button"), options && options->canSkipJudging,
        [this] { onSkippedJudgingOn(); }, [this] { onSkippedJudgingOff(); });
}

void OptionsScene::setupZoomButton() {
    auto options = engine::getRootComponent<GameOptions>(*entityPointer());
    // Level 0, or no stored options, starts the button on "x2" and another level starts it on
    // "x1", so the face names the zoom a press leads to. Both faces share one callback because the
    // handler works out the new level from the stored one.
    const bool zoomedOut = !options || options->zoomLevel == 0;
    auto toggle = [this] { onZoomButtonToggled(); };
    layout()
        ->get<pallimo::creator::TwoStateButtonCO>("map_zoom_button")
        .setup(zoomedOut ? "x2" : "x1", toggle, kOrangeFace, zoomedOut ? "x1" : "x2", toggle, kOrangeFace);
}

void OptionsScene::setupCloudSavesButton() {
    auto& button = layout()->get<pallimo::creator::ButtonWithText>("cloud_save_button");
    button.setToCallOnClicked([this](const engine::PointerEvent&) { onCloudSaveButtonClicked(); });
    // From the title the button and its label keep the layout's own wording; elsewhere they are
    // renamed, because the same press then saves instead of loading.
    if (!_isAccessedFromTitle) {
        button.setText("SAVE");
        layout()->get<engine::TextSprite>("cloud_save_label").setText("SAVE PROGRESS");
    }
}

void OptionsScene::setupClearSavesButton() {
    auto& button = layout()->get<engine::Sprite>("clear_saves_button");
    button.setVisible(true);
    layout()->get<engine::TextSprite>("clear_saves_label").setVisible(true);
    button.signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onClearSavesButtonClicked(); });
}

void OptionsScene::setupExternalButtons() {
    const std::pair<const char*, std::string_view> links[] = {
        {"web_logo", ProductInfo::kWebsiteAddress},
        {"facebook_logo", ProductInfo::kSocialPageAddress},
        {"twitter_logo", ProductInfo::kMicroblogAddress},
        {"youtube_logo", ProductInfo::kVideoChannelAddress},
    };
    for (const auto& [name, address] : links) {
        // A logo the layout lacks is skipped, so a layout may carry just some of the four links.
        if (auto logo = layout()->find<engine::Sprite>(name)) {
            // The address is copied into the handler under its own name: the array is local to
            // this method and gone by the time of a press, and a structured binding cannot be
            // captured directly before C++20.
            logo->signalPointerUp.connect(
                *this, [this, address = address](const engine::PointerEvent&) { openLink(address); });
        }
    }
}

// The option and the mixer are set separately: the option records the choice, while the volume
// silences what is playing now.
void OptionsScene::onMuteOn() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_isMuted(true);
    }
    setMasterVolume(0);
}

void OptionsScene::onSkippedCookingOn() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_canSkipCooking(true);
    }
}

void OptionsScene::onSkippedCookingOff() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_canSkipCooking(false);
    }
}

void OptionsScene::onSkippedJudgingOn() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_canSkipJudging(true);
    }
}

void OptionsScene::onSkippedJudgingOff() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_canSkipJudging(false);
    }
}

void OptionsScene::onMuteOff() {
    // While this debug setting is on, the game stays silent: the method leaves before touching
    // either the stored option or the volume.
    if (DebugConfig::isOn("muteOnStartup", entityPointer())) {
        return;
    }
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        options->set_isMuted(false);
    }
    setMasterVolume(1);
}

void OptionsScene::onZoomButtonToggled() {
    if (auto options = engine::getRootComponent<GameOptions>(*entityPointer())) {
        // The level flips between two values: 0 becomes 1, and anything else becomes 0.
        options->set_zoomLevel(options->zoomLevel == 0 ? 1 : 0);
    }
}

void OptionsScene::onCreditsButtonClicked() {
    // The options stay beneath: the credits' own close brings them back to the front.
    if (auto scenes = sceneManager(); scenes && scenes->isTopScene(*this)) {
        // The check for the top scene keeps a further press from pushing the credits again once
        // they are in front.
        scenes->pushScene(std::make_shared<GameEndCreditsScene>(),
                          std::make_shared<engine::FadeTransition>(kCreditsFadeSeconds, engine::ease::expoOut));
    }
}

// Starts the cloud chain. Each stage begins in the callback of the one before, and nothing is
// gathered or sent until the player has said yes in askToUseCloud.
void OptionsScene::onCloudSaveButtonClicked() {
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login) {
        return;
    }
    auto self = weakSelf();
    login->tryForConnection(
        [self](bool connected) {
            // The answer may come after the player has left, so the screen must both still exist
            // and not be disposed before its entity is used.
            auto screen = self.lock();
            if (!screen || screen->isDisposed()) {
                return;
            }
            if (!connected) {
                // Being offline is the one failure in this method that is told to the player; a
                // missing login manager or an unfinished login ends the chain quietly.
                NotificationScene::showNotificationScene(
                    *screen->entityPointer(), "Cannot connect!",
                    "You are not connected to the internet. Connect and try again later.", "OK");
                return;
            }
            auto manager = engine::getRootComponent<LoginManager>(*screen->entityPointer());
            if (!manager) {
                return;
            }
            manager->ensureUserIsConnectedAndLogged([self](bool logged) {
                auto alive = self.lock();
                if (!alive || alive->isDisposed() || !logged) {
                    return;
                }
                // A delayed call of this screen's own: closing the screen drops the question.
                alive->callWithDelay(kConfirmDelaySeconds, [self] {
                    if (auto still = self.lock()) {
                        still->askToUseCloud();
                    }
                });
            });
        },
        false);
}

// One question serves both directions, and the place the screen was opened from picks the wording
// as well as the action. The two choices must agree, since each text warns which side's progress
// is overwritten.
void OptionsScene::askToUseCloud() {
    auto self = weakSelf();
    auto onYes = [self] {
        // The question can stay open for any length of time, so the screen is checked again when
        // YES is pressed. NO has no callback, so it just closes the box.
        auto screen = self.lock();
        if (!screen || screen->isDisposed()) {
            return;
        }
        if (screen->_isAccessedFromTitle) {
            screen->loadFromCloud();
        } else {
            screen->saveToCloud();
        }
    };
    const char* body = _isAccessedFromTitle
                           ? "Are you sure you want to load the progress saved on our server? This will overwrite "
                             "your current progress on this device!"
                           : "Are you sure you want to save your progress to the server? This will overwrite your "
                             "previous saves on the server!";
    NotificationScene::showNotificationChoiceScene(*entityPointer(), kAreYouSure, body, "YES", onYes, "NO", nullptr);
}

// Covers the screen, gathers the saves and then hands the bundle to the cloud load. Success and
// failure both take the overlay off first and then open a message, so "Connecting..." does not
// linger over the result.
void OptionsScene::loadFromCloud() {
    engine::Entity& own = *entityPointer();
    debugLog(own, "Loading from cloud!");
    // The overlay is captured by the later callbacks so that they close this very one. It is null
    // without a scene manager, which closeOverlay accepts.
    auto overlay = showConnectingOverlay();
    auto self = weakSelf();
    CloudSave::aggregateSaves(own, [self, overlay](const engine::Json& bundle) {
        auto screen = self.lock();
        if (!screen || screen->isDisposed()) {
            return;
        }
        CloudSave::loadFromCloud(
            *screen->entityPointer(), bundle,
            [self, overlay](const engine::Json& timeStamp) {
                auto alive = self.lock();
                if (!alive || alive->isDisposed()) {
                    return;
                }
                alive->closeOverlay(overlay);
                // The hook and the closing wait for the player's OK. The message box calls back
                // once it has closed, which matters because onCloseButtonClicked refuses to act
                // while another scene is in front.
                NotificationScene::showNotificationScene(*alive->entityPointer(), "Success!",
                                                         loadedText(timeStampText(timeStamp)), "OK", [self] {
                                                             auto done = self.lock();
                                                             if (!done || done->isDisposed()) {
                                                                 return;
                                                             }
                                                             // The hook is optional and runs before this screen
                                                             // closes, so the opener hears of the loaded progress
                                                             // first.
                                                             if (done->_toCallOnLoadedFromCloud) {
                                                                 done->_toCallOnLoadedFromCloud();
                                                             }
                                                             done->onCloseButtonClicked();
                                                         });
            },
            [self, overlay] {
                // After a failed load the hook is not called and the options stay open, so the
                // player can try again.
                if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                    alive->closeOverlay(overlay);
                    alive->showError(kLoadErrorText);
                }
            });
    });
}

// Follows the same path as loadFromCloud, but the server's reply is not read on either outcome and
// the options stay open after a success, as nothing on this device has changed.
void OptionsScene::saveToCloud() {
    engine::Entity& own = *entityPointer();
    auto overlay = showConnectingOverlay();
    auto self = weakSelf();
    CloudSave::aggregateSaves(own, [self, overlay](const engine::Json& bundle) {
        auto screen = self.lock();
        if (!screen || screen->isDisposed()) {
            return;
        }
        debugLog(*screen->entityPointer(), "Saving to cloud!");
        CloudSave::saveToCloud(
            *screen->entityPointer(), bundle,
            [self, overlay](const engine::Json&) {
                if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                    alive->closeOverlay(overlay);
                    NotificationScene::showNotificationScene(*alive->entityPointer(), "Success!",
                                                             "Successfully saved your progress to the server!", "OK");
                }
            },
            [self, overlay](const engine::Json&) {
                if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                    alive->closeOverlay(overlay);
                    alive->showError(kSaveErrorText);
                }
            });
    });
}

void OptionsScene::showError(std::string_view problem) {
    // The pieces are joined as problem, address and ending, so the text reads "Please contact us
    // at", then the address, then "so we can help you."
    NotificationScene::showNotificationScene(
        *entityPointer(), "Error!", fmt::format("{} {} so we can help you.", problem, ProductInfo::kSupportEmail),
        "OK");
}

// Asks first and deletes only on CONTINUE; CANCEL has no callback. The tutorials' progress is
// cleared apart from the saves because another manager holds it.
void OptionsScene::onClearSavesButtonClicked() {
    auto self = weakSelf();
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "IMPORTANT!",
        "This will delete your progress from this device. You will start from the beginning.", "CONTINUE",
        [self] {
            auto screen = self.lock();
            if (!screen || screen->isDisposed()) {
                return;
            }
            engine::Entity& own = *screen->entityPointer();
            if (auto tutorials = engine::getRootComponent<TutorialManager>(own)) {
                tutorials->clearAllTutorials();
            }
            if (auto saves = engine::getRootComponent<SaveManager>(own)) {
                saves->clearSaves();
            }
            // The hook runs after both managers have been cleared, so the opener sees the emptied
            // state. The screen closes itself only when a hook is set; without one it stays open.
            if (screen->_toCallOnClearedSaves) {
                screen->_toCallOnClearedSaves();
                screen->onCloseButtonClicked();
            }
        },
        "CANCEL", nullptr);
}

void OptionsScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // A press is ignored after the first close and while another scene lies on top. In the second
    // case the flag stays false, so the screen can still be closed later.
    if (_isClosed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // The flag is set before the signal goes out, so a listener that leads back here cannot close
    // the screen twice.
    _isClosed = true;
    _backButtonSC.disconnect();
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entityPointer())) {
        audio->playAudio(kCloseSound);
    }
    // Listeners are told while the scene has not yet been handed over for closing, so its entity
    // and layout can still be used at this point.
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void OptionsScene::setMasterVolume(double volume) {
    // The callers here pass just 0 for silence and 1 for full volume.
    if (auto mixer = engine::getRootComponent<engine::SoundMixer>(*entityPointer())) {
        mixer->setMasterVolume(volume);
    }
}

// Returns the overlay so that the caller can close that same scene later, or null when there is no
// scene manager to show it.
std::shared_ptr<gantrel::SceneComponent> OptionsScene::showConnectingOverlay() {
    auto scenes = sceneManager();
    if (!scenes) {
        return nullptr;
    }
    auto overlay = std::make_shared<LoadingOverlay>(kConnecting);
    scenes->pushSceneWhenFree(overlay);
    return overlay;
}

void OptionsScene::closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay) {
    // Both the manager and the overlay may be absent, the latter when showConnectingOverlay found
    // no manager; there is then nothing to close.
    if (auto scenes = sceneManager(); scenes && overlay) {
        scenes->closeScene(*overlay);
    }
}

void OptionsScene::openLink(std::string_view address) {
    if (auto run = engine::getRootComponent<engine::RuntimeServices>(*entityPointer())) {
        // A link that fails to open is noted in the debug overlay alone; the player gets no
        // message.
        if (auto opened = run->links().open(std::string(address)); !opened) {
            debugLog(*entityPointer(), "Could not open " + std::string(address));
        }
    }
}

} // namespace brazemire
