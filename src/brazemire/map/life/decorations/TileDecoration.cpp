/*
 * Runs one short-lived animal or patch of foam from its start on a cell to its removal. Starting
 * it picks a picture by terrain and chance, fades it in and sets a timer; that timer begins the
 * fade-out, and a second one disposes of the object once the fade is over. Disposal takes it out
 * of the cell's residents. The timers hold weak pointers, so they do nothing if the object has
 * gone earlier. The sprite may be missing, and the fades allow for that.
 */
#include "brazemire/map/life/decorations/TileDecoration.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/map/WorldTiledMap.h"
#include "brazemire/map/life/LifeChance.h"
#include "brazemire/map/life/MapLifeHost.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/TileData.h"

#include <fmt/format.h>

namespace brazemire {

TileDecoration::TileDecoration(const std::shared_ptr<tiled::TiledMap>& tiledMap, WorldTileType worldTileType,
                               std::weak_ptr<MapLifeHost> host)
    : MapObject(tiledMap, kNominalSize, kNominalSize), _worldTileType(worldTileType), _host(std::move(host)) {}

std::string TileDecoration::landArtPath(bool butterfly, int variant) {
    return butterfly ? fmt::format("world_map/map_decorations/butterflies/butterfly{}", variant)
                     : fmt::format("world_map/map_decorations/bunnies/bunny{}", variant);
}

double TileDecoration::roll() const {
    return life::draw(entityPointer());
}

void TileDecoration::playSound(const std::string& path, double volume) const {
    auto* at = entityPointer();
    if (auto audio = at != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*at) : nullptr) {
        audio->playAudio(path, volume);
    }
}

void TileDecoration::onStart() {
    MapObject::onStart();
    if (_worldTileType == WorldTileType::SEA_TILE) {
        // Settled before setupAnimatedSprite() reads it; off the sea it stays false.
        _isWhale = roll() < kWhaleChance;
    }
    if (_isWhale) {
        const auto scene = host();
        const auto player = scene ? scene->playerMapObject() : nullptr;
        // The second draw is made only with the map on top, and the call also needs the player to
        // be at sea. With 0.2 for the whale and 0.2 for its call, at most about one sea decoration
        // in 25 is heard.
        if (scene && scene->isWorldMapOnTop() && roll() < kWhaleSoundChance && player &&
            player->getTileTypeOfTileParent() == WorldTileType::SEA_TILE) {
            playSound(kWhaleSound, kWhaleVolume);
        }
    }
    // The sprite must exist before the fade-in, which skips a missing one.
    setupAnimatedSprite();
    playEnterAnimation();
    std::weak_ptr<TileDecoration> self = std::static_pointer_cast<TileDecoration>(shared_from_this());
    // The stay is counted from here and includes the fade-in: a roll of 0.4 gives 10 + 5 * 0.4 =
    // 12 s, and disposal follows 2 s after that.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto decoration = self.lock()) {
                decoration->playExitAnimation();
            }
        },
        kShortestStaySeconds + kStaySpreadSeconds * roll());
}

void TileDecoration::setupAnimatedSprite() {
    switch (_worldTileType) {
    case WorldTileType::SEA_TILE:
        showFlipbook(_isWhale ? kWhaleArt : kSeaFoamArt);
        break;
    case WorldTileType::LAND_TILE: {
        // Two separate draws make the four land pictures equally likely: 0.7 then 0.3 gives
        // butterfly1.
        const bool butterfly = roll() >= 0.5;
        const int variant = roll() < 0.5 ? 1 : 2;
        showFlipbook(landArtPath(butterfly, variant));
        break;
    }
    default:
        // Shores and rivers have no animal of their own: the decoration passes there unseen.
        break;
    }
}

void TileDecoration::showFlipbook(const std::string& art) {
    // When the store or the flipbook is missing, no sprite is kept, but the timers set in
    // onStart() still run, so the unseen object leaves its cell on time.
    const auto store = assets();
    if (!store) {
        return;
    }
    auto picture = std::make_shared<animated_sprite::AnimatedSprite>();
    if (!picture->setupFromFile(*store, art, true)) {
        return;
    }
    picture->setPointerEnabled(false);
    addPicture(picture, "decoration");
    picture->centerAnchor();
    // The loop runs from the start so that the animal is seen while it fades in, and begins afresh a moment
    // later, so that neighbours do not move in step.
    picture->loopAnimation(kIdleAnimation);
    // Stored before startDelayed(), which takes its weak pointer from this field.
    _animatedSprite = std::move(picture);
    startDelayed(kIdleAnimation, kShortestLoopDelay + kLoopDelaySpread * roll());
}

void TileDecoration::startDelayed(const std::string& animationName, double delaySeconds) {
    std::weak_ptr<animated_sprite::AnimatedSprite> sprite = _animatedSprite;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [sprite, animationName] {
            if (auto picture = sprite.lock()) {
                picture->loopAnimation(animationName);
            }
        },
        delaySeconds);
}

void TileDecoration::playEnterAnimation() {
    if (_animatedSprite) {
        _animatedSprite->alpha = 0;
        _animatedSprite->alpha.animateTo(1, kFadeSeconds);
    }
}

void TileDecoration::playExitAnimation() {
    if (_animatedSprite) {
        _animatedSprite->alpha.animateTo(0, kFadeSeconds);
    }
    std::weak_ptr<TileDecoration> self = std::static_pointer_cast<TileDecoration>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto decoration = self.lock();
            if (!decoration) {
                return;
            }
            // The entity is disposed of where there is one, and the object itself otherwise. The
            // local shared pointer keeps the object alive during the call.
            if (auto holder = decoration->entity()) {
                holder->dispose();
            } else {
                decoration->dispose();
            }
        },
        kFadeSeconds);
}

void TileDecoration::onDispose() {
    // The cell is left first, so that the parent link is read before the base class cleans up.
    leaveCell();
    MapObject::onDispose();
}

// Needs a living shared owner for shared_from_this(), so it belongs in disposal and cannot move to
// a destructor.
void TileDecoration::leaveCell() {
    const auto& cell = get_tileParent();
    if (!cell) {
        return;
    }
    cell->removeResident(
        std::static_pointer_cast<tiled::TileResident>(std::static_pointer_cast<TileDecoration>(shared_from_this())));
    setTileParent(nullptr);
}

} // namespace brazemire
