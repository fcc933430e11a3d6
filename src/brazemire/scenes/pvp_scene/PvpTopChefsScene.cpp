/*
 * Shows the top chefs' rows a page at a time from a leaders answer that arrives after the scene
 * has started. onStart reads the city list, wires the controls and sends the request; the answer
 * lands in _leaders, and updatePage redraws the visible rows from it, from _pageIndex and from the
 * profile pictures once they are gathered. Backend callbacks may run after the scene is gone, so
 * they hold a weak pointer and test both the lock and isDisposed. While a claim is pending, its
 * city sits in _claimingCities, which hides the button and blocks a second request; afterwards the
 * gem balance is settled and the player saved.
 */
#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"

#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/backend/PvpGameSparks.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/pvp_scene/PvpArenaOffer.h"
#include "brazemire/scenes/pvp_scene/PvpCityRankingsScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/utils/NavigationSwiper.h"
#include "platform/Clock.h"

#include <chrono>

namespace brazemire {

namespace {

constexpr const char* kNoLeaderName = "None";

// Rows count from 0 in code but from 1 in the layout: row 0 with "city_icon_" gives "city_icon_1".
std::string rowName(const char* prefix, int row) {
    return std::string(prefix) + std::to_string(row + 1);
}

// A missing city, an empty list or an entry of the wrong shape all come back as a default Json, so
// drawRow needs just one isObject() test to choose between a leader and the "None" row.
engine::Json firstLeaderOf(const engine::Json& leaders, const std::string& locationID) {
    const engine::Json list = leaders.isObject() ? leaders[locationID] : engine::Json();
    return list.isArray() && list.size() > 0 && list[std::size_t{0}].isObject() ? list[std::size_t{0}] : engine::Json();
}

} // namespace

PvpTopChefsScene::PvpTopChefsScene(const std::shared_ptr<WorldMapScene>& worldMapScene)
    : _worldMapScene(worldMapScene) {}

// Works only once a shared_ptr owns the scene, so it must not be called from the constructor. The
// static cast holds because the class is final and the pointer is this very object.
std::weak_ptr<PvpTopChefsScene> PvpTopChefsScene::weakSelf() {
    return std::static_pointer_cast<PvpTopChefsScene>(shared_from_this());
}

std::string PvpTopChefsScene::getPreviousPvpMonth(std::int64_t wallMilliseconds) {
    using namespace std::chrono;
    // sys_time counts in UTC, so the month turns at midnight UTC whatever the device's time zone.
    // floor rounds towards the past, which keeps times before 1970 on the right day too.
    const year_month_day today{floor<days>(sys_time<milliseconds>(milliseconds(wallMilliseconds)))};
    int year = static_cast<int>(today.year());
    int month = static_cast<int>(static_cast<unsigned>(today.month())) - 1;
    // January gives 1 - 1 = 0, which stands for December of the year before: January 2026 becomes
    // 12 and 2025.
    if (month == 0) {
        month = 12;
        --year;
    }
    // The month has no leading zero: a day in March 2026 gives "2026-2", not "2026-02". The
    // leaders request and the claim both send the key in this form.
    return std::to_string(year) + "-" + std::to_string(month);
}

// Division rounded up, so that a part-filled last page counts: 10 cities give 14 / 5 = 2 pages, 11
// give 15 / 5 = 3, and none give 4 / 5 = 0.
int PvpTopChefsScene::pageCount(std::size_t cityCount) {
    return static_cast<int>((cityCount + kRowsPerPage - 1) / kRowsPerPage);
}

bool PvpTopChefsScene::canClaim(const engine::Json& leaderEntry, std::optional<GSAuthenticationType> loginType,
                                const std::optional<std::string>& loggedInID) {
    const engine::Json rank = leaderEntry["pvpRank"];
    const auto uid = rank["uid"].isString() ? rank["uid"].asText() : std::nullopt;
    // Both ids are checked for presence before they are compared, so a leader without a uid never
    // matches a player without an id. A device login cannot claim even when the ids agree, and an
    // entry without the claimed flag counts as not claimed yet.
    return loginType && *loginType != GSAuthenticationType::DEVICE && loggedInID && uid && *uid == *loggedInID &&
           !rank["hasClaimedReward"].boolean(false);
}

// Keyed by uid, so a player who leads several cities appears once and costs a single picture
// request. Entries with an empty social id are left out, and their rows keep the chef portrait.
std::map<std::string, std::string> PvpTopChefsScene::profilePictureIds(const engine::Json& leaders,
                                                                       const std::vector<std::string>& cities) {
    std::map<std::string, std::string> ids;
    for (const std::string& city : cities) {
        const engine::Json list = leaders.isObject() ? leaders[city] : engine::Json();
        for (const engine::Json& entry : list.elements()) {
            const engine::Json rank = entry["pvpRank"];
            if (rank["uid"].isString() && rank["facebookId"].isString() && !rank["facebookId"].text().empty()) {
                ids[rank["uid"].text()] = rank["facebookId"].text();
            }
        }
    }
    return ids;
}

void PvpTopChefsScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    // Hidden until the first updatePage, so the layout's unfilled rows don't show while the
    // leaders are on their way.
    if (engine::Sprite* main = placedSprite("main_layer")) {
        main->setVisible(false);
    }
    // Must come before askForLeaders, which sends this list as the cities to look up. Without the
    // records the list stays empty and updatePage hides every row.
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    if (auto arenas = records ? records->getPvpCompetitionRecords() : nullptr) {
        _locationsArray = arenas->getPvpLocations();
    }
    setupControls();
    askForLeaders();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

// Each control is optional: one the layout doesn't place is skipped, and the others still work.
void PvpTopChefsScene::setupControls() {
    _upArrowSprite = placedSprite("up_arrow");
    _downArrowSprite = placedSprite("down_arrow");
    if (_upArrowSprite != nullptr) {
        _upArrowSprite->signalPointerUp.connect(
            *this, [this](const engine::PointerEvent& event) { onUpArrowClicked(&event); });
    }
    if (_downArrowSprite != nullptr) {
        _downArrowSprite->signalPointerUp.connect(
            *this, [this](const engine::PointerEvent& event) { onDownArrowClicked(&event); });
    }
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this,
                                       [this](const engine::PointerEvent& event) { onCloseButtonClicked(&event); });
    }
    auto window = layout()->findEntity("window_bg");
    if (window && window->sprite() != nullptr) {
        auto swiper = std::make_shared<pallimo::NavigationSwiper>(
            std::static_pointer_cast<engine::Sprite>(window->sprite()->shared_from_this()),
            pallimo::NavigationSwipeType::VERTICAL);
        swiper->signalOnNavigationSwipeEvent.connect(
            *this, [this](std::optional<pallimo::NavigationSwipeType> axis, int direction) {
                onNavigationSwipeEvent(axis, direction);
            });
        // The swiper is a component and needs an entity to live on. Its holder joins the scene's
        // tree first, so the swiper is added where the parents can already be reached.
        auto holder = engine::Entity::create("top chefs swiper");
        entityPointer()->addChild(holder);
        holder->addComponent(swiper);
    }
}

