/*
 * Sets up the stage for the awards show, runs it and sends the outcome home. onStart attaches the
 * awarding body, finds the actors, builds the chat box and then the sequence, which reads these
 * back through the scene's getters. The sequence's end callback leads to onAwardsSequencedEnded,
 * which sums up the result and leaves through _leaveShow or, without one, the module switcher.
 * With no layout that last step runs straight away.
 */
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsScene.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardGivingBody.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "brazemire/save_state/DuzozoResultState.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsSequence.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

DuzozoAwardsScene::DuzozoAwardsScene(std::shared_ptr<AwardGivingBody> awardGivingBody, LeaveShow leaveShow)
    : _awardGivingBody(std::move(awardGivingBody)), _leaveShow(std::move(leaveShow)) {}

DuzozoAwardsScene::~DuzozoAwardsScene() = default;

std::shared_ptr<DuzozoResultState>
DuzozoAwardsScene::makeResult(const std::vector<std::shared_ptr<AwardCategory>>& categories) {
    auto result = std::make_shared<DuzozoResultState>();
    for (const auto& category : categories) {
        const auto winner = category ? category->getAwardWinner() : nullptr;
        const auto& award = category ? category->getAward() : nullptr;
        // A category counts when it has an award and its winner is the player's own chef. With
        // cash prizes of 100, 200 and 300 and the middle one lost to a rival, the result gains 400
        // cash and two awards.
        if (!winner || !award || !winner->getIsOwnChef()) {
            continue;
        }
        result->duzozoRewardCash += award->getRewardCash();
        result->duzozoRewardFame += award->getRewardFame();
        result->awardsWon.push_back(award);
    }
    return result;
}

void DuzozoAwardsScene::onStart() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    if (!layout()) {
        // No stage to play on: the awards are decided, so the show ends at once and its result goes home.
        onAwardsSequencedEnded();
        return;
    }
    // A body that already sits on an entity is left where it is; otherwise it gets a holder under
    // this scene.
    if (_awardGivingBody && !_awardGivingBody->entityPointer()) {
        auto bodyHolder = engine::Entity::create("award giving body");
        own->addChild(bodyHolder);
        bodyHolder->addComponent(_awardGivingBody);
    }
    _chefActor = layout()->find<ChefActor>("chef_actor");
    _announcerActor = layout()->find<AnnouncerActor>("announcer_actor");
    if (_chefActor) {
        _chefActor->hide();
    }
    // The window has to exist before startSequence, because the sequence's constructor takes it
    // from getDialogueWindow and does not ask again.
    setupDialogueWindow();
    startSequence();
    playShowMusic();
}

void DuzozoAwardsScene::setupDialogueWindow() {
    engine::Entity& root = entityPointer()->topmost();
    auto fonts = root.getComponent<gantrel::FontFetcher>();
    _dialogueWindow = std::make_shared<DialogueWindow>(root.getComponent<engine::AssetLoader>(),
                                                       fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr);
    auto holder = engine::Entity::create("awards dialogue window");
    entityPointer()->addChild(holder);
    holder->addComponent(_dialogueWindow);
    _dialogueWindow->setVisible(true);
}

void DuzozoAwardsScene::startSequence() {
    _sequence = std::make_shared<DuzozoAwardsSequence>(std::static_pointer_cast<DuzozoAwardsScene>(shared_from_this()));
    auto holder = engine::Entity::create("awards sequence");
    // The holder joins the scene's tree before the sequence starts: the sequence looks for the
    // SceneLayout among its parents, and for assets and audio at the root.
    entityPointer()->addChild(holder);
    holder->addComponent(_sequence);
    // The scene owns the sequence, so a strong pointer to the scene in the end callback would form
    // a cycle and could keep both alive.
    const std::weak_ptr<DuzozoAwardsScene> weak = std::static_pointer_cast<DuzozoAwardsScene>(shared_from_this());
    _sequence->startSequence([weak] {
        if (auto self = weak.lock()) {
            self->onAwardsSequencedEnded();
        }
    });
}

void DuzozoAwardsScene::playShowMusic() {
    engine::Entity* own = entityPointer();
    if (auto music = engine::getRootComponent<BGMPlayer>(*own)) {
        music->loopBGM(kMusicTrack, GlobalConfig::getConfigFor(kVolumeKey, own).number(BGMPlayer::kFullVolume));
    }
}

void DuzozoAwardsScene::onAwardsSequencedEnded() {
    if (_left) {
        return;
    }
    // Set before the leave call, so a second report of the end stops at the check above and the
    // result is delivered once.
    _left = true;
    // Without a body the list of categories is empty, so the player still leaves, with a result
    // that holds no awards.
    auto result = makeResult(_awardGivingBody ? _awardGivingBody->getAwardCategories()
                                              : std::vector<std::shared_ptr<AwardCategory>>{});
    if (_leaveShow) {
        _leaveShow(std::move(result));
        return;
    }
    if (auto scenes = sceneManager()) {
        ModuleSwitchManager::switchFromDuzozosToWorld(*scenes, std::move(result));
    }
}

} // namespace brazemire
