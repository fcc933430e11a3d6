/*
 * Tracks fame as two resources, a level and a point count, each placed on a child entity of its
 * own once the manager joins an entity. A gain looks up the next level's threshold in the game
 * tables, adds the points and then may raise the level. Points are not spent by a level step, and
 * a loss lowers only the count.
 */
#include "brazemire/objects/player/FameManager.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/data_holders/FameLevel.h"
#include "brazemire/objects/resource/Resource.h"
#include "engine/Entity.h"

namespace brazemire {

FameManager::FameManager()
    : _fameLevel(std::make_shared<Resource>("fameLevel")), _fameCount(std::make_shared<Resource>("fameCount")) {
    _fameLevel->setAmount(1);
}

void FameManager::onAdded() {
    auto own = entity();
    if (!own) {
        return;
    }
    for (const auto& resource : {_fameLevel, _fameCount}) {
        // A resource that already sits on an entity is skipped, so being added again makes no
        // second holder.
        if (!resource->entity()) {
            auto holder = engine::Entity::create(resource->getResourceName());
            own->addChild(holder);
            holder->addComponent(resource);
        }
    }
}

int FameManager::getFameLevelAmount() const {
    return _fameLevel->getCurrentAmount();
}

// If level 3 needs 100 points and level 4 needs 250, a gain of 300 from 0 at level 2 leads to
// level 3 only.
void FameManager::increaseFameCount(int points) {
    int threshold = 0;
    if (engine::Entity* own = entityPointer()) {
        if (auto tables = engine::getRootComponent<GameTables>(*own)) {
            if (auto next = tables->getFameLevelByID(getFameLevelAmount() + 1)) {
                threshold = next->getFamePointsMin();
            }
        }
    }
    _fameCount->increaseAmount(points);
    // One step a gain, however many thresholds it passes: the next gain, of any amount, takes the next step.
    if (getFameLevelAmount() < kHighestEarnedLevel && _fameCount->getCurrentAmount() >= threshold) {
        _fameLevel->increaseAmount(1);
    }
}

// Neither the points nor the cap on earned levels is consulted here.
void FameManager::setFameCountLevel(int level) {
    _fameLevel->setAmount(level);
}

} // namespace brazemire
