/*
 * Groups the arena table's raw rows by location and converts a row into a competition only when
 * one is asked for. Both getters go through convertDataToCompetition, which also notes the new
 * round in _madeRounds. getArenaRound uses that note to get from a plain Competition back to its
 * arena round. The note holds weak pointers, so the records never keep a competition's round
 * alive.
 */
#include "brazemire/data/records/PvpCompetitionRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/competition/Competition.h"
#include "engine/Random.h"

namespace brazemire {

PvpCompetitionRecords::PvpCompetitionRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& row : table["data"].elements()) {
        const std::string locationID = RowReader::text(row["location_id"]).value_or("");
        auto& rows = _pvpCompetitionsMap[locationID];
        // An empty group means the location is new, so it is listed once however many rows it has.
        // This must be tested before the row is added.
        if (rows.empty()) {
            _pvpLocationsArray.push_back(locationID);
        }
        rows.push_back(row);
    }
}

bool PvpCompetitionRecords::hasPvpCompetitionAtLocation(const std::string& locationID) const {
    return _pvpCompetitionsMap.contains(locationID);
}

std::shared_ptr<Competition> PvpCompetitionRecords::getRandomCompetition(const std::string& locationID,
                                                                         engine::Random& random) const {
    const auto found = _pvpCompetitionsMap.find(locationID);
    if (found == _pvpCompetitionsMap.end()) {
        return nullptr;
    }
    const auto& rows = found->second;
    // The group cannot be empty here, because the constructor adds a row to each group it creates.
    return convertDataToCompetition(rows[static_cast<std::size_t>(random.below(static_cast<int>(rows.size())))],
                                    random);
}

std::shared_ptr<Competition> PvpCompetitionRecords::getCompetition(const std::string& locationID,
                                                                   const std::string& competitionID,
                                                                   engine::Random& random) const {
    const auto found = _pvpCompetitionsMap.find(locationID);
    if (found == _pvpCompetitionsMap.end()) {
        return nullptr;
    }
    for (const auto& row : found->second) {
        // The first row with the id wins, and only rows of the given location are searched.
        if (RowReader::text(row["competition_id"]) == competitionID) {
            return convertDataToCompetition(row, random);
        }
    }
    return nullptr;
}

std::shared_ptr<Competition> PvpCompetitionRecords::convertDataToCompetition(const engine::Json& row,
                                                                             engine::Random& random) const {
    const std::string competitionID = RowReader::text(row["competition_id"]).value_or("");
    auto competition = std::make_shared<Competition>(competitionID);
    auto round = PvpCompetition::createFromJson(competitionID, row, random);
    // Stored under round number 1, the number getArenaRound asks for; the two must stay equal.
    competition->addRound(round, 1);
    // Drops the entries of rounds that are gone, which keeps the map from growing with every
    // request. It also matters for correctness, since a freed address may be used again by another
    // object.
    std::erase_if(_madeRounds, [](const auto& made) { return made.second.expired(); });
    _madeRounds[round.get()] = round;
    return competition;
}

std::shared_ptr<PvpCompetition> PvpCompetitionRecords::getArenaRound(const Competition& competition) const {
    const auto round = competition.getCompetitionRound(1);
    // Looked up by address, so a round made elsewhere is simply not found and gives null.
    const auto found = round ? _madeRounds.find(round.get()) : _madeRounds.end();
    return found == _madeRounds.end() ? nullptr : found->second.lock();
}

} // namespace brazemire
