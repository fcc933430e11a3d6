/*
 * Runs the title screen: it prepares the buttons from the stored save, creates the session, login,
 * critical data and records managers on the root entity, and connects to the backend. Connection,
 * login and record loading follow each other through callbacks, and each way out ends by showing
 * the buttons layer and a welcome line. New game and continue then pass through warnings, tutorial
 * checks and an optional fetch of critical data before the world hook is called. Since the
 * managers sit on the root and answers may come late, many callbacks hold the title weakly and
 * check it before use.
 */
#include "brazemire/scenes/front_scene/TitleScene.h"

#include "brazemire/Brazemire.h"
#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/backend/BackendRecordsSource.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/records/RecordsStorage.h"
#include "brazemire/debug/ErrorCatcher.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RatingsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/BillingProductDetails.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/scenes/front_scene/GameScreenDialogs.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/options_scene/OptionsScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/AnimationUtils.h"
#include "device/DeviceDialogs.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/SoundMixer.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

constexpr const char* kStatusLabel = "status_label";
constexpr const char* kMessageLabel = "message_label";
constexpr const char* kMessageBackdrop = "message_bg_sprite";
constexpr const char* kNewGameButton = "new_game_button";
constexpr const char* kContinueButton = "continue_game_button";
constexpr const char* kNotLoggedIn = "YOU ARE NOT LOGGED IN!";
constexpr const char* kAreYouSure = "Are you sure?";
constexpr const char* kAttention = "Attention";
constexpr const char* kOfflineWarning =
    "You are not logged in yet. This means you will play the game offline. Are you sure you want to continue?";
constexpr const char* kLoadingText = "Loading...";
constexpr const char* kDebugFont = "fonts/roboto";
constexpr const char* kDebugTogglePicture = "ui/buttons/button_bg_gray";

/// Keeps a label centred on where the layout placed it, whatever its new text.
void centreOnPlace(engine::TextSprite& label) {
    label.setAnchor(label.naturalWidth() / 2, label.naturalHeight() / 2);
}

} // namespace

// The base class hands out a pointer to its own type, hence the cast. The result is weak so that a
// stored callback doesn't keep the title alive.
std::weak_ptr<TitleScene> TitleScene::weakSelf() {
    return std::static_pointer_cast<TitleScene>(shared_from_this());
}

// Wraps an action so that it does nothing once the title is gone or disposed, or if the action is
// empty. This is what lets the wrapped lambdas capture a bare this: the locked pointer also keeps
// the title alive until the action returns.
std::function<void()> TitleScene::whileShown(std::function<void()> action) {
    return [self = weakSelf(), action = std::move(action)] {
        if (auto title = self.lock(); title && !title->isDisposed() && action) {
            action();
        }
    };
}

// The order matters in places. The tutorial manager must be on the root before a button handler
// looks for it, setupManagers must come before setupExtensions, which passes on the dialogs made
// there, and the connection comes last because it needs the session manager.
void TitleScene::onStart() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || !layout()) {
        return;
    }
    gantrel::MiscUtils::disposeAssets(*own, {"splash_scene"});
    if (DebugConfig::isOn("enableErrorCatcher", own)) {
        if (auto catcher = engine::getRootComponent<ErrorCatcher>(*own)) {
            catcher->setup();
        }
    }
    setupTutorialManager();
    applyStartVolume();
    checkForExistingSave();
    setupDebugOverlay();
    playStartBGM();
    listenToDeveloperKeys();
    playEnterAnimations();
    setupManagers();
    setupDebugToggle();
    blinkStatusLabel();
    setupExtensions();
    connectToGameSparks();
}

// Both members are weak, so this drops only the title's view of managers that stay on the root.
// From here on session() and loginManager() give null, which late callbacks rely on.
void TitleScene::onDispose() {
    _gameSparksManager.reset();
    _loginManager.reset();
    gantrel::SceneComponent::onDispose();
}

// Placed on the topmost entity rather than on the title, so that root lookups here and in other
// scenes find the same manager.
void TitleScene::setupTutorialManager() {
    if (auto root = entityPointer()->topmost().shared_from_this()) {
        root->addComponent(std::make_shared<TutorialManager>());
    }
}

