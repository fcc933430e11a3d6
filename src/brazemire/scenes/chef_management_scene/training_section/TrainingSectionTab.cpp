/*
 * Runs the training tab of chef management: it lists the trainings open to the current chef, turns
 * taps into a choice, takes the price and applies the result. A cash training is paid and applied
 * in one go, while a gem training passes through a chain of callbacks: question, connection, data
 * reload, purchase, notices, second reload. Both ways end in applyTrainingSuccess, which rolls or
 * grants, fills the results pop-up, saves the player and emits the success signal. While gems are
 * being paid, _isPaymentUnderWay and an input cover hold off other taps, so each way out of the
 * chain has to call setPaymentUnderWay(false).
 */
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSectionTab.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/records/TrainingRecords.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultsPopUp.h"
#include "brazemire/scenes/chef_management_scene/training_section/TrainingSelectionButton.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/notification_scene/GemPurchaseFollowUp.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/ui/dialogue/SpecialTagsParser.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "brazemire/ui/point_bar/PointBar.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutDocument.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr const char* kOK = "OK";
constexpr const char* kConnecting = "Connecting...";
/// Reaches past the stage on every screen shape, so that no tap passes it.
constexpr double kCoverReach = 4000;

// A training without a restriction list is offered to nobody, and so is one with an empty list. To
// open a training to everyone its list must hold the entry "any"; otherwise it has to name the
// chef's exact id.
bool restrictionAdmits(const std::optional<std::vector<std::string>>& restriction, const Chef& chef) {
    if (!restriction) {
        return false;
    }
    const std::string& id = chef.get_chefID().chefIDString;
    return std::any_of(restriction->begin(), restriction->end(),
                       [&id](const std::string& entry) { return entry == "any" || entry == id; });
}

// An index counts as unlocked when the chef returns a trait for it. Indexes 1 and 2 are the ones
// grantReward unlocks for UNLOCK_TRAIT_2 and UNLOCK_TRAIT_3.
bool traitUnlocked(const Chef& chef, int index) {
    return chef.getTraitByIndex(index) != nullptr;
}

} // namespace

TrainingSectionTab::TrainingSectionTab(std::shared_ptr<Player> player, std::optional<ChefID> chefID,
                                       ShowNotice showNotice)
    : _player(std::move(player)), _currentChefID(std::move(chefID)), _showNotice(std::move(showNotice)) {}

// The payment callbacks hold this instead of a strong pointer, so a pending answer does not keep a
// closed tab alive. It needs the tab to be owned by a shared_ptr already, so it cannot be used in
// the constructor.
std::weak_ptr<TrainingSectionTab> TrainingSectionTab::weakSelf() {
    return std::static_pointer_cast<TrainingSectionTab>(shared_from_this());
}

// Runs the action through the tab's own entity, so the tab must be attached to one before this is
// called.
std::shared_ptr<engine::ScriptRunner> TrainingSectionTab::callWithDelay(double seconds, std::function<void()> action) {
    return gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(action), seconds);
}

// --- The offer list ---------------------------------------------------------------------------------------------

bool TrainingSectionTab::isOfferedTo(const TrainingData& training, const Chef& chef, int fameLevel) {
    const std::string& id = training.getTrainingID();
    // These trainings are left out once the trait at their index is unlocked, so the player is not
    // offered the same trait again.
    if (id == "meditation_30" && traitUnlocked(chef, 1)) {
        return false;
    }
    if (id == "meditation_60" && traitUnlocked(chef, 2)) {
        return false;
    }
    // Both limits belong to the range: with a minimum of 3 and a maximum of 5, fame levels 3, 4
    // and 5 pass. The chef level below is tested in the same way.
    if (fameLevel < training.getFameMin() || fameLevel > training.getFameMax()) {
        return false;
    }
    const int level = chef.getCurrentLevel();
    if (level < training.getChefLevelMin() || level > training.getChefLevelMax()) {
        return false;
    }
    if (!restrictionAdmits(training.getChefRestriction(), chef)) {
        return false;
    }
    // A chef who already has the full number of recipe slots is not offered another.
    if (training.getSuccessRewardType() == SuccessRewardType::UNLOCK_RECIPE_SLOT &&
        chef.getRecipeSlotCount() >= chef.getRecipeSlotMaxCount()) {
        return false;
    }
    // One positive stat gain on success is enough to count as stat training. Such trainings
    // disappear at the chef's maximum level, while those without stat gains, such as a pure
    // special reward, can still be offered.
    const bool trainsStats =
        training.getSuccessSkill() > 0 || training.getSuccessCreativity() > 0 || training.getSuccessTenacity() > 0;
    return !(level >= Chef::kMaxLevel && trainsStats);
}

// Returns null when no chef is chosen, when the player or school is not there, or when the chef
// has been dismissed. Callers must test the result, as a chef can be dismissed while the tab still
// holds the id.
std::shared_ptr<Chef> TrainingSectionTab::currentChef() const {
    if (!_currentChefID || !_player || !_player->getSchool()) {
        return nullptr;
    }
    auto chef = _player->getSchool()->fetchMember(*_currentChefID);
    return chef && !chef->getIsDismissed() ? chef : nullptr;
}