// Worked out anew on each call, not kept from the leaders request. Without the runtime services
// the time is 0, the first day of 1970, and the key becomes "1969-12".
std::string PvpTopChefsScene::monthKey() const {
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    return getPreviousPvpMonth(services ? services->clock().wallMilliseconds() : 0);
}

void PvpTopChefsScene::askForLeaders() {
    auto backend = engine::getRootComponent<GameSparksManager>(*entityPointer());
    if (!backend) {
        return;
    }
    std::weak_ptr<PvpTopChefsScene> self = weakSelf();
    PvpGameSparks::getPvpLeaders(
        *backend, _locationsArray, kLeadersPerCity, monthKey(),
        [self](const engine::Json& scriptData) {
            auto alive = self.lock();
            if (!alive || alive->isDisposed()) {
                return;
            }
            // Stored first, because both calls below read _leaders. The page is then drawn at once
            // with chef portraits where pictures are still missing, and drawn again when the last
            // picture request has answered.
            alive->_leaders = scriptData["leaders"];
            alive->loadProfilePicsPack();
            alive->updatePage();
            // The scene may close during the delay, so the callback locks the weak pointer again
            // instead of holding on to alive, which would keep the scene in memory until then.
            alive->callWithDelay(kTutorialDelaySeconds, [self] {
                auto again = self.lock();
                auto tutorials = again && !again->isDisposed()
                                     ? engine::getRootComponent<TutorialManager>(*again->entityPointer())
                                     : nullptr;
                if (tutorials && !tutorials->hasClearedTutorial(kFirstTimeTutorial)) {
                    tutorials->startTutorial(kFirstTimeTutorial);
                }
            });
        },
        [](const engine::Json&) {});
}