void TitleScene::applyStartVolume() {
    engine::Entity& own = *entityPointer();
    auto options = engine::getRootComponent<GameOptions>(own);
    // Either the player's option or the debug switch is enough to mute. With neither set, the
    // mixer's volume is left alone rather than raised.
    const bool muted = (options && options->isMuted) || DebugConfig::isOn("muteOnStartup", &own);
    if (auto mixer = engine::getRootComponent<engine::SoundMixer>(own); mixer && muted) {
        mixer->setMasterVolume(0);
    }
}

void TitleScene::checkForExistingSave() {
    auto saves = engine::getRootComponent<SaveManager>(*entityPointer());
    // Without a save manager there is nothing to wait for, so the buttons are set up at once from
    // the current value of _hasExistingSave.
    if (!saves) {
        setupNewGameButton();
        setupContinueButton();
        setupOptionsButton();
        return;
    }
    saves->loadPlayerData(*this, [this](const engine::Json& playerSave) {
        // Must be set before the button setups, which read it to decide which button shows. A
        // missing record means no save: new game shows and continue is hidden; any other record
        // gives the reverse.
        _hasExistingSave = !playerSave.isMissing();
        setupNewGameButton();
        setupContinueButton();
        setupOptionsButton();
    });
}

void TitleScene::setupDebugOverlay() {
    if (!DebugConfig::isOn("enableDebugOverlay", entityPointer())) {
        return;
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*entityPointer())) {
        overlay->setup(kDebugFont);
    }
}

void TitleScene::playStartBGM() {
    if (auto music = engine::getRootComponent<BGMPlayer>(*entityPointer())) {
        music->loopBGM(kThemeMusic, BGMPlayer::kFullVolume);
    }
}

void TitleScene::listenToDeveloperKeys() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        input->onKeyUp(*this, [this](const platform::InputEvent& event) { onKeyReleased(event); });
    }
}

void TitleScene::playEnterAnimations() {
    auto shown = layout();
    auto gameLogo = shown->find<engine::Sprite>("brazemire_logo");
    auto makerLogo = shown->find<engine::Sprite>("tumblequill_logo");
    auto notice = shown->find<engine::Sprite>("copyright_label");
    // All three start invisible so that the fades below begin from 0. A sprite the layout lacks is
    // skipped.
    for (const auto& sprite : {gameLogo, makerLogo, notice}) {
        if (sprite) {
            sprite->alpha = 0;
        }
    }
    if (gameLogo) {
        gameLogo->alpha.animateTo(1, kGameLogoFadeSeconds);
    }
    for (const auto& sprite : {makerLogo, notice}) {
        if (sprite) {
            sprite->alpha.animateTo(1, kMakerLogoFadeSeconds);
        }
    }
}

// Builds the managers in order of need: the dialogs go to the login manager, and the session
// manager goes to the critical data manager. The records manager comes last because it also draws
// on the save manager and the run's services.
void TitleScene::setupManagers() {
    auto root = entityPointer()->topmost().shared_from_this();
    if (!root) {
        return;
    }
    _dialogs = std::make_shared<GameScreenDialogs>(root);
    auto gs = std::make_shared<GameSparksManager>();
    root->addComponent(gs);
    _gameSparksManager = gs;
    auto login = std::make_shared<LoginManager>();
    login->setDialogs(_dialogs);
    root->addComponent(login);
    _loginManager = login;
    root->addComponent(std::make_shared<CriticalDataManager>(gs));

    auto saves = root->getComponent<SaveManager>();
    auto run = root->getComponent<engine::RuntimeServices>();
    // Only the records manager needs these services for its random source. Without them the
    // managers above still stand, and onAuthenticatedToGameSparks goes on without loading records.
    if (!run) {
        return;
    }
    // Held weakly so that the records storage doesn't prolong the save manager's life; once that
    // is gone, copies to be written are simply dropped.
    std::weak_ptr<SaveManager> weakSaves = saves;
    auto storage = std::make_shared<SaveManagerRecordsStorage>(
        weakSaves, [weakSaves](const std::string& key, const engine::Json& copy) {
            if (auto store = weakSaves.lock()) {
                store->saveJsonRecordDataMap(key, copy);
            }
        });
    std::weak_ptr<engine::Entity> weakRoot = root;
    // Looks the flag up at each call instead of copying it now, because onSureNewGame can set it
    // much later, when the player declines to repeat the tutorial.
    auto hasSkippedTutorial = [weakRoot] {
        auto alive = weakRoot.lock();
        auto tutorials = alive ? alive->getComponent<TutorialManager>() : nullptr;
        return tutorials && tutorials->hasSkippedTutorial;
    };
    auto billing = std::make_shared<BillingProductDetails>(root->getComponent<PurchaseManagerAndroid>());
    root->addComponent(std::make_shared<RecordsManager>(RecordsManager::Sources{
        storage, BackendRecordsSource::forRoot(*root), run->random(), std::move(hasSkippedTutorial), billing}));
}

