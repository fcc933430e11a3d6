#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brazemire {

/// What the campaign's counters read of the map's locations: which are towns and which are open to the
/// player. The world map's location registry answers it.
class CampaignLocations {
public:
    virtual ~CampaignLocations() = default;

    /// Whether the location of that id is a town or a rare town; none for an id the registry does not hold.
    virtual std::optional<bool> isTownLocation(const std::string& locationID) const = 0;
    /// The ids of the unlocked locations and, when asked, of those waiting for their unlocking notice, in the
    /// registry's order and without repeats.
    virtual std::vector<std::string> getUnlockedLocationIDs(bool includePending) const = 0;
};

} // namespace brazemire
