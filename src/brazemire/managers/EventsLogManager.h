#pragma once

#include "engine/Component.h"
#include "engine/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class CampaignLocations;
class CompetitionRecords;
class Player;

/// Tells the player, with a toast a kind, that boss battles, missions or hide-out fights have opened, each
/// fight once. It remembers which it has announced, in the save; winning a fight forgets it, so a fight that
/// opens again is announced again.
class EventsLogManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 31;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kIconSheet = "world_map/map_ui/map_ui";
    static constexpr const char* kIconItem = "ui_map_icon_news";
    static constexpr std::uint32_t kTextColor = 0xFCDD16;
    static constexpr int kFontSize = 18;
    static constexpr const char* kSound = "audio/sfx/treasure_light";

    EventsLogManager(std::shared_ptr<Player> player, std::shared_ptr<const CampaignLocations> locations);
    ~EventsLogManager() override;

    /// The competitions to look in, instead of the run's.
    void setCompetitionRecords(std::shared_ptr<const CompetitionRecords> records) {
        _competitions = std::move(records);
    }

    void notifyOfNewEvents();
    void clearNotifiedEvent(const std::string& competitionID);
    /// The ids announced so far, in the order announced.
    const std::vector<std::string>& getAlreadyNotifiedArray() const { return _alreadyNotifiedArray; }

    void saveEventsLogManagerData();
    void loadEventsLogManagerData();
    /// Takes a saved record; none leaves the list as it is.
    void loadSaveData(const engine::Json& record);

protected:
    void onStart() override;

private:
    std::shared_ptr<const CompetitionRecords> competitions() const;
    void pushToast(const char* text);

    std::shared_ptr<Player> _player;
    std::shared_ptr<const CampaignLocations> _locationManager;
    std::shared_ptr<const CompetitionRecords> _competitions;
    std::vector<std::string> _alreadyNotifiedArray;
    /// Set once the list changed, so that a late answer of the store does not undo it.
    bool _hasChangedSinceStart = false;
};

} // namespace brazemire
