/*
 * Runs the home base: it fills the chef strip, the counters and the music, and opens the other
 * screens on top of itself. Pop-ups go through pushPopUp, which hides the base's layers, listens
 * for the closing and undoes the hiding if the push is refused; the options screen takes the same
 * steps with a fade. onPopUpSceneClosed then refreshes the counters and shows the layers again.
 * Tutorial progress gates the input, with many handlers doing nothing until kUpgradeResults1 is
 * cleared. The press and release positions noted in onStart decide whether a release on a figure
 * was a click or a drag.
 */
#include "brazemire/scenes/base_scene/BaseScene.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/awards_scene/AwardsScene.h"
#include "brazemire/scenes/base_scene/BasePopUps.h"
#include "brazemire/scenes/chef_management_scene/ChefManagementScene.h"
#include "brazemire/scenes/ingredient_inventory_scene/IngredientInventoryScene.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"
#include "brazemire/scenes/options_scene/OptionsScene.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionScene.h"
#include "brazemire/scenes/recipe_library_scene/RecipeLibraryScene.h"
#include "brazemire/scenes/recipe_upgrade_scene/UpgradeRecipeScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/ui/ResourceUI.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutDocument.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/Scene.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/EzScene.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/utils/DraggableArea.h"

#include <algorithm>
#include <cmath>

