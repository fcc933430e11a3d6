/*
 * Wires the world map's controls and readouts: it finds the buttons the enclosing layout places,
 * connects them to handlers and hangs the smaller readouts on child entities. A tap passes through
 * isAllowed before its action, and most screens open through pushCovering, which hides map
 * elements until the screen closes. The scene is looked up through a weak manager on each use, so
 * handlers cope with its absence. Zooming has two halves: the map zooms first, then onZoomedOutMap
 * or onZoomedInMap switches the layers and refreshes nearby places. Network callbacks hold this
 * object weakly and check it before going on.
 */
#include "brazemire/scenes/world_map_scene/ui/WorldMapUI.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveCollectionUploader.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/managers/external/BillingProductDetails.h"
#include "brazemire/managers/module_managers/ModuleSwitchManager.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/map/travel/pathfinding/MapPathfinder.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "brazemire/scenes/events_log_scene/EventsLogScene.h"
#include "brazemire/scenes/fast_travel_selection_scene/FastTravelSelectionScene.h"
#include "brazemire/scenes/item_store_scene/ItemStoreScene.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/login_rewards_scene/LoginRewardsScene.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/options_scene/OptionsScene.h"
#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"
#include "brazemire/scenes/social_scene/SocialConnectScene.h"
#include "brazemire/scenes/social_scene/SocialRankingScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/scenes/world_map_scene/ui/CurrentLocationUI.h"
#include "brazemire/scenes/world_map_scene/ui/ResourceUI.h"
#include "brazemire/scenes/world_map_scene/ui/VedozSearchCountdownUI.h"
#include "brazemire/scenes/world_map_scene/ui/ZazevuvedivBarUI.h"
#include "brazemire/tools/UIUtils.h"
#include "brazemire/ui/guide/GuideLayerManager.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <cmath>

