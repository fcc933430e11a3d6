#pragma once

#include "engine/Json.h"
#include "engine/Signal.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <string>

namespace brazemire {

/// The options pop-up: mute, skipping the cooking and the judging, the world map's zoom, the version and the
/// logged-in player, the cloud button and the maker's links. Opened from the title, its cloud button loads
/// the progress kept online and it offers to clear this device's progress; opened anywhere else, the cloud
/// button saves the progress online.
///
/// The toggles write through at every tap. The screen closes only itself, once, and only while in front.
class OptionsScene final : public gantrel::SceneComponent {
public:
    using Hook = std::function<void()>;

    static constexpr double kConfirmDelaySeconds = 0.5;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimSeconds = 0.35;
    static constexpr double kCreditsFadeSeconds = 0.7;
    static constexpr const char* kOrangeFace = "ui/buttons/button_bg_orange";
    static constexpr const char* kGreyFace = "ui/buttons/button_bg_gray";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr const char* kLoadErrorText =
        "There was an error loading your saves from the server. Please contact us at";
    static constexpr const char* kSaveErrorText =
        "There was an error saving your saves to the server. Please contact us at";

    explicit OptionsScene(bool isAccessedFromTitle = false, Hook toCallOnClearedSaves = {},
                          Hook toCallOnLoadedFromCloud = {})
        : _isAccessedFromTitle(isAccessedFromTitle), _toCallOnClearedSaves(std::move(toCallOnClearedSaves)),
          _toCallOnLoadedFromCloud(std::move(toCallOnLoadedFromCloud)) {}

    std::string className() const override { return "OptionsScene"; }

    /// The version line: the version, and the player's name when logged in with an account.
    static std::string versionText(const std::string& loggedInName);
    /// The text of a successful cloud load, with the saved bundle's time stamp when it has one.
    static std::string loadedText(const std::string& timeStamp);
    /// A saved bundle's time stamp as the player reads it: the server's milliseconds become this computer's date
    /// and time, a text stays as it comes, and nothing stands for none.
    static std::string timeStampText(const engine::Json& timeStamp);

protected:
    void onStart() override;

private:
    void dimBackground();
    void initialSetUpOfLayers();
    void setupVersionLabel();
    void setupCloseButton();
    void setupCreditsButton();
    void setupMuteButton();
    void setupSkipButtons();
    void setupZoomButton();
    void setupCloudSavesButton();
    void setupClearSavesButton();
    void setupExternalButtons();

    void onMuteOn();
    void onMuteOff();
    void onSkippedCookingOn();
    void onSkippedCookingOff();
    void onSkippedJudgingOn();
    void onSkippedJudgingOff();
    void onZoomButtonToggled();
    void onCreditsButtonClicked();
    void onCloudSaveButtonClicked();
    void askToUseCloud();
    void loadFromCloud();
    void saveToCloud();
    void onClearSavesButtonClicked();
    void onCloseButtonClicked();

    void setMasterVolume(double volume);
    /// The problem's sentence ends on "contact us at"; the support address follows it.
    void showError(std::string_view problem);
    std::shared_ptr<gantrel::SceneComponent> showConnectingOverlay();
    void closeOverlay(const std::shared_ptr<gantrel::SceneComponent>& overlay);
    void openLink(std::string_view address);
    std::weak_ptr<OptionsScene> weakSelf();

    bool _isAccessedFromTitle;
    Hook _toCallOnClearedSaves;
    Hook _toCallOnLoadedFromCloud;
    engine::Connection _backButtonSC;
    bool _isClosed = false;
};

} // namespace brazemire
