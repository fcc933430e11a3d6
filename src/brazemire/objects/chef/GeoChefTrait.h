#pragma once

#include "brazemire/objects/chef/ChefTrait.h"

namespace brazemire {

/// A trait for the recipes of one geography, made from a template row: "french_artiste" from
/// "[geo]_artiste".
class GeoChefTrait final : public ChefTrait {
public:
    GeoChefTrait(std::string traitID, std::string geoID, const engine::Json& row)
        : ChefTrait(std::move(traitID), row), _geoID(std::move(geoID)) {}

    static std::shared_ptr<GeoChefTrait> createFromJSON(const std::string& traitID, const std::string& geoID,
                                                        const engine::Json& row) {
        return std::make_shared<GeoChefTrait>(traitID, geoID, row);
    }

    const std::string& getGeoID() const { return _geoID; }
    /// The geography the trait is for: its id before the first underscore ("french").
    std::string getGeographyString() const;
    /// The text with every "[geo]" replaced by the geography's name ("French").
    std::string replaceGeoTag(const std::string& text) const;
    const std::string& getMatchID() const override { return _geoID; }

private:
    std::string _geoID;
};

} // namespace brazemire