namespace brazemire {

// The manager is kept weakly, so this UI does not extend the life of the map it belongs to.
WorldMapUI::WorldMapUI(std::weak_ptr<WorldMapManager> worldMapManager) : _worldMapManager(std::move(worldMapManager)) {}

std::shared_ptr<WorldMapScene> WorldMapUI::worldMapScene() const {
    const auto manager = _worldMapManager.lock();
    return manager ? manager->get_worldMapScene() : nullptr;
}

// Gives the player's cell in world coordinates, or nothing without a scene, map or cell. On a map
// whose corner is at column 40, row 20, the local cell (3, 5) becomes (43, 25).
std::optional<MapCoordinate> WorldMapUI::playerWorldCell() const {
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto cell = scene ? scene->playerCell() : std::nullopt;
    if (!map || !cell) {
        return std::nullopt;
    }
    // The registry counts cells over the whole world, the loaded map from its own corner.
    return MapCoordinate{cell->col + map->getGlobalX(), cell->row + map->getGlobalY()};
}

std::shared_ptr<engine::SceneLayout> WorldMapUI::layout() const {
    engine::Entity* owner = entityPointer();
    return owner != nullptr ? owner->getComponentFromParents<engine::SceneLayout>() : nullptr;
}

// Needs an entity under this component, which onStart checks before its first call. The component
// gets a holder of its own as a child of this one.
void WorldMapUI::addChildComponent(const char* name, const std::shared_ptr<engine::Component>& component) {
    auto holder = engine::Entity::create(name);
    entityPointer()->addChild(holder);
    holder->addComponent(component);
}

void WorldMapUI::onStart() {
    engine::Sprite::onStart();
    const auto scene = worldMapScene();
    if (entityPointer() == nullptr || !scene) {
        return;
    }
    // A setting that is missing or not a number leaves the member's default in place.
    if (const auto award = GlobalConfig::getConfigFor("duzozoAwardDays", entityPointer()); award.isNumber()) {
        _duzozoAwardDays = static_cast<int>(award.integer());
    }
    if (const auto year = GlobalConfig::getConfigFor("calendarYear", entityPointer()); year.isNumber()) {
        _calendarYear = static_cast<int>(year.integer());
    }

    _resourceUI = std::make_shared<ResourceUI>(scene->get_player());
    addChildComponent("resource_ui", _resourceUI);

    connectButton("fast_travel_button", &WorldMapUI::onFastTravelButtonClicked);
    connectButton("base_scene_button", &WorldMapUI::onBaseSceneButtonClicked);
    connectButton("feedback_button", &WorldMapUI::onFeedbackButtonClicked);
    connectButton("news_button", &WorldMapUI::onNewsButtonClicked);
    connectButton("globe_button", &WorldMapUI::onMinimapContainerClicked);
    // The button and its frame lead to the same handler, as do the gem icon and its container
    // below. isHeardByInnerButton keeps one tap from running it twice when one lies inside the
    // other.
    connectButton("zazevuvediv_button", &WorldMapUI::onZazevuvedivButtonClicked);
    connectButton("zazevuvediv_container_bg", &WorldMapUI::onZazevuvedivButtonClicked);
    connectButton("minimap_container", &WorldMapUI::onMinimapContainerClicked);

    const auto vehicle = scene->get_playerMapObject();
    std::shared_ptr<CurrentLocationUI> readout;
    // The readout follows the pathfinder's reached-tile signal where there is one. Without a
    // vehicle or a pathfinder it is still made, and shows what it is given directly.
    if (vehicle && vehicle->getMapPathfinder()) {
        readout = std::make_shared<CurrentLocationUI>(vehicle->getMapPathfinder()->signalOnReachedTile);
    } else {
        readout = std::make_shared<CurrentLocationUI>();
    }
    // The readout gets the cell counted from the loaded map's corner, not the world cell that
    // playerWorldCell returns.
    if (const auto cell = scene->playerCell()) {
        readout->setCurrentCoordinate(*cell);
    }
    addChildComponent("current_location_ui", readout);
    // A fast travel moves the vehicle without a journey, so the readout hears of the jump from the move itself.
    if (const auto& travel = scene->getFastTravelManager()) {
        // The coordinate the signal carries is ignored, and the scene is asked for the player's
        // cell instead. That is the same source as the first reading above, so both use the same
        // counting.
        travel->signalOnFastTravelled.connect(
            *readout, [weakScene = std::weak_ptr<WorldMapScene>(scene),
                       weakReadout = std::weak_ptr<CurrentLocationUI>(readout)](const MapCoordinate&) {
                auto shown = weakScene.lock();
                auto label = weakReadout.lock();
                const auto cell = shown ? shown->playerCell() : std::nullopt;
                if (label && cell) {
                    label->setCurrentCoordinate(*cell);
                }
            });
    }

    setupCalendar();

    const auto meter = scene->getZazevuvedivManager();
    // The bar starts from the present tick count, so it is right before the first change arrives.
    // Without a meter it starts at 0 and no signal is connected.
    _zazevuvedivBarUI = std::make_shared<ZazevuvedivBarUI>(meter ? meter->getCurrentTickCount() : 0);
    addChildComponent("zazevuvediv_bar_ui", _zazevuvedivBarUI);
    if (meter) {
        // The connection is made in the bar's name and the callback holds the bar weakly, so the
        // meter does not keep the bar alive.
        meter->signalOnTickChanged.connect(*_zazevuvedivBarUI,
                                           [bar = std::weak_ptr<ZazevuvedivBarUI>(_zazevuvedivBarUI)](int ticks) {
                                               if (auto shown = bar.lock()) {
                                                   shown->onTickChanged(ticks);
                                               }
                                           });
    }

    _vedozSearchCountdownUI = std::make_shared<VedozSearchCountdownUI>(scene->getVedozSearchManager());
    addChildComponent("vedoz_search_countdown_ui", _vedozSearchCountdownUI);

    connectButton("options_button", &WorldMapUI::onOptionsButtonClicked);
    connectButton("help_button", &WorldMapUI::onHelpButtonClicked);
    connectButton("gem_icon", &WorldMapUI::onGemButtonClicked);
    connectButton("gem_container", &WorldMapUI::onGemButtonClicked);

    setupEmphasisArrow();
    setupButtonLabels();
    setupBackKey();
}

// The back key is let go before the base class disposes of the rest, so a press can no longer
// reach this object.
void WorldMapUI::onDispose() {
    _backButtonSC.disconnect();
    engine::Sprite::onDispose();
}

void WorldMapUI::connectButton(const char* objectName, void (WorldMapUI::*handler)()) {
    const auto shown = layout();
    const auto button = shown ? shown->find<engine::Sprite>(objectName) : nullptr;
    // A layout may leave a control out. Its name is then skipped silently, and the other buttons
    // still connect.
    if (!button) {
        return;
    }
    // Each button is recorded with its handler, because isHeardByInnerButton compares both to find
    // a second control that does the same thing.
    _connectedButtons.push_back({button, handler});
    button->signalPointerUp.connect(
        *this, [this, handler, weakButton = std::weak_ptr<engine::Sprite>(button)](const engine::PointerEvent& event) {
            if (!isHeardByInnerButton(event, weakButton.lock(), handler)) {
                (this->*handler)();
            }
        });
}

bool WorldMapUI::isHeardByInnerButton(const engine::PointerEvent& event, const std::shared_ptr<engine::Sprite>& outer,
                                      void (WorldMapUI::*handler)()) const {
    // A release travels up from the sprite it hit: when a control and its frame both open the same screen,
    // the one nearest the hit answers and the frame lets the release pass.
    const auto hit = event.target.lock();
    // Climbs from the sprite that was hit and stops before the outer one, so a button never counts
    // itself as its inner button. If the hit sprite or the outer one is gone, the loop does not
    // run and the handler is called.
    for (auto at = hit ? hit->entity() : nullptr; at && outer && at != outer->entity(); at = at->parent()) {
        const auto sprite = at->getComponent<engine::Sprite>();
        for (const auto& [connected, connectedHandler] : _connectedButtons) {
            // Both the sprite and the handler have to match. An inner button with a different
            // action does not silence the outer one.
            if (connectedHandler == handler && sprite && connected.lock() == sprite) {
                return true;
            }
        }
    }
    return false;
}

// --- Calendar -----------------------------------------------------------------------------------------------

void WorldMapUI::setupCalendar() {
    const auto shown = layout();
    const auto scene = worldMapScene();
    // Needs the layout for the labels and the scene for the calendar. The labels are found before
    // the first date is shown, since onDayChanged skips those that are missing.
    if (!shown || !scene) {
        return;
    }
    _yearsLabel = shown->find<engine::TextSprite>("years_label");
    _daysLabel = shown->find<engine::TextSprite>("days_label");
    // The highlighting text of a placed editor class comes first; a plain text serves otherwise.
    _daysLeftLabel = shown->find<gantrel::HighlightableTextSprite>("days_left_label");
    if (!_daysLeftLabel) {
        _daysLeftLabel = shown->find<engine::TextSprite>("days_left_label");
    }
    const auto calendar = scene->getCalendarManager();
    if (!calendar) {
        return;
    }
    // The date shows from the first frame and again once the saved one is read back: the opening's lessons
    // cover the map before any delay would run out.
    calendar->signalOnDayChanged.connect(*this, [this](const DayChange& change) { onDayChanged(change); });
    std::weak_ptr<CalendarManager> weakCalendar = calendar;
    // Reads the calendar at the moment it runs rather than at connection, so the same function
    // serves the first showing and the one after loading.
    const auto showDate = [this, weakCalendar] {
        if (const auto now = weakCalendar.lock()) {
            onDayChanged(DayChange(now->getCurrentYear(), now->getCurrentDay()));
        }
    };
    calendar->signalOnCalendarLoaded.connect(*this, showDate);
    showDate();
}

// Each label is updated on its own, so a layout that lacks one still shows the others.
void WorldMapUI::onDayChanged(const DayChange& change) {
    if (_yearsLabel) {
        UIUtils::setTextKeepingAnchor(*_yearsLabel, std::to_string(change.year));
    }
    if (_daysLabel) {
        // The day can carry a fraction of a day, and the label shows the whole part: 12.75 reads
        // "12". The days-left count below gets the full value.
        UIUtils::setTextKeepingAnchor(*_daysLabel, std::to_string(static_cast<long long>(std::floor(change.day))));
    }
    updateDaysLeftLabel(change.day);
}

void WorldMapUI::updateDaysLeftLabel(double day) {
    if (!_daysLeftLabel) {
        return;
    }
    const int daysLeft = WorldMapUIRules::daysLeftToAwards(day, _duzozoAwardDays, _calendarYear);
    std::string text = WorldMapUIRules::daysLeftText(daysLeft);
    // The highlighting label takes the text with its markers, and returning here keeps the
    // stripping below from applying to it.
    if (auto highlighted = std::dynamic_pointer_cast<gantrel::HighlightableTextSprite>(_daysLeftLabel)) {
        highlighted->setText(std::move(text));
        return;
    }
    // A plain label cannot highlight: it reads the same words without the markers.
    std::string plain;
    for (char c : text) {
        // Only the marker's first character is compared, so this relies on the marker being a
        // single character.
        if (c != WorldMapUIRules::kMarker[0]) {
            plain += c;
        }
    }
    UIUtils::setTextKeepingAnchor(*_daysLeftLabel, std::move(plain));
}

// --- Arrow, captions, back key -------------------------------------------------------------------------------

void WorldMapUI::setupEmphasisArrow() {
    const auto shown = layout();
    _arrowSprite = shown ? shown->find<engine::Sprite>("arrow_sprite") : nullptr;
    if (!_arrowSprite) {
        return;
    }
    // The arrow may be a sprite of another kind, in which case its look is left alone. If the
    // sheet or the item is missing, an image arrow keeps the picture the layout gave it.
    if (auto picture = std::dynamic_pointer_cast<engine::ImageSprite>(_arrowSprite)) {
        const auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
        const auto sheet = assets ? assets->getSheet(kArrowSheet, false) : nullptr;
        if (auto texture = sheet ? sheet->texture(kArrowItem) : nullptr) {
            picture->setTexture(std::move(texture));
        }
    }
    // The arrow waits hidden until showEmphasisArrow is called. A tap on the gem button that
    // passes its gate hides it again.
    hideEmphasisArrow();
}

void WorldMapUI::showEmphasisArrow() {
    if (_arrowSprite) {
        _arrowSprite->setVisible(true);
    }
}

void WorldMapUI::hideEmphasisArrow() {
    if (_arrowSprite) {
        _arrowSprite->setVisible(false);
    }
}

void WorldMapUI::setupButtonLabels() {
    const auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    // Captions are for players still learning the controls. Without a tutorial manager they are
    // shown as well.
    if (tutorials && tutorials->hasClearedAllTutorials()) {
        return;
    }
    const auto shown = layout();
    const auto layer = shown ? shown->layer(kButtonLabelsLayer) : nullptr;
    const auto captions = layer ? layer->getComponent<engine::Sprite>() : nullptr;
    if (!captions) {
        return;
    }
    // Made visible and fully opaque first, so the fade starts from a known state whatever the
    // layout set.
    captions->setVisible(true);
    captions->alpha.set(1);
    const std::weak_ptr<engine::Sprite> weakCaptions = captions;
    // The fade and the hiding are two separate delays. The second waits for the first delay plus
    // the length of the fade, so the captions do not vanish halfway.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weakCaptions] {
            if (auto fading = weakCaptions.lock()) {
                fading->alpha.animateTo(0, kLabelsFadeSeconds);
            }
        },
        kLabelsFadeDelaySeconds);
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weakCaptions] {
            if (auto gone = weakCaptions.lock()) {
                gone->setVisible(false);
                // Opacity goes back to 1 once the layer is hidden, so a later setVisible(true)
                // shows the captions instead of an invisible layer.
                gone->alpha.set(1);
            }
        },
        kLabelsFadeDelaySeconds + kLabelsFadeSeconds);
}

