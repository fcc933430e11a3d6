/*
 * Hosts one round of a battle: on start it builds the round banner, the battle controller and the
 * dialogue window, in that order, because the window's text parser is handed the controller. The
 * controller reaches back through the arena interface to start each stage's show, set up the
 * judges and leave for the next round or the world. Shows come from a shared table keyed by stage,
 * and each gets a fresh child entity under the controller's. A next round is a new scene that
 * takes over the same battle data plus the carried state.
 */
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"

#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/save_state/PreBattleRequirementsData.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleResultsSequence.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/BattleSequence.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/IntroSequence.h"
#include "brazemire/scenes/kitchen_arena/sequence_handler/JudgesReactionSequence.h"
#include "brazemire/scenes/kitchen_arena/ui/RoundLabel.h"
#include "brazemire/ui/dialogue/BattleDialogueParser.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {

// Used both for reading ahead and for making the controller, so the two work from the same battle
// data. With no data the entry keeps its default values.
BattleEntry battleEntryOf(const PreBattleRequirementsData* preBattle) {
    BattleEntry entry;
    if (preBattle != nullptr) {
        entry.competitionsData = preBattle->competitionsData;
        entry.player = preBattle->player;
        entry.opponentArray = preBattle->opponentArray;
        entry.currentCityID = preBattle->currentCityID.cityIDName;
    }
    return entry;
}

// The controller must already be owned by a shared_ptr, as shared_from_this needs it. The sequence
// joins the holder before it is returned, so callers start it only once it is attached.
template <typename Sequence>
std::shared_ptr<Sequence> addSequence(BattleManager& controller, engine::Entity& holder) {
    auto sequence = std::make_shared<Sequence>(std::static_pointer_cast<BattleManager>(controller.shared_from_this()));
    holder.addComponent(sequence);
    return sequence;
}

} // namespace

KitchenArenaScene::KitchenArenaScene(std::shared_ptr<PreBattleRequirementsData> preBattle,
                                     std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                     std::shared_ptr<CarryOverBattleState> carryOver)
    : _preBattle(std::move(preBattle)), _carryOver(std::move(carryOver)),
      _duzozoStatsManager(std::move(duzozoStatsManager)) {}

// The returned step holds copies of the entry and round number and only a weak link to the loader,
// never the scene, so it stays valid wherever the scene is moved. Without carried state it reads
// for round 1; with a currentRoundNumber of 2 it reads for round 2.
std::function<void(std::function<void()> proceed)>
KitchenArenaScene::readKitchenAhead(engine::AssetLoader& assets) const {
    const std::weak_ptr<engine::Component> weakAssets = assets.weak_from_this();
    return [weakAssets, entry = battleEntryOf(_preBattle.get()),
            roundNumber = _carryOver ? _carryOver->currentRoundNumber : 1](std::function<void()> proceed) {
        if (auto loader = std::static_pointer_cast<engine::AssetLoader>(weakAssets.lock())) {
            BattleManager::readKitchenAhead(*loader, entry, roundNumber, std::move(proceed));
        } else {
            // With the loader gone there is nothing to read, but proceed must still run or
            // whatever waits on this step would never go on.
            proceed();
        }
    };
}