// The offers keep the order of the training records. The two chef problems are logged as errors,
// while absent records quietly give an empty list.
std::vector<std::shared_ptr<TrainingData>> TrainingSectionTab::getTheTrainingList() const {
    std::vector<std::shared_ptr<TrainingData>> offers;
    if (!_currentChefID) {
        gantrel::Debug::logError("_currentChefID shoul not be null!");
        return offers;
    }
    const auto chef = currentChef();
    if (!chef) {
        gantrel::Debug::logError("currentChefID is not a member of the players school! Something is wrong!");
        return offers;
    }
    engine::Entity* owner = entityPointer();
    const auto records = owner != nullptr ? engine::getRootComponent<RecordsManager>(*owner) : nullptr;
    const auto trainings = records ? records->getTrainingRecords() : nullptr;
    if (!trainings) {
        return offers;
    }
    // _player can be used without a test here because currentChef returns null when there is no
    // player.
    const int fameLevel = _player->getFameManager().getFameLevelAmount();
    for (const auto& training : trainings->getTrainingArray()) {
        if (training && isOfferedTo(*training, *chef, fameLevel)) {
            offers.push_back(training);
        }
    }
    return offers;
}

// --- The list on screen -----------------------------------------------------------------------------------------

void TrainingSectionTab::onStart() {
    ChefManagementTab::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    setupTapPosition();
    setupTrainingButtons(getTheTrainingList());
    // The pop-up takes the chef current at this moment; later outcomes replace it through
    // setCurrentChef.
    setupTrainingResultsPopUp();
}

// Builds the clipped window and the scrolling column once. Later calls return at once, so
// setupTrainingButtons can call this before each rebuild without stacking up windows.
void TrainingSectionTab::setupWindow() {
    if (_scrollWindow) {
        return;
    }
    const auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    const double layoutWidth = layout ? layout->document().width() : 0;
    _scrollWindow = std::make_shared<engine::Sprite>();
    auto window = engine::Entity::create("training window");
    entityPointer()->addChild(window);
    window->addComponent(_scrollWindow);
    const double startX = layoutWidth * kListXShare;
    // The clip starts from the same startX and kListStart as the column, so the visible area moves
    // with the list if either of them changes.
    _scrollWindow->setClip(engine::Rect{startX + kWindowLeft, kListStart + kWindowTop, kWindowWidth, kWindowHeight});
    _scrollableContainer = std::make_shared<ScrollableContainer>(kButtonSpacing, kListStart);
    auto column = engine::Entity::create("training list");
    window->addChild(column);
    column->addComponent(_scrollableContainer);
    _scrollableContainer->x = startX;
    // Taps come through the scene's swiper, which tells them from swipes and hands them to the tab.
    _scrollableContainer->setPointerEnabled(false);
}

// Replaces the whole list. The column and _trainingSelectionButtons are emptied and refilled
// together, since taps are tested against the vector while the player sees the column.
void TrainingSectionTab::setupTrainingButtons(const std::vector<std::shared_ptr<TrainingData>>& trainings) {
    setupWindow();
    _scrollableContainer->removeAllItems();
    _trainingSelectionButtons.clear();
    int index = 0;
    for (const auto& training : trainings) {
        auto button = std::make_shared<TrainingSelectionButton>(training);
        // The buttons take no pointer events of their own; chooseButtonAt finds the tapped one by
        // its position.
        button->setPointerEnabled(false);
        _trainingSelectionButtons.push_back(button);
        _scrollableContainer->addAtIndex(index++, button);
    }
}

// Rebuilds the offers after something that can change them, such as a finished training or another
// chef.
void TrainingSectionTab::updateTrainingButtons() {
    // Read before the rebuild, which empties the column. Without a column yet, the list's start
    // position stands in for it.
    const double position = _scrollableContainer ? _scrollableContainer->y.get() : kListStart;
    const std::size_t count = _trainingSelectionButtons.size();
    setupTrainingButtons(getTheTrainingList());
    // The scroll position is put back only when the number of offers is the same. If a list of six
    // has shrunk to five, the old position might lie past the new end.
    if (_trainingSelectionButtons.size() == count) {
        _scrollableContainer->y = position;
    }
    for (const auto& button : _trainingSelectionButtons) {
        if (button->getTrainingData()) {
            button->setVisible(true);
        }
    }
}

void TrainingSectionTab::resetScrollableContainer() {
    if (_scrollableContainer) {
        _scrollableContainer->resetPosition();
    }
}

// Notes the chef without rebuilding the list: the old offers stay on screen until
// updateTrainingButtons runs. The pop-up's own chef is not touched here, since
// applyTrainingSuccess sets it for each outcome.
void TrainingSectionTab::setCurrentChef(const ChefID& chefID) {
    // Choosing the same chef again must keep the medals, so the ids are compared before the new
    // one is stored.
    const bool changed = !_currentChefID || _currentChefID->chefIDString != chefID.chefIDString;
    _currentChefID = chefID;
    // The bars show another chef from now on; the medals the last one earned go.
    if (changed && _trainingResultsPopUp) {
        for (const auto& bar :
             {_trainingResultsPopUp->getSkillPointBar(), _trainingResultsPopUp->getCreativityPointBar(),
              _trainingResultsPopUp->getTenacityPointBar()}) {
            if (bar) {
                bar->resetMilestones();
            }
        }
    }
}

