#pragma once

#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>

namespace brazemire {

class ChefTrait;
class TableFiles;

/// The traits table: makes a trait object of its own for every chef that asks.
class TraitRecords {
public:
    static constexpr const char* kTableName = "traits";
    static constexpr const char* kArtisteTemplate = "[geo]_artiste";
    static constexpr const char* kProdigyTemplate = "[geo]_prodigy";

    TraitRecords(const TableFiles& files, const engine::Json& offered);

    /// A new trait; any geography followed by "_artiste" or "_prodigy" is made from its template row. Null for
    /// an id the table lacks.
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string& traitID) const;

private:
    std::map<std::string, engine::Json, std::less<>> _traitsDataMap;
};

} // namespace brazemire