void TitleScene::setupDebugToggle() {
    engine::Entity& own = *entityPointer();
    if (!DebugConfig::isOn("enableDebugOverlay", &own)) {
        return;
    }
    auto root = own.topmost().shared_from_this();
    auto assets = engine::getRootComponent<engine::AssetLoader>(own);
    auto texture = assets ? assets->getTexture(kDebugTogglePicture) : nullptr;
    if (!root || !texture) {
        return;
    }
    auto toggle = std::make_shared<engine::ImageSprite>(texture);
    toggle->alpha = kDebugToggleAlpha;
    toggle->x = kDebugToggleX;
    // Lifts the picture by a quarter of its height: one 80 high is placed at -20.
    toggle->y = -toggle->naturalHeight() / 4;
    toggle->scaleX = kDebugToggleScaleX;
    auto holder = engine::Entity::create("debug toggle");
    holder->addComponent(toggle);
    root->addChild(holder);
    std::weak_ptr<engine::Entity> weakRoot = root;
    // The toggle hangs on the root, not on the title, so the handler captures the root weakly and
    // doesn't touch the title. The overlay is looked up at each press, and its current state
    // decides between hiding and showing.
    toggle->signalPointerUp.connect(*holder, [weakRoot](const engine::PointerEvent&) {
        auto alive = weakRoot.lock();
        auto overlay = alive ? alive->getComponent<gantrel::DebugOverlay>() : nullptr;
        if (!overlay) {
            return;
        }
        if (overlay->getIsShown()) {
            overlay->hide();
        } else {
            overlay->show();
        }
    });
}

void TitleScene::blinkStatusLabel() {
    if (auto status = layout()->find<engine::TextSprite>(kStatusLabel)) {
        AnimationUtils::blinkContinuosly(*entityPointer(), *status, kStatusBlinkHalfSeconds, 0);
    }
}

void TitleScene::setupExtensions() {
    engine::Entity& own = *entityPointer();
    if (auto social = engine::getRootComponent<VireloManager>(own)) {
        debugLog("Social network is supported.");
        // The dialogs are handed over before initialize, so they are already there if starting up
        // has something to tell the player. The billing manager below gets the same order.
        social->setDialogs(_dialogs);
        social->initialize();
    }
    debugLog("Text input dialogs are supported.");
    device::DeviceDialogs::of(own);
    auto billing = engine::getRootComponent<PurchaseManagerAndroid>(own);
    if (billing && PurchaseManagerAndroid::isSupported()) {
        billing->setDialogs(_dialogs);
        billing->initialize();
    } else {
        debugLog("PurchaseManagerAndroid is not supported!");
    }
    if (auto ratings = engine::getRootComponent<RatingsManager>(own)) {
        ratings->setDialogs(_dialogs);
    }
    debugLog("List pickers and toasts are supported.");
}