// One step is the scaled height of the first button's plate plus kScrollExtra. A plate 200 high at
// scale 0.5 gives 100 plus the extra; without a plate the step is the extra alone.
void TrainingSectionTab::scrollUp() {
    if (!_scrollableContainer || _trainingSelectionButtons.empty()) {
        return;
    }
    const auto& plate = _trainingSelectionButtons.front()->backgroundSprite();
    _scrollableContainer->scrollUp(kScrollExtra + (plate ? plate->naturalHeight() * plate->scaleY.get() : 0));
}

void TrainingSectionTab::scrollDown() {
    if (!_scrollableContainer || _trainingSelectionButtons.empty()) {
        return;
    }
    const auto& plate = _trainingSelectionButtons.front()->backgroundSprite();
    _scrollableContainer->scrollDown(kScrollExtra + (plate ? plate->naturalHeight() * plate->scaleY.get() : 0));
}

void TrainingSectionTab::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    scrollUp();
}

void TrainingSectionTab::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    scrollDown();
}

void TrainingSectionTab::setupTapPosition() {
    // The scene's swiper reports a tap without its place; the tab notes where releases on the window land.
    const auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    const auto window = layout ? layout->find<engine::Sprite>("background_window") : nullptr;
    if (window) {
        window->signalPointerUp.connect(*this, [this](const engine::PointerEvent& event) { _lastRelease = event; });
    }
}

// A vertical swipe with a direction pages the list. What is left is treated as a tap, whose place
// has to come from _lastRelease because this overload receives none.
void TrainingSectionTab::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    if (axis == pallimo::NavigationSwipeType::VERTICAL && direction > 0) {
        scrollUp();
        return;
    }
    if (axis == pallimo::NavigationSwipeType::VERTICAL && direction < 0) {
        scrollDown();
        return;
    }
    // The release that made this tap may reach the tab's own listener after the swiper's: decide next frame.
    callWithDelay(0, [this] { resolveTap(); });
}

// Used when the place of the release is known: a tap is resolved at once from that point, without
// waiting a frame and without _lastRelease. Vertical swipes take the same path as in the other
// overload.
void TrainingSectionTab::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction,
                                      engine::Point released) {
    if (axis == pallimo::NavigationSwipeType::VERTICAL) {
        onSwipeEvent(axis, direction);
        return;
    }
    chooseButtonAt(released.x, released.y);
}

void TrainingSectionTab::resolveTap() {
    if (!_lastRelease) {
        return;
    }
    // Copied and cleared before use, so one release chooses at most one button. If another tap is
    // resolved before a new release has been noted, nothing happens.
    const engine::PointerEvent release = *_lastRelease;
    _lastRelease.reset();
    chooseButtonAt(release.viewX, release.viewY);
}

// Finds the button under a point given in view coordinates. A hidden tab ignores taps, since the
// swiper belongs to the scene and not to this tab, and so does a tab waiting for a gem payment.
void TrainingSectionTab::chooseButtonAt(double viewX, double viewY) {
    if (!isVisible() || _isPaymentUnderWay) {
        return;
    }
    for (const auto& button : _trainingSelectionButtons) {
        if (button->checkForClick(viewX, viewY)) {
            onTrainingButtonClicked(button->getTrainingData());
            // The walk has to stop here: a cash training is applied during the call above, and a
            // listener to its success signal that rebuilds the list would empty the vector being
            // walked.
            return;
        }
    }
}

// Builds the pop-up once, hidden and centred on the layout, and ties its closing to the return of
// the page arrows that applyTrainingSuccess hides.
void TrainingSectionTab::setupTrainingResultsPopUp() {
    const auto chef = currentChef();
    const TraitPoint none;
    _trainingResultsPopUp = std::make_shared<TrainingResultsPopUp>(
        chef, chef ? chef->getCurrentLevel() : 1, chef ? chef->getCurrentSkill() : none,
        chef ? chef->getCurrentCreativity() : none, chef ? chef->getCurrentTenacity() : none);
    auto holder = engine::Entity::create("training results pop-up");
    // The holder goes beside the tab under the same parent when there is one. That lets
    // applyTrainingSuccess raise it above the other tabs by adding it to that parent again.
    engine::Entity* parent = entityPointer()->parentPointer();
    (parent != nullptr ? parent : entityPointer())->addChild(holder);
    holder->addComponent(_trainingResultsPopUp);
    const auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    if (layout) {
        _trainingResultsPopUp->setXY(layout->document().width() / 2, layout->document().height() / 2);
    }
    _trainingResultsPopUp->setVisible(false);
    _trainingResultsPopUp->signalOnClosed.connect(*this, [this] { showArrowsOnceUncovered(); });
}

void TrainingSectionTab::showArrowsOnceUncovered() {
    // A spend's toast stands over the down arrow for its few seconds: the arrows come back once it has gone.
    if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer()); panel && panel->isShowing()) {
        // Connected for one clearing only, after which the whole test runs again. If another toast
        // is showing by then, the wait simply starts over.
        panel->signalOnCleared.connectOnce(*this, [this] { showArrowsOnceUncovered(); });
        return;
    }
    // By the time a toast has gone the player may have left the tab or opened another outcome, and
    // in both cases the arrows must stay hidden.
    if (isVisible() && !_trainingResultsPopUp->isVisible()) {
        showArrows();
    }
}