// Asks for all pictures at once and publishes them together: _profilePicsPack stays unset until
// the last request has called back, so the page is redrawn once and not once per picture.
void PvpTopChefsScene::loadProfilePicsPack() {
    const auto ids = profilePictureIds(_leaders, _locationsArray);
    auto pictures = engine::getRootComponent<SocialProfileManager>(*entityPointer());
    if (!pictures) {
        gantrel::Debug::logWarning("Error! No social profiles to draw the top chefs' pictures.");
        return;
    }
    using Pictures = std::map<std::string, std::shared_ptr<engine::Texture>>;
    // With nothing to ask for, no callback would ever run to fill the pack, so an empty one is set
    // here.
    if (ids.empty()) {
        _profilePicsPack = Pictures{};
        updatePage();
        return;
    }
    // Shared between the callbacks, since they may run after this method has returned and its
    // locals are gone.
    auto gathered = std::make_shared<Pictures>();
    // Holds the full count before the first request goes out. If it grew with each request, a
    // picture answered at once would bring it to zero while others were still to be asked for.
    auto pending = std::make_shared<std::size_t>(ids.size());
    std::weak_ptr<PvpTopChefsScene> self = weakSelf();
    for (const auto& [leader, socialID] : ids) {
        pictures->getProfilePicTexture(
            socialID, [self, gathered, pending, uid = leader](std::shared_ptr<engine::Texture> picture) {
                // A missing picture is not stored but still counts below. With three leaders the
                // count goes 3, 2, 1, 0 even if one has no picture, and that leader's row falls
                // back to the portrait.
                if (picture) {
                    (*gathered)[uid] = std::move(picture);
                }
                if (--*pending > 0) {
                    return;
                }
                // Reached by the last answer alone, whichever leader it belongs to.
                if (auto alive = self.lock(); alive && !alive->isDisposed()) {
                    alive->_profilePicsPack = *gathered;
                    alive->updatePage();
                }
            });
    }
}

// Can be called again at any time: it rebuilds the visible rows from the current state, and a row
// without a city is hidden.
void PvpTopChefsScene::updatePage() {
    if (!layout()) {
        return;
    }
    if (engine::Sprite* main = placedSprite("main_layer")) {
        main->setVisible(true);
    }
    for (int row = 0; row < kRowsPerPage; ++row) {
        // Page 2, row 1 shows city 2 * 5 + 1 = 11. With 12 cities that is the last one, and rows 2
        // to 4 of that page are hidden.
        const int shown = _pageIndex * kRowsPerPage + row;
        const auto index = static_cast<std::size_t>(shown);
        if (index >= _locationsArray.size()) {
            hideRow(row);
        } else {
            drawRow(row, _locationsArray[index]);
        }
    }
}

engine::Sprite* PvpTopChefsScene::rowSprite(const char* prefix, int row) const {
    return placedSprite(rowName(prefix, row));
}

// Covers the claim button as well, which drawRow leaves out of its own list.
void PvpTopChefsScene::hideRow(int row) {
    for (const char* prefix : {"opponent_name_label_", "city_fame_label_", "city_button_", "city_name_label_",
                               "opponent_icon_", "city_icon_", "fame_icon_", "container_"}) {
        if (engine::Sprite* sprite = rowSprite(prefix, row)) {
            sprite->setVisible(false);
        }
    }
}

