#include "brazemire/scenes/battle_selection_scene/BattleSelectionScene.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionHost.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "brazemire/ui/scroll/WindowColumnScroll.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <algorithm>

namespace brazemire {

BattleSelectionScene::BattleSelectionScene(std::string locationName, std::shared_ptr<Player> player,
                                           std::vector<std::shared_ptr<Competition>> competitions,
                                           std::weak_ptr<BattleSelectionHost> worldMapScene,
                                           BattleSelectionButton::ConfirmationMaker makeConfirmation)
    : _currentLocation(std::move(locationName)), _player(std::move(player)), _competitionArray(std::move(competitions)),
      _worldMapScene(std::move(worldMapScene)), _makeConfirmation(std::move(makeConfirmation)) {}

void BattleSelectionScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    applyTutorialRule();
    _windowBGSprite = layout()->find<engine::ImageSprite>("window_bg").get();
    setupSwiper();
    setupBackground();
    setupLocationName();
    setupCompetitionListButtons();
    setupCloseButton();
    setupArrows();
    setupBackButton();
    fadeInButtons();
}

void BattleSelectionScene::applyTutorialRule() {
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (!tutorial || tutorial->hasClearedTutorial(kTutorialSection)) {
        return;
    }
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto competitions = records ? records->getCompetitionRecords() : nullptr;
    // Without the lesson's row the player is better served by what the location offers than by an empty list.
    if (auto lesson = competitions ? competitions->getCompetitionByID(kTutorialCompetition) : nullptr) {
        _competitionArray = {lesson};
    }
}

