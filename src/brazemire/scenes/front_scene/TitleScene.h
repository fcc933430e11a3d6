#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
struct PointerEvent;
}

namespace brazemire::platform {
struct InputEvent;
}

namespace brazemire {

class GameScreenDialogs;
class GameSparksManager;
class LoginManager;

/// The first screen a player can touch: it brings up the run's backend session and account managers, logs
/// the player in, and then offers New game or Continue, the options and the account button.
///
/// Whatever the backend does, the buttons come: a connection that fails or a check that stays unanswered
/// leaves the player on an offline game rather than on a screen that waits for ever.
class TitleScene final : public gantrel::SceneComponent {
public:
    /// Leaves the title for the world map; the title's work ends where this is called.
    using WorldEntry = std::function<void(gantrel::SceneComponent& title)>;

    static constexpr double kConnectTimeoutSeconds = 15;
    static constexpr double kButtonsAfterFailureSeconds = 0.5;
    static constexpr double kGameLogoFadeSeconds = 1;
    static constexpr double kMakerLogoFadeSeconds = 2;
    static constexpr double kStatusBlinkHalfSeconds = 1;
    static constexpr double kWelcomeBackdropAlpha = 0.5;
    /// The room the welcome line leaves on each side of its backdrop.
    static constexpr double kWelcomeMargin = 16;
    static constexpr double kOverlayEnterSeconds = 0.7;
    static constexpr double kOptionsFadeSeconds = 0.7;
    static constexpr double kDebugToggleAlpha = 0.25;
    static constexpr double kDebugToggleX = 10;
    static constexpr double kDebugToggleScaleX = 0.5;
    static constexpr const char* kThemeMusic = "audio/bgm/Brazemire - Main Theme";
    static constexpr const char* kWorldTutorial = "world_questlog_firsttime";
    static constexpr const char* kLastTutorial = "base_upgrade_results1";

    explicit TitleScene(WorldEntry toWorld = {}) : _toWorld(std::move(toWorld)) {}

    std::string className() const override { return "TitleScene"; }

    /// Called by the options screen once the player cleared this device's progress.
    void onSavesCleared();
    /// Called by the options screen once the progress saved online was written to this device.
    void onLoadedFromCloud();

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupTutorialManager();
    void applyStartVolume();
    void checkForExistingSave();
    void setupDebugOverlay();
    void playStartBGM();
    void listenToDeveloperKeys();
    void playEnterAnimations();
    void setupManagers();
    void setupDebugToggle();
    void blinkStatusLabel();
    void setupExtensions();
    void connectToGameSparks();

    void setupNewGameButton();
    void setupContinueButton();
    void setupOptionsButton();

    void onConnectedToGameSparks(bool connected);
    void onAuthenticatedToGameSparks();
    void onCouldNotConnect();
    void updateWelcomeSection();
    void setupButtonsLayer();
    /// What the launch told the player of the saves and the backend, one box after another from `next` on.
    void showLaunchNotices(std::vector<std::string> notices, std::size_t next = 0);
    void showStatus(const std::string& text);

    void onNewGameButtonClicked(const engine::PointerEvent& event);
    void onContinueGameButtonClicked(const engine::PointerEvent& event);
    void onOptionsButtonClicked(const engine::PointerEvent& event);
    void onExtraButtonClicked(const engine::PointerEvent& event);
    /// The new game after any confirmation; `backendAnswers` is false when the backend failed the reset, and the
    /// game then goes on as for a player who is offline.
    void onSureNewGame(bool backendAnswers);
    void goOnToGame(bool backendAnswers);
    void warnOfOfflinePlay(std::function<void()> onSure);
    void getUpdatedCriticalData(std::function<void()> toCallOnDone);
    void continueToGame();
    void onKeyReleased(const platform::InputEvent& event);

    /// Logged in: linked to the social network, or holding a session.
    bool isLoggedIn() const;
    /// Online: connected, with a session.
    bool isOnline() const;
    std::shared_ptr<GameSparksManager> session() const;
    std::shared_ptr<LoginManager> loginManager() const;
    std::shared_ptr<gantrel::SceneComponent> showLoadingOverlay();
    void closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay);
    /// The welcome line and its backdrop, which make way for the title's own loading message.
    void setWelcomeShown(bool shown);
    /// Writes the welcome line, drawn smaller when a long name would run out of its backdrop.
    void showWelcomeLine(const std::string& text);
    void setButtonShown(const std::string& name, bool shown);
    void debugLog(const std::string& message);
    std::weak_ptr<TitleScene> weakSelf();
    /// `action` for a dialog's button: it runs only while the title is still shown.
    std::function<void()> whileShown(std::function<void()> action);

    WorldEntry _toWorld;
    std::weak_ptr<GameSparksManager> _gameSparksManager;
    std::weak_ptr<LoginManager> _loginManager;
    std::shared_ptr<GameScreenDialogs> _dialogs;
    bool _hasExistingSave = false;
    bool _hasSetupButtonLayer = false;
};

} // namespace brazemire
