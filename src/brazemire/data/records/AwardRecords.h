#pragma once

#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Award;
class TableFiles;

/// The awards of the yearly show. Every lookup builds a new award, so a winner recorded on one never reaches
/// the table or another lookup.
class AwardRecords {
public:
    static constexpr const char* kTableName = "awards";

    AwardRecords(const TableFiles& files, const engine::Json& offered);

    std::shared_ptr<Award> getAwardByID(const std::string& awardID) const;
    std::vector<std::shared_ptr<Award>> getAllAwards() const;

private:
    /// In table order.
    std::vector<std::pair<std::string, engine::Json>> _awardsMap;
};

} // namespace brazemire
