#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire {

class DialogueWindow;
class TutorialArrow;
class TutorialData;

/// Plays one tutorial section over the screen: Vedori speaks its pages in a dialogue window over a dimmed
/// scene, each page with its pose, an illustration beside her and, where the page says, the arrow.
class TutorialScene final : public gantrel::SceneComponent {
public:
    using Pages = std::vector<std::shared_ptr<TutorialData>>;
    /// Called once the section has been played, with its first page's id.
    using EndFunction = std::function<void(const std::string&)>;

    static constexpr const char* kSpeaker = "vedori";
    static constexpr const char* kImageFolder = "images/";
    static constexpr const char* kNoImage = "transparent";
    static constexpr const char* kMusicPrefix = "audio/bgm/Brazemire - ";
    static constexpr const char* kMusicVolumeKey = "overallBGMVolume";
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimSeconds = 0.7;
    /// Lets the dimmer settle before Vedori starts talking.
    static constexpr double kDialogueDelaySeconds = 1;
    /// Where the illustration stands, as shares of the layout's size.
    static constexpr double kImageX = 0.7;
    static constexpr double kImageY = 0.45;

    TutorialScene(Pages tutorialDataArray, EndFunction onEnded, std::shared_ptr<TutorialArrow> arrow);

    std::string className() const override { return "TutorialScene"; }

    const std::shared_ptr<DialogueWindow>& dialogueWindow() const { return _dialogueWindow; }
    const std::shared_ptr<engine::ImageSprite>& tutorialImage() const { return _tutorialImage; }

protected:
    void onStart() override;

private:
    void addDimmer();
    void addImage();
    void addDialogueWindow();
    void playMusic();
    void startDialogue();
    void onNextDialogue();
    void showImage(const std::string& imageID);
    void onDialogueEnded();
    /// Closes the scene and tells the manager, once.
    void finish(const std::string& firstPageID);
    std::vector<std::string> posePaths() const;

    Pages _tutorialDataArray;
    EndFunction _toCallOnEnded;
    std::shared_ptr<TutorialArrow> _arrowSprite;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    std::shared_ptr<engine::ImageSprite> _tutorialImage;
    int _dialogueIndex = 0;
};

} // namespace brazemire
