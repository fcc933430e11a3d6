/*
 * Keeps the traits table as raw rows keyed by trait id, and hands the matching row to a trait
 * factory on each request.
 */
#include "brazemire/data/records/TraitRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/chef/GeoChefTrait.h"

namespace brazemire {

TraitRecords::TraitRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [traitID, row] : table["data"].members()) {
        _traitsDataMap[traitID] = row;
    }
}

std::shared_ptr<ChefTrait> TraitRecords::createTraitInstance(const std::string& traitID) const {
    std::string rowKey = traitID;
    bool isGeography = true;
    // The marker may stand anywhere in the id: "north_artiste" reads the "[geo]_artiste" row, and
    // an id with both markers counts as artiste.
    if (traitID.find("_artiste") != std::string::npos) {
        rowKey = kArtisteTemplate;
    } else if (traitID.find("_prodigy") != std::string::npos) {
        rowKey = kProdigyTemplate;
    } else {
        isGeography = false;
    }
    const auto found = _traitsDataMap.find(rowKey);
    if (found == _traitsDataMap.end()) {
        return nullptr;
    }
    if (isGeography) {
        // One template row serves many geographies, so the requested id goes along with the row
        // key.
        return GeoChefTrait::createFromJSON(traitID, rowKey, found->second);
    }
    return ChefTrait::createFromJSON(traitID, found->second);
}

} // namespace brazemire
