/*
 * Draws places on the map and decides when their picture, name, icons and fireworks can be seen.
 * setupLocations creates the objects on cells that exist; after that a town checks its distance to
 * the vehicle on each update, while other places wait for show and hide. The name's visibility
 * goes through setLabelShown, which weighs the wish to show it against the pop-up's cover and then
 * looks for a free spot among the names in the same layer. Picture, label and icons can each be
 * absent, so the methods that drive them test for null.
 */
#include "brazemire/map/travel/map_objects/location/LocationObject.h"

#include "brazemire/data/typedefs/FontData.h"
#include "brazemire/enums/MapLayerReference.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"
#include "brazemire/objects/competition/Competition.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "engine/TextureSheet.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/TileData.h"

#include <cmath>

namespace brazemire {
namespace {

/// What a row of the table holds where it has no picture.
constexpr const char* kNoArt = "null";

} // namespace

LocationObject::LocationObject(const std::shared_ptr<tiled::TiledMap>& tiledMap,
                               std::shared_ptr<MapLocationInfo> mapLocation,
                               std::weak_ptr<WorldMapTravelHost> worldMapScene, double tileWidth, double tileHeight,
                               std::string locationArtPath)
    : MapObject(tiledMap, tileWidth, tileHeight), _mapLocation(std::move(mapLocation)),
      _worldMapScene(std::move(worldMapScene)), _locationArtPath(std::move(locationArtPath)) {}

void LocationObject::setupLocations(const std::shared_ptr<WorldTiledMap>& map,
                                    const std::shared_ptr<WorldMapTravelHost>& worldMapScene,
                                    const std::vector<std::shared_ptr<MapLocationInfo>>& locations) {
    const auto& cells = map ? map->get_tiledMapData() : nullptr;
    if (!cells) {
        return;
    }
    for (const auto& location : locations) {
        if (!location || location->get_col() < 0 || location->get_row() < 0) {
            continue;
        }
        // Location cells are counted over the whole world, but the map's own cells start at its
        // global corner: with a global X of 100, a location in column 130 belongs in column 30.
        const int col = location->get_col() - map->getGlobalX();
        const int row = location->get_row() - map->getGlobalY();
        const auto cell = cells->getTileDataAt(0, col, row);
        // A cell that already holds a location is skipped, so calling this again as more cells are
        // made adds no second picture.
        if (!cell || cell->hasResidentOfType<LocationObject>()) {
            continue;
        }
        auto picture = std::make_shared<LocationObject>(map, location, worldMapScene, map->get_tileWidth(),
                                                        map->get_tileHeight(), kCityArtAtlas);
        map->placeMapObjectAt(picture, col, row, MapLayerReference::LOCATION_LAYER);
        location->assignLocationObject(picture);
    }
}

bool LocationObject::isATown() const {
    return _mapLocation && _mapLocation->isATown();
}

void LocationObject::onStart() {
    MapObject::onStart();
    // Towns need no hiding here: their picture is made invisible in setupImageSprite and _isHidden
    // starts as true, so the first update can pop them in.
    if (!isATown()) {
        hide();
    }
    setupLocationNameLabel();
}

void LocationObject::setupImageSprite() {
    const auto store = assets();
    const auto art = _mapLocation ? _mapLocation->getLocationArt() : std::nullopt;
    // Without art the object still lives on its cell and can carry a name and icons.
    if (!store || !art || art->empty() || *art == kNoArt) {
        return;
    }
    const auto sheet = store->getSheet(_locationArtPath, false);
    auto texture = sheet ? sheet->texture(*art) : nullptr;
    if (!texture) {
        return;
    }
    _imageSprite = std::make_shared<engine::ImageSprite>(std::move(texture));
    _imageSprite->centerAnchor();
    _imageSprite->setXY(get_tileWidth() / 2, get_tileHeight() / 2);
    _imageSprite->setPointerEnabled(false);
    // This has to agree with the initial _isHidden of true, since handleTownVisibility acts just
    // when nearness and that flag disagree.
    if (isATown()) {
        _imageSprite->setVisible(false);
    }
    addPicture(_imageSprite, "location_picture");
}

void LocationObject::setupLocationNameLabel() {
    if (_locationNameLabel || !_mapLocation) {
        return;
    }
    auto* at = entityPointer();
    const auto fonts = at != nullptr ? engine::getRootComponent<gantrel::FontFetcher>(*at) : nullptr;
    _locationNameLabel = std::make_shared<engine::TextSprite>(fonts ? fonts->getVectorFont(FontData::ROBOTO) : nullptr,
                                                              _mapLocation->get_name().value_or(""), kLabelFontSize);
    _locationNameLabel->setBold(true);
    _locationNameLabel->setColor(engine::colorFromRgb(kLabelColor));
    _locationNameLabel->setAlign(engine::TextAlign::Center);
    _locationNameLabel->setPointerEnabled(false);
    // The y is the label's top edge, as styleLabel sets only the horizontal anchor. With a cell
    // 128 high it is -(64 + 15) = -79.
    _locationNameLabel->setXY(get_tileWidth() / 2, -(get_tileHeight() / 2 + kLabelRise));
    styleLabel(kLabelFontSize, kLabelStroke);
    setLabelShown(false);
    addPicture(_locationNameLabel, "location_name");
}

void LocationObject::styleLabel(double fontSize, double stroke) {
    _locationNameLabel->setFontSize(fontSize);
    _locationNameLabel->setOutline(stroke, engine::colorFromRgb(kLabelStrokeColor));
    // Half the natural width as anchor keeps the name centred on its x. It is measured after the
    // font size is set, because a larger font makes the name wider.
    _locationNameLabel->anchorX = _locationNameLabel->naturalWidth() / 2;
    // A larger name may now reach a neighbour's.
    if (_locationNameLabel->isVisible()) {
        placeLabelClearOfNeighbours();
    }
}

bool LocationObject::hasVisited() const {
    const auto scene = _worldMapScene.lock();
    // Once the scene is gone the place counts as unvisited, so its name is not brought up by show
    // or popIn.
    return scene && _mapLocation && scene->hasAlreadyVisitedLocation(_mapLocation->get_locationID());
}

// Neither show nor hide touches _isHidden; that flag belongs to the popping of towns and is
// written in popIn and handleTownVisibility.
void LocationObject::show(bool animate) {
    if (_locationNameLabel && hasVisited()) {
        showLabel();
    }
    if (!_imageSprite) {
        return;
    }
    _imageSprite->setVisible(true);
    if (animate) {
        _imageSprite->alpha = 0;
        _imageSprite->alpha.animateTo(1, kFadeInSeconds);
    }
}

void LocationObject::hide() {
    if (_imageSprite) {
        _imageSprite->setVisible(false);
    }
    if (_locationNameLabel) {
        setLabelShown(false);
    }
}

// Unlike show and popIn, this does not ask whether the player has been here.
void LocationObject::showLocationNameLabel() {
    if (_locationNameLabel) {
        showLabel();
    }
}

void LocationObject::showLabel() {
    setLabelShown(true);
}

void LocationObject::setLabelShown(bool shown) {
    // The wish is stored apart from the actual visibility, so a name asked for while covered
    // appears once the cover goes, and one withdrawn meanwhile stays away.
    _isLabelWanted = shown;
    _locationNameLabel->setVisible(shown && !_isNameCovered);
    if (_locationNameLabel->isVisible()) {
        placeLabelClearOfNeighbours();
    }
}

void LocationObject::setNameCoveredByPopUp(bool covered) {
    _isNameCovered = covered;
    if (_locationNameLabel) {
        // Passing the stored wish back in re-evaluates it against the new cover state.
        setLabelShown(_isLabelWanted);
    }
}

// Requires a label. The label's x is its centre, so half the width is taken off: an object at x
// 1000 with a label at 64 and 200 wide gives a left edge of 964. Adding the object's position puts
// boxes of different places in the same units.
engine::Rect LocationObject::labelBoxAt(double top) const {
    const double width = _locationNameLabel->naturalWidth();
    return engine::Rect{x + _locationNameLabel->x.get() - width / 2, y + top, width,
                        _locationNameLabel->naturalHeight()};
}

void LocationObject::placeLabelClearOfNeighbours() {
    engine::Entity* own = entityPointer();
    engine::Entity* layer = own != nullptr ? own->parentPointer() : nullptr;
    // Without a parent layer there are no neighbours to compare with, and the label keeps its
    // present position.
    if (layer == nullptr) {
        return;
    }
    // Neighbouring towns stand a cell apart while their names are wider than a cell: the later name to
    // show moves under its picture, mirrored about the picture's middle, when that spot is free.
    const double above = -(get_tileHeight() / 2 + kLabelRise);
    // For a cell 128 high and a name 40 high, above is -79 and below is 128 + 79 - 40 = 167. The
    // name then spans 167 to 207, ending 143 under the middle at 64, just as it began 143 over it.
    const double below = get_tileHeight() - above - _locationNameLabel->naturalHeight();
    auto takenBy = [&](const engine::Rect& box) {
        for (const auto& child : layer->children()) {
            auto other = child ? child->getComponent<LocationObject>() : nullptr;
            // Hidden names take up no room, so only visible ones of other places can block a spot.
            if (!other || other.get() == this || !other->_locationNameLabel ||
                !other->_locationNameLabel->isVisible()) {
                continue;
            }
            if (!box.intersection(other->labelBoxAt(other->_locationNameLabel->y.get())).empty()) {
                return true;
            }
        }
        return false;
    };
    // When both spots are taken the name stays above. Only this label moves, so the layout depends
    // on the order in which names are shown.
    const bool moveDown = takenBy(labelBoxAt(above)) && !takenBy(labelBoxAt(below));
    _locationNameLabel->y = moveDown ? below : above;
}

void LocationObject::onUpdate(double elapsedSeconds) {
    MapObject::onUpdate(elapsedSeconds);
    if (isATown()) {
        handleTownVisibility();
    }
}

void LocationObject::handleTownVisibility() {
    const auto scene = _worldMapScene.lock();
    const auto vehicle = scene ? scene->playerMapPosition() : std::nullopt;
    // With no scene or no vehicle position there is nothing to measure from, so the town keeps its
    // current state.
    if (!vehicle) {
        return;
    }
    const auto worldMap = std::dynamic_pointer_cast<WorldTiledMap>(get_tiledMap());
    // The overview shows towns at any distance, so this returns before the distance test. After
    // zooming back in, that test shrinks away the ones that are far.
    if (worldMap && worldMap->getIsZoomedOut()) {
        if (_isHidden) {
            popIn(false);
        }
        return;
    }
    // Each axis is tested alone, which makes the area a square: 449 off on both axes is near, 450
    // on either one is not.
    const bool near = std::abs(vehicle->x - x) < POP_IN_DISTANCE && std::abs(vehicle->y - y) < POP_IN_DISTANCE;
    if (near && _isHidden) {
        popIn(true);
    } else if (!near && !_isHidden) {
        playHideAnimation();
        if (_locationNameLabel) {
            setLabelShown(false);
        }
        _isHidden = true;
    }
}

void LocationObject::popIn(bool animate) {
    if (_imageSprite) {
        if (animate) {
            playShowAnimation();
        } else {
            // A town that shrank away was left at scale 0, so making it visible without restoring
            // the scale would show nothing.
            _imageSprite->alpha = 1;
            _imageSprite->setScale(1);
        }
        _imageSprite->setVisible(true);
    }
    if (_locationNameLabel && hasVisited()) {
        showLabel();
    }
    _isHidden = false;
}

void LocationObject::playShowAnimation() {
    if (!_imageSprite) {
        return;
    }
    _imageSprite->setScale(0);
    _imageSprite->scaleX.animateTo(1, POP_IN_ANIMATION_DURATION, engine::ease::bounceOut);
    _imageSprite->scaleY.animateTo(1, POP_IN_ANIMATION_DURATION, engine::ease::bounceOut);
}

void LocationObject::playHideAnimation() {
    if (!_imageSprite) {
        return;
    }
    _imageSprite->setScale(1);
    _imageSprite->scaleX.animateTo(0, POP_IN_ANIMATION_DURATION, engine::ease::expoIn);
    _imageSprite->scaleY.animateTo(0, POP_IN_ANIMATION_DURATION, engine::ease::expoIn);
    // The delayed call holds the town weakly, so it neither keeps a removed town alive nor touches
    // one that is gone.
    std::weak_ptr<LocationObject> self = std::static_pointer_cast<LocationObject>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto town = self.lock();
            // The flag is read again when the delay ends, because the town may have popped in
            // meanwhile. The delay of 1 second outlasts the shrinking of 0.5, so the picture can
            // finish its animation first.
            if (town && town->_isHidden && town->_imageSprite) {
                town->_imageSprite->setVisible(false);
            }
        },
        kHiddenAfterSeconds);
}