// --- Showing the tab and its tutorial ---------------------------------------------------------------------------

bool TrainingSectionTab::hasCleared(const char* section) const {
    engine::Entity* owner = entityPointer();
    const auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
    // Without a tutorial manager there is no tutorial to wait for.
    return !tutorials || tutorials->hasClearedTutorial(section);
}

// Does nothing when there is no tutorial manager or no arrow, so callers need not test for either.
void TrainingSectionTab::hideTutorialArrow() {
    engine::Entity* owner = entityPointer();
    const auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->hide();
    }
}

void TrainingSectionTab::show() {
    ChefManagementTab::show();
    // Whether the lesson is still needed is decided after the delay, not when the tab is shown, so
    // a lesson cleared in the meantime is not started.
    callWithDelay(kTutorialDelaySeconds, [this] {
        auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
        // Showing the tab twice before the lesson is cleared asks for it once.
        if (!tutorials || tutorials->hasClearedTutorial(kTutorialSection) || _hasAskedForTutorial) {
            return;
        }
        // Set before the tutorial starts, so a second delayed call from another show finds it and
        // leaves.
        _hasAskedForTutorial = true;
        // The callback can run after the tab has closed, so it looks up both the tab and the
        // manager again before it places the arrow.
        tutorials->startTutorial(kTutorialSection, [weak = weakSelf()] {
            auto self = weak.lock();
            auto manager = self && self->entityPointer() != nullptr
                               ? engine::getRootComponent<TutorialManager>(*self->entityPointer())
                               : nullptr;
            if (manager && manager->getTutorialArrow()) {
                manager->getTutorialArrow()->show(kArrowX, kArrowY);
            }
        });
    });
}

// --- Choosing and paying ----------------------------------------------------------------------------------------

double TrainingSectionTab::chanceFor(const TrainingData& training, const Chef& chef) {
    double chance = training.calculateSuccessChance(chef);
    if (const auto disciplined = chef.getTraitByID(kDisciplinedTrait); disciplined && disciplined->getIsUnlocked()) {
        chance += disciplined->getChanceIncrease();
    }
    return chance;
}

// Refuses the two cases in which applyTrainingSuccess would leave without changing the chef: no
// chance at all, and a reward of type INCREASE_STAT. A training with no reward type is an ordinary
// stat training and passes.
bool TrainingSectionTab::canGiveSomething(const TrainingData& training, const Chef& chef) {
    if (chanceFor(training, chef) <= 0) {
        return false;
    }
    const auto reward = training.getSuccessRewardType();
    return !reward || *reward != SuccessRewardType::INCREASE_STAT;
}

// The gate before payment. The tests run from tutorial to open pop-up, chef, usefulness and price,
// so nothing is charged until all the others have passed. A gem price takes precedence: if a
// training has both prices, only the gems are asked for.
void TrainingSectionTab::onTrainingButtonClicked(const std::shared_ptr<TrainingData>& training) {
    if (!training || _isPaymentUnderWay) {
        return;
    }
    // This holds between the two lessons: the tab's introduction is cleared but the result lesson
    // is not. During that time kTutorialTraining is the one training accepted.
    if (hasCleared(kTutorialSection) && !hasCleared(kResultSection)) {
        hideTutorialArrow();
        if (training->getTrainingID() != kTutorialTraining) {
            notify({"Wait!", "For this tutorial you need to choose \"Basic Cooking Class\" to continue!", kOK, {}});
            return;
        }
    }
    // Taps arrive through the scene's swiper and not through the sprites, so the open pop-up has
    // to be tested for explicitly to keep a tap from choosing a button behind it.
    if (_trainingResultsPopUp && _trainingResultsPopUp->isVisible()) {
        return;
    }
    // The chef is the one shown at the tap, whatever the scene shows by the time a payment is answered.
    const auto chef = currentChef();
    if (!chef) {
        return;
    }
    int cashCost = training->getCashCost();
    const int gemCost = training->getGemCost();
    // Until the result lesson is cleared the cash price is waived. A gem price is not, as gemCost
    // stays unchanged.
    if (!hasCleared(kResultSection)) {
        hideTutorialArrow();
        cashCost = 0;
    }
    // A training that cannot change the chef is refused before its price is taken.
    if (!canGiveSomething(*training, *chef)) {
        notify({"Sorry!", "This training cannot teach " + chef->get_fullName() + " anything right now!", kOK, {}});
        return;
    }
    if (gemCost > 0) {
        askForGems(training, chef);
        return;
    }
    continueToTrainingUsingCash(training, cashCost, chef);
}

// The first step of the gem chain. Input is blocked before the question appears and stays blocked
// until the training is applied or the payment is given up.
void TrainingSectionTab::askForGems(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef) {
    setPaymentUnderWay(true);
    notify({"Use gems?", fmt::format("Are you sure you want to pay {} gems?", training->getGemCost()), "Yes", "No"},
           [weak = weakSelf(), training, chef](bool yes) {
               auto self = weak.lock();
               if (!self || self->isDisposed()) {
                   return;
               }
               auto login = engine::getRootComponent<LoginManager>(*self->entityPointer());
               if (!yes || !login) {
                   self->setPaymentUnderWay(false);
                   return;
               }
               login->tryForConnection(
                   [weak, training, chef](bool connected) {
                       if (auto alive = weak.lock(); alive && !alive->isDisposed()) {
                           alive->onGemsConnected(connected, training, chef);
                       }
                   },
                   false, true);
           });
}

