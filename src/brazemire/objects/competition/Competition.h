#pragma once

#include "brazemire/enums/CompetitionType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class CompetitionRound;

/// A battle series of one or more rounds, round n at index n - 1.
class Competition : public std::enable_shared_from_this<Competition> {
public:
    /// Round numbers beyond this are a fault of the row and are skipped.
    static constexpr int kMaxRoundNumber = 20;

    explicit Competition(std::string competitionID) : _competitionID(std::move(competitionID)) {}

    /// Stores the round under its number, replacing one of the same number; a number out of 1..20 is
    /// skipped. The competition must be held by a shared pointer.
    void addRound(const std::shared_ptr<CompetitionRound>& round, int roundNumber);
    /// The round of that number, or null.
    std::shared_ptr<CompetitionRound> getCompetitionRound(int roundNumber) const;
    /// The rounds in round order, without gaps.
    const std::vector<std::shared_ptr<CompetitionRound>>& getCompetitionRoundsArray() const {
        return _competitionRoundArray;
    }
    const std::string& getCompetitionID() const { return _competitionID; }
    bool hasCompetitionWithType(CompetitionType type) const;

private:
    std::string _competitionID;
    std::map<int, std::shared_ptr<CompetitionRound>> _roundsByNumber;
    std::vector<std::shared_ptr<CompetitionRound>> _competitionRoundArray;
};

} // namespace brazemire
