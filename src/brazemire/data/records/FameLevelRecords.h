#pragma once

#include "brazemire/data/data_holders/FameLevel.h"

#include <map>
#include <memory>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TableFiles;

/// The fame-level table: the fame points each level needs.
class FameLevelRecords {
public:
    FameLevelRecords(const TableFiles& files, const engine::Json& offered);

    /// The row of a level, or null.
    std::shared_ptr<const FameLevel> getFameLevelByID(int level) const;

private:
    std::map<int, std::shared_ptr<const FameLevel>> _fameLevelMap;
};

} // namespace brazemire
