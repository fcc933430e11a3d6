/*
 * Loads the chosen dialogue table into a map from line key to wordings, and draws one wording per
 * fetch with the caller's random source.
 */
#include "brazemire/data/records/DialogueRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Random.h"

namespace brazemire {

DialogueRecords::DialogueRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [key, wordings] : table["data"].members()) {
        _dialogueMap[key] = RowReader::textArray(wordings);
    }
}

std::optional<std::string> DialogueRecords::fetchRandomDialogue(const std::string& key, engine::Random& random) const {
    const auto found = _dialogueMap.find(key);
    // A line without wordings has to stop here, because the draw below needs at least one element
    // to index.
    if (found == _dialogueMap.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second[static_cast<std::size_t>(random.below(static_cast<int>(found->second.size())))];
}

} // namespace brazemire
