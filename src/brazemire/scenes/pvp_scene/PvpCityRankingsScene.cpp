/*
 * Runs the arena screen from its first filling to the start of a battle. `onStart` wires the
 * buttons and has the offer worked out once; each row's button then carries its own selection into
 * `askToEnter`. From there a confirmed challenge goes through cash, paid on the spot, or gems,
 * paid over several backend answers, and both ways end in `onChallengeButtonClicked`.
 * `_paymentUnderWay`, `_entryPaid` and `_closed` decide which taps count. Callbacks that may
 * answer late hold the scene weakly and check it again before use.
 */
#include "brazemire/scenes/pvp_scene/PvpCityRankingsScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

namespace {

// The blank counts belong with the icon offsets below: changing one without the other moves the
// gap away from the icon.
constexpr int kCashBlanks = 9;
constexpr int kGemBlanks = 11;
/// Where the price's icon sits in the gap the blanks leave, from the label's centre: the gem price leaves a
/// wider gap before a shorter number.
constexpr double kCashIconX = 40;
constexpr double kGemIconX = 50;
constexpr double kPriceIconY = -2;

} // namespace

// The world map is held weakly, so each use has to lock it and cope with null. Nothing is read
// from the answer here; that waits for `onStart`, when the layout is there to fill.
PvpCityRankingsScene::PvpCityRankingsScene(const std::shared_ptr<WorldMapScene>& worldMapScene,
                                           engine::Json pvpCityRankDetails, std::shared_ptr<MapLocation> mapLocation,
                                           std::string competitionId)
    : _worldMapScene(worldMapScene), _pvpCityRankDetails(std::move(pvpCityRankDetails)),
      _mapLocation(std::move(mapLocation)), _competitionId(std::move(competitionId)) {}

// Needs the scene to be owned by a `shared_ptr` already, so it cannot be called from the
// constructor.
std::weak_ptr<PvpCityRankingsScene> PvpCityRankingsScene::weakSelf() {
    return std::static_pointer_cast<PvpCityRankingsScene>(shared_from_this());
}

// A price of 250 cash gives 10 + 9 + 3 = 22 characters, and 5 gems give 10 + 11 + 1 = 22 as well.
std::string PvpCityRankingsScene::challengeText(const PvpEntryCost& cost) {
    const int blanks = cost.costType == PvpCostType::GEMS ? kGemBlanks : kCashBlanks;
    return "CHALLENGE!" + std::string(static_cast<std::size_t>(blanks), ' ') + std::to_string(cost.cost);
}

// Returns null when the portrait sheet cannot be had, so callers must check. A known character
// whose portrait is not in the sheet falls through to the neutral one, just like an unknown or
// empty id.
std::shared_ptr<engine::Texture> PvpCityRankingsScene::getOpponentIconTexture(const std::string& characterId,
                                                                              engine::Entity& anyEntity) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(anyEntity);
    auto sheet = assets ? assets->getSheet(kPortraitSheet, false) : nullptr;
    if (!sheet) {
        return nullptr;
    }
    // Ids from other players name a picture only when our tables know the character.
    auto characters = engine::getRootComponent<CharacterUtils>(anyEntity);
    if (characters && !characterId.empty() && characters->getCharacterType(characterId)) {
        if (auto portrait = sheet->texture(characters->getCharacterPortraitPath(characterId).getItemName())) {
            return portrait;
        }
    }
    return sheet->texture(kNeutralPortrait);
}