const std::map<BattleStage, KitchenArenaScene::SequenceMaker>& KitchenArenaScene::sequenceMakers() {
    // Built once, on the first call, and shared by every arena scene. The makers capture nothing
    // and get the controller and holder as arguments, so no entry ties the table to one round.
    static const std::map<BattleStage, SequenceMaker> makers{
        {BattleStage::INTRO,
         [](BattleManager& controller, engine::Entity& holder, std::function<void()> onFinished) {
             addSequence<IntroSequence>(controller, holder)->startIntroSequence(std::move(onFinished));
         }},
        {BattleStage::COOKING,
         [](BattleManager& controller, engine::Entity& holder, std::function<void()> onFinished) {
             addSequence<BattleSequence>(controller, holder)->startSequence(std::move(onFinished));
         }},
        {BattleStage::JUDGES_REACTION,
         [](BattleManager& controller, engine::Entity& holder, std::function<void()> onFinished) {
             addSequence<JudgesReactionSequence>(controller, holder)->startSequence(std::move(onFinished));
         }},
        {BattleStage::RESULTS,
         [](BattleManager& controller, engine::Entity& holder, std::function<void()> onFinished) {
             // The results show also needs both dishes' judging results. They are fetched when
             // this maker runs, so the judging must be done before the stage starts.
             auto results = std::make_shared<BattleResultsSequence>(
                 std::static_pointer_cast<BattleManager>(controller.shared_from_this()),
                 controller.get_playerDishJudgingResults(), controller.get_opponentDishJudgingResults());
             holder.addComponent(results);
             results->startSequence(std::move(onFinished));
         }},
    };
    return makers;
}

void KitchenArenaScene::onStart() {
    gantrel::SceneComponent::onStart();
    // Without an entity or a layout nothing is built, and the banner, controller and window stay
    // null.
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupRoundLabel();
    setupBattleManager();
    setupDialogueWindow();
    consumeBackButton();
}

void KitchenArenaScene::setupRoundLabel() {
    _roundLabel = std::make_shared<RoundLabel>();
    auto holder = engine::Entity::create("round label");
    entityPointer()->addChild(holder);
    holder->addComponent(_roundLabel);
}

void KitchenArenaScene::setupBattleManager() {
    // The scene owns the controller, so the controller gets the arena as a weak pointer; a strong
    // one would form a cycle.
    std::weak_ptr<BattleArena> arena = std::static_pointer_cast<KitchenArenaScene>(shared_from_this());
    _battleManager = std::make_shared<BattleManager>(arena, battleEntryOf(_preBattle.get()), _carryOver);
    entityPointer()->addComponent(_battleManager);
}

void KitchenArenaScene::setupDialogueWindow() {
    // The asset loader and font fetcher are looked up on the topmost entity, not on the scene's
    // own. Without a fetcher the window is given a null font.
    engine::Entity& root = entityPointer()->topmost();
    auto fonts = root.getComponent<gantrel::FontFetcher>();
    _dialogueWindow = std::make_shared<DialogueWindow>(root.getComponent<engine::AssetLoader>(),
                                                       fonts ? fonts->getVectorFont(kFontPath) : nullptr);
    auto holder = engine::Entity::create("arena dialogue window");
    entityPointer()->addChild(holder);
    holder->addComponent(_dialogueWindow);
    _battleDialogueParser = std::make_shared<BattleDialogueParser>();
    _battleDialogueParser->setupBattleManager(_battleManager);
    // The window keeps this function, so it holds the parser weakly. Once the parser is released,
    // lines pass through with their tags unfilled.
    std::weak_ptr<BattleDialogueParser> parser = _battleDialogueParser;
    _dialogueWindow->setTextParsingFunction([parser](const std::string& text) {
        auto filling = parser.lock();
        return filling ? filling->dialogueParser(text) : text;
    });
}

void KitchenArenaScene::consumeBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // While this listener is connected the platform's own back action never happens.
        _backButtonSC = input->onBack(*this, [] {});
    }
}

void KitchenArenaScene::showSceneExceptBG() {
    for (const char* name : kForegroundLayers) {
        if (auto layer = layout() ? layout()->layer(name) : nullptr; layer && layer->sprite() != nullptr) {
            // Both values are restored, because a layer may be hidden by its visibility or be
            // partly faded.
            layer->sprite()->alpha = 1;
            layer->sprite()->setVisible(true);
        }
    }
}

