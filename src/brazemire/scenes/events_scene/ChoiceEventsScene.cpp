/*
 * Turns the story window of EventsScene into a question with two answers. The buttons are wired
 * and hidden during setup, shown when the opening reaches its last step, and a tap goes through
 * chooseFirstAnswer or chooseSecondAnswer to a hook that a concrete encounter overrides. Such a
 * hook can apply an outcome with handleResoureAcquisition and tell it with showResultingDialogue,
 * whose end closes the pop-up and emits the finished signal. Two flags steer this: _hasAnswered
 * lets one answer through, and _answersOffered keeps a back button action waiting until the
 * opening is over.
 */
#include "brazemire/scenes/events_scene/ChoiceEventsScene.h"

#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/enums/EnumUtil.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

#include <cstdlib>

namespace brazemire {

ChoiceEventsScene::ChoiceEventsScene(std::shared_ptr<Player> player, std::shared_ptr<IconTypeManager> iconTypeManager,
                                     std::shared_ptr<ZazevuvedivManager> zazevuvedivManager)
    : _player(std::move(player)), _iconTypeManager(std::move(iconTypeManager)),
      _zazevuvedivManager(std::move(zazevuvedivManager)) {}

void ChoiceEventsScene::afterSetupHooks() {
    setupSelectionButtons();
}

// Runs from onStart through afterSetupHooks, so the layout is known to exist here. A layout may
// lack either button: its pointer then stays null and the other button still works.
void ChoiceEventsScene::setupSelectionButtons() {
    auto shown = layout();
    auto first = shown->findEntity("button_selection_1");
    auto second = shown->findEntity("button_selection_2");
    _buttonSelection1 = first ? first->getComponent<pallimo::creator::ButtonWithTextAndIcon>() : nullptr;
    _buttonSelection2 = second ? second->getComponent<pallimo::creator::ButtonWithText>() : nullptr;
    if (_buttonSelection1) {
        _buttonSelection1->setToCallOnClicked([this](const engine::PointerEvent&) { chooseFirstAnswer(); });
    }
    if (_buttonSelection2) {
        _buttonSelection2->setToCallOnClicked([this](const engine::PointerEvent&) { chooseSecondAnswer(); });
    }
    // Works on the entities rather than the button components, so a piece is hidden even when it
    // lacks the expected component. Alpha starts at 0 because onOpeningFinished animates from the
    // current value up to 1.
    for (engine::Entity* button : {first.get(), second.get()}) {
        if (button != nullptr && button->sprite() != nullptr) {
            button->sprite()->setVisible(false);
            button->sprite()->alpha = 0;
        }
    }
}

// An answer can arrive before this step, since the choose methods are public; the buttons must
// then stay hidden, or they would appear over the outcome.
void ChoiceEventsScene::onOpeningFinished() {
    if (_hasAnswered || isClosing()) {
        return;
    }
    auto shown = layout();
    for (const char* name : {"button_selection_1", "button_selection_2"}) {
        auto button = shown ? shown->findEntity(name) : nullptr;
        if (button && button->sprite() != nullptr) {
            button->sprite()->setVisible(true);
            button->sprite()->alpha.animateTo(1, kFadeSeconds);
        }
    }
    // Set even when the layout has no buttons, so a back button action still becomes usable.
    _answersOffered = true;
}

void ChoiceEventsScene::chooseFirstAnswer() {
    // One answer for each pop-up: whatever came first (a tap, the back button) is the answer.
    if (_hasAnswered || isClosing()) {
        return;
    }
    // Set before the hook runs, so a second tap or a nested call made from inside the hook is
    // already refused.
    _hasAnswered = true;
    onClickedButton1();
}

void ChoiceEventsScene::chooseSecondAnswer() {
    if (_hasAnswered || isClosing()) {
        return;
    }
    _hasAnswered = true;
    onClickedButton2();
}

void ChoiceEventsScene::hideButtons() {
    // The two buttons have different types, so both are cast to their common base to share one
    // loop; a null button stays null through the cast and is skipped. Taps need no unhooking here,
    // as _hasAnswered already refuses them.
    for (engine::Component* button : {static_cast<engine::Component*>(_buttonSelection1.get()),
                                      static_cast<engine::Component*>(_buttonSelection2.get())}) {
        engine::Entity* holder = button != nullptr ? button->entityPointer() : nullptr;
        if (holder != nullptr && holder->sprite() != nullptr) {
            holder->sprite()->setVisible(false);
        }
    }
}

// A recipe's picture is asked for through RecipeAssetsManager and may arrive later by callback;
// other kinds, and a recipe when no asset loader is found, go through the path that
// IconTypeManager gives.
void ChoiceEventsScene::showOpeningIcon(std::optional<IconType> type, const std::string& reference) {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (type == IconType::RECIPE && assets) {
        // The callback may run after the pop-up is gone, so it holds a weak reference and does
        // nothing when the lock fails.
        std::weak_ptr<ChoiceEventsScene> self = weakAs<ChoiceEventsScene>();
        updateIconSectionWithTexture(RecipeAssetsManager::getRecipeTexture(
            reference, *assets, *this, [self](const std::shared_ptr<engine::Texture>& picture) {
                if (auto alive = self.lock(); alive && alive->iconSprite() && picture) {
                    alive->iconSprite()->setTexture(picture);
                    // The anchor depends on the picture's size, so it is centred again after the
                    // texture changes.
                    alive->iconSprite()->centerAnchor();
                }
            }));
    } else {
        updateIconSection(_iconTypeManager ? _iconTypeManager->getIconTypePath(type, reference) : std::nullopt);
    }
    // Has to come after the texture update, which resets scale and height and decides visibility;
    // the framing by kind builds on all three.
    updateIconSectionAccordingToIconType(type);
}

// Clears the question away, waits kResultDelaySeconds, then shows the outcome line. The text and
// character ID are captured by value because the caller's references may be gone when the delay
// ends.
void ChoiceEventsScene::showResultingDialogue(const std::string& text, const std::optional<std::string>& characterID) {
    if (dialogueWindow()) {
        dialogueWindow()->hide();
    }
    hideButtons();
    later(kResultDelaySeconds, [this, text, characterID] {
        setDialogue(
            {text}, characterID, [this] { onDialogueEnded(); }, false);
    });
}

// The base call marks the pop-up as closing, so the check must come before it: afterwards it would
// be true on each call and the signal would never go out. Listeners hear the signal as the
// fade-out begins, before the scene itself is closed.
void ChoiceEventsScene::onDialogueEnded() {
    if (isClosing()) {
        return;
    }
    EventsScene::onDialogueEnded();
    signalOnFinishedInteracting.emit(_consumeNPC);
}

// Applies a signed quantity. For a counter, -30 becomes decreaseAmount(30) while the notification
// still receives -30; 0 changes no amount but is still notified and saved. An ingredient goes to
// the inventory without a notification from here, and an ID without a record adds nothing, though
// the save still runs.
void ChoiceEventsScene::handleResoureAcquisition(std::optional<ResourceType> type, const std::string& resourceID,
                                                 int quantity) {
    if (!type || !_player) {
        return;
    }
    if (*type == ResourceType::INGREDIENT) {
        log("Gained resource type: INGREDIENT with id " + resourceID);
        engine::Entity* own = entityPointer();
        auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
        auto ingredients = records ? records->getIngredientRecords() : nullptr;
        if (auto ingredient = ingredients ? ingredients->fetchIngredient(resourceID) : nullptr) {
            _player->getInventory().addIngredient(ingredient, quantity);
        }
    } else if (Resource* counter = _player->getResourceOfType(*type)) {
        const std::string name = EnumUtil::toString(*type);
        if (quantity < 0) {
            log("Lost resource type: " + name + " with quantity " + std::to_string(quantity));
            counter->decreaseAmount(std::abs(quantity));
        } else if (quantity > 0) {
            log("Gained resource type: " + name + " with quantity " + std::to_string(quantity));
            counter->increaseAmount(quantity);
        }
        engine::Entity* own = entityPointer();
        if (auto panel = own != nullptr ? engine::getRootComponent<NotificationPanel>(*own) : nullptr) {
            panel->pushResourceNotification(*type, quantity);
        }
    }
    // Comes last so that the saved data already contains the change.
    savePlayer();
}

void ChoiceEventsScene::savePlayer() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (saves && _player) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

void ChoiceEventsScene::takeBackButton(std::function<void()> action, bool once) {
    engine::Entity* own = entityPointer();
    if (auto input = own != nullptr ? engine::getRootComponent<engine::InputDispatcher>(*own) : nullptr) {
        _backButtonSC = input->onBack(*this, [this, once, action = std::move(action)] {
            // Back answers only once the answers are on screen; until then it is held, so that nothing under
            // the pop-up hears it either.
            if (action && !_answersOffered) {
                return;
            }
            if (once) {
                _backButtonSC.disconnect();
            }
            if (action) {
                action();
            }
        });
    }
}

// Shrinks a label that is too wide and never enlarges one. The label's width is multiplied by the
// face's scale as well as its own, to compare both in the same units. With a face 200 wide at
// scale 1, room is 200 - 24 = 176; a label 220 wide gets the factor 176 / 220 = 0.8 on both axes,
// which keeps its proportions.
void ChoiceEventsScene::fitLabel(pallimo::creator::ButtonWithText& button) {
    auto label = button.label();
    auto* face = button.entityPointer() != nullptr ? button.entityPointer()->sprite() : nullptr;
    // A width of 0 would otherwise end up as a divisor or give a meaningless comparison, so an
    // empty label is left alone.
    if (!label || face == nullptr || label->naturalWidth() <= 0) {
        return;
    }
    const double room = face->naturalWidth() * face->scaleX.get() - kButtonTextMargin;
    const double shown = label->naturalWidth() * label->scaleX.get() * face->scaleX.get();
    if (shown > room) {
        const double factor = room / shown;
        label->scaleX = label->scaleX.get() * factor;
        label->scaleY = label->scaleY.get() * factor;
    }
}

void ChoiceEventsScene::log(const std::string& line) const {
    engine::Entity* own = entityPointer();
    if (auto overlay = own != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*own) : nullptr) {
        overlay->log(line);
    }
}

// Drops the back button handler first, since its callback uses this object, then lets the base
// release what it holds.
void ChoiceEventsScene::onDispose() {
    _backButtonSC.disconnect();
    EventsScene::onDispose();
}

} // namespace brazemire
