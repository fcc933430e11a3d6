/*
 * Plans bubbles ahead and releases them by a clock. startSpawning and spawnSpecialBubbles both
 * append finished bubbles, each with its release time, to one pending list; onUpdate advances the
 * clock and hands those that are due to spawnComponentBubble, which attaches, places and announces
 * them. Timed release runs only between startSpawning and stopSpawning, and the times count from
 * the latest startSpawning. Engine services are looked up from the root on demand, so scheduling
 * needs the component to sit on an entity first.
 */
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubbleSpawner.h"

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/JudgePrefHitBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeDiscoveryBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeHitBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/TraitActivatedBubble.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace brazemire {

namespace {

std::shared_ptr<SpecialBubble> makeSpecialBubble(SpecialBubbleType type, engine::AssetLoader& assets,
                                                 double timeToSpawn) {
    switch (type) {
    case SpecialBubbleType::DISCOVERY_BUBBLE:
        return std::make_shared<ThemeDiscoveryBubble>(assets, timeToSpawn);
    case SpecialBubbleType::THEME_HIT_BUBBLE:
        return std::make_shared<ThemeHitBubble>(assets, timeToSpawn);
    case SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE:
        return std::make_shared<JudgePrefHitBubble>(assets, timeToSpawn);
    case SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE:
        return std::make_shared<TraitActivatedBubble>(assets, timeToSpawn);
    }
    // Reached only for a value outside the four kinds. onUpdate reads each pending bubble without
    // a null check, so the list must not receive this result.
    return nullptr;
}

} // namespace

ComponentBubbleSpawner::ComponentBubbleSpawner(std::weak_ptr<engine::Sprite> chefToFollow, double spawningXRange)
    : _chefToFollow(std::move(chefToFollow)), _spawningXRange(spawningXRange) {}

engine::Random* ComponentBubbleSpawner::random() const {
    engine::Entity* own = entityPointer();
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    return services ? &services->random() : nullptr;
}

std::vector<int> ComponentBubbleSpawner::splitIntoShares(int power, const std::function<double()>& draw) {
    std::vector<int> shares;
    int remainder = power;
    // Each share is at least 1, so `power` rounds are enough to use it all up. A power of 12 with
    // draws 0.1, 0.5 and 0.2 gives 10, 1 and 1, the last ten being cut to the one point left. Zero
    // or less gives no shares.
    for (int attempt = 0; attempt < power && remainder > 0; ++attempt) {
        const int share = std::min(draw() < kTenPointChance ? kLargeShare : kSmallShare, remainder);
        shares.push_back(share);
        remainder -= share;
    }
    return shares;
}

double ComponentBubbleSpawner::getTimeToSpawn(int index, double spacing, double lowest, double highest) {
    engine::Random* chance = random();
    return index * spacing + (chance != nullptr ? chance->between(lowest, highest) : lowest);
}

void ComponentBubbleSpawner::startSpawning(int power, double durationSeconds) {
    // Bubbles still pending are kept and measured against the restarted clock.
    _currentTime = 0;
    _canSpawn = true;
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    engine::Random* chance = random();
    if (!assets || chance == nullptr) {
        return;
    }
    const std::vector<int> shares = splitIntoShares(power, [chance] { return chance->next(); });
    if (shares.empty()) {
        return;
    }
    const double spacing = durationSeconds / static_cast<double>(shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // The offset reaches a full spacing either way, so neighbours can swap order. Three shares
        // over 6 seconds have a spacing of 2, and index 1 falls anywhere from 0 up to 4. A
        // negative time, possible for index 0, simply means the next update.
        const double releaseAt = getTimeToSpawn(static_cast<int>(i), spacing, -spacing, spacing);
        _componentBubbleSpawnArray.push_back(std::make_shared<ComponentBubble>(*assets, *chance, releaseAt, shares[i]));
    }
}

void ComponentBubbleSpawner::spawnSpecialBubbles(double durationSeconds, int discoveredTags, int themeHits,
                                                 int judgePrefHits, int activatedTraits) {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    if (!assets) {
        return;
    }
    std::vector<SpecialBubbleType> kinds;
    const std::pair<SpecialBubbleType, int> counts[] = {
        {SpecialBubbleType::DISCOVERY_BUBBLE, discoveredTags},
        {SpecialBubbleType::THEME_HIT_BUBBLE, themeHits},
        {SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE, judgePrefHits},
        {SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE, activatedTraits},
    };
    for (const auto& [type, count] : counts) {
        // A negative count converted to std::size_t would become huge, so it is raised to 0 first.
        kinds.insert(kinds.end(), static_cast<std::size_t>(std::max(count, 0)), type);
    }
    if (kinds.empty()) {
        return;
    }
    const double spacing = durationSeconds / static_cast<double>(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // No random offset here: 1 discovery and 2 theme hits over 6 seconds are due at 0, 2 and
        // 4, in the order of the table above.
        _componentBubbleSpawnArray.push_back(makeSpecialBubble(kinds[k], *assets, static_cast<double>(k) * spacing));
    }
}

void ComponentBubbleSpawner::stopSpawning() {
    _canSpawn = false;
}

void ComponentBubbleSpawner::onUpdate(double elapsedSeconds) {
    engine::Component::onUpdate(elapsedSeconds);
    // The clock stands still while release is off or nothing is waiting.
    if (!_canSpawn || _componentBubbleSpawnArray.empty()) {
        return;
    }
    _currentTime += elapsedSeconds;
    // A copy, since a listener may stop the spawner or dispose it while the frame's bubbles go out.
    const std::vector<std::shared_ptr<ComponentBubble>> pending = _componentBubbleSpawnArray;
    for (const auto& bubble : pending) {
        if (!_canSpawn || isDisposed()) {
            return;
        }
        if (bubble->get_timeToSpawn() <= _currentTime) {
            // Removed before it goes out, so a listener that looks at the pending list no longer
            // finds it; the copy keeps the bubble alive meanwhile.
            std::erase(_componentBubbleSpawnArray, bubble);
            spawnComponentBubble(bubble);
        }
    }
}

void ComponentBubbleSpawner::spawnComponentBubble(const std::shared_ptr<ComponentBubble>& bubble) {
    engine::Entity* own = entityPointer();
    if (own == nullptr || !bubble) {
        return;
    }
    auto holder = engine::Entity::create("component bubble");
    holder->addComponent(bubble);
    own->addChild(holder);
    // With the chef gone the bubble is still attached and announced, just not placed.
    if (auto chef = _chefToFollow.lock()) {
        engine::Random* chance = random();
        const double half = _spawningXRange / 2;
        const double scatter = chance != nullptr ? chance->between(-half, half) : 0;
        // For a chef at x 400 and a range of 100, the bubble's x falls between 300 and 400.
        bubble->setXY(chef->x.get() - kLeftOfChef + scatter, chef->y.get() - kHeightAboveChef);
    }
    _signalComponentBubbleSpawned.emit(bubble);
}

void ComponentBubbleSpawner::onDispose() {
    engine::Component::onDispose();
    _componentBubbleSpawnArray.clear();
    _signalComponentBubbleSpawned.disconnectAll();
}

} // namespace brazemire