void PvpCityRankingsScene::onStart() {
    // The helpers called from here use `layout()` and the entity without checking them again, so
    // this test has to come first.
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    FadedBackground::dimBehind(*entityPointer(), "arena dimmer", kDimSeconds, kDimAlpha);

    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    if (auto topChefs = layout()->find<pallimo::creator::ButtonWithText>("top_chefs_button")) {
        topChefs->setToCallOnClicked([this](const engine::PointerEvent&) { onTopChefsButtonClicked(); });
    }
    // The title falls back from the location's name to its id. Without a location it is just "
    // ARENA".
    const std::string city = _mapLocation ? _mapLocation->get_name().value_or(_mapLocation->get_locationID()) : "";
    setText("pvp_competition_name_label", engine::utf8::upper(city) + " ARENA", true);
    setupOpponents();

    callWithDelay(kTutorialDelaySeconds, [this] {
        auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
        if (tutorials && !tutorials->hasClearedTutorial(kFirstTimeTutorial)) {
            tutorials->startTutorial(kFirstTimeTutorial);
        }
    });
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The back button shares the close button's handler and so its checks. The connection is
        // kept so that closing, entering a battle and disposal can each cut it.
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void PvpCityRankingsScene::setupOpponents() {
    engine::Entity& own = *entityPointer();
    auto map = _worldMapScene.lock();
    auto config = engine::getRootComponent<GlobalConfig>(own);
    auto records = engine::getRootComponent<RecordsManager>(own);
    auto arenas = records ? records->getPvpCompetitionRecords() : nullptr;
    auto services = engine::getRootComponent<engine::RuntimeServices>(own);
    // With one of these absent the offer stays at its defaults, the labels keep what the layout
    // gave them and the challenge buttons get no handler.
    if (!map || !map->get_player() || !config || !arenas || !services || !_mapLocation) {
        return;
    }
    engine::Random& random = services->random();
    const std::string locationID = _mapLocation->get_locationID();
    // Captures locals by reference, which holds because `make` calls it before returning and does
    // not store it. The competition is put in `_arenaCompetitions` before its round is handed out,
    // so that it lives as long as the scene and the round's way back to it stays valid.
    const auto freshRound = [&]() -> std::shared_ptr<PvpCompetition> {
        auto competition = arenas->getCompetition(locationID, _competitionId, random);
        if (!competition) {
            return nullptr;
        }
        _arenaCompetitions.push_back(competition);
        return arenas->getArenaRound(*competition);
    };
    // Two different measures: this level sets the price and the challengers' power, while
    // `_offer.playerFame`, shown below, is the arena fame from the answer.
    const int fameLevel = map->get_player()->getFameManager().getFameLevelAmount();
    _offer = PvpArenaOffer::make(_pvpCityRankDetails, freshRound, fameLevel, *config, random);
    setText("current_fame_label", std::to_string(_offer.playerFame));
    // Layout names count from 1 and the list from 0, so slot 1 shows `selections[0]`. With three
    // selections, slot 4 gets an empty one, which overwrites the layout's text and makes
    // `setupRow` hide the button.
    for (int slot = 1; slot <= PvpArenaOffer::kOpponentCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        setupRow(slot, index < _offer.selections.size() ? _offer.selections[index] : PvpOpponentSelection());
    }
    setupTopChef();
}

void PvpCityRankingsScene::setupRow(int slot, const PvpOpponentSelection& selection) {
    const std::string number = std::to_string(slot);
    setText("opponent_name_label_" + number, selection.getName());
    setText("opponent_fame_label_" + number, std::to_string(selection.getFameAmount()));
    setPortrait("opponent_icon_" + number, selection.getId());
    auto button = layout()->find<pallimo::creator::ButtonWithTextAndIcon>("opponent_challenge_button_" + number);
    if (!button) {
        return;
    }
    // Without a round there is no battle to start, so the button is hidden and gets no handler.
    // The name, fame and portrait above are still filled.
    if (!selection.getPvpCompetition()) {
        if (engine::Sprite* face = placedSprite("opponent_challenge_button_" + number)) {
            face->setVisible(false);
        }
        return;
    }
    const bool gems = _offer.cost.costType == PvpCostType::GEMS;
    button->setText(challengeText(_offer.cost));
    if (const auto icon = IconTypeManager::getResourceTypeIconPath(gems ? ResourceType::GEM : ResourceType::CASH)) {
        button->iconScale = kPriceIconScale;
        button->iconXOffset = gems ? kGemIconX : kCashIconX;
        button->iconYOffset = kPriceIconY;
        button->setupIcon(icon->getTexturePath(), icon->getItemName());
    }
    // The handler must capture a copy: the selection passed in by `setupOpponents` is a temporary,
    // and a reference to it would dangle by the time the button is clicked.
    button->setToCallOnClicked([this, selection](const engine::PointerEvent&) { askToEnter(selection); });
}

void PvpCityRankingsScene::setupTopChef() {
    setText("top_chef_name_label", _offer.topChef.getName(), true);
    setText("top_chef_fame_label", std::to_string(_offer.topChef.getFameAmount()));
    setPortrait("top_chef_icon", _offer.topChef.getId());
}

void PvpCityRankingsScene::setText(const std::string& name, const std::string& text, bool centred) {
    if (auto label = layout()->find<engine::TextSprite>(name)) {
        label->setText(text);
        if (centred) {
            label->centerAnchor();
        }
    }
}

void PvpCityRankingsScene::setPortrait(const std::string& name, const std::string& characterId) {
    auto icon = layout()->find<engine::ImageSprite>(name);
    if (!icon) {
        return;
    }
    // Without a picture the icon keeps the one from the layout. The anchor is set again after the
    // texture, since another picture may have another size.
    if (auto picture = getOpponentIconTexture(characterId, *entityPointer())) {
        icon->setTexture(picture);
        icon->centerAnchor();
    }
}

void PvpCityRankingsScene::askToEnter(const PvpOpponentSelection& selection) {
    auto scenes = sceneManager();
    // While the question or a message lies over the arena, this is not the top scene, so a second
    // tap cannot open a second question.
    if (_paymentUnderWay || _closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // A paid entry is not tied to a row: the player may pick another opponent and goes in without
    // a question or a charge.
    if (_entryPaid) {
        _paymentUnderWay = true;
        onChallengeButtonClicked(selection.getPvpCompetition());
        return;
    }
    const bool gems = _offer.cost.costType == PvpCostType::GEMS;
    const std::string body =
        "Are you sure you want to enter PVP and pay " + std::to_string(_offer.cost.cost) + (gems ? " gems?" : " cash?");
    std::weak_ptr<PvpCityRankingsScene> self = weakSelf();
    const auto& round = selection.getPvpCompetition();
    // `_paymentUnderWay` stays false while the question is open; the pay methods raise it. "NO"
    // has no callback, so it leaves the arena as it was.
    NotificationScene::showNotificationChoiceScene(
        *entityPointer(), "Enter PVP?", body, "YES!",
        [self, round, gems] {
            auto alive = self.lock();
            if (!alive || alive->isDisposed()) {
                return;
            }
            if (gems) {
                alive->payWithGems(round);
            } else {
                alive->payWithCash(round);
            }
        },
        "NO", nullptr);
}

void PvpCityRankingsScene::payWithCash(const std::shared_ptr<PvpCompetition>& round) {
    auto map = _worldMapScene.lock();
    if (!map || !map->get_player()) {
        return;
    }
    Resource& cash = map->get_player()->getCashResource();
    // Being short of cash returns before the flag is raised, so the arena takes input again once
    // the message is gone.
    if (!cash.canAfford(_offer.cost.cost)) {
        notify("Insufficient funds!", "You don't have enough cash to continue.");
        return;
    }
    _paymentUnderWay = true;
    // Paid and saved before the battle is tried, all in one call. With 300 cash and a price of
    // 250, 50 is saved and the panel gets -250. If the battle then cannot start, `_entryPaid`
    // stands for the cash already taken.
    cash.decreaseAmount(_offer.cost.cost);
    if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer())) {
        panel->pushCashNotification(-_offer.cost.cost);
    }
    savePlayer();
    onChallengeButtonClicked(round);
}

