/*
 * Plays one encounter from its data row. The overrides fill the base choice scene's window,
 * character, icon, opening line and two answer buttons from that row, and the two click handlers
 * then settle the answer. Both handlers hand out the outcome's resource, show its closing line and
 * then either its icon or no icon section at all. The first one also charges the price, saves the
 * player and marks the encounter as used.
 */
#include "brazemire/scenes/npc_interaction_scene/NPCInteractionScene.h"

#include "brazemire/data/records/NPCData.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"

namespace brazemire {

NPCInteractionScene::NPCInteractionScene(std::shared_ptr<NPCData> npcData, std::shared_ptr<Player> player,
                                         std::shared_ptr<IconTypeManager> iconTypeManager,
                                         std::shared_ptr<ZazevuvedivManager> zazevuvedivManager)
    : ChoiceEventsScene(std::move(player), std::move(iconTypeManager), std::move(zazevuvedivManager)),
      _npcData(std::move(npcData)) {}

void NPCInteractionScene::onStart() {
    // The other methods dereference the row and the player without a check of their own, so a
    // scene lacking either must stop here, before the base start runs.
    if (entityPointer() == nullptr || !layout() || !hasLayoutPiece("icon_bg_sprite") || !_npcData || !player()) {
        closeScene();
        return;
    }
    ChoiceEventsScene::onStart();
    playSound(kNPCSound);
    // Back declines, as the free answer does; once an answer is given it does nothing more.
    takeBackButton([this] { chooseSecondAnswer(); });
}

void NPCInteractionScene::setupBackgroundWindowSprite() {
    setBackgroundWindowTexture(kBackgroundSheet, _npcData->getBackgroundID());
}

void NPCInteractionScene::setupNPCSprite() {
    showCharacter(_npcData->getCharacterID(), _npcData->getCharacterPose());
}

void NPCInteractionScene::setupIconSprite() {
    EventsScene::setupIconSprite();
    showOpeningIcon(_npcData->getIconType(), _npcData->getIconReference());
}

void NPCInteractionScene::startDialogue() {
    setDialogue({_npcData->getStartingDialogue()}, _npcData->getCharacterID(), nullptr, false);
}

void NPCInteractionScene::setupSelectionButtons() {
    ChoiceEventsScene::setupSelectionButtons();
    if (buttonSelection1()) {
        buttonSelection1()->setText(_npcData->getResponse(1));
        // The label is fitted after the text is set, because the length of the row's answer is
        // what decides the fit.
        fitLabel(*buttonSelection1());
    }
    if (buttonSelection2()) {
        buttonSelection2()->setText(_npcData->getResponse(2));
        fitLabel(*buttonSelection2());
    }
}

void NPCInteractionScene::onClickedButton1() {
    const int price = _npcData->getCost();
    Resource& cash = player()->getCashResource();
    // A refused payment leaves through this branch with nothing charged, saved or used up; the
    // player just gets the row's line for lack of cash.
    if (!cash.canAfford(price)) {
        showResultingDialogue(_npcData->getFailCostDialogue(), _npcData->getCharacterID());
        return;
    }
    setIconSectionVisible(true);
    cash.decreaseAmount(price);
    engine::Entity* own = entityPointer();
    if (auto panel = own != nullptr ? engine::getRootComponent<NotificationPanel>(*own) : nullptr) {
        // The panel takes the change in cash, so the price is negated: a price of 50 is pushed as
        // -50. Without a panel the payment still stands.
        panel->pushCashNotification(-price);
    }
    const auto result = _npcData->getResult(1);
    // An empty outcome is allowed: the price stays paid, the closing line is an empty string and
    // the icon section is hidden again below.
    if (result) {
        handleResoureAcquisition(result->getResourceType(), result->getResourceID(), result->getQuantity());
    }
    // The price is kept even when the outcome itself gives nothing to save.
    savePlayer();
    showResultingDialogue(result ? result->getDialogue() : std::string(), _npcData->getCharacterID());
    if (result) {
        showOutcomeIcon(*result);
    } else {
        setIconSectionVisible(false);
    }
    // Reached on the paid path alone, since the refusal above returns early and the second answer
    // leaves this flag untouched.
    _consumeNPC = true;
}

void NPCInteractionScene::onClickedButton2() {
    setIconSectionVisible(true);
    const auto result = _npcData->getResult(2);
    if (result) {
        handleResoureAcquisition(result->getResourceType(), result->getResourceID(), result->getQuantity());
    }
    showResultingDialogue(result ? result->getDialogue() : std::string(), _npcData->getCharacterID());
    if (result) {
        showOutcomeIcon(*result);
    } else {
        setIconSectionVisible(false);
    }
}

void NPCInteractionScene::showOutcomeIcon(const NPCInteractionResult& result) {
    updateIconSection(getIconTexturePackPath(result.getResourceType(), result.getResourceID()), result.getQuantity());
    setIconSectionAlpha(1);
}

} // namespace brazemire