// The button and the fame exclude each other: showing one hides the other, so a row offers either
// the claim or the leader's fame.
void PvpTopChefsScene::showClaimButton(int row, bool shown) {
    if (engine::Sprite* button = rowSprite("city_button_", row)) {
        button->setVisible(shown);
    }
    for (const char* prefix : {"fame_icon_", "city_fame_label_"}) {
        if (engine::Sprite* sprite = rowSprite(prefix, row)) {
            sprite->setVisible(!shown);
        }
    }
}

// Fills sprites that were last used for another city, so both the leader and the no-leader branch
// write the name and the fame; otherwise the previous page's text would remain.
void PvpTopChefsScene::drawRow(int row, const std::string& locationID) {
    for (const char* prefix : {"opponent_name_label_", "city_fame_label_", "city_name_label_", "opponent_icon_",
                               "city_icon_", "fame_icon_", "container_"}) {
        if (engine::Sprite* sprite = rowSprite(prefix, row)) {
            sprite->setVisible(true);
        }
    }
    // Starts from the fame view, which also takes away a button left by the city shown here
    // before. The button returns below only if this city's leader may claim.
    showClaimButton(row, false);
    const engine::Json leader = firstLeaderOf(_leaders, locationID);
    auto name = layout()->find<engine::TextSprite>(rowName("opponent_name_label_", row));
    auto fame = layout()->find<engine::TextSprite>(rowName("city_fame_label_", row));
    auto icon = layout()->find<engine::ImageSprite>(rowName("opponent_icon_", row));
    std::shared_ptr<engine::Texture> picture;
    double scale = kPortraitScale;
    if (leader.isObject()) {
        const engine::Json rank = leader["pvpRank"];
        // Until the pack has arrived, or for a leader who isn't in it, picture stays null and the
        // portrait is used instead.
        if (_profilePicsPack && rank["uid"].isString() && rank["facebookId"].isString()) {
            if (const auto found = _profilePicsPack->find(rank["uid"].text()); found != _profilePicsPack->end()) {
                picture = found->second;
                // Picture and scale are chosen together, because the two kinds of texture are
                // drawn at different sizes: 1.5 for a profile picture, 0.62 for a portrait.
                scale = kProfilePictureScale;
            }
        }
        if (!picture) {
            picture = getOpponentIconTexture(leader["pvpComp"]["chefId"].isString() ? leader["pvpComp"]["chefId"].text()
                                                                                    : "");
            scale = kPortraitScale;
        }
        if (name) {
            // The display name was typed by another player, so it goes through plainText before it
            // reaches the label; a name that isn't a string shows as empty.
            name->setText(PvpArenaOffer::plainText(rank["displayName"].isString() ? rank["displayName"].text() : ""));
        }
        if (fame) {
            fame->setText(std::to_string(rank["fameAmount"].integer()));
        }
        auto login = engine::getRootComponent<LoginManager>(*entityPointer());
        auto backend = engine::getRootComponent<GameSparksManager>(*entityPointer());
        // A claim waiting for its answer keeps its button hidden, on whichever page the city comes back.
        if (canClaim(leader, login ? login->getLoginAuthenticationType() : std::nullopt,
                     backend ? backend->getLoggedInID() : std::nullopt) &&
            !_claimingCities.contains(locationID)) {
            showClaimButton(row, true);
            if (auto button = layout()->find<pallimo::creator::ButtonWithText>(rowName("city_button_", row))) {
                // The city is captured by value, so the claim goes to the city drawn here and
                // doesn't depend on _pageIndex at the time of the tap.
                button->setToCallOnClicked([this, locationID, row](const engine::PointerEvent&) {
                    onClaimRewardButtonClicked(locationID, row);
                    // onClaimRewardButtonClicked may return without sending anything, for instance
                    // without a backend. The city is then not in the set, and the button stays for
                    // another try.
                    if (_claimingCities.contains(locationID)) {
                        showClaimButton(row, false);
                    }
                });
            }
        }
    } else {
        picture = getOpponentIconTexture("");
        if (name) {
            name->setText(kNoLeaderName);
        }
        if (fame) {
            fame->setText("0");
        }
    }
    if (icon && picture) {
        // The anchor is centred after the texture is set, because the centre depends on the size
        // of the new texture.
        icon->setTexture(picture);
        icon->centerAnchor();
        icon->setScale(scale);
    }

    auto map = _worldMapScene.lock();
    auto locations = map ? map->get_locationManager() : nullptr;
    auto location = locations ? locations->getMapLocationByID(locationID) : nullptr;
    if (auto cityName = layout()->find<engine::TextSprite>(rowName("city_name_label_", row))) {
        // Falls back to the city's id when the map, the location or its name is missing, so the
        // label isn't left with another city's name.
        cityName->setText(location ? location->get_name().value_or(locationID) : locationID);
    }
    auto cityIcon = layout()->find<engine::ImageSprite>(rowName("city_icon_", row));
    auto art = location ? location->getLocationArt() : std::nullopt;
    if (cityIcon && art) {
        if (auto cityPicture = getCityIconTexture(*art)) {
            cityIcon->setTexture(cityPicture);
            cityIcon->centerAnchor();
        }
    }
}

