/*
 * Builds a map location's name plate, with a row of buttons below it and small icons above, and
 * turns clicks into scene changes. onStart creates the pieces; updateButtonsToShow then ties the
 * pop-up to a location and stores it, and the click handlers read that stored location, so it has
 * to run before a click can open a scene. The market, battle and tavern buttons open theirs
 * directly. The pvp button goes through a chain of connection, login and rank request, whose
 * callbacks hold the pop-up weakly and check it again after each wait.
 */
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpSprite.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/backend/PvpGameSparks.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionHost.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionScene.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/marketplace_scene/MarketplaceScene.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/pvp_scene/PvpCityRankingsScene.h"
#include "brazemire/scenes/tavern/TavernScene.h"
#include "brazemire/scenes/world_map_scene/WorldMapManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpRules.h"
#include "brazemire/scenes/world_map_scene/ui/WorldMapUI.h"
#include "brazemire/scenes/world_map_scene/ui/buttons/BattleRadialButton.h"
#include "brazemire/scenes/world_map_scene/ui/buttons/RadialButtonWithCost.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/RuntimeServices.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

// The manager is held weakly, so the pop-up does not keep it alive; worldMapScene() locks it again
// at each use.
LocationPopUpSprite::LocationPopUpSprite(std::weak_ptr<WorldMapManager> worldMapManager,
                                         std::shared_ptr<DuzozoStatsManager> duzozoStatsManager)
    : _worldMapManager(std::move(worldMapManager)), _duzozoStatsManager(std::move(duzozoStatsManager)) {}

// The name plate has to come first, because the button row, the lock and the mini icons all place
// themselves from its height. Without an entity nothing is built and the piece pointers stay null,
// which is why the public methods test them before use.
void LocationPopUpSprite::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    buildNamePlate();
    buildButtonRow();
    buildLockIcon();
    buildMiniIcons();
    updateRadiaButtonPositions();
}

// Gives null when the entity, the asset loader or the sheet is missing, so callers pass the result
// on without knowing whether a picture was found.
std::shared_ptr<engine::Texture> LocationPopUpSprite::picture(const char* item) const {
    engine::Entity* owner = entityPointer();
    const auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    const auto sheet = assets ? assets->getSheet(kSheet) : nullptr;
    return sheet ? sheet->texture(item) : nullptr;
}

// The holder joins the parent before it receives the sprite, so the sprite is added to an entity
// that already has its place in the tree. The holder is returned so that it can serve as the
// parent of further pieces.
std::shared_ptr<engine::Entity> LocationPopUpSprite::addPiece(engine::Entity& parent, const std::string& name,
                                                              const std::shared_ptr<engine::Sprite>& sprite) const {
    auto holder = engine::Entity::create(name);
    parent.addChild(holder);
    holder->addComponent(sprite);
    return holder;
}

// The item name serves twice, as the picture to look up and as the name of the button's entity.
// The handler is a member pointer, called on this pop-up for each click.
template <typename T>
std::shared_ptr<T> LocationPopUpSprite::makeButton(engine::Entity& parent, const char* item,
                                                   void (LocationPopUpSprite::*handler)()) {
    auto button = std::make_shared<T>(picture(item));
    button->centerAnchor();
    addPiece(parent, item, button);
    button->signalOnClicked.connect(*this, [this, handler] { (this->*handler)(); });
    return button;
}

void LocationPopUpSprite::buildNamePlate() {
    engine::Entity& owner = *entityPointer();
    // Both plates are fetched once and kept, so setLocationName can swap them without another
    // lookup.
    _shortMapLabelTexture = picture(kShortPlate);
    _longMapLabelTexture = picture(kLongPlate);
    _mapLabelBackground = std::make_shared<engine::ImageSprite>(_shortMapLabelTexture);
    _mapLabelBackground->centerAnchor();
    // Plate and label take no pointer input, so they do not act as click targets themselves.
    _mapLabelBackground->setPointerEnabled(false);
    addPiece(owner, "map_label_background", _mapLabelBackground);

    const auto fonts = engine::getRootComponent<gantrel::FontFetcher>(owner);
    _mapLabel = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO, false) : nullptr,
                                                     "Location", kNameFontSize);
    _mapLabel->setBold(true);
    // Ink on the cream plate reads at every zoom.
    _mapLabel->setColor(engine::colorFromRgb(kNameColour));
    _mapLabel->setPointerEnabled(false);
    addPiece(owner, "map_label", _mapLabel);
    // Needs both the plate and the label, so it comes after the two are built.
    fitNameOnPlate();
}