void PvpCityRankingsScene::payWithGems(const std::shared_ptr<PvpCompetition>& round) {
    auto map = _worldMapScene.lock();
    if (!map || !map->get_player()) {
        return;
    }
    // Checks only the count held on the device, which spares a request when it is too low. The
    // purchase below has the final word.
    if (!map->get_player()->getGemResource().canAfford(_offer.cost.cost)) {
        notify("Insufficient funds!", "You don't have enough gems to continue.");
        return;
    }
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login) {
        return;
    }
    // Raised before the first request, since answers may come much later and a second tap must not
    // start a second purchase. Each failure after this point, with the scene still there, has to
    // reach `endPayment`, or the arena stays locked.
    _paymentUnderWay = true;
    std::weak_ptr<PvpCityRankingsScene> self = weakSelf();
    login->tryForConnection([self, round](bool connected) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        auto critical = engine::getRootComponent<CriticalDataManager>(*alive->entityPointer());
        // Nothing has been bought yet, so the arena is simply unlocked, with no message from here.
        if (!connected || !critical) {
            alive->endPayment();
            return;
        }
        // The backend's own price of the entry is what it takes; the shown price only asks.
        critical->purchaseVirtualGood(kPvpFeeGood, alive->_offer.cost.cost, CurrencyType::GEMS, 1,
                                      engine::Json(nullptr), [self, round](bool bought, int gemBalance) {
                                          // The scene is locked anew, as it may have gone while
                                          // the purchase was on its way.
                                          auto paid = self.lock();
                                          if (!paid || paid->isDisposed()) {
                                              return;
                                          }
                                          if (!bought) {
                                              paid->refreshGemCount();
                                              // Unlocks only when the message is closed.
                                              // `endPayment` just clears a flag, so this callback
                                              // does not need the disposal check the others make.
                                              paid->notify("Sorry!", "You cannot pay with gems at this time!", [self] {
                                                  if (auto again = self.lock()) {
                                                      again->endPayment();
                                                  }
                                              });
                                              return;
                                          }
                                          paid->onGemsPaid(round, gemBalance);
                                      });
    });
}

