#pragma once

#include "brazemire/data/records/DatabaseReaderWriter.h"
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace brazemire {

class TableFiles;

/// Reads a packaged game-data file: the table of that name, parsed anew on every call.
class OfflineDatabaseReaderWriter : public DatabaseReaderWriter {
public:
    /// The whole table, or the value under one of its top-level keys. A missing file or key gives an absent
    /// value; a damaged file gives one too, and says so to the silent log.
    static engine::Json getData(std::string_view name, const TableFiles& files,
                                const std::optional<std::string>& key = std::nullopt);
};

} // namespace brazemire