// Begins the chain that ends with the buttons being shown. With no live session manager it goes
// straight to the failure path, so the player can still play offline.
void TitleScene::connectToGameSparks() {
    auto gs = session();
    showStatus("CONNECTING ...");
    if (!gs) {
        onCouldNotConnect();
        return;
    }
    // Both signals are connected before the attempt starts, so an answer or a message that comes
    // during connect isn't missed. The result is taken once only.
    gs->signalOnConnected().connectOnce(*this, [this](bool connected) { onConnectedToGameSparks(connected); });
    gs->signalOnLoggedMessage.connect(*this, [this](const std::string& message) { debugLog(message); });
    gs->connect(kConnectTimeoutSeconds);
}

// A connection alone isn't enough: it must be followed by a login with the saved credentials. A
// failed connection, a missing login manager and a refused login all lead to onCouldNotConnect.
void TitleScene::onConnectedToGameSparks(bool connected) {
    if (!connected) {
        debugLog("Connection to GameSparks unsuccesful!");
        onCouldNotConnect();
        return;
    }
    debugLog("Successfully connected to GameSparks!");
    auto login = loginManager();
    if (!login) {
        onCouldNotConnect();
        return;
    }
    // The login manager outlives the title, so its answer may find the title gone.
    login->logInUsingSavedLoginCredentials([self = weakSelf()](bool success) {
        auto title = self.lock();
        if (!title || title->isDisposed()) {
            return;
        }
        title->showStatus("CONNECTED!");
        if (success) {
            title->onAuthenticatedToGameSparks();
        } else {
            title->onCouldNotConnect();
        }
    });
}

// Leaves the failure readable for kButtonsAfterFailureSeconds before the status line gives way to
// the buttons. The welcome line changes at once, without waiting.
void TitleScene::onCouldNotConnect() {
    showStatus("COULD NOT CONNECT!");
    showWelcomeLine(kNotLoggedIn);
    callWithDelay(kButtonsAfterFailureSeconds, [this] {
        layout()->get<engine::TextSprite>(kStatusLabel).setVisible(false);
        setupButtonsLayer();
    });
}

void TitleScene::onAuthenticatedToGameSparks() {
    // This also runs after a login through the extra button, when the status line has already been
    // hidden, so it has to be shown again.
    layout()->get<engine::TextSprite>(kStatusLabel).setVisible(true);
    showStatus("LOADING DATA...");
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    // Without a records manager there is nothing to load, so the title moves straight on to the
    // buttons.
    if (!records) {
        updateWelcomeSection();
        return;
    }
    // The check answers once, also when the backend errs or stays silent: the player then plays on the
    // tables already here.
    auto self = weakSelf();
    records->loadAndPrepareVersions([self] {
        if (auto title = self.lock(); title && !title->isDisposed()) {
            title->updateWelcomeSection();
        }
    });
}

// May run several times, after a login and after a load from the cloud. The buttons layer guards
// itself against a second setup, while the status and welcome lines are refreshed each time.
void TitleScene::updateWelcomeSection() {
    setupButtonsLayer();
    layout()->get<engine::TextSprite>(kStatusLabel).setVisible(false);
    auto login = loginManager();
    auto gs = session();
    // The greeting by name needs an account login and a live session. In the other cases, a
    // connected player without an account included, the line says that nobody is logged in.
    if (login && login->isLoggedInWithAccount() && gs) {
        showWelcomeLine("WELCOME BACK, " + gs->getLoggedInUser().value_or("") + "!");
    } else {
        showWelcomeLine(kNotLoggedIn);
    }
}

void TitleScene::showWelcomeLine(const std::string& text) {
    auto& message = layout()->get<engine::TextSprite>(kMessageLabel);
    message.setText(text);
    const auto backdrop = layout()->find<engine::Sprite>(kMessageBackdrop);
    // The room is the backdrop's width less a margin on both sides. Without a backdrop it equals
    // the text's own width, which makes the scale below 1.0.
    const double room = backdrop ? backdrop->naturalWidth() - 2 * kWelcomeMargin : message.naturalWidth();
    message.setScale(message.naturalWidth() > room ? room / message.naturalWidth() : 1.0);
    centreOnPlace(message);
}