void LocationPopUpSprite::buildButtonRow() {
    engine::Entity& owner = *entityPointer();
    _radialButtonsHolder = std::make_shared<engine::Sprite>();
    auto& holder = *addPiece(owner, "radial_buttons_holder", _radialButtonsHolder);
    // The row stays hidden until showButtons; show() alone makes the pop-up visible but not this
    // holder.
    _radialButtonsHolder->setVisible(false);

    _marketButton =
        makeButton<RadialButtonWithCost>(holder, kMarketButton, &LocationPopUpSprite::onMarketButtonClicked);
    // This button takes two pictures, the normal and the boss look, so it cannot go through
    // makeButton, which passes one.
    _battleButton = std::make_shared<BattleRadialButton>(picture(kBattleButton), picture(kBossBattleButton));
    _battleButton->centerAnchor();
    addPiece(holder, kBattleButton, _battleButton);
    _battleButton->signalOnClicked.connect(*this, [this] { onBattleButtonClicked(); });
    _tavernButton =
        makeButton<RadialButtonWithCost>(holder, kTavernButton, &LocationPopUpSprite::onTavernButtonClicked);
    _pvpButton = makeButton<RadialButtonWithCost>(holder, kPvpButton, &LocationPopUpSprite::onPvpButtonClicked);
    // All four buttons are laid out at first; updateButtonsToShow replaces the list with those
    // that fit the location.
    _radialButtons = {_marketButton, _battleButton, _tavernButton, _pvpButton};

    const double plateBottom = _mapLabelBackground->naturalHeight() / 2;
    // The plate is centred on 0, so half its height is its lower edge: 40 for a plate 80 high. The
    // row ends its entry animation at kRowPopScale, so half a button's height is multiplied by
    // that scale to keep the gap as wide as intended once the row is full size.
    _radialButtonsHolder->setXY(0, plateBottom + kButtonsGap + kRowPopScale * _marketButton->naturalHeight() / 2);
}

void LocationPopUpSprite::buildLockIcon() {
    _lockIcon = std::make_shared<engine::ImageSprite>(picture(kPadlock));
    _lockIcon->centerAnchor();
    _lockIcon->setVisible(false);
    _lockIcon->setPointerEnabled(false);
    addPiece(*entityPointer(), "lock_icon", _lockIcon);
    const double plateBottom = _mapLabelBackground->naturalHeight() / 2;
    // Same place below the plate as the button row, but the lock grows to scale 1, so its half
    // height is used as it is.
    _lockIcon->setXY(0, plateBottom + kButtonsGap + _lockIcon->naturalHeight() / 2);
}

void LocationPopUpSprite::buildMiniIcons() {
    _miniIconSection = std::make_shared<engine::Sprite>();
    _miniIconSection->setPointerEnabled(false);
    auto& section = *addPiece(*entityPointer(), "mini_icon_section", _miniIconSection);
    // The lambda holds the section by reference and is used within this method only, while the
    // section is alive. Icons start hidden and are switched on one by one through the showMini
    // methods.
    const auto makeIcon = [this, &section](const char* item) {
        auto icon = std::make_shared<engine::ImageSprite>(picture(item));
        icon->centerAnchor();
        icon->setVisible(false);
        icon->setPointerEnabled(false);
        addPiece(section, item, icon);
        return icon;
    };
    _miniLockIcon = makeIcon(kMiniLock);
    _miniBossIcon = makeIcon(kMiniBoss);
    _miniRecruitIcon = makeIcon(kMiniRecruit);
    const double plateTop = -_mapLabelBackground->naturalHeight() / 2;
    // Up is negative here: the section lies above the plate's top edge by the gap plus half the
    // mini lock's height.
    _miniIconSection->setXY(0, plateTop - kMiniIconsGap - _miniLockIcon->naturalHeight() / 2);
}

