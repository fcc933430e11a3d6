/*
 * Reads "<name>.json" through TableFiles and parses it; an unreadable table becomes an absent
 * value, so callers need no error path of their own.
 */
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"

#include "brazemire/data/records/TableFiles.h"
#include "gantrel/debug/Debug.h"

#include <fmt/core.h>

namespace brazemire {

engine::Json OfflineDatabaseReaderWriter::getData(std::string_view name, const TableFiles& files,
                                                  const std::optional<std::string>& key) {
    const std::string fileName = std::string(name) + ".json";
    const auto text = files.readFile(fileName);
    if (!text) {
        return {};
    }
    auto parsed = engine::Json::parse(*text, fileName);
    if (!parsed) {
        gantrel::Debug::logError(fmt::format("The table {} cannot be read: {}", fileName, parsed.error()));
        return {};
    }
    // Without a key the caller gets the whole document, including whatever stands beside its
    // "data" member.
    return key ? (*parsed)[*key] : *parsed;
}

} // namespace brazemire