void TitleScene::setupButtonsLayer() {
    if (_hasSetupButtonLayer) {
        return;
    }
    // The layer is reached from both the failure and the success path, so the flag keeps the extra
    // button from being connected twice and the launch notices from being taken again.
    _hasSetupButtonLayer = true;
    if (auto buttons = layout()->findEntity("buttons_layer"); buttons && buttons->sprite()) {
        buttons->sprite()->setVisible(true);
    }
    if (auto backdrop = layout()->find<engine::Sprite>(kMessageBackdrop)) {
        backdrop->alpha = kWelcomeBackdropAlpha;
    }
    layout()
        ->get<pallimo::creator::ButtonWithText>("extra_button")
        .setToCallOnClicked([this](const engine::PointerEvent& event) { onExtraButtonClicked(event); });
    if (auto game = engine::getRootComponent<Brazemire>(*entityPointer())) {
        showLaunchNotices(game->takeLaunchNotices());
    }
}

// Shows the notices one at a time: closing one calls this again with the next index. With two
// notices it shows 0, then 1, and the call with 2 returns. An empty list returns at once.
void TitleScene::showLaunchNotices(std::vector<std::string> notices, std::size_t next) {
    if (next >= notices.size()) {
        return;
    }
    // Copied out first because the list itself is moved into the callback within the same call,
    // and the order in which arguments are evaluated isn't fixed.
    std::string notice = notices[next];
    NotificationScene::showNotificationScene(
        *entityPointer(), kAttention, std::move(notice), "OK",
        whileShown([this, notices = std::move(notices), next] { showLaunchNotices(notices, next + 1); }));
}

void TitleScene::showStatus(const std::string& text) {
    auto& status = layout()->get<engine::TextSprite>(kStatusLabel);
    status.setText(text);
    centreOnPlace(status);
}

// New game and continue test the same flag in opposite ways, so one of the two is shown. Both get
// their handlers whatever their visibility, which lets later changes just switch them.
void TitleScene::setupNewGameButton() {
    setButtonShown(kNewGameButton, !_hasExistingSave);
    layout()
        ->get<pallimo::creator::ButtonWithText>(kNewGameButton)
        .setToCallOnClicked([this](const engine::PointerEvent& event) { onNewGameButtonClicked(event); });
}

void TitleScene::setupContinueButton() {
    setButtonShown(kContinueButton, _hasExistingSave);
    layout()
        ->get<pallimo::creator::ButtonWithText>(kContinueButton)
        .setToCallOnClicked([this](const engine::PointerEvent& event) { onContinueGameButtonClicked(event); });
}

void TitleScene::setupOptionsButton() {
    if (auto options = layout()->find<engine::Sprite>("options_button")) {
        options->signalPointerUp.connect(*this,
                                         [this](const engine::PointerEvent& event) { onOptionsButtonClicked(event); });
    }
}

// A button that the layout lacks, or one without a sprite, is passed over silently.
void TitleScene::setButtonShown(const std::string& name, bool shown) {
    if (auto button = layout()->findEntity(name); button && button->sprite()) {
        button->sprite()->setVisible(shown);
    }
}

// Takes one of three ways: a player who isn't logged in must first accept offline play, one who is
// logged in but not online starts directly, and one who is online has the backend's player data
// reset first.
void TitleScene::onNewGameButtonClicked(const engine::PointerEvent&) {
    if (!isLoggedIn()) {
        warnOfOfflinePlay([this] { onSureNewGame(true); });
        return;
    }
    auto gs = session();
    // Reached for instance by an account linked to Facebook that isn't authenticated: isLoggedIn
    // accepts it but isOnline doesn't, so no reset is asked for.
    if (!isOnline() || !gs) {
        onSureNewGame(true);
        return;
    }
    auto overlay = showLoadingOverlay();
    auto self = weakSelf();
    // The reset answers once, also when the backend refuses it or stays silent; the game then starts over on
    // this device alone, as for a player who is offline.
    gs->resetPlayerData([self, overlay](bool reset) {
        if (auto title = self.lock(); title && !title->isDisposed()) {
            // Closed before going on, since onSureNewGame may open a question or a loading overlay
            // of its own.
            title->closeOverlay(overlay);
            title->onSureNewGame(reset);
        }
    });
}

