/*
 * Shows one tip per scene and lets the player leave or ask again. The tip is picked before the
 * base class starts, since the icon and dialogue overrides both read it and take a null tip to
 * mean there is nothing to tell. Asking again closes this scene and pushes a fresh one built from
 * the same objects. The callback that brings the map back travels along that chain and runs when
 * the last scene closes.
 */
#include "brazemire/scenes/tavern/TavernScene.h"

#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

namespace brazemire {

// The manager is copied into the base and only then moved into the member; bases are initialised
// before members, so the base never gets an emptied pointer.
TavernScene::TavernScene(std::shared_ptr<Player> player, std::shared_ptr<MapLocationInfo> location,
                         std::shared_ptr<IconTypeManager> iconTypeManager,
                         std::shared_ptr<ZazevuvedivManager> zazevuvedivManager, ShowMap showMap, bool isNewInstance)
    : ChoiceEventsScene(std::move(player), std::move(iconTypeManager), zazevuvedivManager),
      _currentLocation(std::move(location)), _zazevuvedivManager(std::move(zazevuvedivManager)),
      _showMap(std::move(showMap)), _isNewInstance(isNewInstance) {}

void TavernScene::onStart() {
    // Closing here still runs `_showMap`, so a tavern that cannot be shown gives the map's
    // controls back.
    if (entityPointer() == nullptr || !layout() || !hasLayoutPiece("icon_bg_sprite") || !player()) {
        closeScene();
        return;
    }
    fetchRandomTip();
    ChoiceEventsScene::onStart();
    // A keeper brought by "AGAIN!" is built with false and stays silent, so the sound plays once a
    // visit.
    if (_isNewInstance) {
        playSound(kNPCSound);
    }
    later(kTutorialSeconds, [this] {
        auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
        if (tutorials && !tutorials->hasClearedTutorial(kTutorialSection)) {
            tutorials->startTutorial(kTutorialSection);
        }
    });
    takeBackButton([this] { chooseSecondAnswer(); });
}

// Needs a player, which onStart has checked before calling. If the records, the random source or
// the location is missing, the tip is null and startDialogue falls back to the no-tip line.
void TavernScene::fetchRandomTip() {
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    auto tips = records ? records->getTipRecords() : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    if (!tips || !services || !_currentLocation) {
        _currentTip = nullptr;
        return;
    }
    _currentTip =
        tips->fetchRandomTip(_currentLocation->get_locationID(), player()->getTipsLogArray(), services->random());
}

void TavernScene::setupIconSprite() {
    EventsScene::setupIconSprite();
    // Without a tip the type is empty too, so the test below stops at `!type` and never reads the
    // null tip.
    const auto type = _currentTip ? _currentTip->getTipIconType() : std::nullopt;
    if (!type || *type == IconType::PHOTO || _currentTip->getTipIconName().empty()) {
        setIconSectionVisible(false);
        return;
    }
    showOpeningIcon(type, _currentTip->getTipIconName());
}

void TavernScene::startDialogue() {
    std::string line;
    if (_currentTip) {
        line = _currentTip->getTipText();
        // The tip is logged and saved as soon as it is told, so the next keeper's draw is already
        // given a log that holds it.
        player()->addToTipsLog(_currentTip->getTipID(), _currentTip->getLocation());
        savePlayer();
    } else {
        const auto name = _currentLocation ? _currentLocation->get_name() : std::nullopt;
        // The name is preferred, then the id, then "here": a location with id "abc" and no name
        // gives "No tip found for abc".
        line = kNoTipLine + name.value_or(_currentLocation ? _currentLocation->get_locationID() : std::string("here"));
    }
    setDialogue({line}, std::nullopt, nullptr, false);
}

void TavernScene::setupSelectionButtons() {
    ChoiceEventsScene::setupSelectionButtons();
    if (buttonSelection1()) {
        buttonSelection1()->setTextFontSize(kButtonFontSize);
        buttonSelection1()->setText("AGAIN!");
        if (auto label = buttonSelection1()->label()) {
            label->x = label->x.get() + kAgainLabelShift;
        }
    }
    if (buttonSelection2()) {
        buttonSelection2()->setTextFontSize(kButtonFontSize);
        buttonSelection2()->setText("DONE!");
    }
}

void TavernScene::onClickedButton1() {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    // The next keeper takes this one's place at once; the map's controls stay hidden meanwhile.
    _isReplaced = true;
    releaseBackButton();
    // The next scene takes a copy of `_showMap` and will run it when the player leaves. This
    // scene's own closeScene does nothing from now on, because `_isReplaced` is already set.
    auto next = std::make_shared<TavernScene>(player(), _currentLocation, iconTypeManager(), _zazevuvedivManager,
                                              _showMap, false);
    scenes->closeScene(*this);
    scenes->pushSceneWhenFree(next, nullptr, nullptr, {}, kLayoutName);
}

void TavernScene::onClickedButton2() {
    onDialogueEnded();
}

void TavernScene::closeScene() {
    if (_isReplaced) {
        return;
    }
    if (_showMap) {
        // Emptied before the call, so closing a second time cannot bring the map back twice.
        std::exchange(_showMap, nullptr)();
    }
    ChoiceEventsScene::closeScene();
}

} // namespace brazemire
