#pragma once

#include "engine/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class TableFiles;

/// The cities and towns of the map as rows, in table order, with how many of them are towns and how many
/// cities. The world map makes its location objects from these rows once and keeps them for the run.
class LocationRecords {
public:
    static constexpr const char* kTableName = "locations";

    /// One location's row under its id.
    struct LocationRow {
        std::string locationID;
        engine::Json row;
    };

    LocationRecords(const TableFiles& files, const engine::Json& offered);

    const std::vector<LocationRow>& fetchLocations() const { return _locationsArray; }
    /// The row of a location id, or an absent value.
    engine::Json fetchLocationRow(const std::string& locationID) const;
    int getTownCount() const { return _townCount; }
    int getCityCount() const { return _cityCount; }

    /// What the world map builds from these rows. It is kept with them, so that its live state lasts exactly
    /// as long as the rows do: until the records are built again.
    class BuiltLocations {
    public:
        virtual ~BuiltLocations() = default;
    };
    const std::shared_ptr<BuiltLocations>& getBuiltLocations() const { return _builtLocations; }
    void setBuiltLocations(std::shared_ptr<BuiltLocations> built) { _builtLocations = std::move(built); }

private:
    std::vector<LocationRow> _locationsArray;
    int _townCount = 0;
    int _cityCount = 0;
    std::shared_ptr<BuiltLocations> _builtLocations;
};

} // namespace brazemire
