/*
 * Searches the nominees for the school's own entry and records the drawn winner, which may be
 * null.
 */
#include "brazemire/objects/school/AwardCategory.h"

#include "brazemire/objects/school/AwardNominee.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>

namespace brazemire {

std::shared_ptr<AwardNominee> AwardCategory::getNomineeFromPlayersSchool() const {
    // Empty entries are passed over; with several own chefs the first in list order is returned.
    auto own = std::find_if(_nominees.begin(), _nominees.end(),
                            [](const auto& nominee) { return nominee && nominee->getIsOwnChef(); });
    return own != _nominees.end() ? *own : nullptr;
}

void AwardCategory::setWinner(std::shared_ptr<AwardNominee> winner) {
    if (!winner) {
        gantrel::Debug::logError("awardWinner should not be null!");
    }
    _awardWinner = std::move(winner);
}

} // namespace brazemire