// Without a connection the screen stays blocked until the notice is closed, so no second payment
// can begin beneath it.
void TrainingSectionTab::onGemsConnected(bool connected, const std::shared_ptr<TrainingData>& training,
                                         const std::shared_ptr<Chef>& chef) {
    if (!connected) {
        notify({"Not connected!", "You need to be online to proceed. Connect to the internet and try again.", kOK, {}},
               [weak = weakSelf()](bool) {
                   if (auto self = weak.lock()) {
                       self->setPaymentUnderWay(false);
                   }
               });
        return;
    }
    // Fetches the server's record before buying, so the purchase starts from current figures where
    // they can be had. The result is ignored here: the purchase is tried even if the reload
    // brought nothing.
    reloadCriticalData([weak = weakSelf(), training, chef](bool) {
        if (auto self = weak.lock(); self && !self->isDisposed()) {
            self->continueToTrainingUsingGems(training, chef);
        }
    });
}

// Shows a loading overlay, fetches the server's record and loads it into the player before calling
// then, so the callback sees the new data. then receives false if there is no data manager or the
// record is missing. It is not called at all once the tab is gone.
void TrainingSectionTab::reloadCriticalData(std::function<void(bool loaded)> then) {
    auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    if (!critical) {
        // Here then runs at once, inside this call, so callers must have their state ready before
        // they ask for a reload.
        then(false);
        return;
    }
    auto overlay = std::make_shared<LoadingOverlay>(kConnecting);
    if (scenes) {
        scenes->pushSceneWhenFree(overlay);
    }
    critical->getUpdatedCriticalData([weak = weakSelf(), overlay, then = std::move(then)](const engine::Json& record) {
        auto self = weak.lock();
        if (!self || self->isDisposed()) {
            return;
        }
        if (auto manager = engine::getRootComponent<gantrel::SceneManager>(*self->entityPointer())) {
            // The overlay comes off whether or not a record arrived; a failed load must not leave
            // it over the screen.
            manager->closeScene(*overlay);
        }
        const bool loaded = !record.isMissing();
        if (loaded) {
            self->_player->loadCriticalData(record);
        }
        then(loaded);
    });
}

// Matches a training to what the server sells. An id outside these three has no good:
// continueToTrainingUsingGems then logs a warning and frees the screen before anything is paid.
std::optional<VirtualGoodType> TrainingSectionTab::virtualGoodFor(const std::string& trainingID) {
    if (trainingID == "brainboost_1") {
        return VirtualGoodType::RECIPE_SLOT;
    }
    if (trainingID == "resetattribs_50") {
        return VirtualGoodType::STAT_RESET;
    }
    if (trainingID == "meditation_60") {
        return VirtualGoodType::TRAIT_3;
    }
    return std::nullopt;
}

// Asks the server to make the purchase. Each refusal on the way frees the screen, directly or when
// its notice closes, and only a confirmed purchase goes on to onGemsPaid.
void TrainingSectionTab::continueToTrainingUsingGems(const std::shared_ptr<TrainingData>& training,
                                                     const std::shared_ptr<Chef>& chef) {
    const auto good = virtualGoodFor(training->getTrainingID());
    auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
    if (!good) {
        logToOverlay("WARNING! TrainingID " + training->getTrainingID() + " is not related to any virtual good!", true);
        setPaymentUnderWay(false);
        return;
    }
    if (!critical) {
        notify({"Sorry!", "You cannot pay with gems at this time!", kOK, {}}, [weak = weakSelf()](bool) {
            if (auto self = weak.lock()) {
                self->setPaymentUnderWay(false);
            }
        });
        return;
    }
    // Only the recipe slot is sent with a chef's id; the other goods go without a detail.
    const engine::Json detail =
        *good == VirtualGoodType::RECIPE_SLOT ? engine::Json(chef->get_chefID().chefIDString) : engine::Json(nullptr);
    critical->purchaseVirtualGood(
        engine::utf8::lower(EnumUtil::toString(*good)), training->getGemCost(), CurrencyType::GEMS, 1, detail,
        [weak = weakSelf(), training, chef, good = *good](bool bought, int gemBalance) {
            auto self = weak.lock();
            if (!self || self->isDisposed()) {
                return;
            }
            if (!bought) {
                self->notify({"Sorry!", "You cannot pay with gems at this time!", kOK, {}}, [weak](bool) {
                    if (auto again = weak.lock()) {
                        again->setPaymentUnderWay(false);
                    }
                });
                return;
            }
            self->onGemsPaid(training, chef, good, gemBalance);
        });
}

