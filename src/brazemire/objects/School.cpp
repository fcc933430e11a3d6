/*
 * Keeps the school's roster, chef slots, discovered tags and awards, and turns them into save data
 * and back. Dismissing only flags a chef, so most questions about members filter on that flag
 * while saving and the recipe list do not. Loading takes two steps: loadSaveData reads slots and
 * awards and sets the chef entries aside, then loadSavedChefsData builds those chefs and passes
 * them through addMember. Tags are filed by recipe id, not by chef, so members share what is
 * discovered.
 */
#include "brazemire/objects/School.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>
#include <set>

namespace brazemire {

School::School(int startingChefSlots, int maxChefSlots)
    : _currentChefSlotCount(startingChefSlots), _maxChefSlots(maxChefSlots) {}

// Does nothing for null or for a current member. For a dismissed member the passed object is
// dropped and the stored one comes back. Free slots are not checked here; a caller that cares asks
// hasMemberSlotsLeft first.
void School::addMember(const std::shared_ptr<Chef>& chef, GameTables& tables, SkinManager* skins) {
    if (!chef || isMember(chef->get_chefID())) {
        return;
    }
    if (auto returning = fetchPreviouslyRecruitedMember(chef->get_chefID())) {
        returning->learnStartingRecipes(*this, tables);
        return;
    }
    if (skins != nullptr) {
        skins->setupChef(chef->get_chefID().chefIDString);
    }
    // Also restores recipes from a save if the chef carries some, and the school is passed along
    // to receive their discovered tags.
    chef->learnStartingRecipes(*this, tables);
    _membersArray.push_back(chef);
}

void School::addMembersByID(const std::vector<std::string>& chefIDs, GameTables& tables, SkinManager* skins) {
    for (const auto& chefID : chefIDs) {
        if (auto chef = tables.fetchChefData(ChefID(chefID))) {
            addMember(chef, tables, skins);
        } else {
            gantrel::Debug::logWarning("The chefs table has no chef " + chefID + " to recruit");
        }
    }
}

// The chef's recipes still count in getAllLearnedRecipes and its progress is still saved.
void School::removeMember(const ChefID& chefID) {
    if (auto member = fetchMember(chefID)) {
        member->setDismissStatus(true);
    }
}

std::shared_ptr<Chef> School::fetchMember(const ChefID& chefID) const {
    for (const auto& member : _membersArray) {
        if (!member->getIsDismissed() && member->get_chefID().chefIDString == chefID.chefIDString) {
            return member;
        }
    }
    return nullptr;
}

// Leaves the dismissed flag alone, so use this rather than fetchPreviouslyRecruitedMember when
// only asking.
bool School::hasRecruitedBefore(const ChefID& chefID) const {
    return std::any_of(_membersArray.begin(), _membersArray.end(),
                       [&](const auto& member) { return member->get_chefID().chefIDString == chefID.chefIDString; });
}

std::shared_ptr<Chef> School::fetchMemberByFullName(const std::string& fullName, bool includeDismissed) const {
    for (const auto& member : _membersArray) {
        if ((includeDismissed || !member->getIsDismissed()) && member->get_fullName() == fullName) {
            return member;
        }
    }
    return nullptr;
}

// Finding a member changes it: the dismissed flag is cleared even if the caller ignores the
// result.
std::shared_ptr<Chef> School::fetchPreviouslyRecruitedMember(const ChefID& chefID) {
    for (const auto& member : _membersArray) {
        if (member->get_chefID().chefIDString == chefID.chefIDString) {
            member->setDismissStatus(false);
            return member;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Chef>> School::getRecruitedChefsArray(bool includeDismissed) const {
    std::vector<std::shared_ptr<Chef>> chefs;
    std::copy_if(_membersArray.begin(), _membersArray.end(), std::back_inserter(chefs),
                 [&](const auto& member) { return includeDismissed || !member->getIsDismissed(); });
    return chefs;
}

// Dismissed chefs take no slot: with 4 slots and 5 chefs in the list, one of them dismissed, 4 < 4
// fails and the school is full.
bool School::hasMemberSlotsLeft() const {
    return static_cast<int>(getRecruitedChefsArray().size()) < _currentChefSlotCount;
}

std::optional<std::vector<std::shared_ptr<Chef>>> School::getChefsWithTrait(const std::string& traitID) const {
    std::vector<std::shared_ptr<Chef>> chefs;
    for (const auto& member : getRecruitedChefsArray()) {
        const auto trait = member->getTraitByID(traitID);
        // getTraitByID compares the match id, so the trait's own id is compared as well before the
        // chef counts.
        if (trait && trait->getTraitID() == traitID) {
            chefs.push_back(member);
        }
    }
    if (chefs.empty()) {
        return std::nullopt;
    }
    return chefs;
}

// increaseChefSlot goes through here too: with 5 slots and a maximum of 6, adding 3 gives 6.
void School::setChefSlotCount(int count) {
    _currentChefSlotCount = std::min(count, _maxChefSlots);
}

// Covers dismissed members and forgotten recipes. When two chefs know the same recipe, the object
// of the one earlier in the list is returned, so its power is the one seen.
std::vector<std::shared_ptr<Recipe>> School::getAllLearnedRecipes() const {
    std::vector<std::shared_ptr<Recipe>> recipes;
    std::set<std::string, std::less<>> seen;
    for (const auto& member : _membersArray) {
        for (const auto& recipe : member->getCompleteLearnedRecipes()) {
            if (seen.insert(recipe->get_recipeID().get_recipeIDString()).second) {
                recipes.push_back(recipe);
            }
        }
    }
    return recipes;
}

std::optional<RecipeID> School::getRecipeID(const std::string& recipeID) const {
    for (const auto& recipe : getAllLearnedRecipes()) {
        if (recipe->get_recipeID().get_recipeIDString() == recipeID) {
            return recipe->get_recipeID();
        }
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<ThemeTag>>& School::getUnlockedTagArrayFor(const RecipeID& recipeID) {
    // The lookup inserts a missing key, which is why the tag methods built on it cannot be const.
    // A std::map keeps this reference valid when other recipes are added later.
    return _unlockedTagsMap[recipeID.get_recipeIDString()];
}

// Null and already discovered tags are ignored, so repeated unlocks, as when several chefs' saves
// name the same tag, add it once.
void School::unlockTag(const RecipeID& recipeID, std::shared_ptr<ThemeTag> tag) {
    if (!tag || containsUnlockedThemeTag(recipeID, tag->get_themeID())) {
        return;
    }
    getUnlockedTagArrayFor(recipeID).push_back(std::move(tag));
}

bool School::containsUnlockedThemeTag(const RecipeID& recipeID, const std::string& themeID) {
    const auto& tags = getUnlockedTagArrayFor(recipeID);
    return std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return tag->get_themeID() == themeID; });
}

std::string School::getUnlockedTagsString(const RecipeID& recipeID) {
    std::string names;
    for (const auto& tag : getUnlockedTagArrayFor(recipeID)) {
        names += (names.empty() ? "" : ", ") + tag->get_themeName();
    }
    return names;
}

// An undiscovered tag is passed over and does not end the search, so a hit after it can still give
// true. That lookup may create an empty tag list for the recipe.
bool School::hasThemeHit(const Recipe& recipe, const ThemeList& themes) {
    for (const auto& hit : recipe.getCompetitionThemeHitArray(themes)) {
        if (hit->kind() != ThemeKind::TAG || containsUnlockedThemeTag(recipe.get_recipeID(), hit->get_themeID())) {
            return true;
        }
    }
    return false;
}

// Tags have no entry of their own here; they travel in the "discoveredTags" of each chef's
// recipes.
engine::Json School::generateSaveData() {
    engine::Json save = engine::Json::object();
    save.set("currentChefSlotCount", _currentChefSlotCount);
    save.set("recruitedChefs", generateRecruitedChefsArray());
    save.set("gainedAwards", generateGainedAwards());
    return save;
}

engine::Json School::generateRecruitedChefsArray() {
    engine::Json chefs = engine::Json::array();
    // Dismissed chefs are written too, each with its own "isDismissed", so they are still
    // dismissed after loading.
    for (const auto& member : _membersArray) {
        chefs.push(member->generateSaveData(*this));
    }
    return chefs;
}

engine::Json School::generateGainedAwards() const {
    engine::Json awards = engine::Json::array();
    for (const auto& award : _awardsManager.getAwardsArray()) {
        awards.push(award->generateSaveData());
    }
    return awards;
}

void School::loadSaveData(const engine::Json& save, GameTables& tables) {
    _currentChefSlotCount = RowReader::integer(save["currentChefSlotCount"]);
    // Only set aside, because recruiting also needs the skin manager, which this method does not
    // get.
    _startupChefsToRecruit = save["recruitedChefs"].elements();
    for (const auto& saved : save["gainedAwards"].elements()) {
        const std::string internalID = RowReader::text(saved["awardInternalID"]).value_or("");
        const std::string awardID = RowReader::text(saved["awardID"]).value_or("");
        // An award for a place is saved with an id such as "rome_hero", so its table row is looked
        // up by the internal id "geo_hero" instead.
        const bool perPlace = internalID == Award::kGeoHeroID;
        auto award = tables.getAwardByID(perPlace ? internalID : awardID);
        if (!award) {
            gantrel::Debug::logWarning("A saved award " + awardID + " is not in the awards table and is left out");
            continue;
        }
        award->loadSaveData(saved, tables);
        if (perPlace) {
            std::string place = awardID;
            // Strips the suffix to get the place back, "rome_hero" to "rome"; parseAwardDetails
            // then appends it again, so the id comes out as it was saved. Each erase shortens the
            // text, so the loop ends.
            for (auto at = place.find(Award::kHeroSuffix); at != std::string::npos;
                 at = place.find(Award::kHeroSuffix)) {
                place.erase(at, std::string_view(Award::kHeroSuffix).size());
            }
            award->parseAwardDetails(Award::kGeoPlaceholder, place);
        }
        _awardsManager.gainAward(std::move(award));
    }
}

void School::loadSavedChefsData(GameTables& tables, SkinManager* skins) {
    if (!_startupChefsToRecruit) {
        return;
    }
    // The entries are moved out and the optional is emptied before the loop. A moved-from optional
    // still has a value, so without the reset hasSavedChefsToLoad would stay true and a second
    // call would not return early.
    const std::vector<engine::Json> saved = std::move(*_startupChefsToRecruit);
    _startupChefsToRecruit.reset();
    for (const auto& chefSave : saved) {
        const std::string chefID = RowReader::text(chefSave["chefID"]).value_or("");
        auto chef = tables.fetchChefData(ChefID(chefID));
        if (!chef) {
            gantrel::Debug::logWarning("A saved chef " + chefID + " is not in the chefs table and is left out");
            continue;
        }
        // Must come before addMember, which calls learnStartingRecipes: without the saved recipes
        // in place the chef would learn its starting recipes instead.
        chef->loadSaveData(chefSave);
        addMember(chef, tables, skins);
    }
}

} // namespace brazemire