void WorldMapUI::setupBackKey() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The returned connection is kept so that onDispose can break it.
        _backButtonSC = input->onBack(*this, [this] { onBackPressed(); });
    }
}

void WorldMapUI::onBackPressed() {
    const auto scene = worldMapScene();
    const auto manager = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    // The back key concerns the map only while it is the top scene. Otherwise a press meant for a
    // covering screen would zoom or open options underneath it.
    if (!scene || !manager || !manager->isTopScene(*scene)) {
        return;
    }
    const auto map = scene->get_tiledMap();
    // In the overview the first press returns to the normal view, and a second one opens options.
    // The map zooms before onZoomedInMap restores the layers, the same order the zoom-out uses.
    if (map && map->getIsZoomedOut()) {
        map->zoomIn();
        onZoomedInMap();
        return;
    }
    onOptionsButtonClicked();
}

// --- Gates and helpers ---------------------------------------------------------------------------------------

bool WorldMapUI::isAllowed(WorldMapControl control) const {
    const auto scene = worldMapScene();
    // Without a scene no control is allowed, since there is no state to judge by.
    if (!scene) {
        return false;
    }
    // Gathers the live state for this one question, so nothing here can go stale. The rules
    // themselves stand in WorldMapUIRules; a missing pathfinding manager counts as a vehicle
    // standing still.
    WorldMapUIRules::GateState state;
    state.triggerSequenceFinished = scene->hasFinishedTriggerSequence();
    const auto paths = scene->getPathfindingManager();
    state.vehicleMoving = paths && paths->getIsCurrentlyMoving();
    // Tutorials are asked about through a function, so the rules look up just the sections they
    // need. The lambda shares ownership of the scene while the state exists.
    state.hasClearedTutorial = [scene](const std::string& section) { return scene->hasClearedTutorial(section); };
    return WorldMapUIRules::isControlAllowed(control, state);
}

