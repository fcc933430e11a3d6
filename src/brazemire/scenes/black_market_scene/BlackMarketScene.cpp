/*
 * Finds what a trader sells today and turns it into rows of a list window. onStart prepares the
 * window, then todaysOffers picks the table, asks it for the trader's offers on the current day
 * number and drops those that could not be granted; setupList makes a button for each one left.
 * The list reaches the buttons by index through rowAt, and a button holds the list while its
 * purchase is under way.
 */
#include "brazemire/scenes/black_market_scene/BlackMarketScene.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/scenes/black_market_scene/ui/BlackMarketSelectionButton.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "platform/Clock.h"

#include <ctime>

namespace brazemire {

namespace {

constexpr int kSundayNumber = 7;

} // namespace

BlackMarketScene::BlackMarketScene(std::string npcId, std::shared_ptr<Player> player,
                                   std::shared_ptr<const BlackMarketRecords> offers)
    : ListWindowScene("black market", kBandBottomMargin), _npcId(std::move(npcId)), _player(std::move(player)),
      _offers(std::move(offers)) {}

int BlackMarketScene::dayNumberOfWeekday(int weekdayFromSunday) {
    // Only Sunday changes: 0 becomes 7, while Wednesday stays 3.
    return weekdayFromSunday == 0 ? kSundayNumber : weekdayFromSunday;
}

int BlackMarketScene::dayNumberAt(std::int64_t wallMilliseconds) {
    // The clock counts milliseconds and time_t whole seconds, so 1500 becomes 1.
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
    // Without the tables every offer is dropped, and a null offer is dropped too.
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
    setupWindow();
    setupDimmer();
    const auto offers = todaysOffers();
    // With nothing on sale the window stays up, with no rows added and no title set here.
    if (!offers.empty()) {
        title->setText(offers.front()->getTitle());
        setupList(offers);
    }
}

void BlackMarketScene::setupList(const std::vector<std::shared_ptr<BlackMarketItem>>& offers) {
    if (!setupColumn()) {
        return;
    }
    fadeInColumn(kListFadeSeconds);
    // Weak, because the scene owns the buttons and each button owns this callback: a strong
    // pointer would keep both alive.
    std::weak_ptr<BlackMarketScene> self = std::static_pointer_cast<BlackMarketScene>(shared_from_this());
    int index = 1;
    for (const auto& offer : offers) {
        auto button = std::make_shared<BlackMarketSelectionButton>(_player, offer, [self] {
            if (auto scene = self.lock(); scene && !scene->isDisposed()) {
                scene->onPurchasedSuccessful();
            }
        });
        button->setBusyCallback(holdWhileBusy());
        _blackMarketButtons.push_back(button);
        // addRow is given numbers from 1 while _blackMarketButtons counts from 0, so the first
        // offer is row 1 but rowAt(0).
        addRow(index++, button);
    }
}

ListWindowRow& BlackMarketScene::rowAt(std::size_t index) const {
    return *_blackMarketButtons.at(index);
}

void BlackMarketScene::onDispose() {
    _blackMarketButtons.clear();
    ListWindowScene::onDispose();
}

} // namespace brazemire
