#pragma once

#include "engine/Component.h"
#include "engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::gantrel {
class DebugOverlay;
}

namespace brazemire {

class Chef;
class Player;
class Recipe;
class SaveManager;

/// What the awards' nominations read of an award year: per chef of the school the fame won in competitions,
/// the rounds won with each dish, the recipes invented, the rare ingredients found at markets and the wins
/// over Giggles, and for the school the towns it has seen. Everything but the inventions starts again after a
/// show or a snub. Every change saves the whole record.
///
/// The world map makes it, and battles, the home base and the markets keep feeding it after the map has gone:
/// it saves through the store it last reached while it stood in the run's tree.
class DuzozoStatsManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 68;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kGigglesChefID = "giggles";

    using CountMap = std::map<std::string, int>;

    void onWonBattle(const Chef& chef, const Chef& opponent, const Recipe& recipe);
    void onWonCompetition(const std::vector<std::shared_ptr<Chef>>& chefs, int fame);
    void onTownVisited(const std::string& locationID);
    void onRecipeInvented(const Recipe& recipe, const Chef& chef);
    void onRareIngredientGained(const Chef& chef);
    void resetResettableStats();
    void logCurrentStats(Player& player);

    int getUniqueTownsVisited() const { return static_cast<int>(_uniqueTownsArray.size()); }
    double getDuzozoFameCountForChef(const std::string& chefID) const;
    int getDishWonCount(const std::string& chefID, const std::string& recipeID) const;
    int getRecipeInventionCountForChef(const std::string& chefID) const;
    int getRareIngredientsGained(const std::string& chefID) const;
    int getGigglesDefeatedCountForChef(const std::string& chefID) const;

    /// The six fields as the local save keeps them.
    engine::Json generateSaveData() const;
    /// Takes a stored record whole; an empty one leaves the counts as they are.
    void loadSaveData(const engine::Json& record);
    void saveDuzozoStatsSaveData();
    void loadDuzozoStatsSaveData();

protected:
    void onAdded() override;
    void onStart() override;

private:
    void increaseMapCount(CountMap& map, const std::string& key, const std::string& label, int amount = 1);
    void increaseMapCountFloat(std::map<std::string, double>& map, const std::string& key, const std::string& label,
                               double amount = 1);
    void increaseChefMapCount(const std::string& chefID, const std::string& recipeID);
    CountMap& getChefMap(const std::string& chefID);
    void onStoredRecord(const engine::Json& record);
    /// Remembers the run's store and log while the manager stands in the tree.
    void reachRun();
    void log(const std::string& message);

    std::map<std::string, double> _duzozoFameMap;
    std::map<std::string, CountMap> _dishWonMap;
    CountMap _chefInventedMap;
    CountMap _rareIngredientMap;
    CountMap _gigglesDefeatedMap;
    std::vector<std::string> _uniqueTownsArray;
    enum class StoredRecord { NotAsked, Asked, Arrived };

    StoredRecord _storedRecord = StoredRecord::NotAsked;
    std::weak_ptr<SaveManager> _saveManager;
    std::weak_ptr<gantrel::DebugOverlay> _debugOverlay;
    /// Whether counts changed, or were reset, before the stored record arrived.
    bool _hasChangedSinceStart = false;
    bool _hasResetSinceStart = false;
};

} // namespace brazemire