void LocationObject::increaseUIScale() {
    // The font size itself tells which style is on, so repeated calls do nothing. The exact
    // comparison works because both sizes are set from these same constants.
    if (_locationNameLabel && _locationNameLabel->fontSize() == kLabelFontSize) {
        styleLabel(kZoomedOutLabelFontSize, kZoomedOutLabelStroke);
    }
}

void LocationObject::decreaseUIScale() {
    if (_locationNameLabel && _locationNameLabel->fontSize() == kZoomedOutLabelFontSize) {
        styleLabel(kLabelFontSize, kLabelStroke);
    }
}

// This shows icons but hides none, so when a place's state changes, call hideMiniIconUI first or
// icons from the earlier state remain.
bool LocationObject::showMiniIconUI() {
    if (!_mapLocation) {
        return false;
    }
    if (_mapLocation->isLocked()) {
        showIcon(_miniLockIcon, kLockIcon, 0);
        return true;
    }
    bool boss = false;
    bool mission = false;
    if (const auto scene = _worldMapScene.lock()) {
        for (const auto& competition : scene->enterableCompetitionsAt(_mapLocation->get_locationID())) {
            if (!competition) {
                continue;
            }
            boss = boss || competition->hasCompetitionWithType(CompetitionType::BOSS);
            // Recruit competitions share the mission icon.
            mission = mission || competition->hasCompetitionWithType(CompetitionType::MISSION) ||
                      competition->hasCompetitionWithType(CompetitionType::RECRUIT);
        }
    }
    if (boss) {
        // Each icon moves by half the other's width, so the pair touches and is centred together.
        // With a boss icon 60 wide and a mission icon 30 wide, the boss sits at -15 and spans -45
        // to 15, and the mission sits at 30 and spans 15 to 45.
        showIcon(_miniBossIcon, kBossIcon, mission ? -scaledWidthOf(kMissionIcon) / 2 : 0);
    }
    if (mission) {
        showIcon(_miniMissionIcon, kMissionIcon, boss ? scaledWidthOf(kBossIcon) / 2 : 0);
    }
    return boss || mission;
}