void WorldMapUI::playButtonSFX(const std::string& path) const {
    engine::Entity* owner = entityPointer();
    // Without an entity or an audio player the sound is skipped, and the action behind the button
    // still goes on.
    if (const auto audio = owner != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*owner) : nullptr) {
        audio->playAudio(path);
    }
}

// A layer is shown or hidden through the sprite on its entity. An unknown name or a layer without
// a sprite changes nothing.
void WorldMapUI::setLayerVisible(const char* layerName, bool visible) const {
    const auto shown = layout();
    const auto layer = shown ? shown->layer(layerName) : nullptr;
    if (const auto sprite = layer ? layer->getComponent<engine::Sprite>() : nullptr) {
        sprite->setVisible(visible);
    }
}

void WorldMapUI::setObjectVisible(const char* objectName, bool visible) const {
    const auto shown = layout();
    if (const auto sprite = shown ? shown->find<engine::Sprite>(objectName) : nullptr) {
        sprite->setVisible(visible);
    }
}

// Opens a screen over the map and restores the hidden map elements when it closes. popEnter
// chooses the popping transition over a plain fade, and packs are handed to the scene manager with
// the push.
void WorldMapUI::pushCovering(const std::shared_ptr<gantrel::SceneComponent>& covering, bool popEnter,
                              std::vector<std::string> packs) {
    const auto scene = worldMapScene();
    const auto manager = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    if (!scene || !manager || !covering) {
        return;
    }
    // Comes after the checks, so an early return cannot leave the elements hidden with nothing to
    // bring them back.
    scene->hideElementsOnOccluded();
    std::shared_ptr<engine::SceneTransition> transition;
    if (popEnter) {
        transition = std::make_shared<pallimo::PopEnterTransition>(kFadeSeconds, engine::ease::expoOut);
    } else {
        transition = std::make_shared<engine::FadeTransition>(kFadeSeconds);
    }
    // Connected before the push, so the closing cannot be missed. The scene is held weakly,
    // because the covering screen should not keep the map alive.
    covering->signalOnSceneClosed.connectOnce(*this, [weakScene = std::weak_ptr<WorldMapScene>(scene)] {
        if (auto back = weakScene.lock()) {
            back->showElementsOnOccluded();
        }
    });
    if (!manager->pushScene(covering, transition, nullptr, std::move(packs))) {
        // Another screen is on its way: nothing covers the map, so it stays as it was.
        scene->showElementsOnOccluded();
    }
}

