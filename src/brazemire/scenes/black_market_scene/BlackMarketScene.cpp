#include "brazemire/scenes/black_market_scene/BlackMarketScene.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/scenes/black_market_scene/ui/BlackMarketSelectionButton.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "brazemire/ui/scroll/WindowColumnScroll.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/utils/NavigationSwiper.h"
#include "platform/Clock.h"

#include <ctime>

namespace brazemire {

namespace {

constexpr int kSundayNumber = 7;

} // namespace

BlackMarketScene::BlackMarketScene(std::string npcId, std::shared_ptr<Player> player,
                                   std::shared_ptr<const BlackMarketRecords> offers)
    : _npcId(std::move(npcId)), _player(std::move(player)), _offers(std::move(offers)) {}

int BlackMarketScene::dayNumberOfWeekday(int weekdayFromSunday) {
    return weekdayFromSunday == 0 ? kSundayNumber : weekdayFromSunday;
}

int BlackMarketScene::dayNumberAt(std::int64_t wallMilliseconds) {
    const auto seconds = static_cast<std::time_t>(wallMilliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return dayNumberOfWeekday(local.tm_wday);
}

std::vector<std::shared_ptr<BlackMarketItem>> BlackMarketScene::todaysOffers() const {
    std::shared_ptr<const BlackMarketRecords> table = _offers;
    if (!table) {
        auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
        table = records ? records->getBlackMarketRecords() : nullptr;
    }
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    if (!table || !services) {
        return {};
    }
    auto offers = table->getBlackMarketItems(_npcId, dayNumberAt(services->clock().wallMilliseconds()));
    // An offer of an ingredient the tables do not know could never be handed over: it is not shown.
    auto tables = engine::getRootComponent<GameTables>(*entityPointer());
    std::erase_if(offers, [&tables](const std::shared_ptr<BlackMarketItem>& offer) {
        return !tables || !offer || !tables->fetchIngredient(offer->getIngredientId(), true);
    });
    return offers;
}

void BlackMarketScene::onStart() {
    auto title = layout() ? layout()->find<engine::TextSprite>("market_type_label") : nullptr;
    if (entityPointer() == nullptr || !title) {
        closeScene();
        return;
    }
    _windowBGSprite = layout()->find<engine::ImageSprite>("window_bg").get();
    setupDimmer();
    const auto offers = todaysOffers();
    if (!offers.empty()) {
        title->setText(offers.front()->getTitle());
        setupList(offers);
    }
    setupArrows();
    setupCloseButton();
    setupSwiper();
    setupBackButton();
}

void BlackMarketScene::setupDimmer() {
    auto dimmer = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create("black market dimmer");
    entityPointer()->addChildAt(holder, 0);
    holder->addComponent(dimmer);
    dimmer->fadeIn(kDimSeconds, kDimAlpha);
}

void BlackMarketScene::setupList(const std::vector<std::shared_ptr<BlackMarketItem>>& offers) {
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
    auto column = engine::Entity::create("black market column");
    holder->entity()->addChild(column);
    column->addComponent(_scrollableContainer);
    std::weak_ptr<BlackMarketScene> self = std::static_pointer_cast<BlackMarketScene>(shared_from_this());
    int index = 1;
    for (const auto& offer : offers) {
        auto button = std::make_shared<BlackMarketSelectionButton>(_player, offer, [self] {
            if (auto scene = self.lock(); scene && !scene->isDisposed()) {
                scene->onPurchasedSuccessful();
            }
        });
        button->setBusyCallback([self](bool busy) {
            if (auto scene = self.lock(); scene && !scene->isDisposed()) {
                scene->_paymentUnderWay = busy;
            }
        });
        _blackMarketButtons.push_back(button);
        _scrollableContainer->addAtIndex(index++, button);
    }
    _scrollableContainer->alpha.animateTo(1, kListFadeSeconds);
}

void BlackMarketScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        // Every release is heard: one refused while a dialog is up must not use the button up.
        close->signalPointerUp.connect(*this,
                                       [this](const engine::PointerEvent& event) { onCloseButtonClicked(&event); });
    }
}

void BlackMarketScene::setupArrows() {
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

void BlackMarketScene::setupSwiper() {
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
    auto holder = engine::Entity::create("black market swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void BlackMarketScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

double BlackMarketScene::lowestColumnY() const {
    if (_blackMarketButtons.empty() || _windowBGSprite == nullptr) {
        return 0;
    }
    const auto& last = _blackMarketButtons.back();
    const auto& box = last->backgroundSprite();
    const double halfBox = box ? box->naturalHeight() * box->scaleY / 2 : 0;
    // The holder is scaled as the window is, so the band's bottom is in the column's units already.
    return WindowColumnScroll::lowestY(_windowBGSprite->naturalHeight(), kBandBottomMargin, halfBox, last->y);
}

void BlackMarketScene::scrollUp() {
    if (_scrollableContainer && _windowBGSprite != nullptr) {
        _scrollableContainer->y = WindowColumnScroll::up(_scrollableContainer->y, _windowBGSprite->naturalHeight());
    }
}

void BlackMarketScene::scrollDown() {
    if (!_scrollableContainer || _windowBGSprite == nullptr || _blackMarketButtons.size() < 2) {
        return;
    }
    _scrollableContainer->y =
        WindowColumnScroll::down(_scrollableContainer->y, _windowBGSprite->naturalHeight(), lowestColumnY());
}

void BlackMarketScene::onUpArrowClicked(const engine::PointerEvent& event) {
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

void BlackMarketScene::onDownArrowClicked(const engine::PointerEvent& event) {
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

void BlackMarketScene::onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount) {
    if (_paymentUnderWay) {
        return;
    }
    if (axis && amount > 0) {
        scrollUp();
    } else if (axis && amount < 0) {
        scrollDown();
    } else if (_lastRelease) {
        const engine::PointerEvent release = *_lastRelease;
        for (const auto& button : _blackMarketButtons) {
            if (button->checkForClickedButton(release.viewX, release.viewY)) {
                break;
            }
        }
    }
}

void BlackMarketScene::onCloseButtonClicked(const engine::PointerEvent* event) {
    (void)event;
    auto scenes = sceneManager();
    // A dialog or the pop-up over the list answers its own back button, and a purchase under way keeps it.
    if (_closed || _paymentUnderWay || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    closeScene();
}

void BlackMarketScene::closeScene() {
    if (_closed) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

void BlackMarketScene::onDispose() {
    _backButtonSC.disconnect();
    _blackMarketButtons.clear();
    _scrollableContainer.reset();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
