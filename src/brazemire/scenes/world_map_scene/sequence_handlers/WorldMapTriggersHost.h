#pragma once

#include <memory>
#include <string>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire::pallimo {
class SequenceHandler;
}

namespace brazemire {

class CalendarManager;
class DuzozoStatsManager;
class Player;
class VedozSearchManager;
class ZazevuvedivManager;

/// What the trigger sequence needs of the world-map screen that starts it: the profile and the campaign's
/// managers it made, the unlocking of locations, its HUD, the HUD's gem button and the
/// map's input gate. The world-map scene
/// answers it.
class WorldMapTriggersHost {
public:
    virtual ~WorldMapTriggersHost() = default;

    /// Null while the screen has no profile.
    virtual const std::shared_ptr<Player>& get_player() const = 0;
    virtual const std::shared_ptr<CalendarManager>& getCalendarManager() const = 0;
    virtual const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const = 0;
    virtual std::shared_ptr<VedozSearchManager> getVedozSearchManager() const = 0;
    virtual const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const = 0;
    /// The map's input gate: shut while what happened away from the map is applied, open again after.
    virtual void setHasFinishedTriggerSequence(bool finished) = 0;
    /// A boss beaten at that location announces the locations it opens (they become pending).
    virtual void prepareNextLocations(const std::string& locationID) = 0;
    /// Brings every location's lock state in line with the saved lists.
    virtual void validateAllLocations() = 0;
    /// Shows the HUD and the map layers that the pop-ups hid.
    virtual void showElementsOnOccluded() = 0;
    /// Points the tutorial arrow at the HUD's gem button.
    virtual void showGemButtonArrow() = 0;
    /// The notice that a battle set the villain back, covering the map; null when it cannot be shown.
    virtual std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivReducedPopUp() = 0;
    /// A new ending of a won game, not yet started; null when there is none to play.
    virtual std::shared_ptr<pallimo::SequenceHandler> makeWonEnding() = 0;
};

} // namespace brazemire
