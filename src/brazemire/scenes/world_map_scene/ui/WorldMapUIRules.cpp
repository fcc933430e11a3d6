/*
 * Computes HUD answers from the arguments alone and keeps no state of its own. A tap is judged by
 * a chain of refusals, and tutorial progress comes in only through the callback in the gate state.
 */
#include "brazemire/scenes/world_map_scene/ui/WorldMapUIRules.h"

namespace brazemire {

int WorldMapUIRules::daysLeftToAwards(double day, int duzozoAwardDays, int calendarYear) {
    const int wholeDay = static_cast<int>(day);
    int daysLeft = duzozoAwardDays - wholeDay;
    // The awards day itself gives 0. Day 200 of a 365-day year with awards on day 100 gives the
    // 165 days left in the year plus 100, so 265.
    if (daysLeft < 0) {
        daysLeft = (calendarYear - wholeDay) + duzozoAwardDays;
    }
    return daysLeft;
}

std::string WorldMapUIRules::daysLeftText(int daysLeft) {
    return std::string(kMarker) + std::to_string(daysLeft) + " DAYS" + kMarker + " TO DUZOZO";
}

bool WorldMapUIRules::isControlAllowed(WorldMapControl control, const GateState& state) {
    // An unset callback counts as nothing cleared, which refuses every control.
    const auto cleared = [&state](const char* section) {
        return state.hasClearedTutorial && state.hasClearedTutorial(section);
    };
    if (control != WorldMapControl::Options && !state.triggerSequenceFinished) {
        return false;
    }
    const bool waitsForStillVehicle = control == WorldMapControl::QuestLog || control == WorldMapControl::ZoomOut ||
                                      control == WorldMapControl::FastTravel;
    if (waitsForStillVehicle && state.vehicleMoving) {
        return false;
    }
    const char* section = control == WorldMapControl::HomeBase ? kIngredientRevealSection : kUpgradeResultsSection;
    if (!cleared(section)) {
        return false;
    }
    // Between the second battle's map tutorial and the quest log's first opening only the quest log answers.
    const bool questLogWindow = cleared(kAfterBattle2Section) && !cleared(kQuestLogSection);
    return !(questLogWindow && control != WorldMapControl::QuestLog);
}

} // namespace brazemire