// --- The controls --------------------------------------------------------------------------------------------

void WorldMapUI::onGemButtonClicked() {
    // The gate comes before the sound, so a refused tap stays silent. The other gated handlers
    // keep the same order.
    if (!isAllowed(WorldMapControl::Store)) {
        return;
    }
    playButtonSFX(kChooseSound);
    hideEmphasisArrow();
    auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    if (!login) {
        return;
    }
    // The answer to the connection attempt may come after the map has gone. The weak pointer and
    // the isDisposed check cover both an object that was destroyed and one that is only disposed.
    std::weak_ptr<WorldMapUI> self = std::static_pointer_cast<WorldMapUI>(shared_from_this());
    // Without a connection the store does not open, and this handler shows no message of its own.
    login->tryForConnection([self](bool connected) {
        if (auto alive = self.lock(); alive && connected && !alive->isDisposed()) {
            alive->openStoreOnceItKnowsItsPrices();
        }
    });
}

void WorldMapUI::openStoreOnceItKnowsItsPrices() {
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto store = records ? records->getStoreRecords() : nullptr;
    if (!store) {
        return;
    }
    BillingProductDetails billing(engine::getRootComponent<PurchaseManagerAndroid>(*entityPointer()));
    std::weak_ptr<WorldMapUI> self = std::static_pointer_cast<WorldMapUI>(shared_from_this());
    // A second wait follows the connection: the store screen is pushed only once the callback
    // reports success, so this object is checked again in here.
    store->connectWithProductStores(billing, [self](bool known) {
        auto alive = self.lock();
        if (!alive || alive->isDisposed() || alive->entityPointer() == nullptr) {
            return;
        }
        if (!known) {
            NotificationScene::showNotificationScene(
                *alive->entityPointer(), "Error!",
                "There was an error connecting to the store servers. Please try again later.", "OK");
            return;
        }
        if (const auto scene = alive->worldMapScene()) {
            // The scene is looked up anew inside the callback rather than captured before the
            // wait.
            alive->pushCovering(std::make_shared<ItemStoreScene>(scene), true);
        }
    });
}

void WorldMapUI::onOptionsButtonClicked() {
    const auto scene = worldMapScene();
    if (!scene) {
        return;
    }
    // Options is the way out of a trigger sequence that never ends: it frees the map and the other controls.
    scene->setHasFinishedTriggerSequence(true);
    // Asked after the flag is set, so the gate already sees the trigger sequence as finished.
    if (!isAllowed(WorldMapControl::Options)) {
        return;
    }
    playButtonSFX(kChooseSound);
    auto options = std::make_shared<OptionsScene>();
    // Connected before pushCovering adds its own closing step. This one reapplies the zoom level
    // the player may have changed in the options.
    options->signalOnSceneClosed.connectOnce(*this, [this] {
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [this] {
                const auto now = worldMapScene();
                const auto map = now ? now->get_tiledMap() : nullptr;
                const auto settings = engine::getRootComponent<GameOptions>(*entityPointer());
                if (!map || !settings) {
                    return;
                }
                // A level chosen in the overview is the one the next zoom-in goes to.
                map->setCurrentZoomLevel(settings->zoomLevel);
                // In the normal view the new level is applied at once. In the overview it is only
                // stored, because zooming in here would leave the overview's layers on screen.
                if (!map->getIsZoomedOut()) {
                    map->zoomIn(true);
                }
            },
            kZoomReapplyDelaySeconds);
    });
    pushCovering(options, false);
}