// Replays the entry animation on each call, also when the pop-up was visible already.
void LocationPopUpSprite::show() {
    setVisible(true);
    playEnterAnimation();
}

void LocationPopUpSprite::hide() {
    setVisible(false);
}

void LocationPopUpSprite::playEnterAnimation() {
    if (!_radialButtonsHolder) {
        return;
    }
    // The scale is set to 0 first so that the animation grows from nothing instead of from the
    // size left by the last run. Its end value is the scale buildButtonRow reckoned with when it
    // placed the row.
    _radialButtonsHolder->setScale(0);
    _radialButtonsHolder->scaleX.animateTo(kRowPopScale, kPopSeconds, engine::ease::expoOut);
    _radialButtonsHolder->scaleY.animateTo(kRowPopScale, kPopSeconds, engine::ease::expoOut);
}

// The plate has to be swapped before the name is fitted, since the room for the text comes from
// the plate in use. A call before onStart has built the pieces is dropped, and the name is not
// kept for later.
void LocationPopUpSprite::setLocationName(const std::string& name) {
    if (!_mapLabel || !_mapLabelBackground) {
        return;
    }
    _mapLabel->setText(name);
    _mapLabelBackground->setTexture(LocationPopUpRules::needsLongPlate(name) ? _longMapLabelTexture
                                                                             : _shortMapLabelTexture);
    // The two plates may differ in size, so the anchor is centred again after the swap.
    _mapLabelBackground->centerAnchor();
    fitNameOnPlate();
}

void LocationPopUpSprite::fitNameOnPlate() {
    // The longest real names would run off the plate at full size: they shrink to fit it instead.
    const double room = _mapLabelBackground->naturalWidth() - 2 * kNameMargin;
    const double width = _mapLabel->naturalWidth();
    // With room for 200 a name 250 wide is scaled to 0.8, while one of 150 keeps scale 1 and is
    // not stretched. The width > 0 test prevents a division by zero for an empty text when the
    // margins leave no room.
    _mapLabel->setScale(width > room && width > 0 ? room / width : 1);
    _mapLabel->centerAnchor();
    const double plateHeight = _mapLabelBackground->naturalHeight();
    // The share is measured from the plate's top edge: on a plate 100 high a share of 0.4 gives
    // -50 + 40 = -10, slightly above the centre, and 0.5 gives the centre itself.
    _mapLabel->setXY(0, -plateHeight / 2 + kNameHeightShare * plateHeight);
}

// Worked out afresh from the stored location and trait flag, so the label and the click use the
// same rule. The trait flag is as old as the last updateButtonsToShow.
int LocationPopUpSprite::currentMarketPrice() const {
    return _currentLocation ? LocationPopUpRules::marketPriceFor(_currentLocation->getMarketCostCash(), _hasMiserTrait)
                            : 0;
}

// Ties the pop-up to a location and rebuilds the row for it. If the location, the player or the
// buttons are missing it returns before changing anything, so the earlier location and row stay in
// force.
void LocationPopUpSprite::updateButtonsToShow(const std::shared_ptr<MapLocation>& location) {
    const auto scene = worldMapScene();
    const auto player = scene ? scene->get_player() : nullptr;
    if (!location || !player || !_marketButton) {
        return;
    }
    // The trait and the location have to be stored before the cost label is updated, because
    // currentMarketPrice reads both.
    _hasMiserTrait = TraitsManager::getUnlockedChefTrait(kMiserTrait, *player) != nullptr;
    _currentLocation = location;
    // The order of the push_back calls below is the order of the buttons from left to right.
    _radialButtons.clear();

    _marketButton->updateCostLabel(currentMarketPrice());
    _radialButtons.push_back(_marketButton);
    // A player short of the required fame still sees the market button, but it is disabled; fame
    // equal to the requirement is enough. The enabling branch is needed because the same button
    // serves one location after another.
    if (player->getFameManager().getFameLevelAmount() < location->getFameRequirement()) {
        _marketButton->disableClicking();
    } else {
        _marketButton->enableClicking();
    }

    const auto& competitions = location->getCompetitionArray();
    if (competitions && !competitions->empty()) {
        // Reset to the normal look first, or the boss look of an earlier location would remain on
        // one without a boss to beat.
        _battleButton->turnToNormalButton();
        if (LocationPopUpRules::hasUnclearedBoss(*competitions, *player)) {
            _battleButton->turnToBossButton();
        }
        _radialButtons.push_back(_battleButton);
        _battleButton->setCurrentLocation(location);
        _battleButton->setVisible(true);
    } else {
        _battleButton->setVisible(false);
    }

    // The tavern button joins the row for every location, with no condition of its own.
    _radialButtons.push_back(_tavernButton);

    const auto records = scene->get_recordsManager();
    const auto pvp = records ? records->getPvpCompetitionRecords() : nullptr;
    // Missing records count as no pvp at this location, so the button is hidden.
    if (pvp && pvp->hasPvpCompetitionAtLocation(location->get_locationID())) {
        _radialButtons.push_back(_pvpButton);
        _pvpButton->setVisible(true);
    } else {
        _pvpButton->setVisible(false);
    }
    // Comes last, when the list is complete. Buttons left out of the list take no width, so the
    // rest close up around the centre.
    updateRadiaButtonPositions();
}

