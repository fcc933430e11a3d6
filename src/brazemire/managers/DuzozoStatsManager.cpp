/*
 * Counts what the chefs achieve and which towns were seen, and writes the whole record to the save
 * store as the counts change. The event methods feed helpers that log, update a map, raise the
 * change flag and save. Saving depends on the stored record, which moves from NotAsked through
 * Asked to Arrived: a save first asks for it if nobody has, and is held back while the answer is
 * pending. When the answer comes, onStoredRecord either takes it as it is or adds the counts made
 * meanwhile, then saves the sum. The store and the debug overlay are held weakly and refreshed
 * through reachRun.
 */
#include "brazemire/managers/DuzozoStatsManager.h"

#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Entity.h"
#include "engine/Numbers.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"

#include <algorithm>

namespace brazemire {

namespace {

engine::Json countsToJson(const DuzozoStatsManager::CountMap& map) {
    engine::Json object = engine::Json::object();
    for (const auto& [key, count] : map) {
        object.set(key, count);
    }
    return object;
}

// Builds a fresh map, so a key missing from the record has no entry and reads as 0 through
// valueOr0. To add to counts that exist already, use addCounts.
DuzozoStatsManager::CountMap countsFromJson(const engine::Json& object) {
    DuzozoStatsManager::CountMap map;
    for (const auto& [key, value] : object.members()) {
        map[key] = static_cast<int>(value.integer());
    }
    return map;
}

void addCounts(DuzozoStatsManager::CountMap& map, const engine::Json& counts) {
    for (const auto& [key, count] : counts.members()) {
        // A stored 3 and a recent 2 give 5. A key new to the map starts at 0, because operator[]
        // value-initialises the entry.
        map[key] += static_cast<int>(count.integer());
    }
}

// Looks a key up without inserting it, unlike operator[], so a query leaves no zero entries to be
// saved and works on a const map. It serves the int and the double maps alike through mapped_type.
template <typename Map>
auto valueOr0(const Map& map, const std::string& key) -> typename Map::mapped_type {
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type{};
}

/// Chef ids of the tables are lower-case text.
const std::string& idOf(const Chef& chef) {
    return chef.get_chefID().chefIDString;
}

const std::string& idOf(const Recipe& recipe) {
    return recipe.get_recipeID().get_recipeIDString();
}

} // namespace

void DuzozoStatsManager::onAdded() {
    loadDuzozoStatsSaveData();
}

void DuzozoStatsManager::onStart() {
    // The state is still NotAsked here when onAdded could not reach a store, so this is a second
    // try. Asking again without this check could bring a second answer, and onStoredRecord might
    // then add the counts to a record that holds them already.
    if (_storedRecord == StoredRecord::NotAsked) {
        loadDuzozoStatsSaveData();
    }
}

// A lookup that finds nothing leaves the earlier pointer in place. That lets a manager outside the
// tree go on saving and logging through what it reached before, for as long as those objects live.
void DuzozoStatsManager::reachRun() {
    engine::Entity* own = entityPointer();
    if (own == nullptr) {
        return;
    }
    if (auto saves = engine::getRootComponent<SaveManager>(*own)) {
        _saveManager = saves;
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
        _debugOverlay = overlay;
    }
}

void DuzozoStatsManager::onWonBattle(const Chef& chef, const Chef& opponent, const Recipe& recipe) {
    // The dish is counted for any opponent; a win over Giggles is counted in its own map on top of
    // that.
    increaseChefMapCount(idOf(chef), idOf(recipe));
    if (idOf(opponent) == kGigglesChefID) {
        increaseMapCount(_gigglesDefeatedMap, idOf(chef), "Giggles Defeated");
    }
}

void DuzozoStatsManager::onWonCompetition(const std::vector<std::shared_ptr<Chef>>& chefs, int fame) {
    if (chefs.empty()) {
        return;
    }
    // Both sides are converted to double so that the fraction survives: 10 fame for 4 chefs is 2.5
    // each, where integer division would give 2.
    const double share = static_cast<double>(fame) / static_cast<double>(chefs.size());
    // Fame of zero or less ends here, before it can add empty entries, lower a total or cause a
    // save.
    if (share <= 0) {
        return;
    }
    for (const auto& chef : chefs) {
        if (chef) {
            increaseMapCountFloat(_duzozoFameMap, idOf(*chef), "Duzozo Fame Amount", share);
        }
    }
}

void DuzozoStatsManager::onTownVisited(const std::string& locationID) {
    // The vector serves as a set that keeps the order of the visits. A town already in it returns
    // before the save, so coming back costs no write.
    for (const auto& visited : _uniqueTownsArray) {
        if (visited == locationID) {
            return;
        }
    }
    _uniqueTownsArray.push_back(locationID);
    _hasChangedSinceStart = true;
    saveDuzozoStatsSaveData();
    log("Unique town visited; Current count is now " + std::to_string(_uniqueTownsArray.size()));
}

void DuzozoStatsManager::onRecipeInvented(const Recipe& recipe, const Chef& chef) {
    (void)recipe;
    increaseMapCount(_chefInventedMap, idOf(chef), "Recipe Invented");
}

void DuzozoStatsManager::onRareIngredientGained(const Chef& chef) {
    increaseMapCount(_rareIngredientMap, idOf(chef), "Rare Ingredients Gained");
}

void DuzozoStatsManager::resetResettableStats() {
    _duzozoFameMap.clear();
    _dishWonMap.clear();
    _rareIngredientMap.clear();
    _gigglesDefeatedMap.clear();
    _uniqueTownsArray.clear();
    // Both flags go up before the save, because the save may request the stored record and
    // onStoredRecord reads them to decide what of it to keep. _chefInventedMap is left out of the
    // clearing above on purpose of the yearly rule: inventions carry over.
    _hasChangedSinceStart = true;
    _hasResetSinceStart = true;
    log("All stats has been reset.");
    saveDuzozoStatsSaveData();
}

void DuzozoStatsManager::increaseMapCount(CountMap& map, const std::string& key, const std::string& label, int amount) {
    const int count = valueOr0(map, key) + amount;
    log(label + "; Current count for " + key + " is now " + std::to_string(count));
    map[key] = count;
    // Raised before the save, which may itself ask for the stored record: an answer that found the
    // flag down would replace the new count instead of adding to it.
    _hasChangedSinceStart = true;
    saveDuzozoStatsSaveData();
}

void DuzozoStatsManager::increaseMapCountFloat(std::map<std::string, double>& map, const std::string& key,
                                               const std::string& label, double amount) {
    const double count = valueOr0(map, key) + amount;
    log(label + "; Current count for " + key + " is now " + engine::formatReal(count));
    map[key] = count;
    _hasChangedSinceStart = true;
    saveDuzozoStatsSaveData();
}

// The first win of a chef logs a warning and then creates the empty map through operator[], so the
// returned reference is valid either way. Use it for writing; getDishWonCount reads without
// creating anything.
DuzozoStatsManager::CountMap& DuzozoStatsManager::getChefMap(const std::string& chefID) {
    if (_dishWonMap.find(chefID) == _dishWonMap.end()) {
        gantrel::Debug::logWarning("chefMap for " + chefID + " is not found in dishWonMap");
    }
    return _dishWonMap[chefID];
}

void DuzozoStatsManager::increaseChefMapCount(const std::string& chefID, const std::string& recipeID) {
    // This reference points into _dishWonMap and must not be used after the save below, since
    // loading a stored record clears that map.
    CountMap& chefMap = getChefMap(chefID);
    const int count = valueOr0(chefMap, recipeID) + 1;
    log("Dish won by " + chefID + "; Current count for " + recipeID + " is now " + std::to_string(count));
    chefMap[recipeID] = count;
    _hasChangedSinceStart = true;
    saveDuzozoStatsSaveData();
}

double DuzozoStatsManager::getDuzozoFameCountForChef(const std::string& chefID) const {
    return valueOr0(_duzozoFameMap, chefID);
}

// Looks up the chef, then the recipe, and gives 0 if either is unknown. Going through getChefMap
// instead would insert an entry and log a warning for a mere question.
int DuzozoStatsManager::getDishWonCount(const std::string& chefID, const std::string& recipeID) const {
    const auto chef = _dishWonMap.find(chefID);
    return chef != _dishWonMap.end() ? valueOr0(chef->second, recipeID) : 0;
}

int DuzozoStatsManager::getRecipeInventionCountForChef(const std::string& chefID) const {
    return valueOr0(_chefInventedMap, chefID);
}

int DuzozoStatsManager::getRareIngredientsGained(const std::string& chefID) const {
    return valueOr0(_rareIngredientMap, chefID);
}

int DuzozoStatsManager::getGigglesDefeatedCountForChef(const std::string& chefID) const {
    return valueOr0(_gigglesDefeatedMap, chefID);
}

void DuzozoStatsManager::logCurrentStats(Player& player) {
    std::string text = "LegendaryExplorer: " + std::to_string(getUniqueTownsVisited()) + ";\n";
    const auto& school = player.getSchool();
    if (school) {
        for (const auto& chef : school->getRecruitedChefsArray()) {
            const std::string& id = idOf(*chef);
            text += "Chef: " + id + "; FamePoints: " + engine::formatReal(getDuzozoFameCountForChef(id)) +
                    "; RecipesInvented: " + std::to_string(getRecipeInventionCountForChef(id)) +
                    "; RareIngredients: " + std::to_string(getRareIngredientsGained(id)) +
                    "; GigglesDefeated: " + std::to_string(getGigglesDefeatedCountForChef(id)) + "; \nWinCount: ";
            int entry = 0;
            for (const auto& recipe : chef->getCompleteLearnedRecipes()) {
                ++entry;
                text += idOf(*recipe) + ": " + std::to_string(getDishWonCount(id, idOf(*recipe))) + "; ";
                // Breaks the line after the 3rd, 5th, 7th entry and so on: seven recipes print as
                // rows of three, two and two.
                if (entry >= 3 && entry % 2 == 1) {
                    text += "\n";
                }
            }
            text += "\n";
        }
    }
    log(text);
}

// The field names must match those loadSaveData reads. onStoredRecord also uses this record as a
// snapshot of the counts in memory, so a new statistic has to be added here, in loadSaveData and
// in the merge.
engine::Json DuzozoStatsManager::generateSaveData() const {
    engine::Json fame = engine::Json::object();
    for (const auto& [chefID, amount] : _duzozoFameMap) {
        fame.set(chefID, amount);
    }
    engine::Json dishes = engine::Json::object();
    for (const auto& [chefID, counts] : _dishWonMap) {
        dishes.set(chefID, countsToJson(counts));
    }
    engine::Json towns = engine::Json::array();
    for (const auto& town : _uniqueTownsArray) {
        towns.push(town);
    }
    engine::Json record = engine::Json::object();
    record.set("duzozoFameMap", fame);
    record.set("dishWonMap", dishes);
    record.set("chefInventedMap", countsToJson(_chefInventedMap));
    record.set("rareIngredientMap", countsToJson(_rareIngredientMap));
    record.set("gigglesDefeatedMap", countsToJson(_gigglesDefeatedMap));
    record.set("uniqueTownsArray", towns);
    return record;
}

void DuzozoStatsManager::loadSaveData(const engine::Json& record) {
    // Returns before the first clear, so an answer without a record cannot wipe counts.
    if (!record.isObject()) {
        return;
    }
    _duzozoFameMap.clear();
    for (const auto& [chefID, amount] : record["duzozoFameMap"].members()) {
        _duzozoFameMap[chefID] = amount.number();
    }
    _dishWonMap.clear();
    for (const auto& [chefID, counts] : record["dishWonMap"].members()) {
        _dishWonMap[chefID] = countsFromJson(counts);
    }
    _chefInventedMap = countsFromJson(record["chefInventedMap"]);
    _rareIngredientMap = countsFromJson(record["rareIngredientMap"]);
    _gigglesDefeatedMap = countsFromJson(record["gigglesDefeatedMap"]);
    _uniqueTownsArray.clear();
    for (const auto& town : record["uniqueTownsArray"].elements()) {
        // Entries that are not text are skipped, and the rest of the list still loads.
        if (const auto id = town.asText()) {
            _uniqueTownsArray.push_back(*id);
        }
    }
}

void DuzozoStatsManager::onStoredRecord(const engine::Json& record) {
    // Set first, because the saves further down return without writing while the state is Asked.
    _storedRecord = StoredRecord::Arrived;
    if (!_hasChangedSinceStart) {
        loadSaveData(record);
        return;
    }
    // With nothing stored, what was counted meanwhile is the whole year.
    if (!record.isObject()) {
        saveDuzozoStatsSaveData();
        return;
    }
    // Counted before the store answered: those counts go on top of the stored ones, and a reset meanwhile
    // leaves only the inventions of the stored year.
    const engine::Json recent = generateSaveData();
    // Replaces the maps, so the snapshot in recent has to be taken before this call.
    loadSaveData(record);
    // Say the store holds 40 fame and 2 inventions, and meanwhile came a reset, 10 fame and 1
    // invention. The stored fame is dropped here and the merge gives 10 fame and 3 inventions.
    // Without the reset the fame would be 50.
    if (_hasResetSinceStart) {
        _duzozoFameMap.clear();
        _dishWonMap.clear();
        _rareIngredientMap.clear();
        _gigglesDefeatedMap.clear();
        _uniqueTownsArray.clear();
    }
    for (const auto& [chefID, amount] : recent["duzozoFameMap"].members()) {
        _duzozoFameMap[chefID] += amount.number();
    }
    for (const auto& [chefID, counts] : recent["dishWonMap"].members()) {
        for (const auto& [recipeID, count] : counts.members()) {
            _dishWonMap[chefID][recipeID] += static_cast<int>(count.integer());
        }
    }
    addCounts(_chefInventedMap, recent["chefInventedMap"]);
    addCounts(_rareIngredientMap, recent["rareIngredientMap"]);
    addCounts(_gigglesDefeatedMap, recent["gigglesDefeatedMap"]);
    for (const auto& town : recent["uniqueTownsArray"].elements()) {
        // Read without a type check, as the snapshot was built from strings by generateSaveData.
        const std::string id = town.text();
        // Towns are merged as a union, so one visited both in the stored year and meanwhile counts
        // once.
        if (std::find(_uniqueTownsArray.begin(), _uniqueTownsArray.end(), id) == _uniqueTownsArray.end()) {
            _uniqueTownsArray.push_back(id);
        }
    }
    saveDuzozoStatsSaveData();
}

void DuzozoStatsManager::saveDuzozoStatsSaveData() {
    // Written before the year was read back, the record would lose the year; the arrival saves instead.
    if (_storedRecord == StoredRecord::NotAsked) {
        loadDuzozoStatsSaveData();
    }
    // Tested afresh, since the load above may have moved the state. If the store answered within
    // the call it is Arrived and the write goes ahead; if no store was found it is still NotAsked,
    // and the lock below finds none to write to either.
    if (_storedRecord == StoredRecord::Asked) {
        return;
    }
    reachRun();
    if (auto saves = _saveManager.lock(); saves && !saves->isDisposed()) {
        saves->saveDuzozoStats(generateSaveData());
    }
}

void DuzozoStatsManager::loadDuzozoStatsSaveData() {
    reachRun();
    auto saves = _saveManager.lock();
    if (!saves || saves->isDisposed()) {
        return;
    }
    // Set before the request: should the store answer within the call, onStoredRecord sets
    // Arrived, and setting Asked after that would hold back the later saves.
    _storedRecord = StoredRecord::Asked;
    std::weak_ptr<DuzozoStatsManager> self = std::static_pointer_cast<DuzozoStatsManager>(shared_from_this());
    // Bound to the store, not to this manager: a battle that took the manager before the answer came still
    // needs the year's counts beneath its own.
    saves->loadDuzozoStats(*saves, [self](const engine::Json& record) {
        if (auto alive = self.lock()) {
            alive->onStoredRecord(record);
        }
    });
}

void DuzozoStatsManager::log(const std::string& message) {
    // Refreshed on each message, so that the overlay is found even when logging comes before any
    // save or load.
    reachRun();
    if (auto overlay = _debugOverlay.lock(); overlay && !overlay->isDisposed()) {
        overlay->log(message);
    }
}

} // namespace brazemire