std::shared_ptr<engine::Texture> PvpTopChefsScene::getOpponentIconTexture(const std::string& characterId) {
    return PvpCityRankingsScene::getOpponentIconTexture(characterId, *entityPointer());
}

std::shared_ptr<engine::Texture> PvpTopChefsScene::getCityIconTexture(const std::string& cityPictureName) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(MapLocation::getLocationArtPath(), false) : nullptr;
    return sheet ? sheet->texture(cityPictureName) : nullptr;
}

// Swipes come through here too, so they sound and animate like a tap on the arrow. The sound plays
// even if the layout has no arrow.
void PvpTopChefsScene::clickArrow(engine::Sprite* arrow) {
    playSound(kArrowSound);
    if (arrow != nullptr && arrow->entity()) {
        AnimationUtils::playSpriteClickedAnimation(*arrow->entity(), *arrow);
    }
}

void PvpTopChefsScene::onUpArrowClicked(const engine::PointerEvent*) {
    clickArrow(_upArrowSprite);
    // On the first page the index goes to -1 and is put back to 0; the arrow still reacts, but
    // nothing is redrawn.
    --_pageIndex;
    if (_pageIndex < 0) {
        _pageIndex = 0;
        return;
    }
    updatePage();
}

void PvpTopChefsScene::onDownArrowClicked(const engine::PointerEvent*) {
    clickArrow(_downArrowSprite);
    ++_pageIndex;
    // With 12 cities there are 3 pages and last is 2, so a step from 2 to 3 is taken back. With no
    // cities, max turns 0 - 1 into 0 and keeps the index from going negative.
    const int last = std::max(0, pageCount(_locationsArray.size()) - 1);
    if (_pageIndex > last) {
        _pageIndex = last;
        return;
    }
    updatePage();
}

// A positive direction goes back a page, a negative one goes forward, and 0 does nothing. The axis
// is only tested for presence, since the swiper was built for vertical swipes.
void PvpTopChefsScene::onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    if (!axis) {
        return;
    }
    if (direction > 0) {
        onUpArrowClicked();
    } else if (direction < 0) {
        onDownArrowClicked();
    }
}