// Centres are in the row's own unscaled units; the holder's scale applies to the whole row
// afterwards. Each centre belongs to the button at the same index.
void LocationPopUpSprite::updateRadiaButtonPositions() {
    std::vector<double> widths;
    for (const auto& button : _radialButtons) {
        widths.push_back(button->naturalWidth());
    }
    const auto centres = LocationPopUpRules::rowPositions(widths, kButtonSpacing);
    for (std::size_t i = 0; i < _radialButtons.size(); ++i) {
        _radialButtons[i]->setXY(centres[i], 0);
    }
}

// The showMini methods change visibility only, so this has to run after them for the icons to be
// centred again.
void LocationPopUpSprite::updateMiniIconPositions() {
    if (!_miniLockIcon) {
        return;
    }
    std::vector<std::shared_ptr<engine::ImageSprite>> row;
    // The mini lock is left out of the row and always sits at the centre of the section.
    for (const auto& icon : {_miniBossIcon, _miniRecruitIcon}) {
        if (icon->isVisible()) {
            row.push_back(icon);
        }
    }
    // Zero widths make the spacing run from centre to centre: two icons stand at minus and plus
    // half of it, and a single one at 0.
    const auto centres = LocationPopUpRules::rowPositions(std::vector<double>(row.size(), 0), kMiniIconSpacing);
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i]->setXY(centres[i], 0);
    }
    _miniLockIcon->setXY(0, 0);
}

void LocationPopUpSprite::showButtons() {
    playSound(kWhooshSound);
    if (_radialButtonsHolder) {
        _radialButtonsHolder->setVisible(true);
    }
}

void LocationPopUpSprite::hideButtons() {
    if (_radialButtonsHolder) {
        _radialButtonsHolder->setVisible(false);
    }
}

void LocationPopUpSprite::showLockIcon() {
    playSound(kLockSound);
    if (!_lockIcon) {
        return;
    }
    _lockIcon->setVisible(true);
    // Starts again from nothing at each call, so a lock that is already visible pops up anew.
    _lockIcon->setScale(0);
    _lockIcon->scaleX.animateTo(1, kPopSeconds, engine::ease::expoOut);
    _lockIcon->scaleY.animateTo(1, kPopSeconds, engine::ease::expoOut);
}

void LocationPopUpSprite::hideLockIcon() {
    if (_lockIcon) {
        _lockIcon->setVisible(false);
    }
}

void LocationPopUpSprite::showMiniLockIcon(bool shown) {
    if (_miniLockIcon) {
        _miniLockIcon->setVisible(shown);
    }
}

void LocationPopUpSprite::showMiniBossIcon(bool shown) {
    if (_miniBossIcon) {
        _miniBossIcon->setVisible(shown);
    }
}

void LocationPopUpSprite::showMiniRecruitIcon(bool shown) {
    if (_miniRecruitIcon) {
        _miniRecruitIcon->setVisible(shown);
    }
}

// Stays silent when the pop-up has no entity or no audio player is found.
void LocationPopUpSprite::playSound(const char* path) const {
    engine::Entity* owner = entityPointer();
    if (const auto audio = owner != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*owner) : nullptr) {
        audio->playAudio(path);
    }
}

