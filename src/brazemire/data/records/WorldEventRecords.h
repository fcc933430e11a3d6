#pragma once

#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire {

class TableFiles;
class WorldEventData;

/// The world events that arrivals at locations may fire. Rows stay as read until a location is asked for,
/// and the last location that had events keeps its built events for the next arrival.
class WorldEventRecords {
public:
    static constexpr const char* kTableName = "world_events";
    static constexpr const char* kLocationTrigger = "location";
    using EventList = std::vector<std::shared_ptr<WorldEventData>>;

    WorldEventRecords(const TableFiles& files, const engine::Json& offered);

    /// The events of that location, or none when it has none.
    std::optional<EventList> getEventsAtLocation(const std::string& locationID);
    const std::vector<std::pair<std::string, engine::Json>>& getLocationTriggeredEvents() const {
        return _locationTriggeredEvents;
    }

private:
    std::vector<std::pair<std::string, engine::Json>> _locationTriggeredEvents;
    std::optional<std::string> _cachedLocationID;
    EventList _cachedLocationTriggeredEvents;
};

} // namespace brazemire
