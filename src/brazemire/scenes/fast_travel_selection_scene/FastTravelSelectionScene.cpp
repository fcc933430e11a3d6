#include "brazemire/scenes/fast_travel_selection_scene/FastTravelSelectionScene.h"

#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "brazemire/ui/scroll/WindowColumnScroll.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <algorithm>

namespace brazemire {

FastTravelSelectionScene::FastTravelSelectionScene(std::shared_ptr<Player> player,
                                                   std::weak_ptr<FastTravelManager> fastTravelManager,
                                                   std::vector<FastTravelDestination> locationsWithFastTravel)
    : _player(std::move(player)), _fastTravelManager(std::move(fastTravelManager)),
      _locationsWithFastTravel(std::move(locationsWithFastTravel)) {}

std::vector<FastTravelDestination>
FastTravelSelectionScene::destinationsFrom(const std::vector<std::shared_ptr<MapLocation>>& locations) {
    std::vector<FastTravelDestination> destinations;
    for (const auto& location : locations) {
        if (location) {
            destinations.push_back({location, location->getFastTravelCashAmount(), location->getFastTravelGemAmount()});
        }
    }
    return destinations;
}

void FastTravelSelectionScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    _windowBGSprite = layout()->find<engine::ImageSprite>("window_bg").get();
    setupCloseButton();
    setupArrows();
    setupSwiper();
    setupBackButton();
    callWithDelay(kSetupDelaySeconds, [this] { setupList(); });
}

void FastTravelSelectionScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

void FastTravelSelectionScene::setupArrows() {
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

void FastTravelSelectionScene::setupSwiper() {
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
    swiper->signalOnNavigationSwipeEvent.connect(
        *this, [this](std::optional<pallimo::NavigationSwipeType> axis, int amount) { onSwipeEvent(axis, amount); });
    auto holder = engine::Entity::create("fast travel swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void FastTravelSelectionScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void FastTravelSelectionScene::setupList() {
    auto dimmer = std::make_shared<FadedBackground>();
    auto dimmerHolder = engine::Entity::create("fast travel dimmer");
    entityPointer()->addChildAt(dimmerHolder, 0);
    dimmerHolder->addComponent(dimmer);
    dimmer->fadeIn(kDimSeconds, kDimAlpha);

    engine::Sprite* holder = placedSprite("selection_holder");
    if (_windowBGSprite == nullptr || holder == nullptr) {
        return;
    }
    const double width = _windowBGSprite->naturalWidth();
    const double height = _windowBGSprite->naturalHeight();
    _windowBGSprite->setClip(engine::Rect{0, 0, width, height});
    _scrollableContainer = std::make_shared<ScrollableContainer>(kButtonSpacing, 0);
    _scrollableContainer->x = width / 2;
    _scrollableContainer->alpha = 0;
    holder->setScale(kHolderScale);
    // Presses go through the rows to the window below, whose swiper tells taps from swipes; the rows answer
    // only the list's own tap test.
    holder->setPointerEnabled(false);
    holder->setClip(engine::Rect{0, kBandTop, width, height - kBandTop - kBandBottomMargin});
    auto column = engine::Entity::create("fast travel column");
    holder->entity()->addChild(column);
    column->addComponent(_scrollableContainer);
    int index = 1;
    for (const auto& destination : _locationsWithFastTravel) {
        auto button = std::make_shared<FastTravelSelectionButton>(destination, _player, _fastTravelManager);
        // A payment may be answered after the list has gone; it then tells no one.
        button->setBusyCallback(
            [weakList = std::weak_ptr<FastTravelSelectionScene>(
                 std::static_pointer_cast<FastTravelSelectionScene>(shared_from_this()))](bool busy) {
                if (auto list = weakList.lock(); list && !list->isDisposed()) {
                    list->_paymentUnderWay = busy;
                }
            });
        _fastTravelSelectionButtons.push_back(button);
        _scrollableContainer->addAtIndex(index++, button);
    }
    _scrollableContainer->alpha.animateTo(1, kListFadeSeconds);
}

double FastTravelSelectionScene::lowestColumnY() const {
    if (_fastTravelSelectionButtons.empty() || _windowBGSprite == nullptr) {
        return 0;
    }
    const auto& last = _fastTravelSelectionButtons.back();
    const auto& plate = last->backgroundSprite();
    const double halfPlate = plate ? plate->naturalHeight() * plate->scaleY / 2 : 0;
    // The holder is scaled as the window is, so the band's bottom is in the column's units already.
    return WindowColumnScroll::lowestY(_windowBGSprite->naturalHeight(), kBandBottomMargin, halfPlate, last->y);
}

void FastTravelSelectionScene::moveColumnTo(double y) {
    if (_scrollableContainer) {
        _scrollableContainer->y = y;
    }
}

void FastTravelSelectionScene::scrollUp() {
    if (!_scrollableContainer || _windowBGSprite == nullptr) {
        return;
    }
    moveColumnTo(WindowColumnScroll::up(_scrollableContainer->y, _windowBGSprite->naturalHeight()));
}

void FastTravelSelectionScene::scrollDown() {
    if (!_scrollableContainer || _windowBGSprite == nullptr || _fastTravelSelectionButtons.size() < 2) {
        return;
    }
    moveColumnTo(WindowColumnScroll::down(_scrollableContainer->y, _windowBGSprite->naturalHeight(), lowestColumnY()));
}

void FastTravelSelectionScene::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    if (_paymentUnderWay) {
        return;
    }
    playSound(kArrowSound);
    if (_upArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_upArrowSprite->entity(), *_upArrowSprite);
    }
    scrollUp();
}

void FastTravelSelectionScene::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    if (_paymentUnderWay) {
        return;
    }
    playSound(kArrowSound);
    if (_downArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_downArrowSprite->entity(), *_downArrowSprite);
    }
    scrollDown();
}

void FastTravelSelectionScene::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount) {
    if (_paymentUnderWay) {
        return;
    }
    if (axis && amount > 0) {
        scrollUp();
    } else if (axis && amount < 0) {
        scrollDown();
    } else if (_lastRelease) {
        const engine::PointerEvent release = *_lastRelease;
        for (const auto& button : _fastTravelSelectionButtons) {
            if (button->checkForClickedButton(release.viewX, release.viewY)) {
                break;
            }
        }
    }
}

void FastTravelSelectionScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // A message over the screen answers its own back button, and a payment under way keeps the screen.
    if (_closed || _paymentUnderWay || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void FastTravelSelectionScene::onDispose() {
    _backButtonSC.disconnect();
    _fastTravelSelectionButtons.clear();
    _scrollableContainer.reset();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
