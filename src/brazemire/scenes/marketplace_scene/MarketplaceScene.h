#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <memory>

namespace brazemire {

class DuzozoStatsManager;
class MapLocation;
class Player;
class WorldMapScene;

/// A market visit over the world map: the player pays the location's price by picking a chef, who brings
/// one to three ingredient cards out of the sack. The whole course is one `MarketplaceSequence`; this scene
/// holds what it needs and closes when it ends. A free visit (a friend's gift) costs nothing and cannot be
/// repeated or cancelled.
class MarketplaceScene final : public gantrel::SceneComponent {
public:
    MarketplaceScene(std::shared_ptr<Player> player, std::shared_ptr<MapLocation> location, int marketCost,
                     const std::shared_ptr<WorldMapScene>& worldMapScene, bool canShowAgainButton = true);

    std::string className() const override { return "MarketplaceScene"; }

    /// Brings the map's controls back and closes the visit.
    void onSequenceEnded();

    const std::shared_ptr<Player>& player() const { return _player; }
    const std::shared_ptr<MapLocation>& location() const { return _currentLocation; }
    int marketCost() const { return _marketCost; }
    std::shared_ptr<WorldMapScene> worldMapScene() const { return _worldMapScene.lock(); }
    /// The visit's layout, which its sequence drives.
    std::shared_ptr<engine::SceneLayout> visitLayout() const { return layout(); }

protected:
    void onStart() override;

private:
    void setupMaketplaceSequence();

    std::shared_ptr<Player> _player;
    std::shared_ptr<MapLocation> _currentLocation;
    int _marketCost;
    std::weak_ptr<WorldMapScene> _worldMapScene;
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    bool _canShowAgainButton;
    bool _ended = false;
};

} // namespace brazemire