namespace brazemire {

namespace {

constexpr const char* kVolumeKey = "overallBGMVolume";
// One of these is drawn at random for each figure whenever the strip is set up.
constexpr std::array<const char*, 3> kFigureAnimations{"idle", "taunt", "happy"};

} // namespace

BaseScene::BaseScene(std::shared_ptr<Player> player, std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                     std::shared_ptr<GameScoreManager> gameScoreManager)
    : _player(std::move(player)), _duzozoStatsManager(std::move(duzozoStatsManager)),
      _gameScoreManager(std::move(gameScoreManager)) {}

BaseScene::~BaseScene() = default;

void BaseScene::onStart() {
    engine::Entity* own = entityPointer();
    // The handlers and counters below use the player and the school without checking again, so
    // nothing may be connected when either is missing.
    if (own == nullptr || !layout() || !_player || !_player->getSchool()) {
        return;
    }
    // Has to come before any setLayerVisible, which does nothing to a layer without a sprite.
    giveLayersSprites();
    // The help guide and the captions are shown by those who need them.
    setLayerVisible(kButtonLabelsLayer, false);

    _guideLayerManager = std::make_shared<GuideLayerManager>(std::vector<std::string>{kTutorialLayer});
    auto guideHolder = engine::Entity::create("guide_layer_manager");
    own->addChild(guideHolder);
    guideHolder->addComponent(_guideLayerManager);

    // The strip's floating changes stand still while a pop-up covers the base, so they hide with its top bar.
    _resourceUI = std::make_shared<ResourceUI>(_player);
    auto resourceHolder = engine::Entity::create("resource_ui");
    // If the layout has no such layer the strip hangs on the scene's own entity, where hiding the
    // top layer does not reach it.
    auto topLayer = layout()->layer(kTopUILayer);
    (topLayer ? *topLayer : *own).addChild(resourceHolder);
    resourceHolder->addComponent(_resourceUI);

    // The strip is dragged only while the base is on top: a pop-up over it must not move the chefs beneath.
    _draggableArea = layout()->find<pallimo::DraggableArea>("draggable_area");
    if (auto scene = assignedScene()) {
        scene->signalHidden.connect(*this, [this] {
            if (_draggableArea) {
                _draggableArea->disableDragging();
            }
        });
        scene->signalShown.connect(*this, [this] {
            if (_draggableArea) {
                _draggableArea->enableDragging();
            }
        });
    }
    setupCharacterSelectionButtons();
    setupCloseButton();
    connectButton("inventory_button", &BaseScene::onInventoryButtonClicked);
    connectButton("chef_stats_button", &BaseScene::onChefStatsButtonClicked);
    connectButton("recipes_button", &BaseScene::onRecipesButtonClicked);
    connectButton("awards_button", &BaseScene::onAwardsButtonClicked);
    if (auto bar = layout()->find<engine::Sprite>("bottom_bar_bg")) {
        bar->alpha = kBottomBarAlpha;
    }
    setupCountLabels();
    connectButton("invent_button", &BaseScene::onInventButtonClicked);
    connectButton("upgrade_button", &BaseScene::onUpgradeButtonClicked);
    connectButton("help_button", &BaseScene::onHelpButtonClicked);
    connectButton("options_button", &BaseScene::onOptionsButtonClicked);

    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        input->onPointerDown(*this, [this](const engine::PointerEvent& event) { _pressX = event.viewX; });
        input->onPointerUp(*this, [this](const engine::PointerEvent& event) {
            // Distance is taken without direction: a press at 400 released at 430 or at 370 gives
            // 30 either way. onChefFigureClicked compares it with kDragDistance a frame later.
            _lastReleaseTravel = std::abs(event.viewX - _pressX);
            _pressX = 0;
            settleChefStrip();
        });
    }
    playBaseSceneBGM();
    if (!hasClearedAllTutorials()) {
        showButtonLabels();
    }
    _pendingTutorial = callWithDelay(kTutorialDelaySeconds, [this] { startBaseTutorial(); });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void BaseScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

void BaseScene::giveLayersSprites() {
    // A layer of a layout is a bare entity: a plain sprite on each lets the base show and hide it whole.
    for (const auto& layer : layout()->document().layers()) {
        auto found = layout()->layer(layer.name);
        // A layer that brings a sprite of its own keeps it.
        if (found && !found->sprite()) {
            found->addComponent(std::make_shared<engine::Sprite>());
        }
    }
}

// --- The chef strip -----------------------------------------------------------------------------------------

void BaseScene::setupCharacterSelectionButtons() {
    // Runs at the start and again after each dismissal, so every step has to bear repeating: old
    // listeners are dropped before new ones are connected, figures in use are shown again, and a
    // figure already on the strip is not moved there twice.
    engine::Entity* own = entityPointer();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*own);
    auto skins = engine::getRootComponent<SkinManager>(*own);
    auto services = engine::getRootComponent<engine::RuntimeServices>(*own);
    const auto chefs = _player->getSchool()->getRecruitedChefsArray();
    const auto areaEntity = layout()->findEntity("draggable_area");
    const engine::Sprite* carrier = areaEntity ? areaEntity->sprite() : nullptr;
    // Measured anew on each run, so that the strip gets shorter when the school does.
    _stripRight = 0;
    for (int index = 0; index < kChefFigureCount; ++index) {
        // Figures are numbered from 1 in the layout and chefs from 0 in the array: chef 0 stands
        // on the figure whose name ends in 1. A figure missing from the layout leaves its chef
        // without one, and chefs beyond kChefFigureCount get none.
        const std::string name = kChefFigurePrefix + std::to_string(index + 1);
        auto figure = layout()->find<AnimatedChefSelectionButton>(name);
        auto figureEntity = layout()->findEntity(name);
        if (!figure || !figureEntity || figureEntity->sprite() == nullptr) {
            continue;
        }
        // With two chefs the figures from index 2 on are hidden.
        if (static_cast<std::size_t>(index) >= chefs.size()) {
            // A hidden figure draws nothing, and without a listener its clickable area opens nothing either.
            figureEntity->sprite()->setVisible(false);
            figure->signalOnClicked.disconnectAll();
            continue;
        }
        const auto& chef = chefs[static_cast<std::size_t>(index)];
        if (assets) {
            const auto skin =
                skins ? skins->getSkinNameForCharacter(chef->get_chefID().chefIDString, true, true) : std::nullopt;
            figure->setup(chef->get_chefID(), *assets, skin);
        }
        // Without the runtime services there is no random source, and the figure takes the first
        // animation.
        const int pick = services ? services->random().below(static_cast<int>(kFigureAnimations.size())) : 0;
        figure->loopAnimation(kFigureAnimations[static_cast<std::size_t>(pick)]);
        // As a child of the draggable area the figure moves along when the strip is dragged.
        if (areaEntity && figureEntity->parent() != areaEntity) {
            areaEntity->addChild(figureEntity);
        }
        // The first set-up puts a sprite of its own on the figure, so it is taken only now.
        engine::Sprite* figureSprite = figureEntity->sprite();
        figureSprite->setVisible(true);
        // The figures stand on the same line of the layout wherever the strip's carrier starts.
        const double carrierY = carrier != nullptr ? carrier->y.get() : 0;
        // The figure's y counts from its carrier, so the carrier's own y is taken off. With a
        // layout 1000 high, a rise of 100 and a carrier at 50, the figure gets 850 and stands at
        // 900 in the layout.
        figureSprite->y = layout()->naturalHeight() - kChefFigureRise - carrierY;
        // Keeps the furthest right edge among the figures in use, which settleChefStrip takes as
        // the end of the strip.
        _stripRight = std::max(_stripRight, figureSprite->x.get() + kChefFigureReach);
        figure->signalOnClicked.disconnectAll();
        figure->signalOnClicked.connect(*this, [this](const ChefID& chefID) { onChefFigureClicked(chefID); });
    }
}

