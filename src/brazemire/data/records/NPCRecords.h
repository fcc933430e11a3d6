#pragma once

#include "brazemire/data/records/NPCData.h"
#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class NPCPath;
class TableFiles;

/// The cells of one map partition, both ends of each range included, and the locations that lie in it.
struct NPCPartitionArea {
    int fromCol = 0;
    int toCol = 0;
    int fromRow = 0;
    int toRow = 0;
    std::vector<std::string> locationIDs;
};

/// The NPCs of the world map and the recorded paths that roving ones walk.
class NPCRecords {
public:
    static constexpr const char* kTableName = "npcs";
    static constexpr const char* kPathsTableName = "npc_paths";

    NPCRecords(const TableFiles& files, const engine::Json& offeredNPCs, const engine::Json& offeredPaths);

    const std::vector<std::shared_ptr<NPCData>>& getNPCArray() const { return _npcArray; }
    std::vector<std::shared_ptr<NPCData>> fetchNPCsByType(NPCType type) const;
    /// The NPCs that stand in the area or travel to or from one of its locations, at most `maximum`.
    std::vector<std::shared_ptr<NPCData>> fetchNPCsAtPartition(const NPCPartitionArea& area,
                                                               std::optional<std::size_t> maximum = {}) const;
    bool hasNPCPaths() const { return !_npcPathsArray.empty(); }
    /// A new path of exactly these ends, or null; a path is not walked backwards.
    std::shared_ptr<NPCPath> fetchNPCPathAtCoordinates(int startCol, int startRow, int endCol, int endRow) const;

private:
    std::vector<std::shared_ptr<NPCData>> _npcArray;
    std::vector<engine::Json> _npcPathsArray;
};

} // namespace brazemire