void WorldMapUI::onHelpButtonClicked() {
    if (!isAllowed(WorldMapControl::Help)) {
        return;
    }
    playButtonSFX(kChooseSound);
    const auto scene = worldMapScene();
    const auto sceneEntity = scene ? scene->entity() : nullptr;
    // The guide is searched for below the scene's own entity, not below this UI. If there is none,
    // the tap just plays its sound.
    if (const auto guide = sceneEntity ? sceneEntity->getComponentFromChildren<GuideLayerManager>() : nullptr) {
        guide->show();
    }
}

void WorldMapUI::onFeedbackButtonClicked() {
    if (!isAllowed(WorldMapControl::Social)) {
        return;
    }
    playButtonSFX(kChooseSound);
    const auto session = engine::getRootComponent<GameSparksManager>(*entityPointer());
    // A ban that is already known is answered here, before any connection attempt.
    // openSocialSection repeats the check after the login.
    if (session && session->getIsBannedUser()) {
        NotificationScene::showNotificationScene(*entityPointer(), "Sorry!",
                                                 "The social section cannot be accessed at this time.", "OK");
        return;
    }
    const auto login = engine::getRootComponent<LoginManager>(*entityPointer());
    // One opening at a time: while the flag is set, further taps are ignored. It is raised just
    // before the connection attempt, and the paths that end the opening lower it.
    if (!login || _isOpeningSocial) {
        return;
    }
    _isOpeningSocial = true;
    std::weak_ptr<WorldMapUI> self = std::static_pointer_cast<WorldMapUI>(shared_from_this());
    login->tryForConnection(
        [self](bool connected) {
            const auto alive = self.lock();
            if (!alive || alive->isDisposed()) {
                return;
            }
            // The flag is lowered before the message is shown, so the player can try again after
            // closing it.
            if (!connected) {
                alive->_isOpeningSocial = false;
                NotificationScene::showNotificationScene(*alive->entityPointer(), "Sorry!",
                                                         "Could not connect to the network. Are you sure you are "
                                                         "online?",
                                                         "CONTINUE");
                return;
            }
            // The flag stays raised here and passes to openSocialSection, which lowers it when it
            // gives up or when a screen is ready.
            alive->openSocialSection();
        },
        true, true);
}

// Has three outcomes after a login: a notice for a banned user, the connect screen for an account
// not linked to Facebook, or the rankings after the scores are sent. A new way out has to lower
// _isOpeningSocial, or the button stays dead.
void WorldMapUI::openSocialSection() {
    const auto scene = worldMapScene();
    const auto session = engine::getRootComponent<GameSparksManager>(*entityPointer());
    const auto manager = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    if (!scene || !session || !manager) {
        _isOpeningSocial = false;
        return;
    }
    if (session->getIsBannedUser()) {
        // Only the login that just went through may have told.
        _isOpeningSocial = false;
        NotificationScene::showNotificationScene(*entityPointer(), "Sorry!",
                                                 "The social section cannot be accessed at this time.", "OK");
        return;
    }
    SaveCollectionUploader::saveNonCriticalDataToGameSparks(*entityPointer());
    if (!session->getIsAccountLinkedToFacebook()) {
        _isOpeningSocial = false;
        std::weak_ptr<WorldMapScene> weakScene = scene;
        // The connect screen gets its own way to bring the map's elements back, apart from the one
        // pushCovering attaches to its closing.
        auto showElements = [weakScene] {
            if (auto back = weakScene.lock()) {
                back->showElementsOnOccluded();
            }
        };
        pushCovering(std::make_shared<SocialConnectScene>(scene->get_player(), showElements, cityRankingsMaker()),
                     false);
        return;
    }
    // This path does not use pushCovering: two screens follow one another here, and the elements
    // must stay hidden between them. They come back when the rankings close.
    scene->hideElementsOnOccluded();
    auto overlay = std::make_shared<LoadingOverlay>("Connecting...");
    manager->pushSceneWhenFree(overlay,
                               std::make_shared<pallimo::PopEnterTransition>(kFadeSeconds, engine::ease::expoOut));
    std::weak_ptr<WorldMapUI> self = std::static_pointer_cast<WorldMapUI>(shared_from_this());
    // The board should hold this game's latest fame and score before it is read.
    SaveCollectionUploader::sendLeaderboardScores(*entityPointer(), [self, overlay](bool) {
        // The result of the upload is not looked at, so the rankings open after a failed upload as
        // well. The work stops if this UI has gone in the meantime.
        const auto alive = self.lock();
        const auto scenes = alive ? engine::getRootComponent<gantrel::SceneManager>(*alive->entityPointer()) : nullptr;
        if (!alive || alive->isDisposed() || !scenes) {
            return;
        }
        alive->_isOpeningSocial = false;
        // The loading overlay is closed first, and the rankings are pushed as soon as the scene
        // manager is free to take them.
        scenes->closeScene(*overlay);
        auto rankings = std::make_shared<SocialRankingScene>(alive->cityRankingsMaker());
        // Closing the rankings ends the whole trip, so this is where the elements hidden before
        // the overlay return.
        rankings->signalOnSceneClosed.connectOnce(*alive, [self] {
            const auto back = self.lock();
            if (const auto now = back ? back->worldMapScene() : nullptr) {
                now->showElementsOnOccluded();
            }
        });
        scenes->pushSceneWhenFree(rankings, std::make_shared<engine::FadeTransition>(kFadeSeconds));
    });
}