void BaseScene::settleChefStrip() {
    if (!_draggableArea || !layout()) {
        return;
    }
    // In a layout 1000 wide, a strip reaching to 1400 may rest between -400 and 0. One reaching to
    // 800 fits on the screen, so its lower limit is 0 and it returns to its starting place.
    const double lowest = std::min(0.0, layout()->naturalWidth() - _stripRight);
    _draggableArea->settleWithin(lowest, 0, kStripSettleSeconds);
}

void BaseScene::onChefFigureClicked(const ChefID& chefID) {
    if (!hasClearedTutorial(kUpgradeResults1) || !isTopScene()) {
        return;
    }
    // The figure hears its release before or after the base does; the next frame knows how far it travelled.
    // One release opens one chef, even where two figures' areas meet.
    if (_pendingFigureClick) {
        return;
    }
    _pendingFigureClick = true;
    callWithDelay(0, [this, chefID] {
        // Cleared before the test below, so that a release taken for a drag does not block the
        // next click.
        _pendingFigureClick = false;
        // The top scene is checked again because another screen may have opened during the frame
        // in between.
        if (_lastReleaseTravel < kDragDistance && isTopScene()) {
            openChefManagement(chefID, true);
        }
    });
}

// --- Buttons ------------------------------------------------------------------------------------------------

void BaseScene::setupCloseButton() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto topLayer = layout()->layer(kTopUILayer);
    // If the picture or the top layer is missing no button is made, and the back button is then
    // the way out.
    auto picture = assets ? assets->getTexture(kCloseButtonPicture, false) : nullptr;
    if (!topLayer || !picture) {
        return;
    }
    auto button = std::make_shared<engine::ImageSprite>(picture);
    button->centerAnchor();
    // The button is placed by its middle: with a layout 1000 wide, a button 80 wide and a margin
    // of 10 it stands at 950, its right edge at 990.
    button->setXY(layout()->naturalWidth() - button->naturalWidth() / 2 - kCloseButtonMargin,
                  button->naturalHeight() / 2 + kCloseButtonTop);
    auto holder = engine::Entity::create("close_button");
    topLayer->addChild(holder);
    holder->addComponent(button);
    // Connected for good rather than once, since onCloseButtonClicked turns clicks down until the
    // tutorial is far enough.
    button->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
}

// An object missing from the layout is passed over, so a layout may leave a button out.
void BaseScene::connectButton(const char* objectName, void (BaseScene::*handler)()) {
    if (auto button = layout()->find<engine::Sprite>(objectName)) {
        button->signalPointerUp.connect(*this, [this, handler](const engine::PointerEvent&) { (this->*handler)(); });
    }
}