double LocationObject::scaledWidthOf(const char* item) const {
    const auto store = assets();
    const auto sheet = store ? store->getSheet(kMapUiAtlas, false) : nullptr;
    const auto texture = sheet ? sheet->texture(item) : nullptr;
    // A missing texture counts as zero width, which leaves the other icon centred.
    return texture ? texture->width() * kIconScale : 0;
}

void LocationObject::showIcon(std::shared_ptr<engine::ImageSprite>& icon, const char* item, double shiftX) {
    if (!icon) {
        const auto store = assets();
        const auto sheet = store ? store->getSheet(kMapUiAtlas, false) : nullptr;
        auto texture = sheet ? sheet->texture(item) : nullptr;
        // The slot stays empty on failure, so a later call tries again.
        if (!texture) {
            return;
        }
        icon = std::make_shared<engine::ImageSprite>(std::move(texture));
        icon->centerAnchor();
        icon->setScale(kIconScale);
        icon->setPointerEnabled(false);
        addPicture(icon, item);
    }
    // The position is set on each call, not just at creation, because the shift changes when a
    // second icon joins or drops out.
    icon->setXY(get_tileWidth() / 2 + shiftX, -get_tileHeight() / 2 - kIconRise);
    icon->setVisible(true);
}

void LocationObject::hideMiniIconUI() {
    for (const auto* icon : {&_miniLockIcon, &_miniBossIcon, &_miniMissionIcon}) {
        if (*icon) {
            (*icon)->setVisible(false);
        }
    }
}

void LocationObject::setupFireworksAnimation() {
    auto* at = entityPointer();
    auto* layer = at != nullptr ? at->parentPointer() : nullptr;
    const auto store = assets();
    if (_fireworksSprite || layer == nullptr || !store) {
        return;
    }
    // The fireworks get a holder of their own in the layer, beside this object and not inside it.
    // They are therefore placed from the object's position at this moment: an object at 1000, 500
    // puts them at 940, 360. Hiding the place does not hide them; removeFireworksAnimation takes
    // them away.
    _fireworksSprite = std::make_shared<FireworksAnimatedSprite>(*store);
    _fireworksSprite->setScale(1);
    _fireworksSprite->setXY(x - kFireworksShiftLeft, y - kFireworksRise);
    auto holder = engine::Entity::create("fireworks");
    holder->addComponent(_fireworksSprite);
    layer->addChild(holder);
}

void LocationObject::removeFireworksAnimation() {
    if (!_fireworksSprite) {
        return;
    }
    if (auto holder = _fireworksSprite->entity()) {
        holder->dispose();
    }
    // Clearing the slot is what lets setupFireworksAnimation make a new set later.
    _fireworksSprite.reset();
}

} // namespace brazemire
