/*
 * Issues the awards invitation for a calendar year and remembers which year had it last. A day
 * change that reaches the award day marks the year as held, saves it at once and shows the
 * invitation scene after a short delay. The remembered year also comes back from the save store
 * through a callback, which can run after a day change has already marked a newer one. The
 * callbacks hold the manager weakly, so one that runs after it is gone does nothing.
 */
#include "brazemire/managers/DuzozoAwardsManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/data_holders/DayChange.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/SaveManager.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

namespace brazemire {

DuzozoAwardsManager::DuzozoAwardsManager(InvitationFactory makeInvitation)
    : _makeInvitation(std::move(makeInvitation)) {}

void DuzozoAwardsManager::onStart() {
    const int awardDay = GlobalConfig::getInt("duzozoAwardDays", entityPointer());
    // Zero or a negative setting falls back to the default, since with such a threshold the first
    // day change of a new year would already bring the invitation.
    _duzozoAwardDays = awardDay > 0 ? awardDay : kDefaultAwardDay;
    loadLastYearHeld();
}

void DuzozoAwardsManager::listenToCalendarManager(CalendarManager& calendar) {
    std::weak_ptr<DuzozoAwardsManager> self = std::static_pointer_cast<DuzozoAwardsManager>(shared_from_this());
    calendar.signalOnDayChanged.connect(*this, [self](const DayChange& change) {
        if (auto alive = self.lock()) {
            alive->onDayChanged(change);
        }
    });
}

void DuzozoAwardsManager::onDayChanged(const DayChange& change) {
    // With year 2 held and award day 170, day 169 of year 3 returns and day 170 goes on. An
    // advance that skips to day 175 goes on too, as the test is not for equality. Day 176 then
    // stops at the year check, 3 <= 3.
    if (change.year <= _yearDuzozoLastHeld || change.day < _duzozoAwardDays) {
        return;
    }
    // Held before the player answers, so that quitting now brings no second invitation this year.
    _yearDuzozoLastHeld = change.year;
    _hasHeldSinceStart = true;
    saveLastYearHeld();
    std::weak_ptr<DuzozoAwardsManager> self = std::static_pointer_cast<DuzozoAwardsManager>(shared_from_this());
    // Copied because the delayed callback runs after the reference to the day change may have
    // ended.
    const int year = change.year;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self, year] {
            if (auto alive = self.lock()) {
                alive->showInvitation(year);
            }
        },
        kInvitationDelaySeconds);
}

void DuzozoAwardsManager::showInvitation(int awardsYear) {
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    // The factory is tested first, as calling an empty std::function throws.
    auto invitation = _makeInvitation ? _makeInvitation(awardsYear) : nullptr;
    if (!scenes || !invitation) {
        return;
    }
    // The invitation comes once a year: it waits for whatever screen is arriving rather than being refused.
    scenes->pushSceneWhenFree(std::move(invitation),
                              std::make_shared<pallimo::PopEnterTransition>(kInvitationSeconds, engine::ease::expoOut));
}

void DuzozoAwardsManager::saveLastYearHeld() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveYearDuzozoLastHeld(_yearDuzozoLastHeld);
    }
}

void DuzozoAwardsManager::loadLastYearHeld() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!saves) {
        return;
    }
    std::weak_ptr<DuzozoAwardsManager> self = std::static_pointer_cast<DuzozoAwardsManager>(shared_from_this());
    saves->loadYearDuzozoLastHeld(*this, [self](const engine::Json& year) {
        // If year 3 was marked before the store answered with 2, taking the 2 would let the next
        // day change invite for year 3 again.
        if (auto alive = self.lock(); alive && !alive->_hasHeldSinceStart) {
            alive->_yearDuzozoLastHeld = static_cast<int>(year.integer());
        }
    });
}

} // namespace brazemire