// Clears the old game and goes on. The argument says whether the backend may still be asked for
// critical data; it is false after a reset that failed, and then goOnToGame skips the fetch.
void TitleScene::onSureNewGame(bool backendAnswers) {
    engine::Entity& own = *entityPointer();
    if (DebugConfig::isOn("muteOnStartup", &own)) {
        if (auto mixer = engine::getRootComponent<engine::SoundMixer>(own)) {
            mixer->setMasterVolume(0);
        }
        if (auto options = engine::getRootComponent<GameOptions>(own)) {
            // Muting the mixer acts on the sound now; the option is set too so that the two agree.
            options->set_isMuted(true);
        }
    }
    auto tutorials = engine::getRootComponent<TutorialManager>(own);
    auto saves = engine::getRootComponent<SaveManager>(own);
    // The question is put only to a player who has both cleared the world tutorial and had a save
    // when the title loaded. Others fall through to the full clearing below.
    if (tutorials && tutorials->hasClearedTutorial(kWorldTutorial) && _hasExistingSave) {
        NotificationScene::showNotificationChoiceScene(
            own, "Restart tutorial?", "Do you want to go through the tutorial again?", "YES",
            whileShown([this, backendAnswers] {
                // Managers are looked up again when the player answers, because the dialog may
                // stay open for any length of time.
                auto tutorialsNow = engine::getRootComponent<TutorialManager>(*entityPointer());
                if (auto store = engine::getRootComponent<SaveManager>(*entityPointer())) {
                    store->clearSaves();
                }
                if (tutorialsNow) {
                    tutorialsNow->clearAllTutorials();
                }
                goOnToGame(backendAnswers);
            }),
            "NO", whileShown([this, backendAnswers] {
                if (auto tutorialsNow = engine::getRootComponent<TutorialManager>(*entityPointer())) {
                    // Declining marks the tutorial as skipped, which the records manager's
                    // callback from setupManagers reads. Unlike the YES answer, it doesn't call
                    // clearAllTutorials.
                    tutorialsNow->hasSkippedTutorial = true;
                }
                if (auto store = engine::getRootComponent<SaveManager>(*entityPointer())) {
                    store->clearSaves(std::vector<std::string>{SaveManager::kClearedTutorialIDs});
                }
                goOnToGame(backendAnswers);
            }));
        return;
    }
    if (saves) {
        saves->clearSaves();
    }
    if (tutorials) {
        tutorials->clearAllTutorials();
    }
    goOnToGame(backendAnswers);
}

// Fetches critical data only if the caller allows it and the session is connected and
// authenticated at this moment. Passing true is therefore harmless for an offline player: the game
// just goes on.
void TitleScene::goOnToGame(bool backendAnswers) {
    if (backendAnswers && isOnline()) {
        getUpdatedCriticalData([this] { continueToGame(); });
    } else {
        continueToGame();
    }
}

// The login check is kept in a lambda because it runs either at once or after the notice about the
// unfinished tutorial is closed.
void TitleScene::onContinueGameButtonClicked(const engine::PointerEvent&) {
    auto afterTutorialCheck = [this] {
        if (isLoggedIn()) {
            goOnToGame(true);
        } else {
            warnOfOfflinePlay([this] { goOnToGame(true); });
        }
    };
    engine::Entity& own = *entityPointer();
    auto tutorials = engine::getRootComponent<TutorialManager>(own);
    // A save from before the last tutorial was cleared isn't resumed. Tutorials and saves are
    // wiped before the notice appears, so the outcome doesn't depend on how it is closed.
    if (tutorials && !tutorials->hasClearedTutorial(kLastTutorial)) {
        tutorials->clearAllTutorials();
        if (auto saves = engine::getRootComponent<SaveManager>(own)) {
            saves->clearSaves();
        }
        NotificationScene::showNotificationScene(own, kAttention,
                                                 "You did not finish the tutorial the last time you played. The "
                                                 "game will start again from the beginning.",
                                                 "OK", whileShown(afterTutorialCheck));
        return;
    }
    afterTutorialCheck();
}