void BattleSelectionScene::setupSwiper() {
    auto window = layout()->findEntity("window_bg");
    if (!window || window->sprite() == nullptr) {
        return;
    }
    // The tap test needs where the release was; this listener runs before the swiper's, which starts later.
    window->sprite()->signalPointerUp.connect(*this,
                                              [this](const engine::PointerEvent& event) { _lastRelease = event; });
    auto swiper = std::make_shared<pallimo::NavigationSwiper>(
        std::static_pointer_cast<engine::Sprite>(window->sprite()->shared_from_this()),
        pallimo::NavigationSwipeType::VERTICAL);
    swiper->signalOnNavigationSwipeEvent.connect(*this, [this](std::optional<pallimo::NavigationSwipeType> axis,
                                                               int amount) { onNavigationSwipeEvent(axis, amount); });
    auto holder = engine::Entity::create("battle list swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void BattleSelectionScene::setupBackground() {
    auto dimmer = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create("battle list dimmer");
    entityPointer()->addChildAt(holder, 0);
    holder->addComponent(dimmer);
    std::weak_ptr<FadedBackground> weak = dimmer;
    callWithDelay(kDimDelaySeconds, [weak] {
        if (auto shown = weak.lock()) {
            shown->fadeIn(kDimSeconds, kDimAlpha);
        }
    });
}

void BattleSelectionScene::setupLocationName() {
    if (auto label = layout()->find<engine::TextSprite>("location_name_label")) {
        label->setText(engine::utf8::upper(_currentLocation));
        label->centerAnchor();
    }
}

void BattleSelectionScene::setupCompetitionListButtons() {
    engine::Sprite* holder = placedSprite("selection_holder");
    if (_windowBGSprite == nullptr || holder == nullptr) {
        return;
    }
    const double width = _windowBGSprite->naturalWidth();
    const double height = _windowBGSprite->naturalHeight();
    _windowBGSprite->setClip(engine::Rect{0, 0, width, height});
    _scrollableContainer = std::make_shared<ScrollableContainer>(kButtonSpacing, 0);
    _scrollableContainer->x = width / 2;
    holder->setScale(kHolderScale);
    // Presses go through the rows to the window below, whose swiper tells taps from swipes; the rows answer
    // only the list's own tap test.
    holder->setPointerEnabled(false);
    holder->setClip(engine::Rect{0, kBandTop, width, height - kBandTop - kBandBottomMargin});
    auto column = engine::Entity::create("battle list column");
    holder->entity()->addChild(column);
    column->addComponent(_scrollableContainer);
    int index = 1;
    for (const auto& competition : _competitionArray) {
        const auto& rounds = competition->getCompetitionRoundsArray();
        auto button = std::make_shared<BattleSelectionButton>(competition, rounds.empty() ? nullptr : rounds.front(),
                                                              _makeConfirmation);
        button->setVisible(false);
        _battleSelectionButtons.push_back(button);
        _scrollableContainer->addAtIndex(index++, button);
    }
}

void BattleSelectionScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

void BattleSelectionScene::setupArrows() {
    _upArrowSprite = placedSprite("up_arrow");
    _downArrowSprite = placedSprite("down_arrow");
    if (_upArrowSprite != nullptr) {
        _upArrowSprite->signalPointerUp.connect(*this,
                                                [this](const engine::PointerEvent& event) { onUpArrowClicked(event); });
    }
    if (_downArrowSprite != nullptr) {
        _downArrowSprite->signalPointerUp.connect(
            *this, [this](const engine::PointerEvent& event) { onDownArrowClicked(event); });
    }
}

void BattleSelectionScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void BattleSelectionScene::fadeInButtons() {
    double delay = 0;
    for (const auto& button : _battleSelectionButtons) {
        button->setVisible(true);
        button->alpha = 0;
        delay += kRowFadeSeconds;
        std::weak_ptr<BattleSelectionButton> weak = button;
        callWithDelay(delay, [weak] {
            if (auto shown = weak.lock()) {
                shown->alpha.animateTo(1, kRowFadeSeconds);
            }
        });
    }
}

double BattleSelectionScene::scrollStep() const {
    return _windowBGSprite ? WindowColumnScroll::step(_windowBGSprite->naturalHeight()) : 0;
}

double BattleSelectionScene::lowestColumnY() const {
    if (_battleSelectionButtons.empty() || _windowBGSprite == nullptr) {
        return 0;
    }
    const auto& last = _battleSelectionButtons.back();
    const auto& plate = last->backgroundSprite();
    const double halfPlate = plate ? plate->naturalHeight() * plate->scaleY / 2 : 0;
    return WindowColumnScroll::lowestY(_windowBGSprite->naturalHeight(), kBandBottomMargin, halfPlate, last->y);
}

void BattleSelectionScene::moveColumnTo(double y) {
    if (_scrollableContainer) {
        _scrollableContainer->y = y;
    }
}

void BattleSelectionScene::scrollUp() {
    if (!_scrollableContainer || _windowBGSprite == nullptr) {
        return;
    }
    moveColumnTo(WindowColumnScroll::up(_scrollableContainer->y, _windowBGSprite->naturalHeight()));
}

void BattleSelectionScene::scrollDown() {
    if (!_scrollableContainer || _windowBGSprite == nullptr || _battleSelectionButtons.size() < 2) {
        return;
    }
    moveColumnTo(WindowColumnScroll::down(_scrollableContainer->y, _windowBGSprite->naturalHeight(), lowestColumnY()));
}

void BattleSelectionScene::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    playSound(kArrowSound);
    if (_upArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_upArrowSprite->entity(), *_upArrowSprite);
    }
    scrollUp();
}

void BattleSelectionScene::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    playSound(kArrowSound);
    if (_downArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_downArrowSprite->entity(), *_downArrowSprite);
    }
    scrollDown();
}

void BattleSelectionScene::onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount) {
    if (axis && amount > 0) {
        scrollUp();
    } else if (axis && amount < 0) {
        scrollDown();
    } else if (_lastRelease) {
        const engine::PointerEvent release = *_lastRelease;
        for (const auto& button : _battleSelectionButtons) {
            if (button->checkForClick(release.viewX, release.viewY)) {
                break;
            }
        }
    }
}

void BattleSelectionScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // While the confirmation is up, its own back button answers; the list stays as it is beneath.
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    if (auto host = _worldMapScene.lock()) {
        host->showElementsOnOccluded();
    }
    scenes->closeScene(*this);
}

void BattleSelectionScene::onDispose() {
    _backButtonSC.disconnect();
    _battleSelectionButtons.clear();
    _scrollableContainer.reset();
    _makeConfirmation = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