void BaseScene::onInventButtonClicked() {
    // Between these two sections the tutorial is at its upgrade step, and inventing is held back
    // until that is done.
    if (hasClearedTutorial(kInventionResults2) && !hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    // This is the stretch in which startBaseTutorial has left the arrow pointing at this button.
    if (hasClearedTutorial(kBaseMain) && !hasClearedTutorial(kInventionResults2)) {
        hideTutorialArrow();
    }
    playSound(kChooseSound);
    // The listeners belong to the invention scene and not to the base, so they hold the statistics
    // and the base weakly and do nothing once those are gone.
    const std::weak_ptr<DuzozoStatsManager> stats = _duzozoStatsManager;
    RecipeLibraryScene::InventionListeners listeners;
    listeners.onRecipeInvented = [stats](const std::shared_ptr<Recipe>& recipe, const std::shared_ptr<Chef>& chef) {
        if (auto counting = stats.lock(); counting && recipe && chef) {
            counting->onRecipeInvented(*recipe, *chef);
        }
    };
    const std::weak_ptr<engine::Component> self = weak_from_this();
    listeners.onClosed = [self](const std::shared_ptr<Player>&) {
        if (auto base = std::static_pointer_cast<BaseScene>(self.lock())) {
            base->onPopUpSceneClosed();
        }
    };
    // The invention says itself when it has closed and given the pot back; its plain close would refresh twice.
    pushPopUp(BasePopUps::makeInventionScene(_player, nullptr, std::move(listeners)), false, false);
}

void BaseScene::onUpgradeButtonClicked() {
    // True from the end of the invention section until kUpgrade is cleared. The button works
    // during that step and again once kUpgradeResults1 is cleared; in between, clicks are ignored.
    const bool upgradeStep = hasClearedTutorial(kInventionResults2) && !hasClearedTutorial(kUpgrade);
    if (!upgradeStep && !hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    if (upgradeStep) {
        hideTutorialArrow();
    }
    playSound(kChooseSound);
    // No callback goes into the request, because the success signal is connected below with the
    // base as its owner. The maker returns the base type, hence the cast.
    auto upgrade = BasePopUps::makeUpgradeScene({_player, nullptr, nullptr, nullptr});
    if (auto scene = std::dynamic_pointer_cast<UpgradeRecipeScene>(upgrade)) {
        scene->signalOnUpgradeSuccessful.connect(*this, [this] { onUpgradeSuccessful(); });
    }
    pushPopUp(upgrade);
}

void BaseScene::onInventoryButtonClicked() {
    if (!hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    playSound(kChooseSound);
    pushPopUp(std::make_shared<IngredientInventoryScene>(_player));
}

void BaseScene::onChefStatsButtonClicked() {
    if (!hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    const auto chefs = _player->getSchool()->getRecruitedChefsArray();
    // Opens on the first recruited chef; a school without chefs opens nothing.
    if (!chefs.empty()) {
        openChefManagement(chefs.front()->get_chefID(), false);
    }
}

// The flag decides three things: whether the choosing sound is played here, whether the closing of
// an invention opened from that screen refreshes the base, and whether the top layer stays visible
// beneath the pop-up.
void BaseScene::openChefManagement(const ChefID& chefID, bool fromFigure) {
    if (fromFigure) {
        playSound(kChooseSound);
    }
    auto management = std::make_shared<ChefManagementScene>(_player, chefID, _duzozoStatsManager);
    // Connected for good, as several chefs may be dismissed while the screen is open.
    management->signalOnChefDismissed.connect(*this, [this] { onChefDismissed(); });
    if (fromFigure) {
        management->signalOnInventionSceneClosed.connectOnce(*this, [this] { onPopUpSceneClosed(); });
    }
    pushPopUp(management, fromFigure);
}

void BaseScene::onRecipesButtonClicked() {
    if (!hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    playSound(kChooseSound);
    auto library =
        std::make_shared<RecipeLibraryScene>(_player, nullptr, _duzozoStatsManager, BasePopUps::inventionSceneMaker());
    // The library leads on to both the invention and the upgrade, so it is given a maker for each.
    library->setUpgradeSceneFactory(BasePopUps::upgradeSceneFactory());
    pushPopUp(library);
}

void BaseScene::onAwardsButtonClicked() {
    if (!hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    playSound(kChooseSound);
    pushPopUp(std::make_shared<AwardsScene>(_player->getSchool(), _gameScoreManager));
}

void BaseScene::onHelpButtonClicked() {
    if (!hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    playSound(kChooseSound);
    if (_guideLayerManager) {
        _guideLayerManager->show();
    }
}

// Open at any point of the tutorial, unlike the other screens. Closing it brings the layers back
// without refreshing the counters.
void BaseScene::onOptionsButtonClicked() {
    auto scenes = sceneManager();
    if (!scenes) {
        return;
    }
    playSound(kChooseSound);
    hideElementsOnOccluded();
    auto options = std::make_shared<OptionsScene>();
    options->signalOnSceneClosed.connectOnce(*this, [this] { showElementsOnOccluded(); });
    // A refused push sends no closing signal, so the layers hidden above have to be shown again
    // here.
    if (!scenes->pushScene(options, std::make_shared<engine::FadeTransition>(kPopUpSeconds))) {
        showElementsOnOccluded();
    }
}

// Returns whether the pop-up was accepted. With refreshOnClose false the caller has to see to it
// that onPopUpSceneClosed is called, or the base stays hidden.
bool BaseScene::pushPopUp(const std::shared_ptr<gantrel::SceneComponent>& popUp, bool keepTopLayer,
                          bool refreshOnClose) {
    auto scenes = sceneManager();
    if (!scenes || !popUp) {
        return false;
    }
    hideElementsOnOccluded(keepTopLayer);
    // Connected before the push, so that no closing can be missed.
    if (refreshOnClose) {
        popUp->signalOnSceneClosed.connectOnce(*this, [this] { onPopUpSceneClosed(); });
    }
    if (!scenes->pushScene(popUp,
                           std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut))) {
        // Another screen is on its way: nothing covers the base, so it stays as it was.
        showElementsOnOccluded();
        return false;
    }
    return true;
}

// --- Counters and refreshes ---------------------------------------------------------------------------------

void BaseScene::setupCountLabels() {
    setCountLabel("chef_count_label", _player->getSchool()->getRecruitedChefsArray().size());
    updateRecipeCountLabel();
    updateIngredientCountLabel();
    setCountLabel("awards_count_label", _player->getSchool()->getAwardsManager().getAwardsArray().size());
}

void BaseScene::updateRecipeCountLabel() {
    setCountLabel("recipe_count_label", _player->getSchool()->getAllLearnedRecipes().size());
}

void BaseScene::updateIngredientCountLabel() {
    // Counts the entries of the ingredient array; amounts within an entry are not added up.
    setCountLabel("ingredient_count_label", _player->getInventory().getIngredientArray().size());
}

void BaseScene::setCountLabel(const char* objectName, std::size_t count) {
    if (auto label = layout() ? layout()->find<engine::TextSprite>(objectName) : nullptr) {
        label->setText(std::to_string(count));
        // The anchor is measured from the text's size, so it is set again after each change: going
        // from 9 to 10 makes the label wider.
        label->centerAnchor();
    }
}

void BaseScene::onPopUpSceneClosed() {
    // The arrow comes back after any refreshing pop-up closes during the upgrade step, also when
    // the player left the upgrade without finishing it.
    if (hasClearedTutorial(kInventionResults2) && !hasClearedTutorial(kUpgrade)) {
        showTutorialArrow(kUpgradeArrowX, kButtonArrowY);
    }
    updateRecipeCountLabel();
    updateIngredientCountLabel();
    // Comes after the counters, so the base appears with the new figures already in place.
    showElementsOnOccluded();
}

void BaseScene::onChefDismissed() {
    // Chefs are matched to figures by their place in the array: if the school listed A, B and C
    // and now lists A and C, C takes the second figure and the third is hidden.
    setupCharacterSelectionButtons();
    // The chef count follows the school: the strip and the counter say the same.
    setCountLabel("chef_count_label", _player->getSchool()->getRecruitedChefsArray().size());
    // The dismissal is saved at once, without waiting for the management screen to close.
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

void BaseScene::onUpgradeSuccessful() {
    // The ingredient count follows each upgrade straight away, while the upgrade screen is still
    // open.
    updateIngredientCountLabel();
}

// Hides the captions too, even if their own timer has not yet run out.
void BaseScene::hideElementsOnOccluded(bool keepTopLayer) {
    setLayerVisible(kMainLayer, false);
    setLayerVisible(kBottomUILayer, false);
    setLayerVisible(kButtonLabelsLayer, false);
    if (!keepTopLayer) {
        setLayerVisible(kTopUILayer, false);
    }
}

void BaseScene::showElementsOnOccluded() {
    setLayerVisible(kMainLayer, true);
    setLayerVisible(kBottomUILayer, true);
    // Shown whether or not it had been hidden, so callers need not remember what they passed as
    // keepTopLayer.
    setLayerVisible(kTopUILayer, true);
    if (!hasClearedAllTutorials()) {
        setLayerVisible(kButtonLabelsLayer, true);
    }
}

// The captions stay for kLabelsShownSeconds, then fade for kLabelsFadeSeconds, and are hidden once
// the fade has had its time.
void BaseScene::showButtonLabels() {
    engine::Sprite* labels = layerSprite(kButtonLabelsLayer);
    if (labels == nullptr) {
        return;
    }
    labels->setVisible(true);
    callWithDelay(kLabelsShownSeconds, [this] {
        // The sprite is looked up again when the delay ends instead of keeping the pointer from
        // above, which might no longer be valid.
        if (engine::Sprite* fading = layerSprite(kButtonLabelsLayer)) {
            fading->alpha.animateTo(0, kLabelsFadeSeconds);
        }
        callWithDelay(kLabelsFadeSeconds, [this] { setLayerVisible(kButtonLabelsLayer, false); });
    });
}

void BaseScene::playBaseSceneBGM() {
    engine::Entity* own = entityPointer();
    auto music = own != nullptr ? engine::getRootComponent<BGMPlayer>(*own) : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    if (!music) {
        return;
    }
    // Without the runtime services the first track is played.
    const int pick = services ? services->random().below(static_cast<int>(kMusicTracks.size())) : 0;
    const double volume = GlobalConfig::getConfigFor(kVolumeKey, own).number(BGMPlayer::kFullVolume);
    music->crossFadeTo(kMusicTracks[static_cast<std::size_t>(pick)], volume, kMusicCrossFadeSeconds);
}

// --- The tutorial and leaving -------------------------------------------------------------------------------

void BaseScene::startBaseTutorial() {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    // Without a tutorial manager, or with this section already cleared, the base starts without an
    // arrow.
    if (!tutorials || tutorials->hasClearedTutorial(kBaseMain)) {
        return;
    }
    // The tutorial manager sits at the root and can outlast the base, so its callback holds the
    // base weakly.
    const std::weak_ptr<engine::Component> self = weak_from_this();
    tutorials->startTutorial(kBaseMain, [self] {
        if (auto base = std::static_pointer_cast<BaseScene>(self.lock())) {
            // Points at the invent button; onInventButtonClicked hides it again.
            base->showTutorialArrow(kInventArrowX, kButtonArrowY);
        }
    });
}

// Both the close button and the back button lead here, and both are refused beneath a pop-up or
// before kUpgradeResults1 is cleared.
void BaseScene::onCloseButtonClicked() {
    if (!isTopScene() || !hasClearedTutorial(kUpgradeResults1)) {
        return;
    }
    // Dropped before the switch begins, so that another back press cannot start it a second time.
    _backButtonSC.disconnect();
    playSound(kChooseSound);
    if (auto scenes = sceneManager()) {
        ModuleSwitchManager::switchFromBaseToWorld(*scenes, _player);
    }
}

// --- Helpers ------------------------------------------------------------------------------------------------

bool BaseScene::hasClearedTutorial(const char* sectionID) const {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // Without a tutorial manager there is no tutorial to wait for.
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

// As with a single section, a missing tutorial manager counts as everything cleared, so the
// captions are not shown.
bool BaseScene::hasClearedAllTutorials() const {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    return !tutorials || tutorials->hasClearedAllTutorials();
}

void BaseScene::showTutorialArrow(double x, double y) const {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->show(x, y);
    }
}

void BaseScene::hideTutorialArrow() const {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->hide();
    }
}

// The pointer is borrowed from the layer's entity and is meant for use on the spot, not for
// keeping. It is null for an unknown layer or one without a sprite.
engine::Sprite* BaseScene::layerSprite(const char* layerName) const {
    auto found = layout() ? layout()->layer(layerName) : nullptr;
    return found ? found->sprite() : nullptr;
}

void BaseScene::setLayerVisible(const char* layerName, bool visible) const {
    if (engine::Sprite* sprite = layerSprite(layerName)) {
        sprite->setVisible(visible);
    }
}

bool BaseScene::isTopScene() const {
    auto scenes = sceneManager();
    // Without a scene manager the base does not count as being on top, so the handlers that ask
    // refuse to act.
    return scenes && scenes->isTopScene(*this);
}

} // namespace brazemire