// Null once the manager is gone or when it has no scene, so callers test the result each time
// instead of storing it.
std::shared_ptr<WorldMapScene> LocationPopUpSprite::worldMapScene() const {
    const auto manager = _worldMapManager.lock();
    return manager ? manager->get_worldMapScene() : nullptr;
}

// A missing scene counts as a lesson not cleared, so the handlers that ask here first stop without
// opening anything.
bool LocationPopUpSprite::hasClearedTutorial(const char* section) const {
    const auto scene = worldMapScene();
    return scene && scene->hasClearedTutorial(section);
}

void LocationPopUpSprite::showMessage(std::string header, std::string body) {
    if (engine::Entity* owner = entityPointer()) {
        NotificationScene::showNotificationScene(*owner, std::move(header), std::move(body), "OK");
    }
}

void LocationPopUpSprite::onMarketButtonClicked() {
    // updateButtonsToShow disables the button when fame is too low, and such a click ends here
    // before any sound or message.
    if (!_marketButton || !_marketButton->getClickingEnabledStatus()) {
        return;
    }
    playSound(kChooseSound);
    const auto scene = worldMapScene();
    const auto player = scene ? scene->get_player() : nullptr;
    if (!player || !_currentLocation) {
        return;
    }
    // Taken once, so the amount checked against the player's cash is also the amount handed to the
    // market.
    const int price = currentMarketPrice();
    if (!player->getCashResource().canAfford(price)) {
        // The button drops out of sight and fades back in as a sign of refusal, and the pop-up
        // stays open.
        _marketButton->alpha.set(0);
        _marketButton->alpha.animateTo(1, kFlashSeconds);
        showMessage("Insufficient Funds", "Sorry, you don't have enough cash!");
        return;
    }
    // The lesson's arrow points at this button; the market it opens has lessons and arrows of its own.
    if (hasClearedTutorial(kAfterBattle1Part3Section)) {
        scene->hideTutorialArrow();
        hide();
    }
    openMarket(price);
}

void LocationPopUpSprite::openMarket(int price) {
    const auto scene = worldMapScene();
    engine::Entity* owner = entityPointer();
    const auto manager = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    if (!scene || !manager || !_currentLocation) {
        return;
    }
    // The market takes the price itself, at the pick of a chef; the top strip stays in sight to show it.
    scene->hideElementsOnOccluded(true);
    auto market = std::make_shared<MarketplaceScene>(scene->get_player(), _currentLocation, price, scene);
    // The map's elements were hidden before the push, so a push that is refused has to bring them
    // back; otherwise the map would be left without them and no market on top.
    if (!manager->pushScene(market,
                            std::make_shared<pallimo::PopEnterTransition>(kMarketPopSeconds, engine::ease::expoOut))) {
        scene->showElementsOnOccluded();
    }
}

void LocationPopUpSprite::onBattleButtonClicked() {
    playSound(kChooseSound);
    // Before this lesson is cleared the click gives its sound and nothing more.
    if (!hasClearedTutorial(kSelectChefSection)) {
        return;
    }
    openBattleList();
}

void LocationPopUpSprite::openBattleList() {
    const auto scene = worldMapScene();
    if (!scene || !_currentLocation) {
        return;
    }
    const auto& ui = scene->getWorldMapUI();
    if (!ui) {
        return;
    }
    // A location without a name gives an empty title, and one without competitions an empty list.
    // The list receives the map scene as a weak host, so it does not keep the map alive.
    auto list = std::make_shared<BattleSelectionScene>(
        _currentLocation->get_name().value_or(""), scene->get_player(),
        _currentLocation->getCompetitionArray().value_or(MapLocation::CompetitionList{}),
        std::weak_ptr<BattleSelectionHost>(scene), _makeConfirmation);
    // The list covers the whole map, the top strip too; only the market leaves the strip in sight.
    ui->pushCovering(list, true);
}

void LocationPopUpSprite::onTavernButtonClicked() {
    if (!hasClearedTutorial(kSelectChefSection)) {
        return;
    }
    playSound(kChooseSound);
    openTavern();
}