// Takes over the balance the server reported, grants what can be granted locally and saves, all
// before the first notice opens.
void TrainingSectionTab::onGemsPaid(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef,
                                    VirtualGoodType good, int gemBalance) {
    _player->getGemResource().setAmount(gemBalance);
    logToOverlay(fmt::format("Paid {} gems for {}", training->getGemCost(), training->getTrainingID()));
    // What the gems bought is the chef's and saved at once: a game closed during the notices keeps it.
    const int levelWhenPaid = chef->getCurrentLevel();
    // grantReward returns false for a recipe slot, so nothing is saved here in that case; the slot
    // arrives with the reload in completeGemTraining.
    if (const auto reward = training->getSuccessRewardType(); reward && grantReward(*reward, *chef)) {
        savePlayer();
    }
    notify({"Success!", "You have successfully paid with gems!", kOK, {}},
           [weak = weakSelf(), training, chef, good, gemBalance, levelWhenPaid](bool) {
               auto self = weak.lock();
               if (!self || self->isDisposed()) {
                   return;
               }
               // Without the question the paid training is still the player's, and the screen frees.
               GemPurchaseFollowUp::askToRegister(self, {kLoginPromptDelaySeconds, kAfterLoginSeconds, 0},
                                                  [weak, training, chef, good, gemBalance, levelWhenPaid](bool) {
                                                      if (auto again = weak.lock()) {
                                                          again->completeGemTraining(training, chef, good, gemBalance,
                                                                                     levelWhenPaid);
                                                      }
                                                  });
           });
}

// The last step of the gem chain: reload, settle the slot and the balance, show the spend and the
// outcome, then free the screen.
void TrainingSectionTab::completeGemTraining(const std::shared_ptr<TrainingData>& training,
                                             const std::shared_ptr<Chef>& chef, VirtualGoodType good, int gemBalance,
                                             int levelWhenPaid) {
    reloadCriticalData([weak = weakSelf(), training, chef, good, gemBalance, levelWhenPaid](bool loaded) {
        auto self = weak.lock();
        if (!self || self->isDisposed()) {
            return;
        }
        // A loaded record already carries the bought slot. Only when the reload failed is the slot
        // added by hand, and never past the chef's maximum.
        if (!loaded && good == VirtualGoodType::RECIPE_SLOT &&
            chef->getRecipeSlotCount() < chef->getRecipeSlotMaxCount()) {
            chef->increaseSlotCountBy(1);
        }
        // The purchase's own answer is the balance the player paid down to.
        self->_player->getGemResource().setAmount(gemBalance);
        if (auto panel = engine::getRootComponent<NotificationPanel>(*self->entityPointer())) {
            panel->pushResourceNotification(ResourceType::GEM, -training->getGemCost());
        }
        // Passing levelWhenPaid marks the reward as granted already, so applyTrainingSuccess shows
        // it without granting it a second time.
        self->applyTrainingSuccess(*training, chef, levelWhenPaid);
        self->setPaymentUnderWay(false);
    });
}

// The cash way runs from price to result within this call, with no server and no waiting, so it
// needs no input cover. The price is checked before anything changes, so a refusal leaves both
// cash and chef as they were.
void TrainingSectionTab::continueToTrainingUsingCash(const std::shared_ptr<TrainingData>& training, int cost,
                                                     const std::shared_ptr<Chef>& chef) {
    Resource& cash = _player->getCashResource();
    if (!cash.canAfford(cost)) {
        notify({"Not enough money!", "Could not afford training cost of " + std::to_string(cost), kOK, {}});
        return;
    }
    // A waived tutorial price of 0 shows no toast. For a cost of 250 the toast reads -250.
    if (cost != 0) {
        if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer())) {
            panel->pushResourceNotification(ResourceType::CASH, -cost);
        }
    }
    cash.decreaseAmount(cost);
    logToOverlay(fmt::format("Paid {} cash for {}", cost, training->getTrainingID()));
    applyTrainingSuccess(*training, chef);
}

// --- Applying a training ----------------------------------------------------------------------------------------

std::string TrainingSectionTab::messageFor(const std::optional<std::string>& line, const Chef& chef) const {
    return SpecialTagsParser::parsePlayerChefName(line.value_or(" "), chef);
}

// Applies a special reward to the chef and returns true only if the chef was changed here, which
// onGemsPaid takes as its reason to save. Trait indexes count from 0, so the second trait is index
// 1.
bool TrainingSectionTab::grantReward(SuccessRewardType reward, Chef& chef) {
    switch (reward) {
    case SuccessRewardType::UNLOCK_TRAIT_2:
        chef.unlockTraitByIndex(1);
        return true;
    case SuccessRewardType::UNLOCK_TRAIT_3:
        chef.unlockTraitByIndex(2);
        return true;
    case SuccessRewardType::RESET_STATS:
        chef.resetStats();
        chef.setCurrentLevel(1);
        return true;
    case SuccessRewardType::UNLOCK_RECIPE_SLOT:
        // The slot is the server's: the record reloaded after the gem payment carries it, and one granted
        // here would be taken back by that record at the next start.
    case SuccessRewardType::INCREASE_STAT:
        return false;
    }
    return false;
}

