/*
 * Declares a hide-out record and the list that owns the loaded ones. A location is built from one
 * table row and has no setters; the records class fills its list on construction and then offers
 * it by fight id, at random or whole.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
// Forward declarations are enough here, since both classes are used only by reference.
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class TableFiles;

/// A place where the villain can hide, and the fight held there.
class VedozLocation {
public:
    // Three neighbouring strings and two neighbouring ints share their types, so arguments given
    // in the wrong order still compile.
    VedozLocation(std::string id, std::string locationDescription, std::string locationShortDescription, int mapX,
                  int mapY, std::string vedozFightID)
        : _id(std::move(id)), _locationDescription(std::move(locationDescription)),
          _locationShortDescription(std::move(locationShortDescription)), _mapX(mapX), _mapY(mapY),
          _vedozFightID(std::move(vedozFightID)) {}

    static std::shared_ptr<VedozLocation> createFromJSON(const std::string& id, const engine::Json& row);

    const std::string& getID() const { return _id; }
    const std::string& getLocationDescription() const { return _locationDescription; }
    const std::string& getLocationShortDescription() const { return _locationShortDescription; }
    int getMapX() const { return _mapX; }
    int getMapY() const { return _mapY; }
    // This is the value fetchLocationByID compares, not the one getID returns.
    const std::string& getVedozFightID() const { return _vedozFightID; }

private:
    std::string _id;
    std::string _locationDescription;
    std::string _locationShortDescription;
    int _mapX;
    int _mapY;
    std::string _vedozFightID;
};

/// The villain's hide-outs.
class VedozLocationRecords {
public:
    static constexpr const char* kTableName = "vedoz_locations";

    VedozLocationRecords(const TableFiles& files, const engine::Json& offered);

    /// The hide-out of a villain fight id (not of a row key), or null.
    std::shared_ptr<VedozLocation> fetchLocationByID(const std::string& vedozFightID) const;
    // Null when the table held no locations.
    std::shared_ptr<VedozLocation> fetchLocationAtRandom(engine::Random& random) const;
    // Refers to the list itself, so it is valid only while this object lives; a copied shared
    // pointer keeps its location alive for longer.
    const std::vector<std::shared_ptr<VedozLocation>>& getVedozLocations() const { return _vedozLocationsArray; }

private:
    std::vector<std::shared_ptr<VedozLocation>> _vedozLocationsArray;
};

} // namespace brazemire
