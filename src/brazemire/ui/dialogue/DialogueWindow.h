#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "engine/Connection.h"
#include "engine/ImageSprite.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class FillSprite;
class Font;
class ScriptRunner;
class SceneLayout;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class HighlightableTextSprite;
}

namespace brazemire {

class DialogueSet;

/// The chat box in which characters speak: it slides up from the bottom of the screen with a face portrait
/// inside and the speaker's full figure beside it, shows its lines one tap at a time, and slides away after
/// the last, calling its owner back. Words in double quotes are drawn in red.
class DialogueWindow final : public engine::ImageSprite {
public:
    using ParsingFunction = std::function<std::string(const std::string&)>;
    using CloseCallback = std::function<void()>;

    static constexpr const char* kBoxPicture = "ui/chat/chatbox_bg";
    static constexpr const char* kPlaceholderLine = "Placeholder Dialogue. Click to continue";
    static constexpr const char* kFallbackPose = "pose/chef_vedori_neutral";
    static constexpr const char* kFallbackPortraitSheet = "portraits/portraits";
    static constexpr const char* kFallbackPortraitItem = "chef_vedori_portrait";
    /// The window reaches its full size on a stage this many layout units wide, and grows no more than
    /// kMaxScale.
    static constexpr double kFullWidthStage = 1337;
    static constexpr double kMaxScale = 0.9;
    static constexpr double kSlideSeconds = 0.6;
    static constexpr double kPoseSlideSeconds = 0.3;
    /// The tap that opened the window must not also turn its first line.
    static constexpr double kTapGuardSeconds = 0.6;

    DialogueWindow(const std::shared_ptr<engine::AssetLoader>& assets, std::shared_ptr<engine::Font> font);

    /// Shows a set of lines from its first, with an optional face portrait and one pose picture a line.
    void show(std::shared_ptr<DialogueSet> dialogueSet = nullptr,
              std::optional<TexturePackPath> portraitPath = std::nullopt,
              std::optional<std::vector<std::string>> stillPathArray = std::nullopt, bool stillPositionLeft = true,
              CloseCallback onClosed = nullptr, bool portraitFallback = true);
    /// Slides the window out of view; at once with `immediate`, leaving the pose where it stands. It stops
    /// taking taps, and the close callback of the lines shown is dropped, even one whose last tap has already
    /// come; the lines themselves stay.
    void hide(bool immediate = false);
    /// Every line passes through it before it is shown; null for none.
    void setTextParsingFunction(ParsingFunction parsingFunction) { _parsingFunction = std::move(parsingFunction); }

    /// Emitted on every tap that advances, the tap after the last line included.
    engine::Signal<> signalOnSwitchedToNextDialogue;

    int dialogueIndex() const { return _dialogueIndex; }
    const std::shared_ptr<gantrel::HighlightableTextSprite>& textSprite() const { return _textSprite; }
    const std::shared_ptr<engine::ImageSprite>& facePortraitSprite() const { return _facePortraitSprite; }
    const std::shared_ptr<engine::ImageSprite>& stillSprite() const { return _stillSprite; }
    const std::shared_ptr<engine::FillSprite>& dialogueMask() const { return _dialogueMask; }
    bool isListening() const { return _touchListenerSC.connected(); }

protected:
    void onStart() override;
    void onDispose() override;

private:
    static constexpr double kMaskInset = 10;
    static constexpr double kPortraitX = 9;
    static constexpr double kPortraitY = 20;
    /// The portrait is fitted to the room left of the text, with this much space before the text.
    static constexpr double kPortraitGap = 8;
    static constexpr double kNarrowTextX = 0.13;
    static constexpr double kNarrowWrapWidth = 0.85;
    static constexpr double kWideTextX = 0.05;
    static constexpr double kWideWrapWidth = 0.88;
    static constexpr double kPoseAnchorY = 0.98;
    static constexpr double kLeftPoseX = 0.25;
    static constexpr double kRightPoseX = 0.75;
    static constexpr int kThirdLineOffset = 4;

    /// Puts the box out of view below the layout and builds its text and mask, once.
    void placeUnderLayout();
    bool setupPortrait(bool portraitFallback);
    void useNarrowText(bool narrow);
    void setupStill();
    void showCurrentDialogue();
    void setText(const std::string& text);
    void playEnterAnimation();
    void playExitAnimation();
    double stillOutOfViewX() const;
    void listenAfterGuard();
    void stopListening();
    void onTapped();
    void close();

    double layoutWidth() const;
    double layoutHeight() const;
    /// The bottom edge of the screen, in the layout's units.
    double screenBottom() const;
    std::shared_ptr<engine::SceneLayout> sceneLayout() const;

    std::shared_ptr<DialogueSet> _dialogueSet;
    int _dialogueIndex = 0;
    CloseCallback _toCallOnDialogueWindowClosed;
    ParsingFunction _parsingFunction;
    std::shared_ptr<gantrel::HighlightableTextSprite> _textSprite;
    std::shared_ptr<engine::Entity> _textEntity;
    std::optional<TexturePackPath> _portraitPath;
    std::shared_ptr<engine::ImageSprite> _facePortraitSprite;
    std::shared_ptr<engine::FillSprite> _dialogueMask;
    std::optional<std::vector<std::string>> _stillPathArray;
    bool _stillPostionLeft = true;
    std::shared_ptr<engine::ImageSprite> _stillSprite;
    std::shared_ptr<engine::Entity> _stillEntity;
    engine::Connection _touchListenerSC;
    std::shared_ptr<engine::ScriptRunner> _pendingListen;
    std::shared_ptr<engine::ScriptRunner> _pendingClose;
    double _initialYPosition = 0;
    bool _placedUnderLayout = false;
    std::weak_ptr<engine::AssetLoader> _assets;
};

} // namespace brazemire