// Shows and applies the outcome of a paid training, failed ones included. A special reward is
// certain once the chance is above 0, while a stat training is decided by a roll. grantedAtLevel
// is given only by the gem way: it carries the level from before the payment and means that the
// reward has been granted.
void TrainingSectionTab::applyTrainingSuccess(const TrainingData& training, const std::shared_ptr<Chef>& chef,
                                              std::optional<int> grantedAtLevel) {
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    const double baseChance = training.calculateSuccessChance(*chef);
    const double chance = chanceFor(training, *chef);
    logToOverlay(fmt::format("Training chance {} with discipline {}", baseChance, chance));
    const int levelBefore = grantedAtLevel.value_or(chef->getCurrentLevel());
    if (_trainingResultsPopUp) {
        // Set before the special reward is granted or the gains are applied, while the old level
        // is still known.
        _trainingResultsPopUp->setStartingLevelAmount(levelBefore);
    }
    if (chance <= 0 || !services || !_trainingResultsPopUp) {
        return;
    }
    if (const auto reward = training.getSuccessRewardType()) {
        logToOverlay("Training reward " + EnumUtil::toString(*reward));
        if (*reward == SuccessRewardType::INCREASE_STAT) {
            return;
        }
        // The cash way has granted nothing so far, so the reward is given here. It has to come
        // before setTrainingData, which describes the chef as rewarded.
        if (!grantedAtLevel) {
            grantReward(*reward, *chef);
        }
        _trainingResultsPopUp->setCurrentChef(chef);
        _trainingResultsPopUp->setTrainingData(training);
        _trainingResultsPopUp->showPopUp(true, messageFor(training.getRandomSuccessMessage(services->random()), *chef),
                                         false);
    } else {
        // One draw each training, whatever the chance, so that a seeded game rolls the same way every time.
        const double roll = services->random().next();
        // With a chance of 0.6, a roll of 0.59 succeeds and one of 0.6 fails. A failed training
        // can still raise stats, through its separate fail gains.
        const bool succeeded = chance >= 1 || roll < chance;
        const int skill = succeeded ? training.getSuccessSkill() : training.getFailSkill();
        const int creativity = succeeded ? training.getSuccessCreativity() : training.getFailCreativity();
        const int tenacity = succeeded ? training.getSuccessTenacity() : training.getFailTenacity();
        logToOverlay(fmt::format("Training {}: skill +{}, creativity +{}, tenacity +{}",
                                 succeeded ? "succeeded" : "failed", skill, creativity, tenacity));
        const auto line = succeeded ? training.getRandomSuccessMessage(services->random())
                                    : training.getRandomFailMessage(services->random());
        // The screen comes before the chef: updateTrainingUI reads the stats as they were and lets
        // the bars grow by the gains. With the two calls swapped, the bars would start from the
        // raised values and add the gains a second time.
        updateTrainingUI(training, chef, messageFor(line, *chef), succeeded, skill, creativity, tenacity);
        applyTrainingToPlayer(*chef, skill, creativity, tenacity);
    }
    logToOverlay(fmt::format("Chef level {} -> {}, {} gained", levelBefore, chef->getCurrentLevel(),
                             chef->getCurrentLevel() - levelBefore));
    // The outcome covers the list, whose page arrows would stand beside it, under the spend's toast.
    hideArrows();
    _trainingResultsPopUp->setVisible(true);
    if (auto holder = _trainingResultsPopUp->entity()) {
        // In front of every tab of the scene.
        if (auto parent = holder->parent()) {
            parent->addChild(holder);
        }
        AnimationUtils::playPopInAnimation(*holder, *_trainingResultsPopUp);
    }
    // Saved before the signal goes out, so listeners find the training already stored.
    savePlayer();
    signalOnTrainingSuccess.emit();
}

// Fills the pop-up for a stat training without changing the chef. Each bar is set to the stat's
// current value and then told to grow by the gain.
void TrainingSectionTab::updateTrainingUI(const TrainingData& training, const std::shared_ptr<Chef>& chef,
                                          const std::string& message, bool succeeded, int skillGain, int creativityGain,
                                          int tenacityGain) {
    auto& popUp = *_trainingResultsPopUp;
    popUp.setCurrentChef(chef);
    popUp.setTrainingData(training);
    popUp.setCurrentLevelAmount(chef->getCurrentLevel());
    popUp.showPopUp(succeeded, message, true, skillGain, creativityGain, tenacityGain);
    // point refers to the chef's live stat and is not a copy, so these entries are right only as
    // long as the gains have not been applied.
    struct Stat {
        const TraitPoint& point;
        int gain;
        std::shared_ptr<PointBar> bar;
        std::shared_ptr<engine::TextSprite> label;
    };
    const Stat stats[] = {
        {chef->getCurrentSkill(), skillGain, popUp.getSkillPointBar(), popUp.getSkillIncreaseLabel()},
        {chef->getCurrentCreativity(), creativityGain, popUp.getCreativityPointBar(),
         popUp.getCreativityIncreaseLabel()},
        {chef->getCurrentTenacity(), tenacityGain, popUp.getTenacityPointBar(), popUp.getTenacityIncreaseLabel()}};
    for (const Stat& stat : stats) {
        if (!stat.bar) {
            continue;
        }
        // A stat at its maximum has no further medal to fill, so its bar is drawn as the last
        // medal completely full and its label says "MAX!" in place of a gain.
        if (stat.point.mainPoint >= kMaxMainPoint) {
            if (stat.label) {
                stat.label->setText("MAX!");
                stat.label->setColor(engine::colorFromRgb(0xD9483B));
            }
            stat.bar->setCurrentAmount(kMaxMainPoint - 1, kSubPointsPerMainPoint);
            continue;
        }
        stat.bar->setCurrentAmount(stat.point.mainPoint, stat.point.subPoint);
        // On the last medal the growth stops at full. If a medal took 100 sub points, a stat at 90
        // with a gain of 25 would grow its bar by 10. On earlier medals the whole gain is passed
        // on and the bar carries over by itself.
        if (stat.point.mainPoint == kMaxMainPoint - 1) {
            stat.bar->increaseCurrentAmountBy(std::min(stat.gain, kSubPointsPerMainPoint - stat.point.subPoint));
        } else {
            stat.bar->increaseCurrentAmountBy(stat.gain);
        }
    }
}

