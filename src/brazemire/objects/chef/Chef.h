#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/RecipeID.h"
#include "brazemire/enums/EnemyType.h"
#include "brazemire/enums/Gender.h"
#include "brazemire/objects/chef/TraitPoint.h"
#include "engine/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class ChefTrait;
class GlobalConfig;
class GameTables;
class Recipe;
class School;

/// A chef of the school, for hire or in the way: identity and texts, three stats, a level, up to three
/// traits and every recipe it ever learned. Shared by reference; nothing copies a chef.
class Chef {
public:
    static constexpr int kMaxLevel = 101;
    static constexpr const char* kVedoriID = "vedori";

    /// What a table row gives a chef.
    struct Row {
        std::string chefID;
        std::string fullName;
        std::string history;
        std::optional<Gender> gender;
        std::optional<std::string> title;
        int baseSkill = 0;
        int baseCreativity = 0;
        int baseTenacity = 0;
        /// Slot order; an entry is null when its trait id is not in the traits table.
        std::vector<std::shared_ptr<ChefTrait>> traits;
        std::vector<RecipeID> startingRecipes;
        std::vector<std::string> homeArray;
        bool isPurchaseable = false;
    };

    /// A chef at level 1 with its base stats, its first trait unlocked and no recipes; its recipe slots come
    /// from the tuning table.
    Chef(Row row, const GlobalConfig& config);

    const ChefID& get_chefID() const { return _chefID; }
    const std::string& get_fullName() const { return _fullName; }
    const std::optional<std::string>& getTitle() const { return _title; }
    const std::string& getHistoryText() const { return _history; }
    std::optional<Gender> getGender() const { return _gender; }
    const std::vector<std::string>& getHomeArray() const { return _homeArray; }
    bool getIsPurchaseable() const { return _isPurchaseable; }
    bool getIsDismissed() const { return _isDismissed; }
    int getCurrentLevel() const { return _currentLevel; }
    int getRecipeSlotCount() const { return _recipeSlotCount; }
    int getRecipeSlotMaxCount() const { return _recipeSlotMaxCount; }
    std::optional<EnemyType> getEnemyType() const { return _enemyType; }
    int getBaseSkill() const { return _baseSkill; }
    int getBaseCreativity() const { return _baseCreativity; }
    int getBaseTenacity() const { return _baseTenacity; }
    const std::vector<RecipeID>& getStartingRecipes() const { return _startingRecipes; }

    /// The stats themselves; callers change them in place.
    TraitPoint& getCurrentSkill() { return _currentSkill; }
    TraitPoint& getCurrentCreativity() { return _currentCreativity; }
    TraitPoint& getCurrentTenacity() { return _currentTenacity; }
    const TraitPoint& getCurrentSkill() const { return _currentSkill; }
    const TraitPoint& getCurrentCreativity() const { return _currentCreativity; }
    const TraitPoint& getCurrentTenacity() const { return _currentTenacity; }

    const std::vector<std::shared_ptr<ChefTrait>>& getTraits() const { return _traits; }
    /// The trait in that slot when it is unlocked, else null.
    std::shared_ptr<ChefTrait> getTraitByIndex(int index) const;
    /// The first trait with that id, locked or not; a geography trait answers to its template id only.
    std::shared_ptr<ChefTrait> getTraitByID(const std::string& traitID) const;
    /// The slots of the unlocked traits, ascending.
    std::vector<int> getUnlockedTraitIDs() const;

    /// Every recipe ever learned, current and forgotten, in the order first learned.
    const std::vector<std::shared_ptr<Recipe>>& getCompleteLearnedRecipes() const { return _completeLearnedRecipes; }
    std::vector<std::shared_ptr<Recipe>> getCurrentRecipes() const;
    std::vector<std::string> getCurrentRecipeIDs() const;
    /// The chef's own recipe of that id, current or forgotten, or null.
    std::shared_ptr<Recipe> getRecipe(const RecipeID& recipeID) const;
    bool hasLearnedRecipeBefore(const RecipeID& recipeID) const { return getRecipe(recipeID) != nullptr; }
    bool hasAlreadyLearnedRecipe(const Recipe& recipe) const;
    bool hasAlreadyLearnedRecipeByID(const RecipeID& recipeID) const;
    bool canLearnMoreRecipes() const;

    void setFullName(std::string fullName) { _fullName = std::move(fullName); }
    void setDismissStatus(bool dismissed) { _isDismissed = dismissed; }
    void setAsEnemy(EnemyType type) { _enemyType = type; }
    void setCurrentLevel(int level);
    void levelUp(int levels);
    /// Every stat back to its base value; the level stays.
    void resetStats();
    void unlockTraitByIndex(int index);
    /// Refused whole above the maximum; there is no lower bound.
    void setSlotCountTo(int count);
    void increaseSlotCountBy(int count = 1) { setSlotCountTo(_recipeSlotCount + count); }

    /// Learns that recipe object when a slot is free and nobody knows it yet.
    void learnRecipe(const std::shared_ptr<Recipe>& recipe);
    /// Learns the chef's own recipe of that id, or a new one from the recipes table; null when the table has
    /// no such recipe. The recipe is handed back even when learning it was refused.
    std::shared_ptr<Recipe> learnRecipeByID(const RecipeID& recipeID, GameTables& tables);
    void forgetRecipeByID(const RecipeID& recipeID);
    /// On joining the school: the saved recipes when the chef was just read from a save, else its starting
    /// recipes as far as its slots allow.
    void learnStartingRecipes(School& school, GameTables& tables);
    /// Replaces the traits by those of the debug switch "chefTraitsOverride", each unlocked, when it lists any.
    void handleTraitsDebugOverride(GameTables& tables);

    /// The chef's part of the player save.
    engine::Json generateSaveData(School& school) const;
    /// Reads a chef save into this chef; its recipes wait for learnStartingRecipes.
    void loadSaveData(const engine::Json& save);
    void debugLogRecipeList() const;

private:
    ChefID _chefID;
    std::string _fullName;
    std::string _history;
    std::optional<Gender> _gender;
    std::optional<std::string> _title;
    int _baseSkill;
    int _baseCreativity;
    int _baseTenacity;
    TraitPoint _currentSkill;
    TraitPoint _currentCreativity;
    TraitPoint _currentTenacity;
    int _currentLevel = 1;
    std::vector<std::shared_ptr<ChefTrait>> _traits;
    std::vector<RecipeID> _startingRecipes;
    std::vector<std::string> _homeArray;
    bool _isPurchaseable;
    int _recipeSlotCount;
    int _recipeSlotMaxCount;
    bool _isDismissed = false;
    std::vector<std::shared_ptr<Recipe>> _completeLearnedRecipes;
    std::optional<std::vector<engine::Json>> _initialCompleteRecipes;
    std::optional<EnemyType> _enemyType;
};

} // namespace brazemire
