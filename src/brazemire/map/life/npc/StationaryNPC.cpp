/*
 * Draws a camp's picture and, each time the player sets off, decides whether the camp shows, hides
 * or leaves the map. Starting the object subscribes it to the movement signal, and from then on
 * onPlayerMoved does the deciding. Being a black-market trader changes two things here: the
 * picture's scale and whether the camp may be consumed.
 */
#include "brazemire/map/life/npc/StationaryNPC.h"

#include "brazemire/data/records/NPCData.h"
#include "brazemire/map/travel/pathfinding/PathfindingManager.h"
#include "engine/AssetLoader.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

StationaryNPC::StationaryNPC(std::shared_ptr<NPCData> npcData, std::weak_ptr<PlayerMapObject> playerMapObject,
                             const std::shared_ptr<WorldTiledMap>& tiledMap,
                             std::weak_ptr<PathfindingManager> pathfindingManager, std::string assetPath,
                             double tileWidth, double tileHeight, std::string npcCamperName)
    : NPCMapObject(std::move(npcData), std::move(playerMapObject), tiledMap, std::move(pathfindingManager),
                   std::move(assetPath), tileWidth, tileHeight),
      _npcCamperName(std::move(npcCamperName)) {}

bool StationaryNPC::isBlackMarket() const {
    return getNPCData() && getNPCData()->getNPCType() == NPCType::BLACK_MARKET;
}

void StationaryNPC::onStart() {
    NPCMapObject::onStart();
    // The listener holds a weak pointer, so the subscription does not itself keep the camp alive,
    // and a call after the camp is gone does nothing.
    std::weak_ptr<StationaryNPC> self = std::static_pointer_cast<StationaryNPC>(shared_from_this());
    if (const auto journeys = pathfindingManager()) {
        journeys->signalOnStartedMovement.connect(*this, [self](int, const MovementDescription&) {
            if (auto npc = self.lock()) {
                npc->onPlayerMoved();
            }
        });
    }
}

void StationaryNPC::setupImageSprite() {
    const auto store = assets();
    if (!store) {
        gantrel::Debug::logWarning("Make sure to fix this");
        return;
    }
    const auto sheet = store->getSheet(kCampAtlas, false);
    auto texture = sheet ? sheet->texture(_npcCamperName) : nullptr;
    if (!texture) {
        return;
    }
    _imageSprite = std::make_shared<engine::ImageSprite>(std::move(texture));
    _imageSprite->centerAnchor();
    _imageSprite->setXY(get_tileWidth() / 2, get_tileHeight() / 2);
    _imageSprite->setScale(isBlackMarket() ? kBlackMarketScale : kCampScale);
    _imageSprite->setPointerEnabled(false);
    addPicture(_imageSprite, "camp_picture");
}

void StationaryNPC::onPlayerMoved() {
    const bool inSight = isNearPlayer(true);
    setVisible(inSight);
    // Failing the first range test only hides the camp; failing the second as well consumes it. A
    // black-market trader that fails both stays hidden and can show again on a later journey.
    if (!inSight && !isNearPlayer(false) && !isBlackMarket()) {
        consume();
    }
}

} // namespace brazemire