// `_paymentUnderWay` is still set here and stays so through the message and the record request,
// until the battle starts or its failure message is closed.
void PvpCityRankingsScene::onGemsPaid(const std::shared_ptr<PvpCompetition>& round, int gemBalance) {
    std::weak_ptr<PvpCityRankingsScene> self = weakSelf();
    // The gems are gone on the backend: the balance is kept at once, so that leaving now loses nothing.
    if (auto map = _worldMapScene.lock(); map && map->get_player()) {
        map->get_player()->getGemResource().setAmount(gemBalance);
        savePlayer();
    }
    notify("Success!", "You have successfully paid with gems!", [self, round, gemBalance] {
        auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        auto critical = engine::getRootComponent<CriticalDataManager>(*alive->entityPointer());
        // Named so that it can serve both ways below: as the answer to the record request, or
        // called directly when there is nobody to ask.
        auto onRecord = [self, round, gemBalance](const engine::Json& record) {
            auto again = self.lock();
            // One null check covers three cases: the scene is gone, it is disposed, or the world
            // map is gone.
            auto map = again && !again->isDisposed() ? again->_worldMapScene.lock() : nullptr;
            if (!map || !map->get_player()) {
                return;
            }
            // Without a record, the balance from the purchase answer is set again; a record that
            // did arrive is loaded in its place. Either way the player is saved before the battle
            // is tried.
            if (record.isMissing()) {
                map->get_player()->getGemResource().setAmount(gemBalance);
            } else {
                map->get_player()->loadCriticalData(record);
            }
            if (auto panel = engine::getRootComponent<NotificationPanel>(*again->entityPointer())) {
                // The panel gets the price shown on the button, not the difference between the old
                // and new balance.
                panel->pushGemNotification(-again->_offer.cost.cost);
            }
            again->savePlayer();
            again->onChallengeButtonClicked(round);
        };
        if (!critical) {
            // The entry is already paid, so a missing manager must not stop the battle.
            onRecord(engine::Json(nullptr));
            return;
        }
        critical->getUpdatedCriticalData(onRecord);
    });
}