// Returns a maker instead of a screen, so the city rankings are built only if they are asked for.
// The maker holds the scene weakly and returns null once the map is gone.
std::function<std::shared_ptr<gantrel::SceneComponent>()> WorldMapUI::cityRankingsMaker() const {
    std::weak_ptr<WorldMapScene> weakScene = worldMapScene();
    return [weakScene]() -> std::shared_ptr<gantrel::SceneComponent> {
        auto scene = weakScene.lock();
        return scene ? std::make_shared<PvpTopChefsScene>(scene) : nullptr;
    };
}

void WorldMapUI::onNewsButtonClicked() {
    if (!isAllowed(WorldMapControl::QuestLog)) {
        return;
    }
    // The tutorial arrow goes before the log opens. A refused tap does not get this far, so the
    // arrow stays for the lesson.
    if (const auto scene = worldMapScene()) {
        scene->hideTutorialArrow();
    }
    playButtonSFX(kChooseSound);
    const auto scene = worldMapScene();
    if (!scene) {
        return;
    }
    auto log = std::make_shared<EventsLogScene>(scene->get_player(), scene->getLocationManager(),
                                                scene->getFastTravelManager());
    // Once the quest log has been explained, closing it is also where a due login reward opens.
    log->signalOnSceneClosed.connectOnce(*this, [weakScene = std::weak_ptr<WorldMapScene>(scene)] {
        auto back = weakScene.lock();
        // Checked at closing, not at opening, so a lesson finished while the log was open counts.
        if (back && back->entityPointer() != nullptr && back->hasClearedTutorial(EventsLogScene::kTutorialSection)) {
            LoginRewardsScene::handleLoginRewarding(*back->entityPointer(), back->get_player());
        }
    });
    pushCovering(log, false);
}

void WorldMapUI::onMinimapContainerClicked() {
    if (!isAllowed(WorldMapControl::ZoomOut)) {
        return;
    }
    playButtonSFX(kChooseSound);
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    // Already being in the overview ends the tap here. A second pass would enlarge the places' UI
    // again in showMiniIcons.
    if (!map || map->getIsZoomedOut()) {
        return;
    }
    map->zoomOut();
    onZoomedOutMap();
    // Comes last because it looks up the places again with the overview's width, after the zoom
    // and the layer changes are done.
    showMiniIcons();
}

void WorldMapUI::onFastTravelButtonClicked() {
    if (!isAllowed(WorldMapControl::FastTravel)) {
        return;
    }
    playButtonSFX(kChooseSound);
    const auto scene = worldMapScene();
    const auto locations = scene ? scene->getLocationManager() : nullptr;
    // The empty list stands in when there is no location manager, so both cases end at the same
    // check below.
    const auto destinations = locations ? locations->getUnlockedFastTravelLocations() : LocationManager::LocationList{};
    // With nowhere to travel no list opens, although the sound has already played.
    if (destinations.empty()) {
        return;
    }
    auto list = std::make_shared<FastTravelSelectionScene>(scene->get_player(), scene->getFastTravelManager(),
                                                           FastTravelSelectionScene::destinationsFrom(destinations));
    // Names the asset packs the list needs, so they are passed along with the push. The other
    // screens opened here pass none.
    pushCovering(list, false, AssetPacksManager::copyOf(AssetPacksManager::fastTravelSelectionSceneToLoad));
}

