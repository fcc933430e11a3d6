/*
 * Hides an instant move of the vehicle behind a black fade built from chained delays. Both public
 * journeys hand playTimeline two callbacks: the first moves the vehicle under full black at 0.5 s,
 * the second finishes the trip once the picture is back at 1 s. The map's own work goes through a
 * weakly held host, which is locked afresh at each step, so a step whose host is gone does
 * nothing. The callbacks hold the manager weakly too, so a waiting fade doesn't keep it alive. The
 * black overlay is made on the first trip and reused.
 */
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"

#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/TraitsManager.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/FastTravelHost.h"
#include "brazemire/tools/StageUtils.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

FastTravelManager::FastTravelManager(std::weak_ptr<FastTravelHost> worldMapScene)
    : _worldMapScene(std::move(worldMapScene)) {}

int FastTravelManager::cashPriceFor(int listedCashPrice, const Player& player) {
    // The discount is the trait's presence alone: its table values price other things.
    const int discount = TraitsManager::getUnlockedChefTrait(kMechanicTrait, player) ? kMechanicDiscount : 0;
    // The price can't fall below zero: with the discount of 50, a listed 120 becomes 70 and a
    // listed 30 becomes 0.
    return std::max(0, listedCashPrice - discount);
}

// The location is looked up again at each stage. With an unknown id the fade still plays, but the
// vehicle stays put and no arrival follows.
void FastTravelManager::fastTravelToLocation(const std::string& locationID) {
    std::weak_ptr<FastTravelManager> self = std::static_pointer_cast<FastTravelManager>(shared_from_this());
    playTimeline(
        [self, locationID] {
            if (auto alive = self.lock()) {
                alive->applyActualFastTravelByLocation(locationID);
            }
        },
        [self, locationID] {
            auto alive = self.lock();
            auto host = alive ? alive->_worldMapScene.lock() : nullptr;
            if (!host || !host->getFastTravelLocation(locationID)) {
                return;
            }
            host->showNearbyLocations();
            alive->onReachedDestination(locationID);
        });
}

// Ends with the nearby cities shown and no arrival, since a bare cell need not hold a location.
void FastTravelManager::fastTravelToCoordinate(const MapCoordinate& worldCell) {
    std::weak_ptr<FastTravelManager> self = std::static_pointer_cast<FastTravelManager>(shared_from_this());
    playTimeline(
        [self, worldCell] {
            if (auto alive = self.lock()) {
                alive->applyActualFastTravelByCoordinate(worldCell);
            }
        },
        [self] {
            auto alive = self.lock();
            if (auto host = alive ? alive->_worldMapScene.lock() : nullptr) {
                host->showNearbyLocations();
            }
        });
}

// Needs the manager to sit on an entity, because the delays are run on it. If the overlay can't be
// made, the fades do nothing but the move and the arrival keep the same timing.
void FastTravelManager::playTimeline(std::function<void()> teleport, std::function<void()> arrive) {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    _isTravelling = true;
    if (!_fadeOutOverlay) {
        setupFadeOutOverlay();
    }
    if (auto host = _worldMapScene.lock()) {
        // The HUD and map layers come back before the fade starts, so they darken with the rest
        // instead of popping in afterwards.
        host->showElementsOnOccluded();
    }
    playFadeOutAnimation();
    std::weak_ptr<FastTravelManager> self = std::static_pointer_cast<FastTravelManager>(shared_from_this());
    // The lambda is mutable because it moves the arrival callback on into the second delay; it is
    // meant to run once.
    gantrel::MiscUtils::callWithDelay(
        own,
        [self, teleport = std::move(teleport), arrive = std::move(arrive)]() mutable {
            auto alive = self.lock();
            if (!alive) {
                return;
            }
            // The move is made before the fade-in begins, while the black is at its full strength,
            // so the map's rebuilding stays hidden.
            teleport();
            alive->playFadeInAnimation();
            gantrel::MiscUtils::callWithDelay(
                alive->entityPointer(),
                [self, arrive = std::move(arrive)] {
                    auto stillAlive = self.lock();
                    if (!stillAlive) {
                        return;
                    }
                    stillAlive->_isTravelling = false;
                    arrive();
                },
                kFadeSeconds);
        },
        kFadeSeconds);
}