// Only YES leads on. NO has no callback, so the player stays on the title with nothing changed.
void TitleScene::warnOfOfflinePlay(std::function<void()> onSure) {
    NotificationScene::showNotificationChoiceScene(*entityPointer(), kAreYouSure, kOfflineWarning, "YES",
                                                   whileShown(std::move(onSure)), "NO", nullptr);
}

// Holds the next step back until the critical data has answered. Without the manager the step runs
// at once and no overlay is shown.
void TitleScene::getUpdatedCriticalData(std::function<void()> toCallOnDone) {
    auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
    if (!critical) {
        toCallOnDone();
        return;
    }
    auto overlay = showLoadingOverlay();
    auto self = weakSelf();
    critical->getUpdatedCriticalData(
        [self, overlay, toCallOnDone = std::move(toCallOnDone)](const engine::Json& record) {
            auto title = self.lock();
            // The next step isn't called for a title that is gone, because the callers' lambdas
            // use a bare this.
            if (!title || title->isDisposed()) {
                return;
            }
            // A missing record isn't stored, so whatever offline copy exists is kept; the game
            // goes on in either case.
            if (!record.isMissing()) {
                if (auto saves = engine::getRootComponent<SaveManager>(*title->entityPointer())) {
                    saves->saveOfflineCriticalData(record);
                }
            }
            title->closeOverlay(overlay);
            toCallOnDone();
        });
}

// Leaves through the hook in _toWorld. If none is set the title only logs a line and stays open.
void TitleScene::continueToGame() {
    if (_toWorld) {
        _toWorld(*this);
        return;
    }
    debugLog("The world map is not part of this build; the title stays.");
}

void TitleScene::onOptionsButtonClicked(const engine::PointerEvent&) {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    auto self = weakSelf();
    // The first callback reports that the saves were cleared, the second that a save came from the
    // cloud. Both hold the title weakly, as the options scene keeps them for later.
    auto options = std::make_shared<OptionsScene>(
        true,
        [self] {
            if (auto title = self.lock(); title && !title->isDisposed()) {
                title->onSavesCleared();
            }
        },
        [self] {
            if (auto title = self.lock(); title && !title->isDisposed()) {
                title->onLoadedFromCloud();
            }
        });
    scenes->pushScene(options, std::make_shared<engine::FadeTransition>(kOptionsFadeSeconds));
}

// Only visibility changes here; both buttons were connected during setup and need no new handlers.
void TitleScene::onSavesCleared() {
    setButtonShown(kNewGameButton, true);
    setButtonShown(kContinueButton, false);
}

void TitleScene::onLoadedFromCloud() {
    setButtonShown(kNewGameButton, false);
    setButtonShown(kContinueButton, true);
    // The continue button tests the cleared tutorials and wipes the save if the last one is
    // missing. The list must therefore match the loaded save, or the save just fetched could be
    // thrown away.
    if (auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer())) {
        tutorials->loadClearedTutorials();
    }
    updateWelcomeSection();
}

// Offers to change user if an account is already logged in, and otherwise starts a login. A
// success in either case runs the data loading again; a failure leaves the title as it is.
void TitleScene::onExtraButtonClicked(const engine::PointerEvent&) {
    debugLog("Extra button clicked...");
    auto gs = session();
    auto login = loginManager();
    if (!login) {
        return;
    }
    auto self = weakSelf();
    auto onLogged = [self](bool success) {
        if (auto title = self.lock(); title && !title->isDisposed() && success) {
            title->onAuthenticatedToGameSparks();
        }
    };
    if (gs && gs->getIsAuthenticated() && login->isLoggedInWithAccount()) {
        debugLog("Player is athenticated. Asking if they are sure they want to change user.");
        NotificationScene::showNotificationChoiceScene(
            *entityPointer(), kAreYouSure, "Are you sure you want to log out and switch to a different user?", "YES",
            [self, onLogged] {
                auto title = self.lock();
                // No test for a disposed title is needed: onDispose resets the login pointer, so
                // loginManager() then gives null and nothing opens.
                auto manager = title ? title->loginManager() : nullptr;
                if (manager) {
                    manager->showLoginScene(onLogged);
                }
            },
            "NO", nullptr);
        return;
    }
    debugLog("Player is not authenticated. Switching to login manager.");
    login->ensureUserIsConnectedAndLogged(onLogged, true);
}

