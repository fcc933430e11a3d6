/*
 * Turns a click on a map cell into a walk of the player's vehicle and keeps the marker and the
 * location pop-up in step with it. onTileClicked filters the click, handleSelectionOfTarget checks
 * the tutorial and searches the path, and moveToPath starts the walk at once. Arrival comes back
 * through the pathfinder's destination signal, connected in onStart, which therefore needs the
 * host's player to exist by then. Tile indexes are local to the loaded map; the map's global
 * offsets are added wherever a location is looked up or a destination is announced.
 */
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"

#include "brazemire/map/MapTile.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/travel/LocationLookup.h"
#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/map/travel/WorldMapTravelHost.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/map/travel/pathfinding/PathfindingMarkerManager.h"
#include "engine/Entity.h"
#include "gantrel/audio/AudioPlayer.h"
#include "tiled/TileData.h"

#include <fmt/format.h>

namespace brazemire {
namespace {

/// The tutorial's first walk: while a section is not cleared, only its cell may be chosen.
struct TutorialWalk {
    const char* pendingSection;
    int col;
    int row;
    // Appears only in the refusal message; the check itself uses pendingSection.
    const char* sectionNamedInLog;
};
// The order matters, because the first row whose section is not cleared decides. Until part 2 is
// cleared only cell 115, 116 may be chosen, then only 117, 117 until part 3 is cleared.
constexpr TutorialWalk kTutorialWalks[] = {
    {"world_afterbattle1_part2", 115, 116, "world_afterbattle1_part1"},
    {"world_afterbattle1_part3", 117, 117, "world_afterbattle1_part2"},
};
constexpr const char* kUpgradeResultsSection = "base_upgrade_results1";
constexpr const char* kAfterBattle2Section = "world_afterbattle2";
constexpr const char* kQuestLogSection = "world_questlog_firsttime";
constexpr const char* kSecondBattleResultsSection = "battle2_resultscreen";
constexpr const char* kAfterBattle1Part3Section = "world_afterbattle1_part3";
constexpr const char* kIngredientRevealSection = "world_market_ingredientreveal2";
constexpr const char* kSelectChefSection = "world_market_selectchef";

} // namespace

PathfindingManager::PathfindingManager(std::weak_ptr<WorldMapTravelHost> worldMapManager)
    : _worldMapManager(std::move(worldMapManager)) {}

void PathfindingManager::onStart() {
    // Comes before the player check, so the marker is set up even when there is no player to
    // listen to.
    setupPathfindingMarkerManager();
    const auto host = _worldMapManager.lock();
    const auto player = host ? host->playerMapObject() : nullptr;
    if (!player) {
        return;
    }
    std::weak_ptr<PathfindingManager> self = std::static_pointer_cast<PathfindingManager>(shared_from_this());
    player->getMapPathfinder()->signalOnReachedDestination.connect(*this, [self](const MapCoordinate&) {
        if (auto manager = self.lock()) {
            manager->onReachedDestinationAfterMovement();
        }
    });
}

void PathfindingManager::setupPathfindingMarkerManager() {
    auto* at = entityPointer();
    const auto host = _worldMapManager.lock();
    // Without an entity or a host the marker manager stays null, which is why its users test it
    // first.
    if (at == nullptr || !host) {
        return;
    }
    _pathfindingMarkerManager =
        std::make_shared<PathfindingMarkerManager>(host->worldTiledMap(), host->tiledMapRenderer());
    auto holder = engine::Entity::create("pathfinding_marker");
    holder->addComponent(_pathfindingMarkerManager);
    at->addChild(holder);
}

void PathfindingManager::onTileClicked(const std::shared_ptr<MapTile>& tile) {
    const auto host = _worldMapManager.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    // Only ground layer 0 takes clicks, and none are taken during a walk. A map implies a host, so
    // the host can be used here without a test of its own.
    if (!tile || !map || !host->hasFinishedTriggerSequence() || tile->get_currentLayerNumber() != 0 ||
        _isCurrentlyMoving) {
        return;
    }
    const auto cell = map->get_tiledMapData()->getTileDataAt(0, tile->get_currentCol(), tile->get_currentRow());
    if (!cell) {
        return;
    }
    const auto player = host->playerMapObject();
    // moveToPath clears _calculatedPath once a walk starts, so a later click on the same cell goes
    // through the selection again.
    if (_targetTile == cell && _calculatedPath) {
        _lastTile = player ? player->get_tileParent() : nullptr;
    } else {
        handleSelectionOfTarget(cell);
    }
    // Has to follow the selection, since moveToPath closes the pop-up and this call may open it
    // again for the clicked cell. It also runs when the selection was refused.
    updateLocationPopUp(host, *tile, *cell);
}

void PathfindingManager::updateLocationPopUp(const std::shared_ptr<WorldMapTravelHost>& host, const MapTile& tile,
                                             const tiled::TileData& cell) {
    const auto map = host->worldTiledMap();
    auto& popUp = host->locationPopUp();
    // With a global offset of 100, local column 15 is looked up as world column 115.
    const auto location = host->locationLookup().getMapLocationAt(cell.get_colIndex() + map->getGlobalX(),
                                                                  cell.get_rowIndex() + map->getGlobalY());
    if (!location) {
        // Until this section is cleared, a click on a cell without a location leaves the pop-up as
        // it is.
        if (host->hasClearedTutorial(kSelectChefSection)) {
            popUp.closePopUp();
        }
        return;
    }
    const auto locationObject = cell.getResidentOfType<LocationObject>();
    const auto player = host->playerMapObject();
    const auto playerCell = player ? player->get_tileParent() : nullptr;
    // An empty _lastTile, or one that differs from the player's cell, brings a new competition
    // list; clicking again with _lastTile on that cell keeps the present one.
    if (!_lastTile || _lastTile != playerCell) {
        host->locationLookup().generateNewCompetitionList(*location);
    }
    // The moving flag is needed because the vehicle is made resident of its target as soon as the
    // walk starts. Without it, the buttons would show before the vehicle arrives.
    if (playerCell.get() == &cell && !_isCurrentlyMoving) {
        if (location->isLocked()) {
            popUp.showLockIcon();
        } else {
            popUp.showButtons(*location);
        }
    } else {
        popUp.hideButtons();
        popUp.hideLockIcon();
    }
    // A town is announced only when its location object is on the cell and not hidden; other
    // locations need no such object.
    if (!location->isATown() || (locationObject && !locationObject->isHidden())) {
        if (tutorialAllowsPopUp(host)) {
            popUp.popUpAt(tile, location->get_name().value_or(""));
        }
        // The icons are set even when the tutorial holds back the pop-up itself.
        popUp.setupMiniIcons(location->isLocked(), location->hasCompetitionWithType(CompetitionType::BOSS),
                             location->hasCompetitionWithType(CompetitionType::RECRUIT),
                             location->hasCompetitionWithType(CompetitionType::MISSION));
    }
}

// Any one of three stretches of the tutorial is enough. For example, with the upgrade results
// cleared and the second battle's results still open, the pop-up is allowed whatever the state of
// the quest log section.
bool PathfindingManager::tutorialAllowsPopUp(const std::shared_ptr<WorldMapTravelHost>& host) const {
    const auto cleared = [&host](const char* section) { return host->hasClearedTutorial(section); };
    return (cleared(kAfterBattle2Section) && cleared(kQuestLogSection)) ||
           (cleared(kUpgradeResultsSection) && !cleared(kSecondBattleResultsSection)) ||
           (cleared(kAfterBattle1Part3Section) && !cleared(kIngredientRevealSection));
}

// The host is used untested, so it must exist; handleSelectionOfTarget makes sure of that by
// finding the player and the map through it first.
bool PathfindingManager::tutorialAllows(const tiled::TileData& cell) {
    const auto host = _worldMapManager.lock();
    const auto cleared = [&host](const char* section) { return host->hasClearedTutorial(section); };
    bool walkRestricted = false;
    for (const auto& walk : kTutorialWalks) {
        if (cleared(walk.pendingSection)) {
            continue;
        }
        walkRestricted = true;
        if (cell.get_colIndex() != walk.col || cell.get_rowIndex() != walk.row) {
            host->logToDebugOverlay(fmt::format("Cannot move to {}, {}. Not finished {} tutorial yet.",
                                                cell.get_colIndex(), cell.get_rowIndex(), walk.sectionNamedInLog));
            return false;
        }
        host->hideTutorialArrow();
        // Later rows must not be tested once this one has accepted the cell, since they name a
        // different cell and would refuse it.
        break;
    }
    // After both walks, no cell may be chosen until the upgrade results are cleared. During a walk
    // this does not apply, so its one cell stays open.
    if (!walkRestricted && !cleared(kUpgradeResultsSection)) {
        return false;
    }
    // Movement also stops between the end of the second battle's section and the first quest log,
    // even for a cell a tutorial walk has just accepted.
    return !(cleared(kAfterBattle2Section) && !cleared(kQuestLogSection));
}

void PathfindingManager::handleSelectionOfTarget(const std::shared_ptr<tiled::TileData>& cell) {
    const auto host = _worldMapManager.lock();
    const auto player = host ? host->playerMapObject() : nullptr;
    const auto map = host ? host->worldTiledMap() : nullptr;
    if (!cell || !player || !player->isVisible() || !map || !tutorialAllows(*cell)) {
        return;
    }
    if (_pathfindingMarkerManager) {
        _pathfindingMarkerManager->showMarker();
        // Undoes the impassable look an earlier refused click may have left, before the search
        // decides anew.
        _pathfindingMarkerManager->setTargetToPassable();
        _pathfindingMarkerManager->changeToPointer();
        if (const auto& view = cell->get_tiledMapTile()) {
            _pathfindingMarkerManager->moveTargetMarkerToTile(*view);
        }
    }
    _calculatedPath = player->getPathToTile(cell->get_colIndex(), cell->get_rowIndex());
    // The limit grows with the width of the view. If the factor were 2 and 20 tiles were visible,
    // a path of 40 cells, its start included, would pass and one of 41 would be refused.
    const auto longest =
        static_cast<std::size_t>(kMaxPathWidths) * static_cast<std::size_t>(map->getVisibleNumberOfHorizontalTiles());
    if (_calculatedPath && _calculatedPath->size() <= longest) {
        signalOnCalculatedPath.emit(*_calculatedPath);
        // Set only for an accepted path and before moveToPath, which does nothing without a
        // target. A refused cell leaves the earlier target in place.
        _targetTile = cell;
        playTapSound();
        moveToPath();
        return;
    }
    const auto& playerCell = player->get_tileParent();
    // The player's own cell is never marked as impassable.
    if (playerCell != cell && _pathfindingMarkerManager) {
        _pathfindingMarkerManager->setTargetToImpassable();
    }
}

void PathfindingManager::playTapSound() {
    auto* at = entityPointer();
    if (auto audio = at != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*at) : nullptr) {
        audio->playAudio(kTapSound);
    }
}

