/*
 * Runs a window with a scrolling column of rows that subclasses supply. A subclass calls
 * setupWindow first, as it finds the window sprite that setupColumn and the scrolling measure by,
 * then setupColumn and addRow. Arrows and swipes move the column by way of WindowColumnScroll,
 * while a release that was no swipe is offered to the rows by its view point. Two flags gate the
 * input: _held makes arrows, swipes, taps and the close button do nothing for the time being, and
 * _closed lets the list close only once.
 */
#include "brazemire/ui/list_window/ListWindowScene.h"

#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "brazemire/ui/scroll/WindowColumnScroll.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/utils/NavigationSwiper.h"

namespace brazemire {

ListWindowScene::ListWindowScene(std::string name, double bandBottomMargin)
    : _name(std::move(name)), _bandBottomMargin(bandBottomMargin) {}

void ListWindowScene::setupWindow() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    _windowBGSprite = layout()->find<engine::ImageSprite>("window_bg").get();
    setupCloseButton();
    setupArrows();
    setupSwiper();
    setupBackButton();
}

void ListWindowScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        // Every release is heard: one refused while a dialog is up must not use the button up.
        close->signalPointerUp.connect(*this,
                                       [this](const engine::PointerEvent& event) { onCloseButtonClicked(&event); });
    }
}

void ListWindowScene::setupArrows() {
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

void ListWindowScene::setupSwiper() {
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
    auto holder = engine::Entity::create(_name + " swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void ListWindowScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void ListWindowScene::setupDimmer(double delaySeconds) {
    auto dimmer = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create(_name + " dimmer");
    // Index 0 puts the dimmer before the scene's other children, so that it is drawn behind them.
    entityPointer()->addChildAt(holder, 0);
    holder->addComponent(dimmer);
    if (delaySeconds <= 0) {
        dimmer->fadeIn(kDimSeconds, kDimAlpha);
        return;
    }
    // The delayed call holds the dimmer weakly: if the dimmer has gone by then, the call does
    // nothing.
    std::weak_ptr<FadedBackground> weak = dimmer;
    callWithDelay(delaySeconds, [weak] {
        if (auto shown = weak.lock()) {
            shown->fadeIn(kDimSeconds, kDimAlpha);
        }
    });
}

bool ListWindowScene::setupColumn() {
    engine::Sprite* holder = placedSprite("selection_holder");
    if (_windowBGSprite == nullptr || holder == nullptr) {
        return false;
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
    // A window 1000 high with a bottom margin of 50 gets a band from 100 down to 950, so 850 high.
    holder->setClip(engine::Rect{0, kBandTop, width, height - kBandTop - _bandBottomMargin});
    auto column = engine::Entity::create(_name + " column");
    holder->entity()->addChild(column);
    column->addComponent(_scrollableContainer);
    return true;
}

void ListWindowScene::addRow(int index, const std::shared_ptr<ListWindowRow>& row) {
    if (_scrollableContainer) {
        _scrollableContainer->addAtIndex(index, row);
    }
}

void ListWindowScene::fadeInColumn(double seconds) {
    if (_scrollableContainer) {
        _scrollableContainer->alpha = 0;
        _scrollableContainer->alpha.animateTo(1, seconds);
    }
}

// Needs the list to be owned by a shared_ptr already, so it cannot be called from a constructor.
// The weak pointer lets the callback outlive the list, and isDisposed covers a list that is
// disposed but still referenced elsewhere.
std::function<void(bool busy)> ListWindowScene::holdWhileBusy() {
    return [weakList = std::weak_ptr<ListWindowScene>(std::static_pointer_cast<ListWindowScene>(shared_from_this()))](
               bool busy) {
        if (auto list = weakList.lock(); list && !list->isDisposed()) {
            list->_held = busy;
        }
    };
}

double ListWindowScene::scrollStep() const {
    return _windowBGSprite != nullptr ? WindowColumnScroll::step(_windowBGSprite->naturalHeight()) : 0;
}

// Measures by the last row alone, so the row with the highest index has to be the bottom one. A
// plate 200 high at scale 0.8 has a half of 80; a row without a plate counts as 0.
double ListWindowScene::lowestColumnY() const {
    if (rowCount() == 0 || _windowBGSprite == nullptr) {
        return 0;
    }
    const ListWindowRow& last = rowAt(rowCount() - 1);
    const auto& plate = last.backgroundSprite();
    const double halfPlate = plate ? plate->naturalHeight() * plate->scaleY / 2 : 0;
    // The holder is scaled as the window is, so the band's bottom is in the column's units already.
    return WindowColumnScroll::lowestY(_windowBGSprite->naturalHeight(), _bandBottomMargin, halfPlate, last.y);
}

void ListWindowScene::scrollUp() {
    if (_scrollableContainer && _windowBGSprite != nullptr) {
        _scrollableContainer->y = WindowColumnScroll::up(_scrollableContainer->y, _windowBGSprite->naturalHeight());
    }
}

// A column of fewer than two rows stays where it is. The limit is worked out anew on each call, so
// rows added later count at once.
void ListWindowScene::scrollDown() {
    if (!_scrollableContainer || _windowBGSprite == nullptr || rowCount() < 2) {
        return;
    }
    _scrollableContainer->y =
        WindowColumnScroll::down(_scrollableContainer->y, _windowBGSprite->naturalHeight(), lowestColumnY());
}

void ListWindowScene::onUpArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    onArrowClicked(_upArrowSprite, true);
}

void ListWindowScene::onDownArrowClicked(const engine::PointerEvent& event) {
    (void)event;
    onArrowClicked(_downArrowSprite, false);
}

// The arrow may be null, since the public handlers can run without one in the layout; the column
// then moves without the click animation.
void ListWindowScene::onArrowClicked(engine::Sprite* arrow, bool up) {
    if (_held) {
        return;
    }
    playSound(kArrowSound);
    if (arrow != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*arrow->entity(), *arrow);
    }
    up ? scrollUp() : scrollDown();
}

// A positive amount moves the column as the up arrow does, a negative one as the down arrow. An
// event with no axis, or with an amount of 0, counts as a tap, which does nothing until a release
// has been recorded.
void ListWindowScene::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount) {
    if (_held) {
        return;
    }
    if (axis && amount > 0) {
        scrollUp();
    } else if (axis && amount < 0) {
        scrollDown();
    } else if (_lastRelease) {
        // The copy gives each row the same point even if a row's answer changes _lastRelease. Rows
        // are asked from index 0 up, and the first to answer true ends the search.
        const engine::PointerEvent release = *_lastRelease;
        for (std::size_t index = 0; index < rowCount(); ++index) {
            if (rowAt(index).answerTap(release.viewX, release.viewY)) {
                break;
            }
        }
    }
}

void ListWindowScene::onCloseButtonClicked(const engine::PointerEvent* event) {
    (void)event;
    auto scenes = sceneManager();
    // A message or a pop-up over the list answers its own back button, and a payment under way keeps the list.
    if (_closed || _held || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    playSound(kCloseSound);
    closeList();
}

// Unlike the close button it heeds neither _held nor which scene is on top, and it plays no sound.
void ListWindowScene::closeList() {
    if (_closed) {
        return;
    }
    // Set before the hook, so that a hook that leads back here returns at once instead of closing
    // twice. onListClosing runs before the scene manager is asked to close the scene.
    _closed = true;
    _backButtonSC.disconnect();
    onListClosing();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void ListWindowScene::onDispose() {
    // A scene disposed without closeList still has its back button connected.
    _backButtonSC.disconnect();
    _scrollableContainer.reset();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
