/*
 * Hosts one `MarketplaceSequence` on a child entity and turns its end into the end of the scene.
 * Starting the scene builds and starts the sequence, whose end callback leads to
 * `onSequenceEnded`; that brings the map's controls back, emits the close signal and closes the
 * scene.
 */
#include "brazemire/scenes/marketplace_scene/MarketplaceScene.h"

#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/scenes/marketplace_scene/sequence/MarketplaceSequence.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "engine/Entity.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

MarketplaceScene::MarketplaceScene(std::shared_ptr<Player> player, std::shared_ptr<MapLocation> location,
                                   int marketCost, const std::shared_ptr<WorldMapScene>& worldMapScene,
                                   bool canShowAgainButton)
    : _player(std::move(player)), _currentLocation(std::move(location)), _marketCost(marketCost),
      _worldMapScene(worldMapScene),
      _duzozoStatsManager(worldMapScene ? worldMapScene->getDuzozoStatsManager() : nullptr),
      _canShowAgainButton(canShowAgainButton) {}

void MarketplaceScene::onStart() {
    gantrel::SceneComponent::onStart();
    setupMaketplaceSequence();
}

void MarketplaceScene::setupMaketplaceSequence() {
    engine::Entity* owner = entityPointer();
    // A visit that cannot run ends at once, so the map's controls come back instead of staying
    // hidden.
    if (owner == nullptr || !_player || !_currentLocation) {
        onSequenceEnded();
        return;
    }
    auto holder = engine::Entity::create("marketplace sequence");
    owner->addChild(holder);
    auto sequence = std::make_shared<MarketplaceSequence>(_player, _currentLocation, _marketCost, _duzozoStatsManager,
                                                          _worldMapScene.lock(), _canShowAgainButton);
    // The sequence must hang below this scene before it starts, because its first step searches
    // its parents for the scene's layout.
    holder->addComponent(sequence);
    // The callback holds the scene weakly, since the scene owns the sequence through its child and
    // a strong pointer could keep both alive.
    std::weak_ptr<MarketplaceScene> weak = std::static_pointer_cast<MarketplaceScene>(shared_from_this());
    sequence->startSequence([weak] {
        if (auto self = weak.lock()) {
            self->onSequenceEnded();
        }
    });
}

void MarketplaceScene::onSequenceEnded() {
    if (_ended) {
        return;
    }
    // Set before the signal and the close, so a repeated end cannot emit or close twice.
    _ended = true;
    if (auto map = _worldMapScene.lock()) {
        map->showElementsOnOccluded();
    }
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

} // namespace brazemire
