#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "engine/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class GlobalConfig;
class TableFiles;
class TraitRecords;

/// The chefs the player can own, recruit or buy. The last five chefs handed out are kept, so that within
/// that reach every caller gets the same object for an id, with its level and recipes.
class ChefRecords {
public:
    static constexpr const char* kTableName = "chefs";
    static constexpr std::size_t kCacheSize = 5;
    /// The recipes the skipped tutorial would have taught Vedori.
    static constexpr const char* kTutorialRecipes[] = {"pan_seared_foie_gras_with_figs_and_port", "coq_au_vin"};
    /// Whether the player began a new game and declined to repeat a tutorial already cleared.
    using SkippedTutorialQuery = std::function<bool()>;

    /// Chefs take their recipe slots from the run's tuning table, which outlives the records.
    ChefRecords(const TableFiles& files, std::shared_ptr<const TraitRecords> traitRecords, const engine::Json& offered,
                std::shared_ptr<const GlobalConfig> config, SkippedTutorialQuery hasSkippedTutorial = {});

    /// The chef of that id through the cache; with `bypassCache` a fresh chef that nobody else holds. Null for
    /// an id the table lacks.
    std::shared_ptr<Chef> fetchChefData(const ChefID& chefID, bool bypassCache = false);
    bool doesChefExist(const ChefID& chefID) { return fetchChefData(chefID) != nullptr; }
    /// Whether the table has the row, without touching the cache.
    bool hasChefRow(const ChefID& chefID) const { return _chefMap.contains(chefID.chefIDString); }
    std::vector<std::string> getChefIDs() const;

    /// A chef from a row of the chefs table.
    static std::shared_ptr<Chef> createFromJSON(const TraitRecords* traitRecords, const std::string& chefID,
                                                const engine::Json& row, bool hasSkippedTutorial,
                                                const GlobalConfig& config);

private:
    std::shared_ptr<const TraitRecords> _traitRecords;
    std::shared_ptr<const GlobalConfig> _config;
    std::map<std::string, engine::Json, std::less<>> _chefMap;
    std::vector<std::shared_ptr<Chef>> _chefCache;
    SkippedTutorialQuery _hasSkippedTutorial;
};

} // namespace brazemire