void PathfindingManager::moveToPath() {
    const auto host = _worldMapManager.lock();
    const auto player = host ? host->playerMapObject() : nullptr;
    const auto from = player ? player->get_tileParent() : nullptr;
    if (!player || !from || !_targetTile || !_calculatedPath) {
        return;
    }
    host->locationPopUp().closePopUp();
    if (_pathfindingMarkerManager) {
        _pathfindingMarkerManager->changeToFlag();
    }
    const auto description = MovementDescription::between(from->get_colIndex(), from->get_rowIndex(),
                                                          _targetTile->get_colIndex(), _targetTile->get_rowIndex());
    const auto path = *_calculatedPath;
    player->traversePath(path);
    // From here on the vehicle counts as standing on its target, though its picture is still on the way.
    const std::shared_ptr<tiled::TileResident> resident = player;
    from->removeResident(resident);
    _targetTile->setResident(resident);
    // Set before the signal, so listeners already find the walk under way; clicks are ignored
    // until arrival clears it.
    _isCurrentlyMoving = true;
    // The path includes the starting cell, so five entries are reported as four steps.
    signalOnStartedMovement.emit(static_cast<int>(path.size()) - 1, description);
    _calculatedPath.reset();
}

void PathfindingManager::onReachedDestinationAfterMovement() {
    // The flag and the marker are dealt with before the early return, so clicks work again even if
    // the map or target is missing.
    _isCurrentlyMoving = false;
    if (_pathfindingMarkerManager) {
        _pathfindingMarkerManager->hideMarker();
    }
    const auto host = _worldMapManager.lock();
    const auto map = host ? host->worldTiledMap() : nullptr;
    if (!map || !_targetTile) {
        return;
    }
    const int worldCol = _targetTile->get_colIndex() + map->getGlobalX();
    const int worldRow = _targetTile->get_rowIndex() + map->getGlobalY();
    const auto player = host->playerMapObject();
    const auto at = player ? player->getCurrentCoordinate() : std::nullopt;
    // When no location lies under the player, the current one is removed before listeners hear of
    // the arrival.
    if (!at || !host->locationLookup().getMapLocationAt(at->col + map->getGlobalX(), at->row + map->getGlobalY())) {
        host->locationLookup().removeCurrentLocation();
    }
    signalOnReachedDestination.emit(MapCoordinate{worldCol, worldRow});
}

// Drops a held path and hides the marker, but does not stop a walk: the target and the moving flag
// stay as they are.
void PathfindingManager::resetPathfind() {
    _calculatedPath.reset();
    if (_pathfindingMarkerManager) {
        _pathfindingMarkerManager->hideMarker();
    }
}

} // namespace brazemire