// Needs the map scene, the scene manager and a stored location; with one missing, nothing is
// hidden or pushed.
void LocationPopUpSprite::openTavern() {
    const auto scene = worldMapScene();
    engine::Entity* owner = entityPointer();
    auto scenes = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    if (!scene || !scenes || !_currentLocation) {
        return;
    }
    // The tavern keeps the callback below, so the callback holds the map weakly and does nothing
    // if the map is gone when it is called.
    const std::weak_ptr<WorldMapScene> weak = scene;
    auto tavern = std::make_shared<TavernScene>(scene->get_player(), _currentLocation, scene->getIconTypeManager(),
                                                scene->getZazevuvedivManager(), [weak] {
                                                    if (auto map = weak.lock()) {
                                                        map->showElementsOnOccluded();
                                                    }
                                                });
    // The map's elements are hidden only when the manager is free; while it is busy they are left
    // as they are.
    if (!scenes->isBusy()) {
        scene->hideElementsOnOccluded();
    }
    scenes->pushSceneWithSceneName(
        tavern, EventsScene::kLayoutName,
        std::make_shared<pallimo::PopEnterTransition>(EventsScene::kEnterSeconds, engine::ease::expoOut));
}

// The checks run from local to remote: lesson, player, fame, then the connection. The first one
// that fails ends the click, so no connection is tried for a player who may not fight yet.
void LocationPopUpSprite::onPvpButtonClicked() {
    if (!hasClearedTutorial(kSelectChefSection)) {
        return;
    }
    const auto scene = worldMapScene();
    const auto player = scene ? scene->get_player() : nullptr;
    if (!player) {
        return;
    }
    // The level has to be at least kPvpFameLevel; the message names the level as fixed text, so
    // the two have to be changed together.
    if (player->getFameManager().getFameLevelAmount() < kPvpFameLevel) {
        showMessage("Pvp Locked!", "You must be at least Fame Level 2 to fight in PVP!");
        return;
    }
    engine::Entity* owner = entityPointer();
    const auto login = owner != nullptr ? engine::getRootComponent<LoginManager>(*owner) : nullptr;
    if (!login) {
        showMessage("Cannot connect!", "You are not connected to the internet. Connect and try again later.");
        return;
    }
    // The answer may come after the pop-up is gone. A weak pointer lets the callback notice that
    // without keeping the pop-up alive.
    const std::weak_ptr<LocationPopUpSprite> weakSelf =
        std::static_pointer_cast<LocationPopUpSprite>(shared_from_this());
    login->tryForConnection(
        [weakSelf](bool connected) {
            const auto self = weakSelf.lock();
            if (!self || self->isDisposed()) {
                return;
            }
            if (!connected) {
                self->showMessage("Cannot connect!",
                                  "You are not connected to the internet. Connect and try again later.");
                return;
            }
            self->openPvpRankings();
        },
        false);
}

// Second step of the pvp chain, after the connection is confirmed. If the login fails it ends
// without a message.
void LocationPopUpSprite::openPvpRankings() {
    engine::Entity* owner = entityPointer();
    const auto login = owner != nullptr ? engine::getRootComponent<LoginManager>(*owner) : nullptr;
    if (!login) {
        return;
    }
    const std::weak_ptr<LocationPopUpSprite> weakSelf =
        std::static_pointer_cast<LocationPopUpSprite>(shared_from_this());
    login->ensureUserIsConnectedAndLogged([weakSelf](bool logged) {
        const auto self = weakSelf.lock();
        engine::Entity* at = self && !self->isDisposed() ? self->entityPointer() : nullptr;
        if (!logged || at == nullptr) {
            return;
        }
        // The pop-up is checked once before the delay, which needs its entity, and again after it,
        // because it may be disposed while the delay runs.
        gantrel::MiscUtils::callWithDelay(
            at,
            [weakSelf] {
                if (const auto again = weakSelf.lock(); again && !again->isDisposed()) {
                    again->requestPvpRankDetails();
                }
            },
            kPvpRequestDelaySeconds);
    });
}

