/*
 * Keeps the rounds of a competition in a map by number and mirrors them in an array for callers
 * that walk them in order.
 */
#include "brazemire/objects/competition/Competition.h"

#include "brazemire/objects/competition/CompetitionRound.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>

namespace brazemire {

void Competition::addRound(const std::shared_ptr<CompetitionRound>& round, int roundNumber) {
    if (!round) {
        return;
    }
    if (roundNumber < 1 || roundNumber > kMaxRoundNumber) {
        gantrel::Debug::logWarning("The round " + round->getCompetitionID() + " has no round number in 1 to 20");
        return;
    }
    // shared_from_this throws std::bad_weak_ptr when no shared pointer holds this competition.
    round->setCompetitionParent(shared_from_this());
    _roundsByNumber[roundNumber] = round;
    // Rebuilt from the sorted map, so rounds may arrive in any order and a replaced one
    // disappears. With only rounds 1 and 3 stored, round 3 is at index 1.
    _competitionRoundArray.clear();
    for (const auto& [number, stored] : _roundsByNumber) {
        _competitionRoundArray.push_back(stored);
    }
}

std::shared_ptr<CompetitionRound> Competition::getCompetitionRound(int roundNumber) const {
    const auto found = _roundsByNumber.find(roundNumber);
    return found == _roundsByNumber.end() ? nullptr : found->second;
}

bool Competition::hasCompetitionWithType(CompetitionType type) const {
    return std::any_of(_competitionRoundArray.begin(), _competitionRoundArray.end(),
                       [&](const auto& round) { return round->get_competitionType() == type; });
}

} // namespace brazemire
