/*
 * Appends each award the school gains to its list, ignoring null and keeping, with a warning, one
 * that lacks an owner or a year.
 */
#include "brazemire/objects/school/AwardsManager.h"

#include "brazemire/objects/award/Award.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

void AwardsManager::gainAward(std::shared_ptr<Award> award) {
    if (!award) {
        return;
    }
    if (!award->getAwardOwner() || award->getYearAwarded() == 0) {
        gantrel::Debug::logWarning("The award " + award->getAwardID() + " was gained without a winner or a year");
    }
    _awardsArray.push_back(std::move(award));
}

} // namespace brazemire