// Goes through the coordinate version first, so the competitions are drawn after the calendar has
// moved on.
void FastTravelManager::applyActualFastTravelByLocation(const std::string& locationID) {
    auto host = _worldMapScene.lock();
    auto location = host ? host->getFastTravelLocation(locationID) : nullptr;
    if (!location) {
        return;
    }
    applyActualFastTravelByCoordinate(MapCoordinate{location->get_col(), location->get_row()});
    host->generateNewCompetitionList(*location);
}

// The order matters to listeners: when the signal goes out, the vehicle is on its new cell and the
// calendar, if there is one, has already advanced.
void FastTravelManager::applyActualFastTravelByCoordinate(const MapCoordinate& worldCell) {
    auto host = _worldMapScene.lock();
    if (!host) {
        return;
    }
    host->teleportVehicleTo(worldCell);
    if (auto calendar = host->getCalendarManager()) {
        calendar->increaseAfterFastTravel();
    }
    signalOnFastTravelled.emit(worldCell);
}

void FastTravelManager::onReachedDestination(const std::string& locationID) {
    if (auto host = _worldMapScene.lock()) {
        host->arriveAtLocation(locationID);
    }
}

// Leaves the overlay null when there is no layout or stage, and the next trip tries again.
void FastTravelManager::setupFadeOutOverlay() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto stage = own != nullptr ? engine::getRootComponent<engine::Stage>(*own) : nullptr;
    if (!layout || !stage) {
        return;
    }
    const platform::PixelSize output = stage->outputSize();
    // The overlay is a child of the layout, so output pixels are divided by the layout's scale to
    // get its units. An output 1920 wide at scale 1.5 gives 1280, plus 5 on each side: 1290.
    const double width = static_cast<double>(output.width) / layout->scaleX + 2 * kOverlayOverhang;
    // For an output 1080 high at scale 1.5 this is 720. Over a layout 640 high, the black then
    // starts at -40 and ends at 680, centred on the layout.
    const double height = static_cast<double>(output.height) / layout->scaleY;
    _fadeOutOverlay = std::make_shared<engine::FillSprite>(engine::colorFromRgb(0x000000), width, height);
    _fadeOutOverlay->x = StageUtils::convertViewportToSceneCoordinates(0, *layout) - kOverlayOverhang;
    // A stage narrower than the design area shows bands above and below the layout; the black covers them too.
    _fadeOutOverlay->y = -(height - layout->naturalHeight()) / 2;
    // Stays hidden until a fade needs it.
    _fadeOutOverlay->setVisible(false);
    auto holder = engine::Entity::create("fast travel overlay");
    layout->entity()->addChild(holder);
    holder->addComponent(_fadeOutOverlay);
}

void FastTravelManager::playFadeOutAnimation() {
    if (!_fadeOutOverlay) {
        return;
    }
    if (engine::Entity* holder = _fadeOutOverlay->entityPointer()) {
        // Entities added to the layout since the last trip would otherwise be drawn over the
        // black.
        holder->moveToFront();
    }
    _fadeOutOverlay->setVisible(true);
    _fadeOutOverlay->alpha = 0;
    _fadeOutOverlay->alpha.animateTo(1, kFadeSeconds);
}

void FastTravelManager::playFadeInAnimation() {
    if (!_fadeOutOverlay) {
        return;
    }
    _fadeOutOverlay->setVisible(true);
    _fadeOutOverlay->alpha = 1;
    _fadeOutOverlay->alpha.animateTo(0, kFadeSeconds);
    // The overlay is held weakly by the delay, which hides it once it is fully transparent, so no
    // invisible sheet is left over the map between trips.
    std::weak_ptr<engine::FillSprite> overlay = _fadeOutOverlay;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [overlay] {
            if (auto shown = overlay.lock()) {
                shown->setVisible(false);
            }
        },
        kFadeSeconds);
}

void FastTravelManager::onDispose() {
    // Drops the manager's own reference only; the overlay's holder entity belongs to the layout.
    _fadeOutOverlay.reset();
    engine::Component::onDispose();
}

} // namespace brazemire