// When fading, each layer's alpha runs to 0 over 0.1 seconds; then the layer is made invisible and
// its alpha put back to 1, so it is opaque when next made visible. Without the fade only the
// visibility changes. A missing layer is skipped and the others are still handled.
void KitchenArenaScene::hideSceneExceptBG(bool fade) {
    for (const char* name : kForegroundLayers) {
        auto layer = layout() ? layout()->layer(name) : nullptr;
        if (!layer || layer->sprite() == nullptr) {
            continue;
        }
        if (!fade) {
            layer->sprite()->setVisible(false);
            continue;
        }
        layer->sprite()->alpha.animateTo(0, kHideFadeSeconds);
        // Held weakly so that the pending call does not keep a layer alive after its scene has
        // gone.
        std::weak_ptr<engine::Entity> weak = layer;
        callWithDelay(kHideFadeSeconds, [weak] {
            if (auto hidden = weak.lock(); hidden && hidden->sprite() != nullptr) {
                hidden->sprite()->alpha = 1;
                hidden->sprite()->setVisible(false);
            }
        });
    }
}

void KitchenArenaScene::startSequence(BattleStage stage, BattleManager& controller, std::function<void()> onFinished) {
    engine::Entity* host = controller.entityPointer();
    if (host == nullptr) {
        return;
    }
    const auto& makers = sequenceMakers();
    const auto maker = makers.find(stage);
    if (maker == makers.end()) {
        // Not shown in this arena yet: the round goes on as if the show had ended, on the next frame.
        gantrel::Debug::logWarning("The arena has no show for this stage; going on");
        // The delay of 0 keeps onFinished from running inside this call, so the controller is not
        // re-entered while it is still starting the stage.
        callWithDelay(0, std::move(onFinished));
        return;
    }
    auto holder = engine::Entity::create("battle sequence");
    // The holder joins the tree before the maker runs, since a show looks for the scene and the
    // controller among its ancestors.
    host->addChild(holder);
    maker->second(controller, *holder, std::move(onFinished));
}

void KitchenArenaScene::setupJudgeActor(int seat, const JudgeID& judgeID) {
    // The seat number completes the layout name, so seat 2 finds "judge_2". If the actor or the
    // loader is missing, the seat is left as it is.
    auto judge = layout() ? layout()->find<JudgeActor>(kJudgeObjectPrefix + std::to_string(seat)) : nullptr;
    auto assets =
        entityPointer() != nullptr ? engine::getRootComponent<engine::AssetLoader>(*entityPointer()) : nullptr;
    if (judge && assets) {
        judge->setup(*assets, judgeID);
    }
}

void KitchenArenaScene::switchToNextRound(std::shared_ptr<CarryOverBattleState> state) {
    auto scenes = sceneManager();
    auto assets =
        entityPointer() != nullptr ? engine::getRootComponent<engine::AssetLoader>(*entityPointer()) : nullptr;
    if (!scenes || !assets) {
        return;
    }
    auto next = std::make_shared<KitchenArenaScene>(_preBattle, _duzozoStatsManager, std::move(state));
    // Must be taken before next is moved into the switch below, which leaves the pointer empty.
    auto readAhead = next->readKitchenAhead(*assets);
    scenes->switchScene(std::move(next), std::make_shared<engine::FadeTransition>(kNextRoundFadeSeconds), nullptr, {},
                        std::nullopt, std::move(readAhead));
}

void KitchenArenaScene::returnToWorld(std::shared_ptr<BattleResultState> result) {
    auto scenes = sceneManager();
    auto assets =
        entityPointer() != nullptr ? engine::getRootComponent<engine::AssetLoader>(*entityPointer()) : nullptr;
    if (scenes && assets) {
        ModuleSwitchManager::switchFromBattleToWorld(*assets, *scenes, std::move(result));
    }
}

void KitchenArenaScene::onDispose() {
    gantrel::SceneComponent::onDispose();
    // Ends the hold on the back button, which would otherwise keep the platform's own back action
    // blocked.
    _backButtonSC.disconnect();
    _dialogueWindow = nullptr;
    _battleDialogueParser = nullptr;
    _roundLabel = nullptr;
    _battleManager = nullptr;
}

} // namespace brazemire
