/*
 * Runs the screen that shows one recruited chef at a time, with stats, training and recipe tabs
 * that share the current chef. _currentChefIndex is a place in the school's list of recruits and
 * _currentChefID names the chef there; stepping and dismissing change the index, and changeChef
 * then brings the ID, the tabs and the pose into line. The tab buttons show one tab and hide the
 * other two. Changing tab or chef, inventing, help and closing are all gated by tutorial progress.
 * A tab whose parent is not in the layout stays null, so each use checks it first.
 */
#include "brazemire/scenes/chef_management_scene/ChefManagementScene.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/base_scene/BasePopUps.h"
#include "brazemire/scenes/chef_management_scene/ChefRecipeLibraryTab.h"
#include "brazemire/scenes/chef_management_scene/ChefStatsTab.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultsPopUp.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSectionTab.h"
#include "brazemire/scenes/recipe_invention_scene/RecipeInventionScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "pallimo/utils/NavigationSwiper.h"

namespace brazemire {

namespace {

constexpr const char* kNeutralPose = "neutral";

} // namespace

ChefManagementScene::ChefManagementScene(std::shared_ptr<Player> player, ChefID chefID,
                                         std::shared_ptr<DuzozoStatsManager> duzozoStatsManager)
    : _player(std::move(player)), _duzozoStatsManager(std::move(duzozoStatsManager)),
      _currentChefID(std::move(chefID)) {
    // Reads the member, not the parameter, which has been moved from. It runs in the body, when
    // _player is set as well.
    _currentChefIndex = getCurrentChefIndex(_currentChefID);
}

ChefManagementScene::~ChefManagementScene() = default;

// Searches the recruits by ID string. It gives -1 without a player, without a school or for a chef
// who is not recruited, and chefAtCurrentIndex answers null for that.
int ChefManagementScene::getCurrentChefIndex(const ChefID& chefID) const {
    if (!_player || !_player->getSchool()) {
        return -1;
    }
    const auto chefs = _player->getSchool()->getRecruitedChefsArray();
    for (std::size_t index = 0; index < chefs.size(); ++index) {
        if (chefs[index]->get_chefID().chefIDString == chefID.chefIDString) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void ChefManagementScene::onStart() {
    engine::Entity* own = entityPointer();
    // The helpers called below use layout() without a check, so they rely on this one. Leaving
    // here keeps all tabs null and connects no button.
    if (own == nullptr || !layout() || !_player || !_player->getSchool()) {
        return;
    }
    // A layer of a layout is a bare entity: a plain sprite on each lets the tabs show and hide it whole.
    for (const auto& layer : layout()->document().layers()) {
        auto found = layout()->layer(layer.name);
        // A layer that already has a sprite keeps it; only bare ones get a new one.
        if (found && !found->sprite()) {
            found->addComponent(std::make_shared<engine::Sprite>());
        }
    }
    _currentTab = ChefManagementSceneTab::STATS_TAB;
    _guideLayerManager = std::make_shared<GuideLayerManager>(std::vector<std::string>{kTutorialLayer});
    auto guideHolder = engine::Entity::create("guide_layer_manager");
    own->addChild(guideHolder);
    guideHolder->addComponent(_guideLayerManager);

    connectTapped("close_button", &ChefManagementScene::onCloseButtonClicked);
    connectTapped("stats_button", &ChefManagementScene::onStatsButtonClicked);
    connectTapped("recipes_button", &ChefManagementScene::onRecipesButtonClicked);
    connectTapped("training_button", &ChefManagementScene::onTrainingButtonClicked);
    createStatsTab();
    createTrainingTab();
    _inventionButton = layout()->find<engine::Sprite>("invention_button");
    if (_inventionButton) {
        _inventionButton->signalPointerUp.connect(*this,
                                                  [this](const engine::PointerEvent&) { onInventionButtonClicked(); });
        // Hidden at first because it goes with the recipe tab, and the scene opens on stats.
        // onRecipesButtonClicked shows it.
        _inventionButton->setVisible(false);
    }
    createRecipeTab();
    setupCyclingButtons();
    updateChefPoseSprite();
    connectTapped("help_button", &ChefManagementScene::onHelpButtonClicked);
    setupSwiper();
    // Delayed, so the scene is built and on view for a moment before the tutorial begins.
    callWithDelay(kTutorialDelaySeconds, [this] { startTutorial(); });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        // Back takes the same path as the close button, so the same checks can refuse it. The
        // connection is kept so that closing can cut it.
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void ChefManagementScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

// Ties a tap on a named layout object to a method without arguments. A name the layout does not
// have is skipped, so that button just does nothing.
void ChefManagementScene::connectTapped(const char* objectName, void (ChefManagementScene::*handler)()) {
    if (auto button = layout()->find<engine::Sprite>(objectName)) {
        button->signalPointerUp.connect(*this, [this, handler](const engine::PointerEvent&) { (this->*handler)(); });
    }
}

void ChefManagementScene::createStatsTab() {
    auto window = layout()->findEntity(kBackgroundWindow);
    if (!window) {
        return;
    }
    // Takes the chef itself, which is null when the index is -1; the training and recipe tabs take
    // the ID instead.
    _statsTab = std::make_shared<ChefStatsTab>(chefAtCurrentIndex(), _player);
    auto holder = engine::Entity::create("stats_tab");
    window->addChild(holder);
    holder->addComponent(_statsTab);
    _statsTab->signalOnChefDismissed.connect(*this, [this](const ChefID& chefID) { onChefDismissed(chefID); });
}

void ChefManagementScene::createTrainingTab() {
    auto baseLayer = layout()->layer(kBaseLayer);
    if (!baseLayer) {
        return;
    }
    _trainingTab = std::make_shared<TrainingSectionTab>(_player, _currentChefID);
    auto holder = engine::Entity::create("training_tab");
    baseLayer->addChild(holder);
    holder->addComponent(_trainingTab);
    // A finished training changes what other parts show, so onTrainingSuccessful refreshes the
    // stats labels as well as the training buttons.
    _trainingTab->signalOnTrainingSuccess.connect(*this, [this] { onTrainingSuccessful(); });
}

void ChefManagementScene::createRecipeTab() {
    auto window = layout()->findEntity(kBackgroundWindow);
    if (!window) {
        return;
    }
    _recipeTab = std::make_shared<ChefRecipeLibraryTab>(_player, _currentChefID);
    // The tab is given ways to make the details and upgrade scenes, so that it opens the ones
    // BasePopUps builds.
    _recipeTab->setDetailsSceneFactory(&BasePopUps::makeDetailsScene);
    _recipeTab->setUpgradeSceneFactory(BasePopUps::upgradeSceneFactory());
    auto holder = engine::Entity::create("recipe_tab");
    window->addChild(holder);
    holder->addComponent(_recipeTab);
}

void ChefManagementScene::setupCyclingButtons() {
    for (const char* name : {"previous_button", "next_button"}) {
        if (auto button = layout()->find<engine::Sprite>(name)) {
            button->setScale(kCyclingButtonScale);
        }
    }
    connectTapped("previous_button", &ChefManagementScene::onPreviousButtonClicked);
    connectTapped("next_button", &ChefManagementScene::onNextButtonClicked);
}

void ChefManagementScene::setupSwiper() {
    auto window = layout()->find<engine::Sprite>(kBackgroundWindow);
    auto windowEntity = layout()->findEntity(kBackgroundWindow);
    // The swiper watches the window's sprite but lives in a child of its entity, so both must be
    // found.
    if (!window || !windowEntity) {
        return;
    }
    // Both axes are watched: horizontal swipes change the chef, and the others go to the open tab.
    _swiper = std::make_shared<pallimo::NavigationSwiper>(window, pallimo::NavigationSwipeType::BOTH);
    auto holder = engine::Entity::create("navigation_swiper");
    windowEntity->addChild(holder);
    holder->addComponent(_swiper);
    _swiper->signalOnNavigationSwipeEvent.connect(*this, [this](std::optional<pallimo::NavigationSwipeType> axis,
                                                                int direction) { onSwipeEvent(axis, direction); });
}

void ChefManagementScene::startTutorial() {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (!tutorials || tutorials->hasClearedTutorial(kChefManagementSection)) {
        return;
    }
    // The manager is held weakly, so a callback it may keep does not keep the manager itself
    // alive. The arrow is looked up only when the callback runs.
    tutorials->startTutorial(kChefManagementSection, [weak = std::weak_ptr<TutorialManager>(tutorials)] {
        auto now = weak.lock();
        if (now && now->getTutorialArrow()) {
            now->getTutorialArrow()->show(kTrainingArrowX, kTrainingArrowY);
        }
    });
}

// --- Tabs ---------------------------------------------------------------------------------------------------

void ChefManagementScene::onStatsButtonClicked() {
    // Until the training result section is cleared the player cannot leave the training tab this
    // way, nor by the recipes button.
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    playSound(kTabSound);
    _currentTab = ChefManagementSceneTab::STATS_TAB;
    if (_statsTab) {
        _statsTab->show();
    }
    if (_trainingTab) {
        _trainingTab->hide();
    }
    if (_recipeTab) {
        // The recipe tab's arrows are switched apart from the tab, so hiding takes both calls, as
        // showing does in onRecipesButtonClicked.
        _recipeTab->hide();
        _recipeTab->hideArrows();
    }
    if (_inventionButton) {
        _inventionButton->setVisible(false);
    }
}

void ChefManagementScene::onRecipesButtonClicked() {
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    playSound(kTabSound);
    _currentTab = ChefManagementSceneTab::RECIPE_LIBRARY_TAB;
    if (_trainingTab) {
        _trainingTab->hide();
    }
    if (_statsTab) {
        _statsTab->hide();
    }
    if (_recipeTab) {
        _recipeTab->show();
        _recipeTab->showArrows();
    }
    if (_inventionButton) {
        _inventionButton->setVisible(true);
    }
}

void ChefManagementScene::onTrainingButtonClicked() {
    // Blocks only the stretch between the two sections. Before the training section is cleared the
    // tutorial needs this tap, and after the result section is cleared the tab is free again.
    if (hasClearedTutorial(kTrainingSection) && !hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    playSound(kTabSound);
    _currentTab = ChefManagementSceneTab::TRAINING_TAB;
    if (_trainingTab) {
        _trainingTab->show();
    }
    if (_recipeTab) {
        _recipeTab->hide();
    }
    if (_statsTab) {
        _statsTab->hide();
    }
    if (_inventionButton) {
        _inventionButton->setVisible(false);
    }
    if (_trainingTab) {
        _trainingTab->showArrowsOnceUncovered();
    }
    // The arrow that startTutorial put up has done its work once the tab is open, so it goes while
    // that section is still running.
    if (!hasClearedTutorial(kTrainingSection)) {
        hideTutorialArrow();
    }
}

// --- Chefs --------------------------------------------------------------------------------------------------

void ChefManagementScene::onPreviousButtonClicked() {
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    stepChef(-1);
}

void ChefManagementScene::onNextButtonClicked() {
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    stepChef(1);
}

// Moves through the recruits as a ring, one place at a time. The previous and next buttons and
// horizontal swipes all come here.
void ChefManagementScene::stepChef(int step) {
    const int count = recruitedChefCount();
    // The chef of a gem payment in hand stays on show until it is answered.
    if (_trainingTab && _trainingTab->isPaymentUnderWay()) {
        return;
    }
    // With no recruits the remainder below would divide by zero.
    if (count <= 0) {
        return;
    }
    // In C++ the remainder of a negative number is negative, so count is added and the remainder
    // taken again. With 3 chefs, stepping back from 0 gives -1, then 2, the last chef; stepping on
    // from 2 gives 3, then 0.
    _currentChefIndex = ((_currentChefIndex + step) % count + count) % count;
    changeChef(true);
}

void ChefManagementScene::changeChef(bool withSound) {
    // Stepping plays the sound, while a dismissal passes false and stays silent.
    if (withSound) {
        playSound(kTabSound);
    }
    // Comes first, because it sets _currentChefID, which the training and recipe tabs are given
    // below.
    updateCurrentChefDisplayed();
    if (_trainingTab) {
        _trainingTab->setCurrentChef(_currentChefID);
        _trainingTab->resetScrollableContainer();
        _trainingTab->updateTrainingButtons();
    }
    if (_recipeTab) {
        // Read before the update and restored after it, so changing the chef leaves the recipe tab
        // shown or hidden as it was, whatever the update does to it.
        const bool wasVisible = _recipeTab->isVisible();
        _recipeTab->updateCurrentChefID(_currentChefID);
        if (wasVisible) {
            _recipeTab->show();
        } else {
            _recipeTab->hide();
        }
    }
}

void ChefManagementScene::updateCurrentChefDisplayed() {
    const auto chef = chefAtCurrentIndex();
    // An index without a chef changes nothing: the ID, stats and pose stay on the last chef shown.
    if (!chef) {
        return;
    }
    _currentChefID = chef->get_chefID();
    if (_statsTab) {
        _statsTab->setCurrentChefData(chef);
    }
    if (_trainingTab) {
        _trainingTab->setCurrentChef(_currentChefID);
    }
    updateChefPoseSprite();
}

void ChefManagementScene::updateChefPoseSprite() {
    engine::Entity* own = entityPointer();
    auto pose = layout() ? layout()->find<engine::ImageSprite>(kPoseSprite) : nullptr;
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (!pose || !assets) {
        return;
    }
    const std::string& id = _currentChefID.chefIDString;
    auto skins = engine::getRootComponent<SkinManager>(*own);
    // Without a skin manager the skin is empty, and the pose path is asked for without one.
    const auto skin = skins ? skins->getSkinNameForCharacter(id, true, true) : std::nullopt;
    const CharacterUtils characters(engine::getRootComponent<GameTables>(*own));
    const auto path = characters.getCharacterPosePath(id, characters.getPoseFileName(id, kNeutralPose), skin);
    // When the picture is not found the old texture stays, and the anchor below is set from
    // whichever picture is in place.
    if (auto picture = assets->getTexture(path.getFullPath(), false)) {
        pose->setTexture(picture);
    }
    // Anchored at its right edge, so every chef stands against the window whatever its width.
    pose->setAnchor(pose->naturalWidth(), pose->naturalHeight() / 2);
}

void ChefManagementScene::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    // An empty axis is not equal to HORIZONTAL, so it falls through to the open tab along with
    // vertical swipes.
    if (axis == pallimo::NavigationSwipeType::HORIZONTAL) {
        if (!hasClearedTutorial(kTrainingResultSection)) {
            return;
        }
        // A positive direction shows the previous chef and any other the next one.
        stepChef(direction > 0 ? -1 : 1);
        return;
    }
    // The tabs also get the place where the finger was lifted, or the zero point when the swiper
    // has none. On the stats tab such a swipe does nothing.
    const auto released = _swiper ? _swiper->lastReleasePosition() : std::nullopt;
    if (_currentTab == ChefManagementSceneTab::RECIPE_LIBRARY_TAB && _recipeTab) {
        _recipeTab->onSwipeEvent(axis, direction, released.value_or(engine::Point{}));
    } else if (_currentTab == ChefManagementSceneTab::TRAINING_TAB && _trainingTab) {
        _trainingTab->onSwipeEvent(axis, direction, released.value_or(engine::Point{}));
    }
}

void ChefManagementScene::onChefDismissed(const ChefID& chefID) {
    // The last chef cannot be dismissed. The count is also 0 without a player or school, so this
    // check covers the use of both below.
    if (recruitedChefCount() <= 1) {
        return;
    }
    _player->getSchool()->removeMember(chefID);
    const int count = recruitedChefCount();
    // Counted after the removal, so the result fits the shortened list. Of 3 chefs, dismissing at
    // index 2 moves to 1, and dismissing at index 0 gives -1, which becomes 1, the last of the 2
    // left.
    _currentChefIndex = _currentChefIndex - 1 < 0 ? count - 1 : _currentChefIndex - 1;
    changeChef(false);
    // Sent last, when the chef is gone from the school and the scene already shows another.
    signalOnChefDismissed.emit();
}

void ChefManagementScene::onTrainingSuccessful() {
    if (_statsTab) {
        _statsTab->updateLabels();
    }
    if (_trainingTab) {
        _trainingTab->updateTrainingButtons();
    }
}

// --- Invention, help and closing ----------------------------------------------------------------------------

void ChefManagementScene::onInventionButtonClicked() {
    auto scenes = sceneManager();
    // Visibility is asked too, so a tap that arrives while another tab is open starts nothing.
    if (!hasClearedTutorial(kTrainingResultSection) || !scenes || !_inventionButton || !_inventionButton->isVisible()) {
        return;
    }
    const std::weak_ptr<DuzozoStatsManager> stats = _duzozoStatsManager;
    RecipeLibraryScene::InventionListeners listeners;
    // The stats manager is held weakly: if it has gone by the time a recipe is invented, the
    // invention is simply not counted.
    listeners.onRecipeInvented = [stats](const std::shared_ptr<Recipe>& recipe, const std::shared_ptr<Chef>& chef) {
        if (auto counting = stats.lock(); counting && recipe && chef) {
            counting->onRecipeInvented(*recipe, *chef);
        }
    };
    // The invention scene keeps this listener, so a strong pointer would keep this scene alive
    // with it. If this scene has gone, the lock and the cast give null and nothing is called.
    const std::weak_ptr<engine::Component> self = weak_from_this();
    listeners.onClosed = [self](const std::shared_ptr<Player>& player) {
        if (auto management = std::static_pointer_cast<ChefManagementScene>(self.lock())) {
            management->onInventionClosed(player);
        }
    };
    auto invention = BasePopUps::makeInventionScene(_player, chefAtCurrentIndex(), std::move(listeners));
    scenes->pushScene(invention, std::make_shared<pallimo::PopEnterTransition>(kPopUpSeconds, engine::ease::expoOut));
}

void ChefManagementScene::onInventionClosed(const std::shared_ptr<Player>& player) {
    // Sent before the recipe tab is refreshed, and sent even when there is no such tab.
    signalOnInventionSceneClosed.emit();
    if (_recipeTab) {
        // The listener may hand over no player; the scene's own is used then.
        _recipeTab->setPlayer(player ? player : _player);
        _recipeTab->updateDetails();
    }
}

void ChefManagementScene::onHelpButtonClicked() {
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    playSound(kTabSound);
    if (_guideLayerManager) {
        _guideLayerManager->show();
    }
}

void ChefManagementScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // Refuses a second close, a close from under another scene, and one during a gem payment or
    // while training results are visible.
    if (_closed || !scenes || !scenes->isTopScene(*this) || isTrainingResultsShowing()) {
        return;
    }
    if (!hasClearedTutorial(kTrainingResultSection)) {
        return;
    }
    // Set before the signal, so a listener that comes back here cannot close the scene twice.
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    // Listeners hear of it before the scene manager is asked to close the scene.
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

// --- Helpers ------------------------------------------------------------------------------------------------

std::shared_ptr<Chef> ChefManagementScene::chefAtCurrentIndex() const {
    // A negative index means that no chef was found; it has to be caught before the cast, which
    // would turn -1 into a huge number.
    if (!_player || !_player->getSchool() || _currentChefIndex < 0) {
        return nullptr;
    }
    const auto chefs = _player->getSchool()->getRecruitedChefsArray();
    const auto index = static_cast<std::size_t>(_currentChefIndex);
    // An index past the end also gives null: with 2 recruits, 1 is the last that yields a chef.
    return index < chefs.size() ? chefs[index] : nullptr;
}

int ChefManagementScene::recruitedChefCount() const {
    return _player && _player->getSchool() ? static_cast<int>(_player->getSchool()->getRecruitedChefsArray().size())
                                           : 0;
}

bool ChefManagementScene::hasClearedTutorial(const char* sectionID) const {
    engine::Entity* own = entityPointer();
    auto tutorials = own != nullptr ? engine::getRootComponent<TutorialManager>(*own) : nullptr;
    // Without a tutorial manager each section counts as cleared, so the gates stand open rather
    // than locking the player in.
    return !tutorials || tutorials->hasClearedTutorial(sectionID);
}

bool ChefManagementScene::isTrainingResultsShowing() const {
    // A gem payment in hand holds the scene as the outcome does: it closes on neither.
    return _trainingTab &&
           (_trainingTab->isPaymentUnderWay() ||
            (_trainingTab->getTrainingResultsPopUp() && _trainingTab->getTrainingResultsPopUp()->isVisible()));
}

void ChefManagementScene::hideTutorialArrow() const {
    // onTrainingButtonClicked comes here only after hasClearedTutorial has answered false, which
    // takes both an entity and a manager, so the entity is used unchecked.
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->hide();
    }
}

} // namespace brazemire
