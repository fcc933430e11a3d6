#pragma once

#include "brazemire/data/records/TableFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// Every packaged table as the game would find it: the content tables as they stand, and the four the world
/// step generates, expanded here from the world's sources. Failures name what could not be made.
struct RealTables {
    std::shared_ptr<MemoryTableFiles> files = std::make_shared<MemoryTableFiles>();
    std::vector<std::string> names;
    std::vector<std::string> problems;
};

RealTables loadRealTables();

} // namespace brazemire::testing
