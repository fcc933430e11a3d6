/*
 * Builds the NPC list and the path rows once, in the constructor, each from whichever table
 * TableVersion picks between the packaged and the offered one. The fetch methods then scan these
 * lists from front to back and change nothing, so results keep table order. NPCs are handed out as
 * shared objects, while a path stays a raw row until a request matches it and turns it into a new
 * object.
 */
#include "brazemire/data/records/NPCRecords.h"

#include "brazemire/data/records/NPCPath.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"

#include <algorithm>

namespace brazemire {

namespace {

// Both ends count: with columns 2 to 4, an NPC starting at column 4 is inside and one at column 5
// is not. An NPC without a full start cell can still be found through its locations.
bool standsIn(const NPCData& npc, const NPCPartitionArea& area) {
    if (!npc.getStartCol() || !npc.getStartRow()) {
        return false;
    }
    return area.fromCol <= *npc.getStartCol() && *npc.getStartCol() <= area.toCol &&
           area.fromRow <= *npc.getStartRow() && *npc.getStartRow() <= area.toRow;
}

bool travelsThrough(const NPCData& npc, const NPCPartitionArea& area) {
    return std::any_of(area.locationIDs.begin(), area.locationIDs.end(), [&](const std::string& locationID) {
        return npc.getStartLocationID() == locationID || npc.getEndLocationID() == locationID;
    });
}

} // namespace

NPCRecords::NPCRecords(const TableFiles& files, const engine::Json& offeredNPCs, const engine::Json& offeredPaths) {
    const engine::Json npcs =
        TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offeredNPCs);
    for (const auto& [npcID, row] : npcs["data"].members()) {
        _npcArray.push_back(NPCData::createFromJSON(npcID, row));
    }
    const engine::Json packagedPaths = OfflineDatabaseReaderWriter::getData(kPathsTableName, files);
    // Without a packaged path table the offered one is not considered either, and hasNPCPaths()
    // stays false.
    if (packagedPaths.isMissing()) {
        return;
    }
    _npcPathsArray = TableVersion::choose(packagedPaths, offeredPaths)["data"]["paths"].elements();
}

std::vector<std::shared_ptr<NPCData>> NPCRecords::fetchNPCsByType(NPCType type) const {
    std::vector<std::shared_ptr<NPCData>> found;
    for (const auto& npc : _npcArray) {
        if (npc->getNPCType() == type) {
            found.push_back(npc);
        }
    }
    return found;
}

std::vector<std::shared_ptr<NPCData>> NPCRecords::fetchNPCsAtPartition(const NPCPartitionArea& area,
                                                                       std::optional<std::size_t> maximum) const {
    std::vector<std::shared_ptr<NPCData>> found;
    for (const auto& npc : _npcArray) {
        // Tested before each addition, so a maximum of 0 gives an empty list; without a maximum
        // the scan runs to the end.
        if (maximum && found.size() >= *maximum) {
            break;
        }
        if (standsIn(*npc, area) || travelsThrough(*npc, area)) {
            found.push_back(npc);
        }
    }
    return found;
}

std::shared_ptr<NPCPath> NPCRecords::fetchNPCPathAtCoordinates(int startCol, int startRow, int endCol,
                                                               int endRow) const {
    // The first row with all four coordinates equal wins.
    for (const auto& row : _npcPathsArray) {
        if (RowReader::integer(row["startCoordinateX"]) == startCol &&
            RowReader::integer(row["startCoordinateY"]) == startRow &&
            RowReader::integer(row["endCoordinateX"]) == endCol &&
            RowReader::integer(row["endCoordinateY"]) == endRow) {
            return NPCPath::createFromJSON(row);
        }
    }
    return nullptr;
}

} // namespace brazemire
