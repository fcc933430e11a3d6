#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/ids/RecipeID.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/objects/school/AwardsManager.h"
#include "engine/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class Chef;
class GameTables;
class Recipe;
class SkinManager;

/// The player's school: every chef ever recruited (dismissed ones stay, flagged), the chef slots, the tags
/// discovered per recipe and the awards won.
class School {
public:
    /// Starts with the configured chef slots.
    /// A school with the tuning table's chef slots, and their limit.
    School(int startingChefSlots, int maxChefSlots);

    /// Recruits a chef: a dismissed member of that id comes back with its progress, a new one joins at the end.
    void addMember(const std::shared_ptr<Chef>& chef, GameTables& tables, SkinManager* skins);
    void addMembersByID(const std::vector<std::string>& chefIDs, GameTables& tables, SkinManager* skins);
    /// Dismisses a current member; it stays in the list.
    void removeMember(const ChefID& chefID);
    bool isMember(const ChefID& chefID) const { return fetchMember(chefID) != nullptr; }
    /// Whether the school holds that chef at all, a dismissed one included.
    bool hasRecruitedBefore(const ChefID& chefID) const;
    /// The current member of that id, or null.
    std::shared_ptr<Chef> fetchMember(const ChefID& chefID) const;
    std::shared_ptr<Chef> fetchMemberByFullName(const std::string& fullName, bool includeDismissed = false) const;
    /// The first member of that id, dismissed or not, made current again.
    std::shared_ptr<Chef> fetchPreviouslyRecruitedMember(const ChefID& chefID);
    std::vector<std::shared_ptr<Chef>> getRecruitedChefsArray(bool includeDismissed = false) const;
    bool hasMemberSlotsLeft() const;
    /// The current members with that trait, locked or not; none rather than an empty list.
    std::optional<std::vector<std::shared_ptr<Chef>>> getChefsWithTrait(const std::string& traitID) const;

    int getCurrentChefSlotCount() const { return _currentChefSlotCount; }
    /// At most the configured maximum.
    void setChefSlotCount(int count);
    void increaseChefSlot(int count = 1) { setChefSlotCount(_currentChefSlotCount + count); }

    /// Every recipe any member ever learned, the first object of each id only.
    std::vector<std::shared_ptr<Recipe>> getAllLearnedRecipes() const;
    std::optional<RecipeID> getRecipeID(const std::string& recipeID) const;

    /// The live list of tags discovered for a recipe; asking creates an empty one.
    std::vector<std::shared_ptr<ThemeTag>>& getUnlockedTagArrayFor(const RecipeID& recipeID);
    void unlockTag(const RecipeID& recipeID, std::shared_ptr<ThemeTag> tag);
    bool containsUnlockedThemeTag(const RecipeID& recipeID, const std::string& themeID);
    /// The names of the discovered tags joined by ", ".
    std::string getUnlockedTagsString(const RecipeID& recipeID);
    /// Whether the recipe hits a theme: any hit that is no tag, or a tag the school has discovered for it.
    bool hasThemeHit(const Recipe& recipe, const ThemeList& themes);

    AwardsManager& getAwardsManager() { return _awardsManager; }
    const AwardsManager& getAwardsManager() const { return _awardsManager; }

    /// {"currentChefSlotCount", "recruitedChefs", "gainedAwards"}.
    engine::Json generateSaveData();
    engine::Json generateRecruitedChefsArray();
    engine::Json generateGainedAwards() const;
    /// Reads the slots and the awards; the chefs wait for loadSavedChefsData.
    void loadSaveData(const engine::Json& save, GameTables& tables);
    /// Builds the saved chefs from the chefs table and recruits them; unknown ids are skipped.
    void loadSavedChefsData(GameTables& tables, SkinManager* skins);
    bool hasSavedChefsToLoad() const { return _startupChefsToRecruit.has_value(); }

private:
    std::vector<std::shared_ptr<Chef>> _membersArray;
    int _currentChefSlotCount;
    int _maxChefSlots;
    std::map<std::string, std::vector<std::shared_ptr<ThemeTag>>, std::less<>> _unlockedTagsMap;
    AwardsManager _awardsManager;
    std::optional<std::vector<engine::Json>> _startupChefsToRecruit;
};

} // namespace brazemire
