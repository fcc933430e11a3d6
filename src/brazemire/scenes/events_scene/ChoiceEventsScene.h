#pragma once

#include "brazemire/scenes/events_scene/EventsScene.h"
#include "engine/Connection.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::pallimo::creator {
class ButtonWithText;
class ButtonWithTextAndIcon;
} // namespace brazemire::pallimo::creator

namespace brazemire {

class IconTypeManager;
class Player;
class ZazevuvedivManager;

/// An encounter that asks the player for one of two answers: it shows the answer buttons after the opening,
/// takes exactly one answer, tells the outcome in a second line and applies it to the player, and tells its
/// opener how the encounter ended. The concrete encounters give the answers their words and meaning.
class ChoiceEventsScene : public EventsScene {
public:
    static constexpr double kResultDelaySeconds = 1;
    static constexpr double kButtonTextMargin = 24;

    ChoiceEventsScene(std::shared_ptr<Player> player, std::shared_ptr<IconTypeManager> iconTypeManager,
                      std::shared_ptr<ZazevuvedivManager> zazevuvedivManager);

    /// Whether the encounter was used up, when the closing line ends.
    engine::Signal<bool> signalOnFinishedInteracting;
    /// A villain-meter outcome's quantity, after the pop-up closed.
    engine::Signal<int> signalOnZazevuvedivReceived;

    /// The answers as the buttons give them; only the first of either counts.
    void chooseFirstAnswer();
    void chooseSecondAnswer();
    bool hasAnswered() const { return _hasAnswered; }

protected:
    void afterSetupHooks() override;
    void onOpeningFinished() override;
    void onDialogueEnded() override;
    void onDispose() override;

    virtual void setupSelectionButtons();
    virtual void onClickedButton1() {}
    virtual void onClickedButton2() {}

    void showResultingDialogue(const std::string& text, const std::optional<std::string>& characterID = std::nullopt);
    /// Applies one outcome to the player and saves; none, and nothing is saved.
    void handleResoureAcquisition(std::optional<ResourceType> type, const std::string& resourceID, int quantity);
    void hideButtons();
    /// The opening's icon by its kind: a recipe shows its picture once it has loaded.
    void showOpeningIcon(std::optional<IconType> type, const std::string& reference);
    void savePlayer();
    /// Holds the back button for the pop-up's life; it runs `action` on its first press only, or on every
    /// press when not `once`.
    void takeBackButton(std::function<void()> action, bool once = true);
    void releaseBackButton() { _backButtonSC.disconnect(); }
    /// Keeps a button's label inside its face.
    static void fitLabel(pallimo::creator::ButtonWithText& button);

    const std::shared_ptr<Player>& player() const { return _player; }
    const std::shared_ptr<IconTypeManager>& iconTypeManager() const { return _iconTypeManager; }
    const std::shared_ptr<pallimo::creator::ButtonWithTextAndIcon>& buttonSelection1() const {
        return _buttonSelection1;
    }
    const std::shared_ptr<pallimo::creator::ButtonWithText>& buttonSelection2() const { return _buttonSelection2; }

    bool _consumeNPC = false;

private:
    void log(const std::string& line) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<IconTypeManager> _iconTypeManager;
    std::shared_ptr<ZazevuvedivManager> _zazevuvedivManager;
    std::shared_ptr<pallimo::creator::ButtonWithTextAndIcon> _buttonSelection1;
    std::shared_ptr<pallimo::creator::ButtonWithText> _buttonSelection2;
    engine::Connection _backButtonSC;
    bool _hasAnswered = false;
    bool _answersOffered = false;
};

} // namespace brazemire
