/*
 * Keeps only the location-triggered rows of the event table and builds event objects when a
 * location is asked for, remembering the last location that had some.
 */
#include "brazemire/data/records/WorldEventRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/data/records/WorldEventData.h"

namespace brazemire {

WorldEventRecords::WorldEventRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (auto& [eventID, row] : table["data"].members()) {
        if (RowReader::text(row["trigger_type"]) == kLocationTrigger) {
            _locationTriggeredEvents.emplace_back(std::move(eventID), std::move(row));
        }
    }
}

std::optional<WorldEventRecords::EventList> WorldEventRecords::getEventsAtLocation(const std::string& locationID) {
    // An empty cache id equals no string, so the first call always goes on to the scan.
    if (_cachedLocationID == locationID) {
        return _cachedLocationTriggeredEvents;
    }
    // Cleared before the scan, so a location without events leaves nothing cached and is scanned
    // again next time.
    _cachedLocationID.reset();
    EventList events;
    for (const auto& [eventID, row] : _locationTriggeredEvents) {
        if (RowReader::text(row["trigger_location"]) == locationID) {
            events.push_back(WorldEventData::createFromJSON(eventID, row));
        }
    }
    if (events.empty()) {
        return std::nullopt;
    }
    _cachedLocationID = locationID;
    // Copies only the pointers: repeated calls for this location share the same event objects.
    _cachedLocationTriggeredEvents = events;
    return events;
}

} // namespace brazemire
