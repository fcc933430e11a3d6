/*
 * Pure calculations for the location pop-up: they keep no state and work from their arguments
 * alone, so they can be called in any order.
 */
#include "brazemire/scenes/world_map_scene/ui/LocationPopUpRules.h"

#include "brazemire/enums/CompetitionType.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire {

// With the trait a cost of 25 becomes 15, and a cost of 6 becomes 0 instead of -4.
int LocationPopUpRules::marketPriceFor(int marketCost, bool hasMiserTrait) {
    // A market cheaper than the discount is free, not a payment to the player.
    return hasMiserTrait ? std::max(0, marketCost - kMiserDiscount) : marketCost;
}

bool LocationPopUpRules::needsLongPlate(const std::string& name) {
    // name.size() would count bytes, and accented letters take more than one in UTF-8.
    return engine::utf8::length(name) >= kLongNameLength;
}

std::vector<double> LocationPopUpRules::rowPositions(const std::vector<double>& widths, double spacing) {
    std::vector<double> centres;
    double left = 0;
    for (double width : widths) {
        centres.push_back(left + width / 2);
        left += width + spacing;
    }
    // The loop adds a spacing after the last piece too, so it is taken off here. Widths 100 and 50
    // with spacing 10 give centres 50 and 135 and a span of 160, which shift to -30 and 55.
    const double span = widths.empty() ? 0 : left - spacing;
    for (double& centre : centres) {
        centre -= span / 2;
    }
    return centres;
}

bool LocationPopUpRules::hasUnclearedBoss(const std::vector<std::shared_ptr<Competition>>& competitions,
                                          const Player& player) {
    for (const auto& competition : competitions) {
        // Null competitions and null rounds are skipped.
        if (!competition) {
            continue;
        }
        for (const auto& round : competition->getCompetitionRoundsArray()) {
            if (round && round->get_competitionType() == CompetitionType::BOSS &&
                !player.isAClearedCompetition(round->getCompetitionID())) {
                return true;
            }
        }
    }
    return false;
}

} // namespace brazemire
