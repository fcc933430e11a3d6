#pragma once

#include "brazemire/data/records/PackagedTable.h"
#include "brazemire/enums/CompetitionType.h"
#include "brazemire/enums/EventCategoryType.h"
#include "engine/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class ChefRecords;
class Competition;
class CompetitionRound;
class Player;
class TableFiles;

/// A round key split into its competition and its number: "rome_cup_2" is round 2 of "rome_cup", while
/// "paris_tutorial2" is round 1 of itself.
struct CompetitionIDWithRoundNumber {
    explicit CompetitionIDWithRoundNumber(const std::string& roundKey);
    std::string competitionID;
    int roundNumber = 1;
};

/// Every competition of the campaign, grouped by location, and the rules that decide which of them the player
/// is offered now.
class CompetitionRecords {
public:
    static constexpr const char* kTableName = "competition";
    using CompetitionList = std::vector<std::shared_ptr<Competition>>;

    CompetitionRecords(const TableFiles& files, const engine::Json& offered, engine::Random& random);
    /// Chooses between a parsed packaged copy and the offered one, and reads no row yet: the rows are read a
    /// slice at a time with continueReading, so that no frame carries the whole table.
    CompetitionRecords(const PackagedTable& packaged, const engine::Json& offered);

    /// Reads up to `maxRows` more rows; true once every row is read.
    bool continueReading(std::size_t maxRows, engine::Random& random);
    bool isFullyRead() const { return _nextRow >= _rows.size(); }

    /// The competitions held there, or none for a location without any or one that is switched off.
    std::optional<CompetitionList> getCompetitionsByLocation(const std::string& locationID) const;
    std::shared_ptr<Competition> getCompetitionByID(const std::string& competitionID) const;
    CompetitionList getCompetitionsByType(CompetitionType type) const;
    static CompetitionList filterCompetitionsByType(const CompetitionList& competitions, CompetitionType type);

    /// What the player is offered of these now: bosses, hide-outs, recruits, missions, arenas, then at most
    /// `limit` ordinary competitions drawn at random, lowest level first.
    CompetitionList filterValidCompetitions(const std::optional<CompetitionList>& competitions, Player& player,
                                            engine::Random& random, int limit = -1) const;
    /// The offered competitions of one quest-log category over the given unlocked locations, in their order.
    CompetitionList getValidSpecialCompetitions(EventCategoryType category, Player& player,
                                                const std::vector<std::string>& unlockedLocationIDs,
                                                engine::Random& random) const;
    /// Offered bosses, then missions, then hide-out fights.
    CompetitionList getOpenSpecialCompetitions(Player& player, const std::vector<std::string>& unlockedLocationIDs,
                                               engine::Random& random) const;

    /// Orders by the first rounds' levels: with `descending` the higher level first; equal levels give 0.
    static int competitionSorter(const Competition& a, const Competition& b, bool descending = true);
    static bool isOpponentAlreadyRecruited(const CompetitionRound& round, Player& player);
    bool isOpponentUnlocked(const CompetitionRound& round, Player& player) const;
    static bool hasClearedAllCompRestrictions(const CompetitionRound& round, Player& player);

    /// The chef table recruits are checked against; without it no recruit fight is offered.
    void setChefRecords(const std::shared_ptr<ChefRecords>& chefRecords) { _chefRecords = chefRecords; }
    const CompetitionList& getCompetitionArray() const { return _competitionArray; }

private:
    void readRow(const std::string& roundKey, const engine::Json& row, engine::Random& random);

    std::vector<std::pair<std::string, engine::Json>> _rows;
    std::size_t _nextRow = 0;
    CompetitionList _competitionArray;
    std::map<std::string, std::map<std::string, std::shared_ptr<Competition>>> _locationCompetitionMap;
    std::weak_ptr<ChefRecords> _chefRecords;
};

} // namespace brazemire
