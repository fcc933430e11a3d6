/*
 * Keeps the chefs table as raw rows under lower-case ids and builds chef objects on demand. A
 * fetch first looks in a small cache ordered from least to most recently used, then builds from
 * the row with the traits, the tuning numbers and the tutorial state. Cached chefs are shared, so
 * a change made to one is seen by everybody who fetched it.
 */
#include "brazemire/data/records/ChefRecords.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kTraitKeys[] = {"trait_1", "trait_2", "trait_3"};
constexpr const char* kStartingRecipeKeys[] = {"start_recipe_1", "start_recipe_2", "start_recipe_3", "start_recipe_4"};

/// Any value but null, false, 0 and "" puts the chef in the store.
bool isTruthy(const engine::Json& value) {
    switch (value.type()) {
    case engine::Json::Type::Boolean:
        return value.boolean();
    case engine::Json::Type::Number:
        return value.number() != 0;
    // Only the empty text is false: "0" and "false" both count as true, as does an empty list or
    // object below.
    case engine::Json::Type::String:
        return !value.text().empty();
    case engine::Json::Type::Array:
    case engine::Json::Type::Object:
        return true;
    default:
        return false;
    }
}

} // namespace

// A missing configuration is replaced by an empty one in which every key reads as absent, because
// building a chef dereferences it without a check.
ChefRecords::ChefRecords(const TableFiles& files, std::shared_ptr<const TraitRecords> traitRecords,
                         const engine::Json& offered, std::shared_ptr<const GlobalConfig> config,
                         SkippedTutorialQuery hasSkippedTutorial)
    : _traitRecords(std::move(traitRecords)), _config(config ? std::move(config) : std::make_shared<GlobalConfig>()),
      _hasSkippedTutorial(std::move(hasSkippedTutorial)) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& [chefID, row] : table["data"].members()) {
        // Ids are looked up lower-cased, as a chef id always is.
        _chefMap[ChefID(chefID).chefIDString] = row;
    }
}

std::shared_ptr<Chef> ChefRecords::createFromJSON(const TraitRecords* traitRecords, const std::string& chefID,
                                                  const engine::Json& row, bool hasSkippedTutorial,
                                                  const GlobalConfig& config) {
    Chef::Row chefRow;
    chefRow.chefID = chefID;
    chefRow.fullName = RowReader::text(row["name"]).value_or("");
    chefRow.history = RowReader::text(row["biography"]).value_or("");
    chefRow.gender = EnumUtil::getEnumConstructorFromString<Gender>(RowReader::text(row["gender"]));
    chefRow.title = RowReader::text(row["title"]);
    chefRow.baseSkill = RowReader::integer(row["start_skill"]);
    chefRow.baseCreativity = RowReader::integer(row["start_creativity"]);
    chefRow.baseTenacity = RowReader::integer(row["start_tenacity"]);
    for (const char* key : kTraitKeys) {
        const auto traitID = RowReader::text(row[key]);
        // Each key adds an entry, null where there is no trait, so the list has three entries and
        // a trait's position still tells its column.
        chefRow.traits.push_back(traitRecords != nullptr && traitID ? traitRecords->createTraitInstance(*traitID)
                                                                    : nullptr);
    }
    for (const char* key : kStartingRecipeKeys) {
        // Empty recipe cells are skipped, unlike traits, so the list closes up: cells 1 and 3
        // filled give two recipes.
        if (const auto recipeID = RowReader::nonEmptyText(row[key])) {
            chefRow.startingRecipes.emplace_back(*recipeID);
        }
    }
    // This one chef gets the tutorial's recipes on top of those in the row when the tutorial was
    // skipped. The comparison is exact, so the id must arrive in the lower-case form the table map
    // uses.
    if (hasSkippedTutorial && chefID == Chef::kVedoriID) {
        for (const char* recipeID : kTutorialRecipes) {
            chefRow.startingRecipes.emplace_back(recipeID);
        }
    }
    chefRow.homeArray = RowReader::list(row["home"]).value_or(std::vector<std::string>{});
    chefRow.isPurchaseable = isTruthy(row["isPurchaseable"]);
    return std::make_shared<Chef>(std::move(chefRow), config);
}

// An unknown id gives null and is not cached. Bypassing the cache builds a separate chef that is
// neither taken from it nor stored in it.
std::shared_ptr<Chef> ChefRecords::fetchChefData(const ChefID& chefID, bool bypassCache) {
    const std::string& id = chefID.chefIDString;
    if (!bypassCache) {
        const auto cached = std::find_if(_chefCache.begin(), _chefCache.end(),
                                         [&](const auto& chef) { return chef->get_chefID().chefIDString == id; });
        if (cached != _chefCache.end()) {
            // The pointer is copied before the erase, which invalidates the iterator. Moving the
            // chef to the back marks it as most recently used: with A, B, C cached, a fetch of A
            // leaves B, C, A, and B is the next to go.
            auto chef = *cached;
            _chefCache.erase(cached);
            _chefCache.push_back(chef);
            return chef;
        }
    }
    const auto row = _chefMap.find(id);
    if (row == _chefMap.end()) {
        return nullptr;
    }
    // The tutorial query runs at each build, and an unset one counts as not skipped. A cached chef
    // keeps the recipes from the answer given when it was built.
    auto chef =
        createFromJSON(_traitRecords.get(), id, row->second, _hasSkippedTutorial && _hasSkippedTutorial(), *_config);
    if (!bypassCache) {
        _chefCache.push_back(chef);
        // One chef is added at a time, so dropping the front one is enough to get back to the
        // limit. Holders of the dropped chef keep it alive, but the next fetch builds a new
        // object.
        if (_chefCache.size() > kCacheSize) {
            _chefCache.erase(_chefCache.begin());
        }
    }
    return chef;
}

// The ids come out lower-case and in sorted order, since they are the map's keys, not in table
// order.
std::vector<std::string> ChefRecords::getChefIDs() const {
    std::vector<std::string> ids;
    for (const auto& [chefID, row] : _chefMap) {
        ids.push_back(chefID);
    }
    return ids;
}

} // namespace brazemire