void TitleScene::onKeyReleased(const platform::InputEvent& event) {
    engine::Entity& own = *entityPointer();
    // Developer keys belong to developers' runs: a player's keyboard must not wipe a save.
    if (!DebugConfig::isOn("enableDebugOverlay", &own)) {
        return;
    }
    auto saves = engine::getRootComponent<SaveManager>(own);
    if (!saves) {
        return;
    }
    // This key clears the critical data by a call of its own besides the general clearing, while
    // the next one removes just the stored credentials.
    if (event.keyName == "x") {
        saves->clearSaves();
        saves->clearSave(SaveManager::kCriticalData);
        debugLog("Cheat: Saves has been cleared.");
    } else if (event.keyName == "l") {
        saves->clearSave(SaveManager::kLoginCredentials);
        debugLog("Cheat: loginCredentials has been cleared.");
    } else if (event.keyName == "j") {
        saves->clearJsonRecordDataMaps();
        // The versions go with the copies: kept alone, they would tell the next check the copies are still here.
        saves->clearSave(SaveManager::kJsonRecordVersionsMap);
        debugLog("Cheat: jsonRecordDataMap  has been cleared.");
    }
}

// Tells whether the player has an identity, not whether the backend can be reached: a Facebook
// link is enough, even with no connection.
bool TitleScene::isLoggedIn() const {
    auto gs = session();
    return gs && (gs->getIsAccountLinkedToFacebook() || gs->getIsAuthenticated());
}

// Stricter than isLoggedIn: it asks for a live connection and authentication together, and is the
// test made before backend work.
bool TitleScene::isOnline() const {
    auto gs = session();
    return gs && gs->getIsConnected() && gs->getIsAuthenticated();
}

// Gives null for a manager that is gone and also for one that is disposed but still referenced, so
// callers need a single null test.
std::shared_ptr<GameSparksManager> TitleScene::session() const {
    auto gs = _gameSparksManager.lock();
    return gs && !gs->isDisposed() ? gs : nullptr;
}

std::shared_ptr<LoginManager> TitleScene::loginManager() const {
    auto login = _loginManager.lock();
    return login && !login->isDisposed() ? login : nullptr;
}

// Returns the overlay so that the caller can hand it back to closeOverlay. Without a scene manager
// it returns null and leaves the welcome line visible.
std::shared_ptr<gantrel::SceneComponent> TitleScene::showLoadingOverlay() {
    auto scenes = sceneManager();
    if (!scenes) {
        return nullptr;
    }
    auto overlay = std::make_shared<LoadingOverlay>(kLoadingText);
    scenes->pushSceneWhenFree(
        overlay, std::make_shared<pallimo::PopEnterTransition>(kOverlayEnterSeconds, engine::ease::expoOut));
    // The overlay's message stands where the welcome line does; two lines over each other read as neither.
    setWelcomeShown(false);
    return overlay;
}

// Accepts the null that showLoadingOverlay may return. The welcome line comes back in any case, so
// each overlay shown must be followed by this call.
void TitleScene::closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay) {
    if (auto scenes = sceneManager(); scenes && overlay) {
        scenes->closeScene(*overlay);
    }
    setWelcomeShown(true);
}

// The message and its backdrop are switched together, so neither is left standing without the
// other.
void TitleScene::setWelcomeShown(bool shown) {
    const auto shownLayout = layout();
    if (!shownLayout) {
        return;
    }
    for (const char* name : {kMessageLabel, kMessageBackdrop}) {
        if (auto sprite = shownLayout->find<engine::Sprite>(name)) {
            sprite->setVisible(shown);
        }
    }
}

// The message is dropped if the entity or the debug overlay is missing, so callers can log without
// checking either.
void TitleScene::debugLog(const std::string& message) {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(message);
        }
    }
}

} // namespace brazemire
