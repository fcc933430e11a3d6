/*
 * Records which battler cooked each round and finds battlers by their chef's id.
 */
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"

#include "brazemire/objects/chef/Chef.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void BattlerGroup::setSelectedBattler(std::shared_ptr<Battler> battler, int roundNumber) {
    if (roundNumber < 1) {
        gantrel::Debug::logWarning("A round's battler needs a round from 1");
        return;
    }
    const auto place = static_cast<std::size_t>(roundNumber - 1);
    // Rounds may arrive out of order: recording round 3 first makes the list three long, with null
    // at places 0 and 1. Readers of the list must expect such gaps.
    if (_selectedBattlers.size() <= place) {
        _selectedBattlers.resize(place + 1);
    }
    _selectedBattlers[place] = std::move(battler);
}

std::shared_ptr<Battler> BattlerGroup::getBattlerByID(const std::string& chefID) const {
    for (const auto& battler : _battlerArray) {
        // Battlers without a chef are passed over.
        if (battler->get_chef() && battler->get_chef()->get_chefID().chefIDString == chefID) {
            return battler;
        }
    }
    return nullptr;
}

} // namespace brazemire