void PvpTopChefsScene::onClaimRewardButtonClicked(const std::string& locationID, int) {
    engine::Entity& own = *entityPointer();
    auto backend = engine::getRootComponent<GameSparksManager>(own);
    auto config = engine::getRootComponent<GlobalConfig>(own);
    // Returning before the insert matters: the button's handler reads _claimingCities to learn
    // whether a claim was really sent.
    if (!backend || !config || _claimingCities.contains(locationID)) {
        return;
    }
    // Entered before the request goes out, so that an answer given at once finds the city there to
    // erase.
    _claimingCities.insert(locationID);
    // Read once and captured, so the request, the gems added locally and the notification all
    // carry the same amount.
    const int amount = config->getInt("pvp_topchefgem");
    std::weak_ptr<PvpTopChefsScene> self = weakSelf();
    const auto failed = [self, locationID](const engine::Json&) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        // Must precede updatePage, since drawRow keeps the button hidden for any city still in the
        // set.
        alive->_claimingCities.erase(locationID);
        // The player may have paged meanwhile: the page is drawn again, so that the claim button comes back
        // on the row that shows the city, if any.
        alive->updatePage();
        NotificationScene::showNotificationScene(*alive->entityPointer(), "Error!",
                                                 "There was an error in claiming your reward! Please try again later.",
                                                 "OK");
        // An answer lost on the way may hide a claim the backend granted: the balance shown is the backend's.
        alive->refreshGemCount();
    };
    PvpGameSparks::claimPvpReward(
        *backend, amount, locationID, monthKey(),
        [self, amount, locationID](const engine::Json&) {
            auto alive = self.lock();
            if (alive) {
                // Done before the checks below, so the city is released even when there is no map
                // or player to credit.
                alive->_claimingCities.erase(locationID);
            }
            auto map = alive && !alive->isDisposed() ? alive->_worldMapScene.lock() : nullptr;
            if (!map || !map->get_player()) {
                return;
            }
            const auto player = map->get_player();
            // Credited locally first, so the reward counts even if no balance can be fetched
            // afterwards.
            player->getGemResource().increaseAmount(amount);
            const auto finish = [self, player, amount](std::optional<int> balance) {
                auto again = self.lock();
                if (!again || again->isDisposed()) {
                    return;
                }
                // The backend's balance replaces the local sum instead of adding to it, so the
                // reward isn't counted twice. With 100 gems and a reward of 20 the player holds
                // 120; a reported 125 makes it 125, and no report leaves 120.
                if (balance) {
                    player->getGemResource().setAmount(*balance);
                }
                if (auto saves = engine::getRootComponent<SaveManager>(*again->entityPointer())) {
                    // Saved only after the balance is settled, so that the save holds the final
                    // gem count.
                    saves->savePlayerData(player->generateSaveData());
                }
                if (auto panel = engine::getRootComponent<NotificationPanel>(*again->entityPointer())) {
                    panel->pushGemNotification(amount);
                }
                NotificationScene::showNotificationScene(*again->entityPointer(), "Claimed!",
                                                         "You have successfully claimed your reward!", "YAY!");
            };
            if (auto critical = engine::getRootComponent<CriticalDataManager>(*alive->entityPointer())) {
                critical->getCurrentGemCount(finish);
            } else {
                // Without the critical data manager the same closing steps run at once, and the
                // locally increased amount stands.
                finish(std::nullopt);
            }
        },
        failed);
}

// Brings the gems in line with the backend after a failed claim. If no balance comes back, the
// amount stays as it is and nothing is saved.
void PvpTopChefsScene::refreshGemCount() {
    auto critical = engine::getRootComponent<CriticalDataManager>(*entityPointer());
    auto map = _worldMapScene.lock();
    if (!critical || !map || !map->get_player()) {
        return;
    }
    std::weak_ptr<PvpTopChefsScene> self = weakSelf();
    const auto player = map->get_player();
    critical->getCurrentGemCount([self, player](std::optional<int> balance) {
        auto alive = self.lock();
        if (!balance || !alive || alive->isDisposed()) {
            return;
        }
        player->getGemResource().setAmount(*balance);
        if (auto saves = engine::getRootComponent<SaveManager>(*alive->entityPointer())) {
            saves->savePlayerData(player->generateSaveData());
        }
    });
}

void PvpTopChefsScene::onCloseButtonClicked(const engine::PointerEvent*) {
    auto scenes = sceneManager();
    // While a message covers this scene, the back button and the close button do nothing here.
    // _closed stops a second press from closing the scene twice.
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before closeScene, so a press that arrives while the scene is closing is already turned
    // away.
    _closed = true;
    playSound(kCloseSound);
    _backButtonSC.disconnect();
    scenes->closeScene(*this);
}

// Also runs when the scene goes away without the close button, so the back handler is disconnected
// here as well. Dropping the pack releases this scene's hold on the pictures.
void PvpTopChefsScene::onDispose() {
    _backButtonSC.disconnect();
    _profilePicsPack.reset();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
