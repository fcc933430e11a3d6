#pragma once

#include <functional>
#include <string>

namespace brazemire {

/// The HUD's controls, as its gates tell them apart.
enum class WorldMapControl { Store, Options, Help, Social, QuestLog, ZoomOut, FastTravel, HomeBase, VillainMeter };

/// The arithmetic and the gates of the world-map HUD, apart from its pictures: the days left to the awards
/// show, and which controls a tap may use while the trigger sequence runs, the vehicle moves or the tutorial
/// has not got that far.
class WorldMapUIRules {
public:
    static constexpr const char* kUpgradeResultsSection = "base_upgrade_results1";
    static constexpr const char* kIngredientRevealSection = "world_market_ingredientreveal2";
    static constexpr const char* kAfterBattle2Section = "world_afterbattle2";
    static constexpr const char* kQuestLogSection = "world_questlog_firsttime";
    /// The marker that the days-left label highlights between.
    static constexpr const char* kMarker = "\"";

    /// What the gates look at when a control is tapped.
    struct GateState {
        bool triggerSequenceFinished = true;
        bool vehicleMoving = false;
        std::function<bool(const std::string& section)> hasClearedTutorial;
    };

    /// The whole days from `day` (cut to a whole day) to the awards day, counted into the next year once this
    /// year's show is past.
    static int daysLeftToAwards(double day, int duzozoAwardDays, int calendarYear);
    /// The label's text: the count and "DAYS" between markers, so they show highlighted.
    static std::string daysLeftText(int daysLeft);
    /// Whether a tap on the control goes through. The options button is never refused by the trigger
    /// sequence: it ends the sequence's hold on the map first.
    static bool isControlAllowed(WorldMapControl control, const GateState& state);
};

} // namespace brazemire