void WorldMapUI::onBaseSceneButtonClicked() {
    if (!isAllowed(WorldMapControl::HomeBase)) {
        return;
    }
    const auto scene = worldMapScene();
    // The arrow is hidden only while the base's lesson is still open. After that, an arrow on the
    // map is not touched by this button.
    if (scene && !scene->hasClearedTutorial(kBaseTutorial)) {
        scene->hideTutorialArrow();
    }
    playButtonSFX(kChooseSound);
    const auto scenes = engine::getRootComponent<gantrel::SceneManager>(*entityPointer());
    if (scene && scenes) {
        // This leaves the world map for the base instead of covering it, so pushCovering and its
        // hiding of elements play no part. The player and the two managers are handed across.
        ModuleSwitchManager::switchFromWorldToBase(*scenes, scene->get_player(), scene->getDuzozoStatsManager(),
                                                   scene->getGameScoreManager());
    }
}

void WorldMapUI::onZazevuvedivButtonClicked() {
    if (!isAllowed(WorldMapControl::VillainMeter)) {
        return;
    }
    playButtonSFX(kChooseSound);
    const auto scene = worldMapScene();
    auto popUp = scene ? scene->makeZazevuvedivPopUp(false) : nullptr;
    // The scene may have no pop-up to give. Returning here keeps the map uncovered.
    if (!popUp) {
        return;
    }
    pushCovering(popUp, true);
}

// --- Overview ------------------------------------------------------------------------------------------------

void WorldMapUI::onZoomedOutMap() {
    // Swaps the normal controls for the minimap layer. The captions go at once, even if their fade
    // is still running, and onZoomedInMap does not bring them back.
    setLayerVisible(kButtonLabelsLayer, false);
    setLayerVisible(kBottomLayer, false);
    setLayerVisible(kMinimapLayer, true);
    setObjectVisible("help_button", false);
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto locations = scene ? scene->getLocationManager() : nullptr;
    const auto cell = playerWorldCell();
    // More cells fit on the screen when zoomed out, so nearby places are looked up with the
    // overview's width. onZoomedInMap does the same with the normal one.
    if (map && locations && cell) {
        locations->showNearbyLocations(*cell, map->getNumOfVisibleHorizontalTilesZoomOut());
    }
    if (scene && !scene->hasClearedTutorial(kMinimapTutorial)) {
        // The lesson starts after a delay, and only as long as it has not been cleared. The
        // tutorial manager is looked up when the delay runs out.
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [this] {
                if (const auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer())) {
                    tutorials->startTutorial(kMinimapTutorial);
                }
            },
            kMinimapTutorialDelaySeconds);
    }
}

void WorldMapUI::showMiniIcons() {
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto locations = scene ? scene->getLocationManager() : nullptr;
    const auto cell = playerWorldCell();
    if (!map || !locations || !cell) {
        return;
    }
    // Uses the number of tiles visible across the overview, so the search covers the width that is
    // on screen now. hideMiniIcons has to use the same number.
    for (const auto& location :
         locations->getSurroondingMapLocations(*cell, map->getNumOfVisibleHorizontalTilesZoomOut())) {
        const auto picture = location ? location->getLocationObject() : nullptr;
        if (!picture) {
            continue;
        }
        picture->increaseUIScale();
        // A hidden town gets no mini icon, so the overview does not give it away. Its scale is
        // still raised, and a hidden place that is not a town keeps its icon.
        if (!(location->isATown() && picture->isHidden())) {
            picture->showMiniIconUI();
        }
    }
}

void WorldMapUI::onZoomedInMap() {
    setLayerVisible(kBottomLayer, true);
    setLayerVisible(kMinimapLayer, false);
    // Undoes showMiniIcons before the nearby places are looked up again for the normal view.
    hideMiniIcons();
    setObjectVisible("help_button", true);
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto locations = scene ? scene->getLocationManager() : nullptr;
    const auto cell = playerWorldCell();
    if (map && locations && cell) {
        // Counts the tiles visible now, so this has to run after the map's zoomIn.
        locations->showNearbyLocations(*cell, map->getVisibleNumberOfHorizontalTiles());
    }
}

void WorldMapUI::hideMiniIcons() {
    const auto scene = worldMapScene();
    const auto map = scene ? scene->get_tiledMap() : nullptr;
    const auto locations = scene ? scene->getLocationManager() : nullptr;
    const auto cell = playerWorldCell();
    if (!map || !locations || !cell) {
        return;
    }
    // Searches with the zoomed-out width although the map has already zoomed in. The normal width
    // would miss places at the overview's edge and leave them enlarged.
    for (const auto& location :
         locations->getSurroondingMapLocations(*cell, map->getNumOfVisibleHorizontalTilesZoomOut())) {
        if (const auto picture = location ? location->getLocationObject() : nullptr) {
            // Pairs with increaseUIScale in showMiniIcons. Hidden towns are included because their
            // scale was raised too, and hiding an icon they never showed needs no special case
            // here.
            picture->decreaseUIScale();
            picture->hideMiniIconUI();
        }
    }
}

} // namespace brazemire