// Third step: picks an arena at the stored location and asks the backend for its ranks. Everything
// the request needs is gathered first, so a missing part ends the step before the sound plays or
// the overlay is made.
void LocationPopUpSprite::requestPvpRankDetails() {
    engine::Entity* owner = entityPointer();
    const auto scene = worldMapScene();
    const auto backend = owner != nullptr ? engine::getRootComponent<GameSparksManager>(*owner) : nullptr;
    const auto scenes = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    const auto config = owner != nullptr ? engine::getRootComponent<GlobalConfig>(*owner) : nullptr;
    const auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    const auto records = scene ? scene->get_recordsManager() : nullptr;
    const auto arenas = records ? records->getPvpCompetitionRecords() : nullptr;
    if (!scene || !scene->get_player() || !backend || !scenes || !config || !services || !arenas || !_currentLocation) {
        return;
    }
    playSound(kChooseSound);
    // Kept in a local because updateButtonsToShow may tie the pop-up to another location while the
    // request runs; the arena then still opens for the place that was asked about.
    const auto location = _currentLocation;
    // One competition is picked at random from those at the location, and its ID goes both into
    // the request and on to the arena.
    const auto competition = arenas->getRandomCompetition(location->get_locationID(), services->random());
    if (!competition) {
        return;
    }
    const std::string competitionID = competition->getCompetitionID();
    const std::weak_ptr<LocationPopUpSprite> weakSelf =
        std::static_pointer_cast<LocationPopUpSprite>(shared_from_this());
    auto overlay = std::make_shared<LoadingOverlay>(std::string(kPvpLoadingText));
    // The callback owns the overlay, so it can still name it when closing, but holds the scene
    // manager weakly.
    const std::weak_ptr<gantrel::SceneManager> weakScenes = scenes;
    // The overlay closes on any answer, also when this pop-up is gone by then. A failed request opens the
    // arena with no data, and the arena fills itself with challengers.
    const auto answered = [weakSelf, weakScenes, overlay, location, competitionID](const engine::Json& scriptData) {
        // The overlay is closed before the pop-up is tested; in the other order a pop-up gone by
        // then would leave the loading screen standing.
        if (const auto manager = weakScenes.lock()) {
            manager->closeScene(*overlay);
        }
        const auto self = weakSelf.lock();
        engine::Entity* at = self && !self->isDisposed() ? self->entityPointer() : nullptr;
        if (at == nullptr) {
            return;
        }
        // The data, location and ID are copied into the delayed call, since the locals here end
        // before it runs.
        gantrel::MiscUtils::callWithDelay(
            at,
            [weakSelf, scriptData, location, competitionID] {
                if (const auto again = weakSelf.lock(); again && !again->isDisposed()) {
                    again->pushPvpRankings(scriptData, location, competitionID);
                }
            },
            kPvpPushDelaySeconds);
    };
    // Success and failure share one path: the failure callback discards its own data and passes a
    // null value to answered, so the overlay closes in both cases.
    PvpGameSparks::getPvpCityRankDetails(*backend, location->get_locationID(), competitionID,
                                         config->getInt("pvp_MatchMakingRange"),
                                         scene->get_player()->getFameManager().getFameLevelAmount(), answered,
                                         [answered](const engine::Json&) { answered(engine::Json(nullptr)); });
    scenes->pushSceneWhenFree(overlay,
                              std::make_shared<pallimo::PopEnterTransition>(kMarketPopSeconds, engine::ease::expoOut));
}

// Last step of the chain. Location and ID come from the request and not from _currentLocation, so
// they match the rank data.
void LocationPopUpSprite::pushPvpRankings(const engine::Json& rankDetails, const std::shared_ptr<MapLocation>& location,
                                          const std::string& competitionID) {
    const auto scene = worldMapScene();
    engine::Entity* owner = entityPointer();
    const auto scenes = owner != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*owner) : nullptr;
    if (!scene || !scenes) {
        return;
    }
    // Hidden after the checks, so a missing scene manager leaves the map's elements as they were.
    scene->hideElementsOnOccluded();
    auto arena = std::make_shared<PvpCityRankingsScene>(scene, rankDetails, location, competitionID);
    scenes->pushSceneWhenFree(
        arena, std::make_shared<pallimo::PopEnterTransition>(PvpCityRankingsScene::kPopSeconds, engine::ease::expoOut));
}

} // namespace brazemire
