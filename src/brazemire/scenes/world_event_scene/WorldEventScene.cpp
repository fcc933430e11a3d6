/*
 * Fills the steps of a two-choice event scene with one event's data and settles the chosen
 * reaction. Starting checks that everything needed is there, then lets the base class start the
 * scene; a button click leads to setupResultForChoice, which picks, applies and shows one outcome.
 * That outcome is kept in _eventResult, which both blocks a second roll and tells closeScene
 * whether there is a meter change to report. The report waits for closing, so the listener hears
 * of it after the base class has handled the close.
 */
#include "brazemire/scenes/world_event_scene/WorldEventScene.h"

#include "brazemire/data/records/WorldEventData.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

namespace brazemire {

WorldEventScene::WorldEventScene(std::shared_ptr<WorldEventData> eventData, std::shared_ptr<Player> player,
                                 std::shared_ptr<IconTypeManager> iconTypeManager,
                                 std::shared_ptr<ZazevuvedivManager> zazevuvedivManager)
    : ChoiceEventsScene(std::move(player), std::move(iconTypeManager), std::move(zazevuvedivManager)),
      _eventData(std::move(eventData)) {}

void WorldEventScene::onStart() {
    // The setup steps below read the event data without checking it, so a missing event, player or
    // layout piece closes the scene before the base class starts.
    if (entityPointer() == nullptr || !layout() || !hasLayoutPiece("icon_bg_sprite") || !_eventData || !player()) {
        closeScene();
        return;
    }
    ChoiceEventsScene::onStart();
    playSound(kNPCSound);
    // The tutorial waits 0.75 s after the start and is skipped once its section has been cleared.
    later(kTutorialSeconds, [this] {
        auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
        if (tutorials && !tutorials->hasClearedTutorial(kTutorialSection)) {
            tutorials->startTutorial(kTutorialSection);
        }
    });
    // The player must react: the back button is held and does nothing.
    takeBackButton(nullptr, false);
}

void WorldEventScene::setupBackgroundWindowSprite() {
    setBackgroundWindowTexture(kBackgroundSheet, _eventData->getBackgroundID());
}

void WorldEventScene::setupNPCSprite() {
    showCharacter(_eventData->getCharacterID(), _eventData->getCharacterPose());
}

// Calls the step of EventsScene by name, so an override in ChoiceEventsScene would not run here.
void WorldEventScene::setupIconSprite() {
    EventsScene::setupIconSprite();
    showOpeningIcon(_eventData->getIconType(), _eventData->getIconReference());
}

void WorldEventScene::startDialogue() {
    setDialogue({_eventData->getScenarioString()}, std::nullopt, nullptr, false);
}

// The base class goes first, since the buttons are looked up after it. Each label is fitted after
// its text is set, as the fit has to suit the final wording.
void WorldEventScene::setupSelectionButtons() {
    ChoiceEventsScene::setupSelectionButtons();
    if (buttonSelection1()) {
        buttonSelection1()->setText(_eventData->getChoiceString(1));
        fitLabel(*buttonSelection1());
    }
    if (buttonSelection2()) {
        buttonSelection2()->setText(_eventData->getChoiceString(2));
        fitLabel(*buttonSelection2());
    }
}

void WorldEventScene::setupResultForChoice(int choice) {
    // A kept outcome means the reaction has been settled, so another click can't roll or pay out
    // again.
    if (_eventResult) {
        return;
    }
    setIconSectionVisible(true);
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    // Without the random service the roll is 0, which picks the first outcome whenever its chance
    // is above zero.
    const double roll = services ? services->random().next() : 0;
    const auto first = _eventData->getResult(choice, 1);
    // The comparison is strict: with a chance of 0.3, a roll of 0.29 takes the first outcome and
    // 0.3 takes the second. If the second is missing, the first is used after all.
    _eventResult = first && roll < first->getChance() ? first : _eventData->getResult(choice, 2);
    if (!_eventResult) {
        _eventResult = first;
    }
    // With neither outcome defined, the icon section is hidden again and an empty response is
    // shown, so the scene still moves on.
    if (!_eventResult) {
        setIconSectionVisible(false);
        showResultingDialogue("");
        _consumeNPC = true;
        return;
    }
    const auto type = _eventResult->getResourceType();
    handleResoureAcquisition(type, _eventResult->getResourceID(), _eventResult->getQuantity());
    updateIconSection(getIconTexturePackPath(type, _eventResult->getResourceID()), _eventResult->getQuantity(),
                      type == ResourceType::ZAZEVUVEDIV);
    if (type != ResourceType::INGREDIENT && iconSprite()) {
        iconSprite()->setScale(kOutcomeIconScale);
    }
    if (iconSprite()) {
        iconSprite()->alpha.animateTo(1, kFadeSeconds);
    }
    if (iconBGSprite()) {
        iconBGSprite()->alpha.animateTo(1, kFadeSeconds);
    }
    showResultingDialogue(_eventResult->getResponse());
    _consumeNPC = true;
}

// May run more than once. The flag is set before the signal goes out, so a listener that closes
// the scene again doesn't cause a second report. A scene closed without an outcome, or with one of
// another type, reports nothing.
void WorldEventScene::closeScene() {
    ChoiceEventsScene::closeScene();
    if (_hasReportedMeter) {
        return;
    }
    _hasReportedMeter = true;
    if (_eventResult && _eventResult->getResourceType() == ResourceType::ZAZEVUVEDIV) {
        signalOnZazevuvedivReceived.emit(_eventResult->getQuantity());
    }
}

} // namespace brazemire
