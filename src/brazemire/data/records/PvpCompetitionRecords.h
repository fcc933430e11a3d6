#pragma once

#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class Competition;
class CompetitionRound;
class PvpCompetition;
class TableFiles;

/// The arena table by location; every request makes a fresh one-round competition from a row.
class PvpCompetitionRecords {
public:
    static constexpr const char* kTableName = "pvp_competitions";

    PvpCompetitionRecords(const TableFiles& files, const engine::Json& offered);

    bool hasPvpCompetitionAtLocation(const std::string& locationID) const;
    std::shared_ptr<Competition> getRandomCompetition(const std::string& locationID, engine::Random& random) const;
    std::shared_ptr<Competition> getCompetition(const std::string& locationID, const std::string& competitionID,
                                                engine::Random& random) const;
    /// Each arena location once, in order of first appearance.
    const std::vector<std::string>& getPvpLocations() const { return _pvpLocationsArray; }
    std::shared_ptr<Competition> convertDataToCompetition(const engine::Json& row, engine::Random& random) const;
    /// The arena round of a competition these records made, or null for any other competition.
    std::shared_ptr<PvpCompetition> getArenaRound(const Competition& competition) const;

private:
    /// The rounds handed out, so that their arena fields can be reached again from the competition.
    mutable std::map<const CompetitionRound*, std::weak_ptr<PvpCompetition>> _madeRounds;

    std::map<std::string, std::vector<engine::Json>> _pvpCompetitionsMap;
    std::vector<std::string> _pvpLocationsArray;
};

} // namespace brazemire
