/*
 * Draws the awards of a show, fills each with nominees and then settles the winners, all inside
 * one `setup` call. Awards come first because nominee selection reads their thresholds, IDs and
 * contender lists; winners come last because they are picked from the finished nominee lists. The
 * steps share `_sources`, a pointer to the caller's tables, chance and log that is set for the
 * length of the call, and `_awardCategories`, which carries the nominees on to the winner step.
 * Random draws come from one source in sequence, so moving a draw changes what later steps
 * receive.
 */
#include "brazemire/objects/school/AwardGivingBody.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/enums/EnumUtil.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/utils/Random.h"

#include <algorithm>

namespace brazemire {

namespace {

constexpr const char* kRule = "========================================";

std::string number(double value) {
    return engine::formatReal(value);
}

std::string idOf(const Chef& chef) {
    return chef.get_chefID().chefIDString;
}

std::string nameOf(TriggerLogicType logic) {
    return EnumUtil::toString(logic);
}

// Must name the same types as the cases in `passesChefTest`. A type added only here falls into
// that method's default and fails for each chef; one added only there is not reached, because
// `getNomineeFromSchool` asks here first.
bool isPerChef(TriggerLogicType logic) {
    switch (logic) {
    case TriggerLogicType::CHEF_FAME_POINTS:
    case TriggerLogicType::CHEF_DISH_WON:
    case TriggerLogicType::CHEF_FEMALE_LEVEL:
    case TriggerLogicType::CHEF_MALE_LEVEL:
    case TriggerLogicType::CHEF_INVENTED_RECIPES:
    case TriggerLogicType::INGREDIENTS_RARE:
    case TriggerLogicType::GIGGLES_FIGHT:
    case TriggerLogicType::LEARNED_GEO:
        return true;
    default:
        return false;
    }
}

} // namespace

AwardGivingBody::AwardGivingBody(std::shared_ptr<Player> player, std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                 int duzozoAwardsYear)
    : _player(std::move(player)), _duzozoStatsManager(std::move(duzozoStatsManager)),
      _duzozoAwardsYear(duzozoAwardsYear) {}

// Gathers the sources from the components on the topmost entity. Without an entity, records or
// runtime services it returns early and leaves the categories as they were.
void AwardGivingBody::setup(engine::AssetLoader& assets) {
    engine::Entity* entity = assets.entityPointer();
    if (entity == nullptr) {
        return;
    }
    engine::Entity& root = entity->topmost();
    auto records = root.getComponent<RecordsManager>();
    auto services = root.getComponent<engine::RuntimeServices>();
    if (!records || !services) {
        return;
    }
    Sources sources;
    if (const auto& awards = records->getAwardRecords()) {
        sources.allAwards = awards->getAllAwards();
    }
    // A raw pointer is enough because `records` stays in scope until the nested `setup` call has
    // returned.
    sources.tables = records.get();
    sources.random = &services->random();
    sources.awardsOverride = DebugConfig::getTextList(kAwardsOverrideKey, &root);
    // Held weakly so that the two log callbacks do not keep the overlay alive; each locks it per
    // call and does nothing once it is gone.
    std::weak_ptr<gantrel::DebugOverlay> overlay = root.getComponent<gantrel::DebugOverlay>();
    sources.log = [overlay](const std::string& line) {
        if (auto shown = overlay.lock()) {
            shown->log(line);
        }
    };
    sources.clearLog = [overlay] {
        if (auto shown = overlay.lock()) {
            shown->clearLog();
        }
    };
    setup(sources);
}

void AwardGivingBody::setup(const Sources& sources) {
    // Tested before anything is cleared, so a refused call keeps the categories of an earlier one.
    // The private steps rely on this test and use both pointers without checking them again.
    if (sources.tables == nullptr || sources.random == nullptr) {
        return;
    }
    // Points at the caller's object, which may be a local as in the other overload. It has to be
    // reset before returning, or it would dangle.
    _sources = &sources;
    // Makes a repeated call replace the earlier show instead of adding to it.
    _awardCategories.clear();
    if (sources.clearLog) {
        sources.clearLog();
    }
    setupAwardCategories(getAwardsArray());
    determineWinnersPerCategory();
    _sources = nullptr;
}

// Writes nothing when no log callback was given or when called outside `setup`, which spares the
// callers a check of their own.
void AwardGivingBody::log(const std::string& line) const {
    if (_sources != nullptr && _sources->log) {
        _sources->log(line);
    }
}

// Without a player or school the list is empty, so the per-chef tests nominate nobody and no
// geography is counted.
std::vector<std::shared_ptr<Chef>> AwardGivingBody::recruitedChefs() const {
    if (!_player || !_player->getSchool()) {
        return {};
    }
    return _player->getSchool()->getRecruitedChefsArray();
}

std::vector<std::shared_ptr<Award>> AwardGivingBody::getAwardsArray() {
    auto awards = getInitialAwardsArray();
    // Fetched by ID, so it bypasses the draw and its filters. When the tables do not have it, the
    // show goes on with the drawn awards alone.
    if (auto top = _sources->tables->getAwardByID(kTopAwardID)) {
        awards.push_back(std::move(top));
    }
    log(kRule);
    std::string line = "Awards are ";
    for (const auto& award : awards) {
        line += award->getAwardID() + "; ";
    }
    log(line);
    return awards;
}

std::vector<std::shared_ptr<Award>> AwardGivingBody::getInitialAwardsArray() {
    auto candidates = _sources->allAwards;
    if (candidates.empty()) {
        gantrel::Debug::logError("awardsArray is null or empty!");
    }
    // Override awards replace the candidates but still pass through the shuffle and filter below,
    // so their listed order is not kept and an annual one is dropped.
    if (!_sources->awardsOverride.empty()) {
        candidates = getAwardsOverride(_sources->awardsOverride);
    }
    // Shuffling first and then taking from the front draws without repeats. With the order annual,
    // P, villain, Q, R, the loop skips the first and third, takes P and Q, and stops before R.
    gantrel::Random::shuffle(&candidates, *_sources->random);
    std::vector<std::shared_ptr<Award>> taken;
    for (const auto& award : candidates) {
        if (taken.size() >= kDrawnAwards) {
            break;
        }
        if (!award || award->getIsAnnual() || award->getAwardInternalID() == kVillainAwardID) {
            continue;
        }
        // Filled in now because the nominee step follows: for a learned-geography test,
        // `passesChefTest` reads the geography out of the award's ID.
        if (award->getAwardInternalID() == Award::kGeoHeroID) {
            setupGeoAward(*award);
        }
        taken.push_back(award);
    }
    if (taken.empty()) {
        gantrel::Debug::logError("awardsArray is null or empty!");
    }
    return taken;
}

// The limit counts awards found, not IDs read, so an unknown ID costs no place: for unknown, P, Q,
// R the result is P and Q.
std::vector<std::shared_ptr<Award>> AwardGivingBody::getAwardsOverride(const std::vector<std::string>& awardIDs) {
    std::vector<std::shared_ptr<Award>> awards;
    for (const auto& awardID : awardIDs) {
        if (awards.size() >= kDrawnAwards) {
            break;
        }
        auto award = _sources->tables->getAwardByID(awardID);
        if (!award) {
            log("Award override " + awardID + " is not found in the AwardRecords");
            continue;
        }
        awards.push_back(std::move(award));
    }
    return awards;
}

void AwardGivingBody::setupGeoAward(Award& award) {
    award.parseAwardDetails(Award::kGeoPlaceholder, getMostUsedGeography());
}

// Finds the geography with the highest count in any single chef's current recipes. If one chef has
// 2 of X and another has 2 of X and 3 of Y, the kept counts are X 2 and Y 3, so Y is returned
// although the school knows 4 of X. With no recipes at all the result is empty.
std::string AwardGivingBody::getMostUsedGeography() {
    auto chefs = recruitedChefs();
    // Decides ties: `kept` follows the order in which geographies are met, and the strict
    // comparison further down lets the first of equal counts stand.
    gantrel::Random::shuffle(&chefs, *_sources->random);
    // In the order first met; a geography keeps the largest count of any one chef, since the award goes to
    // one chef and not to the school.
    std::vector<std::pair<std::string, int>> kept;
    for (const auto& chef : chefs) {
        std::vector<std::pair<std::string, int>> counts;
        for (const auto& recipe : chef->getCurrentRecipes()) {
            const std::string& geography = recipe->get_geography();
            auto entry = std::find_if(counts.begin(), counts.end(),
                                      [&](const auto& counted) { return counted.first == geography; });
            if (entry == counts.end()) {
                counts.emplace_back(geography, 1);
            } else {
                ++entry->second;
            }
        }
        for (const auto& [geography, count] : counts) {
            auto entry = std::find_if(kept.begin(), kept.end(),
                                      [&name = geography](const auto& counted) { return counted.first == name; });
            if (entry == kept.end()) {
                kept.emplace_back(geography, count);
            } else {
                entry->second = std::max(entry->second, count);
            }
        }
    }
    std::string mostUsed;
    int largest = 0;
    std::string line = "GeoCountDebug: ";
    for (const auto& [geography, count] : kept) {
        line += geography + ":" + std::to_string(count) + ";";
        if (count > largest) {
            largest = count;
            mostUsed = geography;
        }
    }
    log(line);
    return mostUsed;
}

void AwardGivingBody::setupAwardCategories(const std::vector<std::shared_ptr<Award>>& awards) {
    log(kRule);
    for (const auto& award : awards) {
        auto category = std::make_shared<AwardCategory>(award);
        category->setupNominees(getNomineesForAward(*award));
        _awardCategories.push_back(std::move(category));
    }
}

std::vector<std::shared_ptr<AwardNominee>> AwardGivingBody::getNomineesForAward(const Award& award) {
    std::vector<std::shared_ptr<AwardNominee>> nominees;
    if (auto own = getNomineeFromSchool(award)) {
        nominees.push_back(std::move(own));
    }
    // At most one own nominee was added, so the subtraction leaves 3 or 2 places and cannot wrap
    // below zero.
    auto contenders = getContenderNominees(award, kMaxNominees - nominees.size());
    nominees.insert(nominees.end(), contenders.begin(), contenders.end());
    std::string line = "The nominees for " + award.getAwardID() + " are ";
    for (const auto& nominee : nominees) {
        line += idOf(*nominee->getChef()) + "; ";
    }
    log(line);
    return nominees;
}

// Passes the award through three gates: nomination chance, fame level, then the trigger test.
// Failing any of them returns null, which leaves the place to an outside contender in
// `getNomineesForAward`.
std::shared_ptr<AwardNominee> AwardGivingBody::getNomineeFromSchool(const Award& award) {
    const std::string& awardID = award.getAwardID();
    // A draw equal to the chance fails. The draw is made before the fame test, so it is used up
    // even when the player's fame is too low.
    if (!(_sources->random->next() < award.getNominationChance())) {
        log("Did not get nominated for " + awardID + " based on nomination chance of " +
            number(award.getNominationChance()));
        return nullptr;
    }
    // A missing player is turned away here, which is why the code below uses `_player` without a
    // check.
    if (!_player || _player->getFameManager().getFameLevelAmount() < award.getTriggerFameLevel()) {
        log("Did not get nominated for " + awardID + " because did not reach fame level of " +
            std::to_string(award.getTriggerFameLevel()));
        return nullptr;
    }
    const auto logic = award.getTriggerLogic();
    const double value = award.getTriggerLogicValue();
    const std::string logicLine =
        logic ? "Trigger logic is " + nameOf(*logic) + "; TriggerLogicValue is " + number(value) : std::string();
    std::shared_ptr<Chef> nominated;
    std::shared_ptr<Recipe> dish;
    // An award that names a fixed chef is tested against the whole school, and that chef stands
    // for it. Only the two school-wide types can nominate on this path; any other leaves
    // `nominated` empty. The placeholder ID leads to the branch that tests chefs one by one.
    if (award.getChefIDToPick() != kAssociatedChef) {
        const auto chefs = recruitedChefs();
        auto candidate =
            _player->getSchool() ? _player->getSchool()->fetchMember(ChefID(award.getChefIDToPick())) : nullptr;
        if (logic == TriggerLogicType::SCHOOL_CHEFS_RECRUITED) {
            const auto count = static_cast<double>(chefs.size());
            log("Recruited members count is " + number(count) + "; " + logicLine);
            if (count >= value) {
                nominated = candidate;
            }
        } else if (logic == TriggerLogicType::SCHOOL_TOWNS_VISITED) {
            // Missing statistics count as zero towns, which passes only if the threshold is zero
            // or less.
            const double count = _duzozoStatsManager ? _duzozoStatsManager->getUniqueTownsVisited() : 0;
            log("Unique towns count is " + number(count) + "; " + logicLine);
            if (count >= value) {
                nominated = candidate;
            }
        }
    } else if (logic && isPerChef(*logic)) {
        auto chefs = recruitedChefs();
        // The first chef to pass is taken, so the shuffle decides between several who qualify.
        gantrel::Random::shuffle(&chefs, *_sources->random);
        for (const auto& chef : chefs) {
            log(logicLine);
            // `dish` is written only when a dish test succeeds, so chefs who failed earlier leave
            // it empty for the next one.
            if (passesChefTest(award, chef, dish)) {
                nominated = chef;
                break;
            }
        }
    }
    if (!nominated) {
        log("Did not get a nominee from school. None met the requirements");
        return nullptr;
    }
    // The `true` marks the nominee as the school's own; the winner step finds it by that flag and
    // rolls the win chance for it.
    auto nominee = std::make_shared<AwardNominee>(nominated, true);
    nominee->setNominatedRecipe(std::move(dish));
    return nominee;
}

// Needs an award with a trigger type, since the optional is dereferenced unchecked; the caller has
// tested it. Missing statistics count as 0 in the cases that use them.
bool AwardGivingBody::passesChefTest(const Award& award, const std::shared_ptr<Chef>& chef,
                                     std::shared_ptr<Recipe>& dish) {
    const std::string id = idOf(*chef);
    const double value = award.getTriggerLogicValue();
    const auto* stats = _duzozoStatsManager.get();
    // Logs the count and compares it inclusively: with a threshold of 5, a count of 5 passes and 4
    // does not.
    const auto counted = [&](const std::string& what, double count) {
        log("Checking for " + id + what + number(count));
        return count >= value;
    };
    switch (*award.getTriggerLogic()) {
    case TriggerLogicType::CHEF_FAME_POINTS:
        return counted("; Current fame count is ", stats ? stats->getDuzozoFameCountForChef(id) : 0);
    case TriggerLogicType::CHEF_FEMALE_LEVEL:
    case TriggerLogicType::CHEF_MALE_LEVEL: {
        const Gender wanted =
            award.getTriggerLogic() == TriggerLogicType::CHEF_FEMALE_LEVEL ? Gender::FEMALE : Gender::MALE;
        // The gender test comes first, so a chef of the other gender is rejected without a level
        // line in the log.
        return chef->getGender() == wanted && counted("; CurrentLevel is ", chef->getCurrentLevel());
    }
    case TriggerLogicType::CHEF_INVENTED_RECIPES:
        return counted("; Invention count is ", stats ? stats->getRecipeInventionCountForChef(id) : 0);
    case TriggerLogicType::GIGGLES_FIGHT:
        return counted("; Defeated giggles count: ", stats ? stats->getGigglesDefeatedCountForChef(id) : 0);
    case TriggerLogicType::INGREDIENTS_RARE:
        return counted("; Rare ingredients gained: ", stats ? stats->getRareIngredientsGained(id) : 0);
    case TriggerLogicType::CHEF_DISH_WON: {
        auto recipes = chef->getCurrentRecipes();
        // Each dish is measured alone and wins are not added up: with a threshold of 3, two dishes
        // with 2 wins each fail. The shuffle chooses between several dishes that pass.
        gantrel::Random::shuffle(&recipes, *_sources->random);
        for (const auto& recipe : recipes) {
            const std::string& recipeID = recipe->get_recipeID().get_recipeIDString();
            if (counted("; Dish is " + recipeID + "; Dish won count: ",
                        stats ? stats->getDishWonCount(id, recipeID) : 0)) {
                dish = recipe;
                return true;
            }
        }
        return false;
    }
    case TriggerLogicType::LEARNED_GEO: {
        // The geography is the award's ID without the hero suffix; an ID that lacks the suffix is
        // used whole. It must equal the recipes' geography exactly to be counted.
        std::string geography = award.getAwardID();
        if (const std::string suffix = Award::kHeroSuffix;
            geography.size() >= suffix.size() && geography.ends_with(suffix)) {
            geography.erase(geography.size() - suffix.size());
        }
        return counted(" Geo is " + geography + "; Learned geo count: ", getLearnedGeoCount(*chef, geography));
    }
    default:
        return false;
    }
}

int AwardGivingBody::getLearnedGeoCount(const Chef& chef, const std::string& geography) const {
    const auto recipes = chef.getCurrentRecipes();
    return static_cast<int>(std::count_if(recipes.begin(), recipes.end(),
                                          [&](const auto& recipe) { return recipe->get_geography() == geography; }));
}

// Returns positions in the contender list instead of IDs, because the recipe list is matched to it
// by position. Members of the player's school are left out, so they cannot also appear as
// outsiders. With contenders A, B, C, D, B in the school and 2 places, positions 0, 2, 3 might
// shuffle to 3, 0, 2 and be cut to 3, 0, giving D and A.
std::vector<std::size_t> AwardGivingBody::getSelectedIndexArray(const Award& award, std::size_t places) {
    const auto& school = _player ? _player->getSchool() : nullptr;
    const auto& contenders = award.getContenderChefIDs();
    std::vector<std::size_t> positions;
    for (std::size_t at = 0; at < contenders.size(); ++at) {
        if (!school || !school->isMember(ChefID(contenders[at]))) {
            positions.push_back(at);
        }
    }
    gantrel::Random::shuffle(&positions, *_sources->random);
    if (positions.size() > places) {
        positions.resize(places);
    }
    return positions;
}

std::vector<std::shared_ptr<AwardNominee>> AwardGivingBody::getContenderNominees(const Award& award,
                                                                                 std::size_t places) {
    GameTables& tables = *_sources->tables;
    const auto& contenders = award.getContenderChefIDs();
    const auto& recipes = award.getContenderRecipeIDs();
    std::vector<std::shared_ptr<AwardNominee>> nominees;
    for (std::size_t at : getSelectedIndexArray(award, places)) {
        const ChefID chefID(contenders[at]);
        // Enemy data takes precedence for an ID known to both tables; the chef records are asked
        // only when no such enemy exists.
        auto chef = tables.doesEnemyExist(chefID) ? tables.fetchEnemyData(chefID) : tables.fetchChefData(chefID);
        if (!chef) {
            gantrel::Debug::logError("Chef " + chefID.chefIDString + " is not found in the records");
            break;
        }
        auto nominee = std::make_shared<AwardNominee>(std::move(chef), false);
        if (award.getAwardInternalID() == kDishAwardID) {
            // A contender listed without a dish of its own presents none.
            const std::string recipeID = at < recipes.size() ? recipes[at] : std::string();
            auto recipe = recipeID.empty() ? nullptr : tables.createRecipeInstance(RecipeID(recipeID));
            if (!recipe) {
                gantrel::Debug::logError("Recipe " + recipeID + " is not found in recipeRecords.");
            }
            // The nominee stays on the list even when no recipe was created; its dish is then
            // null.
            nominee->setNominatedRecipe(std::move(recipe));
        }
        nominees.push_back(std::move(nominee));
    }
    return nominees;
}

// Gives the school's nominee one roll against the win chance, and otherwise picks an outsider at
// random. Needs the nominee lists to be complete.
void AwardGivingBody::determineWinnersPerCategory() {
    log(kRule);
    for (const auto& category : _awardCategories) {
        const auto& award = category->getAward();
        std::shared_ptr<AwardNominee> winner;
        if (auto own = category->getNomineeFromPlayersSchool()) {
            if (_sources->random->next() < award->getWinChance()) {
                winner = own;
            } else {
                log(idOf(*own->getChef()) + " from player school did not win " + award->getAwardID() +
                    "; Win chance of " + number(award->getWinChance()));
            }
        }
        if (!winner) {
            auto drawn = category->getNominees();
            gantrel::Random::shuffle(&drawn, *_sources->random);
            // Own chefs are skipped so that a nominee who just lost the roll cannot win through
            // this second pick.
            auto outside =
                std::find_if(drawn.begin(), drawn.end(), [](const auto& nominee) { return !nominee->getIsOwnChef(); });
            winner = outside != drawn.end() ? *outside : nullptr;
        }
        // Reached when there are no outsiders and the own nominee is absent or lost the roll. The
        // category stays undecided, the award goes to nobody, and the loop moves on to the next
        // one.
        if (!winner) {
            gantrel::Debug::logError("No winner was picked for the award " + award->getAwardID());
            continue;
        }
        log("The winner for the award " + award->getAwardID() + " is " + idOf(*winner->getChef()));
        category->setWinner(winner);
        award->awardToChef(winner->getChef(), _duzozoAwardsYear);
    }
}

} // namespace brazemire
