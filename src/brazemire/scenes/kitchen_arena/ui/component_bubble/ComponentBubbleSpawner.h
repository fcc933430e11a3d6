#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {
class Random;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class ComponentBubble;

/// Sends a chef's bubbles up over the cooking show: given the dish's power and the round's achievements, it
/// makes every bubble at once with its own release time, then lets each rise over the chef as its time comes,
/// telling listeners of every one it lets go. One spawner follows one chef.
class ComponentBubbleSpawner final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 190;
    engine::ComponentKind kind() const override { return kKind; }

    /// A draw below this makes a share of 10 points rather than 1.
    static constexpr double kTenPointChance = 0.3;
    static constexpr int kLargeShare = 10;
    static constexpr int kSmallShare = 1;
    /// Bubbles start this far above the chef's feet, and this far left of them before the scatter.
    static constexpr double kHeightAboveChef = 250;
    static constexpr double kLeftOfChef = 50;

    /// `spawningXRange` is the width of the scatter round the place over the chef.
    ComponentBubbleSpawner(std::weak_ptr<engine::Sprite> chefToFollow, double spawningXRange);

    /// Resets the clock, turns release on and schedules the power bubbles over `durationSeconds`.
    void startSpawning(int power, double durationSeconds);
    /// Schedules one special bubble for each achievement, evenly over `durationSeconds`; neither resets the
    /// clock nor turns release on.
    void spawnSpecialBubbles(double durationSeconds, int discoveredTags = 0, int themeHits = 0, int judgePrefHits = 0,
                             int activatedTraits = 0);
    /// Lets no further bubble go; those still waiting are never shown.
    void stopSpawning();

    /// Emitted once for each bubble let go, after it is placed over the chef.
    engine::Signal<const std::shared_ptr<ComponentBubble>&>& get_signalComponentBubbleSpawned() {
        return _signalComponentBubbleSpawned;
    }
    /// `index` × `spacing` plus an offset drawn from [`lowest`, `highest`).
    double getTimeToSpawn(int index, double spacing, double lowest, double highest);
    /// Puts one bubble over the chef now.
    void spawnComponentBubble(const std::shared_ptr<ComponentBubble>& bubble);

    /// How a power is cut into bubbles: each share 1 point, or 10 when `draw` gives below 0.3, the last one cut
    /// down to what remains. `draw` gives a uniform number in [0, 1).
    static std::vector<int> splitIntoShares(int power, const std::function<double()>& draw);

    const std::vector<std::shared_ptr<ComponentBubble>>& pendingBubbles() const { return _componentBubbleSpawnArray; }
    bool canSpawn() const { return _canSpawn; }

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    engine::Random* random() const;

    std::weak_ptr<engine::Sprite> _chefToFollow;
    double _spawningXRange;
    std::vector<std::shared_ptr<ComponentBubble>> _componentBubbleSpawnArray;
    double _currentTime = 0;
    bool _canSpawn = false;
    engine::Signal<const std::shared_ptr<ComponentBubble>&> _signalComponentBubbleSpawned;
};

} // namespace brazemire