// Expects the payment to be done and `_paymentUnderWay` to be set, as it charges nothing and
// checks no price.
void PvpCityRankingsScene::onChallengeButtonClicked(const std::shared_ptr<PvpCompetition>& pvpCompetition) {
    auto map = _worldMapScene.lock();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto scenes = sceneManager();
    // Set before the outcome is known, so that a failed start leaves the entry paid. Nothing here
    // clears it again.
    _entryPaid = true;
    // The switch comes last in the chain, so it is tried only when everything it needs is there.
    if (map && assets && scenes && pvpCompetition &&
        ModuleSwitchManager::switchFromWorldToPvp(*assets, pvpCompetition, *scenes, *map)) {
        // On success `_paymentUnderWay` stays true on purpose of the checks elsewhere: further
        // taps and the close button are ignored while the battle takes over.
        _backButtonSC.disconnect();
        return;
    }
    std::weak_ptr<PvpCityRankingsScene> self = weakSelf();
    // Closing the message unlocks the arena but leaves `_entryPaid` set, so the next challenge
    // goes straight in.
    notify("Sorry!", "You cannot enter PVP at this time!", [self] {
        if (auto alive = self.lock()) {
            alive->endPayment();
        }
    });
}

// Follows the same checks as a challenge. The arena stays open beneath the pushed scene, so
// `_closed` is left alone and input counts again once the arena is back on top.
void PvpCityRankingsScene::onTopChefsButtonClicked() {
    auto scenes = sceneManager();
    if (_paymentUnderWay || _closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    scenes->pushScene(std::make_shared<PvpTopChefsScene>(_worldMapScene.lock()),
                      std::make_shared<pallimo::PopEnterTransition>(kPopSeconds, engine::ease::expoOut));
}

void PvpCityRankingsScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // A message over the arena answers its own back button, and a payment under way keeps the arena.
    if (_closed || _paymentUnderWay || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the rest, so that another tap while the scene is closing does nothing and the
    // sound and the map call happen once.
    _closed = true;
    playSound(kCloseSound);
    _backButtonSC.disconnect();
    if (auto map = _worldMapScene.lock()) {
        map->showElementsOnOccluded();
    }
    scenes->closeScene(*this);
}

// Does nothing when the map, the player or the save manager is absent. It uses the entity
// unchecked, so the callbacks here test for disposal before calling it.
void PvpCityRankingsScene::savePlayer() {
    auto map = _worldMapScene.lock();
    auto saves = engine::getRootComponent<SaveManager>(*entityPointer());
    if (map && map->get_player() && saves) {
        saves->savePlayerData(map->get_player()->generateSaveData());
    }
}

// Returns before the answer arrives, so the count may change while the "Sorry!" message is still
// open. Without a balance in the answer, the held count stays and nothing is saved.
void PvpCityRankingsScene::refreshGemCount() {
    auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
    auto map = _worldMapScene.lock();
    if (!critical || !map || !map->get_player()) {
        return;
    }
    std::weak_ptr<PvpCityRankingsScene> self = weakSelf();
    const auto player = map->get_player();
    critical->getCurrentGemCount([self, player](std::optional<int> balance) {
        auto alive = self.lock();
        if (!balance || !alive || alive->isDisposed()) {
            return;
        }
        player->getGemResource().setAmount(*balance);
        alive->savePlayer();
    });
}

// Leaves `_entryPaid` as it is: unlocking the arena does not give up an entry already paid.
void PvpCityRankingsScene::endPayment() {
    _paymentUnderWay = false;
}

void PvpCityRankingsScene::notify(const std::string& header, const std::string& body, std::function<void()> onClosed) {
    // Without an entity no message appears and `onClosed` does not run.
    if (engine::Entity* own = entityPointer()) {
        NotificationScene::showNotificationScene(*own, header, body, "OK", std::move(onClosed));
    }
}

void PvpCityRankingsScene::onDispose() {
    // Closing or a started battle may have cut this already; a scene disposed in another way still
    // has its back button handler here.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
