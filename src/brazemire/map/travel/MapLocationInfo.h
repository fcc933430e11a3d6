#pragma once

#include "brazemire/enums/CompetitionType.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class LocationObject;

/// What the map's travel and its location pictures read of one city or town: its names, its kind, its lock
/// state and its current competitions. The world map's location records answer it.
class MapLocationInfo {
public:
    virtual ~MapLocationInfo() = default;

    virtual const std::string& get_locationID() const = 0;
    /// Its world cell, as the locations table gives it.
    virtual int get_col() const = 0;
    virtual int get_row() const = 0;
    virtual std::optional<std::string> get_name() const = 0;
    /// The country id of the locations table, none for a row without one.
    virtual std::optional<std::string> getCountry() const = 0;
    /// The item of the city-art atlas that pictures the location, none for a row without one.
    virtual std::optional<std::string> getLocationArt() const = 0;
    /// Towns show and hide their own pictures; cities are shown by the nearby display.
    virtual bool isATown() const = 0;
    virtual bool getIsUnlocked() const = 0;
    /// Announced as unlocked, and unlocked for good on the player's next arrival.
    virtual bool getIsPendingLocked() const = 0;
    /// Whether some competition of its current list has a round of that type; false before a list exists.
    virtual bool hasCompetitionWithType(CompetitionType type) const = 0;
    /// Takes the picture the map made for it.
    virtual void assignLocationObject(const std::shared_ptr<LocationObject>& locationObject) = 0;

    /// Neither unlocked nor waiting to be.
    bool isLocked() const { return !getIsUnlocked() && !getIsPendingLocked(); }
};

} // namespace brazemire