// Each stat is handled separately, so a single training can raise the chef's level through more
// than one of them.
void TrainingSectionTab::applyTrainingToPlayer(Chef& chef, int skillGain, int creativityGain, int tenacityGain) {
    applyTraitPointIncrease(chef, chef.getCurrentSkill(), skillGain);
    applyTraitPointIncrease(chef, chef.getCurrentCreativity(), creativityGain);
    applyTraitPointIncrease(chef, chef.getCurrentTenacity(), tenacityGain);
}

// Adds a gain to one stat and raises the chef's level for each level step crossed on the way. stat
// is the chef's own TraitPoint, so writing to it changes the chef.
void TrainingSectionTab::applyTraitPointIncrease(Chef& chef, TraitPoint& stat, int gain) {
    const int before = stat.subPoint;
    const int total = before + gain;
    // Counts the steps passed, not the points gained. If a level took 20 sub points, going from 15
    // to 25 would give 25 / 20 - 15 / 20 = 1 level, while going from 5 to 15 would give none.
    const int levels = total / kSubPointsPerLevel - before / kSubPointsPerLevel;
    if (levels > 0) {
        chef.levelUp(levels);
    }
    if (stat.mainPoint >= kMaxMainPoint) {
        return;
    }
    if (total >= kSubPointsPerMainPoint) {
        ++stat.mainPoint;
        // The points left over carry into the next medal. If a medal took 100, 90 plus 25 would
        // give one more main point and 15 sub points. On reaching the maximum the sub points are
        // set to a full medal instead, so that the finished stat reads as full and not as empty.
        stat.subPoint = stat.mainPoint < kMaxMainPoint ? total % kSubPointsPerMainPoint : kSubPointsPerMainPoint;
        return;
    }
    stat.subPoint = total;
}

// --- Helpers ----------------------------------------------------------------------------------------------------

void TrainingSectionTab::setPaymentUnderWay(bool underWay) {
    _isPaymentUnderWay = underWay;
    engine::Entity* owner = entityPointer();
    const auto scene = owner != nullptr ? owner->getComponentFromParents<gantrel::SceneComponent>() : nullptr;
    if (underWay && !_inputCover && scene && scene->entity()) {
        // Between the notices and overlays of a payment the screen beneath must take no tap.
        _inputCover =
            std::make_shared<engine::FillSprite>(engine::colorFromRgb(0, 0), 2 * kCoverReach, 2 * kCoverReach);
        // The cover is twice kCoverReach in size and starts at minus kCoverReach, so it runs from
        // -4000 to 4000 on both axes around the scene's origin.
        _inputCover->setXY(-kCoverReach, -kCoverReach);
        auto holder = engine::Entity::create("training payment cover");
        // The cover belongs to the scene's entity and not to the tab's, so it does not go away
        // with the tab and has to be disposed of by the call that lifts the lock.
        scene->entity()->addChild(holder);
        holder->addComponent(_inputCover);
    } else if (!underWay && _inputCover) {
        if (auto holder = _inputCover->entity()) {
            holder->dispose();
        }
        _inputCover.reset();
    }
}

// Shows a notice with one or two buttons and reports true for the left button and false for the
// right. A handler given to the constructor takes over completely; otherwise the notification
// scenes are used.
void TrainingSectionTab::notify(const Notice& notice, std::function<void(bool left)> onClosed) {
    if (_showNotice) {
        _showNotice(notice, std::move(onClosed));
        return;
    }
    // The two buttons need separate handlers that lead to the same callback, so it is moved into
    // shared storage that both can hold. The callback may be empty, as with the plain notices that
    // need no answer.
    auto callback = std::make_shared<std::function<void(bool)>>(std::move(onClosed));
    auto answer = [callback](bool left) {
        if (*callback) {
            (*callback)(left);
        }
    };
    if (notice.rightButton) {
        NotificationScene::showNotificationChoiceScene(
            *entityPointer(), notice.header, notice.body, notice.leftButton, [answer] { answer(true); },
            *notice.rightButton, [answer] { answer(false); });
    } else {
        NotificationScene::showNotificationScene(*entityPointer(), notice.header, notice.body, notice.leftButton,
                                                 [answer] { answer(true); });
    }
}

// Writes to the debug overlay if there is one; show also opens it, for lines that should not go
// unnoticed.
void TrainingSectionTab::logToOverlay(const std::string& line, bool show) {
    engine::Entity* owner = entityPointer();
    if (auto overlay = owner != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*owner) : nullptr) {
        overlay->log(line);
        if (show) {
            overlay->show();
        }
    }
}

// Without a save manager this does nothing, and the training still counts for the running game.
void TrainingSectionTab::savePlayer() {
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

void TrainingSectionTab::onDispose() {
    // A payment may still be waiting for an answer when the tab closes, and the callbacks that
    // find it disposed return without lifting the lock. The cover is therefore removed here,
    // before the base class takes the tab down.
    setPaymentUnderWay(false);
    ChefManagementTab::onDispose();
}

} // namespace brazemire
