/*
 * Works out what a module switch has to load, fight and release, as plain lists of ids that a
 * caller can act on; no scene is changed here. The planners read the save, the rounds or the award
 * categories, and reach the records through the callbacks of OpponentTables. They are not free of
 * side effects: planBattle renames the opponents it returns and teaches them dishes, and
 * planPvpBattle may rewrite the round it is given. The extra packs of a battle plan have the form
 * packsReleasedAfterBattle expects once the fight is over, when it weighs them against the school
 * as it then stands.
 */
#include "brazemire/managers/module_managers/ModuleSwitchPlans.h"

#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/EnemyRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionDialogue.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace brazemire {

namespace {

/// The skin every chef wears without one bought.
constexpr const char* kDefaultSkin = "default";

bool contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

/// A uniform pick, or none from an empty list.
std::optional<std::string> pickFrom(const std::vector<std::string>& list, engine::Random& random) {
    // An empty list has no index to draw. Returning first also leaves the random sequence
    // untouched, so an empty pool costs no draw.
    if (list.empty()) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(random.below(static_cast<int>(list.size())))];
}

// Null when the chefs table lacks the fallback too, so both battle planners test the result before
// they use it.
std::shared_ptr<Chef> freshFallback(OpponentTables& tables) {
    return tables.freshChef(ChefID(ModuleSwitchPlans::kFallbackOpponent));
}

/// The campaign opponent of one round. A chef the player owns, or once owned and dismissed, is never taken from
/// the table's keeping, since the battle renames its opponent and teaches it the round's dishes; winning such a
/// fight brings the school's own chef back instead.
std::shared_ptr<Chef> campaignOpponent(const std::optional<std::string>& opponentID, const School& school,
                                       OpponentTables& tables) {
    if (opponentID) {
        const ChefID id(*opponentID);
        // The enemies table wins when both tables know the id; the chefs table is asked only after
        // it has nothing.
        if (auto enemy = tables.enemy(id)) {
            return enemy;
        }
        if (auto chef = school.hasRecruitedBefore(id) ? tables.freshChef(id) : tables.chef(id)) {
            return chef;
        }
    }
    return freshFallback(tables);
}

// The list is searched before each addition, so a character who speaks twice, or who is already
// listed as an opponent, gets no second entry. Members of the school are left out because their
// packs are not the battle's to load or release.
void addSpeaker(const std::optional<std::string>& speaker, const School& school, std::vector<std::string>& packs) {
    if (speaker && !speaker->empty() && !school.isMember(ChefID(*speaker)) && !contains(packs, *speaker)) {
        packs.push_back(*speaker);
    }
}

void addJudges(const CompetitionRound& round, std::vector<std::string>& packs) {
    if (const auto& pool = round.get_judgeIDPool()) {
        for (const auto& judge : *pool) {
            packs.push_back(judge.judgeIDString);
        }
    }
}

// Asks the same two tables from which planPvpBattle later takes the opponent, so an id accepted
// here is one that lookup can find. The chef objects fetched for the test are dropped at once.
bool isKnownContender(const std::string& id, OpponentTables& tables) {
    const ChefID chefID(id);
    return tables.enemy(chefID) != nullptr || tables.freshChef(chefID) != nullptr;
}

} // namespace

// Each callback holds the records weakly and locks them for the length of one call. The tables
// therefore don't keep the records alive, and once those are gone they answer null, no name or
// false instead of reaching into a dead object.
OpponentTables OpponentTables::of(RecordsManager& records) {
    // The records must already be owned by a shared pointer; shared_from_this throws otherwise.
    std::weak_ptr<RecordsManager> weak = std::static_pointer_cast<RecordsManager>(records.shared_from_this());
    OpponentTables tables;
    tables.enemy = [weak](const ChefID& id) {
        auto owner = weak.lock();
        return owner ? owner->fetchEnemyData(id) : nullptr;
    };
    tables.enemyName = [weak](const ChefID& id) -> std::optional<std::string> {
        auto owner = weak.lock();
        auto enemies = owner ? owner->getEnemyRecords() : nullptr;
        return enemies ? enemies->getRecordName(id) : std::nullopt;
    };
    tables.chef = [weak](const ChefID& id) {
        auto owner = weak.lock();
        return owner ? owner->fetchChefData(id) : nullptr;
    };
    tables.freshChef = [weak](const ChefID& id) -> std::shared_ptr<Chef> {
        auto owner = weak.lock();
        auto chefs = owner ? owner->getChefRecords() : nullptr;
        return chefs ? chefs->fetchChefData(id, true) : nullptr;
    };
    // Chef and skin must match on the same store item, so a skin sold for one chef doesn't count
    // for another. Without a store no skin is known, and planPvpBattle then drops every sent skin
    // but the default one.
    tables.knownSkin = [weak](const ChefID& id, const std::string& skin) {
        auto owner = weak.lock();
        auto store = owner ? owner->getStoreRecords() : nullptr;
        if (!store) {
            return false;
        }
        const auto skins = store->getItemsUnderCategory(ItemStoreCategory::SKINS);
        return std::any_of(skins.begin(), skins.end(), [&](const std::shared_ptr<StoreItem>& item) {
            const auto dressed = std::dynamic_pointer_cast<ChefsStoreItem>(item);
            return dressed && dressed->getChefID() == id.chefIDString && dressed->getSkinID(true) == skin;
        });
    };
    tables.recipe = [weak](const RecipeID& id) {
        auto owner = weak.lock();
        return owner ? owner->createRecipeInstance(id) : nullptr;
    };
    return tables;
}

WorldEntryPlan ModuleSwitchPlans::planTitleToWorld(const engine::Json& playerSave, const engine::Json& musicPool) {
    WorldEntryPlan plan{AssetPacksManager::copyOf(AssetPacksManager::worldMapSceneToLoad), {}};
    if (playerSave.isObject()) {
        for (const auto& chef : playerSave["recruitedChefs"].elements()) {
            // A dismissed chef adds neither its pack nor the pictures of its recipes.
            if (chef["isDismissed"].boolean()) {
                continue;
            }
            if (auto chefID = RowReader::nonEmptyText(chef["chefID"])) {
                plan.packs.push_back(*chefID);
            }
            for (const auto& recipe : chef["completeLearnedRecipes"].elements()) {
                if (auto recipeID = RowReader::nonEmptyText(recipe["recipeID"])) {
                    plan.recipePictures.push_back(*recipeID);
                }
            }
        }
    } else {
        // Anything but an object counts as a new game: one picture is planned and no chef's pack
        // is added to the world map's own.
        plan.recipePictures.emplace_back(kStartingRecipe);
    }
    for (const auto& track : RowReader::textArray(musicPool)) {
        // The comparison is by text and case-sensitive, against the entries as the save spells
        // them; lowering comes afterwards. "Middle_East" becomes "bgm_middle_east", while
        // "middle_east" would match nothing and be left out.
        if (std::find(kMusicPoolPacks.begin(), kMusicPoolPacks.end(), track) != kMusicPoolPacks.end()) {
            plan.packs.push_back("bgm_" + engine::utf8::lower(track));
        }
    }
    return plan;
}

BattlePlan ModuleSwitchPlans::planBattle(const std::vector<std::shared_ptr<CompetitionRound>>& rounds,
                                         const School& school, OpponentTables& tables, engine::Random& random) {
    BattlePlan plan;
    for (const auto& round : rounds) {
        const auto& opponentRow = round->getCompetitionOpponent();
        auto opponent = campaignOpponent(opponentRow ? opponentRow->get_opponentID() : std::nullopt, school, tables);
        // Reached only when even the fallback chef is missing. The round is then skipped whole,
        // speakers included, and the plan has fewer opponents than there are rounds.
        if (!opponent) {
            continue;
        }
        if (opponentRow) {
            // An empty pool names nobody: the opponent has the name its record gives it, also when an earlier
            // battle against the same shared enemy picked another.
            const auto& pool = opponentRow->get_opponentNamePool();
            if (auto name = pool ? pickFrom(*pool, random) : std::nullopt) {
                opponent->setFullName(*name);
            } else if (auto recordName = tables.enemyName ? tables.enemyName(opponent->get_chefID()) : std::nullopt) {
                // An opponent with neither a picked name nor one in the enemies table keeps the
                // name it came with.
                opponent->setFullName(*recordName);
            }
            for (const auto& recipeID : opponentRow->get_dishPool()) {
                // A dish the recipes table lacks is neither taught nor given a picture.
                auto recipe = tables.recipe(RecipeID(recipeID));
                if (!recipe) {
                    continue;
                }
                opponent->learnRecipe(recipe);
                // Teaching and loading are decided apart. With a dish pool of A and B and a school
                // that holds A, the opponent learns both, but only B's picture is planned.
                if (!school.getRecipeID(recipeID) && !contains(plan.opponentPictures, recipeID)) {
                    plan.opponentPictures.push_back(recipeID);
                }
            }
        }
        plan.opponents.push_back(opponent);
        // The player's own chef keeps its pack after the battle.
        if (!school.isMember(opponent->get_chefID())) {
            plan.extraPacks.push_back(opponent->get_chefID().chefIDString);
        }
        if (const auto& dialogue = round->get_competitionDialogue()) {
            // Runs after the opponent's own pack is listed, so an opponent who also speaks the
            // intro is found there and not added again.
            addSpeaker(dialogue->get_introCharacterID(), school, plan.extraPacks);
            addSpeaker(dialogue->get_outroVictoryCharacterID(), school, plan.extraPacks);
        }
    }
    // Judges come from the first round alone; the pools of later rounds add no packs.
    if (!rounds.empty()) {
        addJudges(*rounds.front(), plan.extraPacks);
    }
    return plan;
}

BattlePlan ModuleSwitchPlans::planPvpBattle(PvpCompetition& round, const School& school, OpponentTables& tables,
                                            engine::Random& random) {
    const auto& opponentRow = round.getCompetitionOpponent();
    // What the matched player's device sent is taken only where our own tables know it.
    const auto& sentChef = round.getOpponentChefId();
    const auto& sentRecipe = round.getOpponentRecipeId();
    // An id that was not sent is not refused. Both cases fall back on the row's own below, but
    // only a refusal makes the round be rewritten.
    const bool chefRefused = sentChef && !isKnownContender(*sentChef, tables);
    const bool recipeRefused = sentRecipe && !tables.recipe(RecipeID(*sentRecipe));
    // A skin goes with its chef, and only a skin the store sells for that chef is drawn.
    const std::optional<std::string> sentSkin = round.getOpponentSkinId();
    // Refusing the chef refuses the skin with it. For an accepted chef the default skin passes
    // without asking the store, and any other must be on sale for that chef; if the callback is
    // unset, it is refused.
    const bool skinRefused = chefRefused || (sentSkin && sentChef && *sentSkin != kDefaultSkin &&
                                             !(tables.knownSkin && tables.knownSkin(ChefID(*sentChef), *sentSkin)));
    std::optional<std::string> chefID = sentChef;
    if (!chefID || chefRefused) {
        chefID = opponentRow ? opponentRow->get_opponentID() : std::nullopt;
    }
    std::optional<std::string> recipeID = sentRecipe;
    if (!recipeID || recipeRefused) {
        // The draw happens only when the sent dish is absent or refused, so an accepted dish uses
        // no random number. Without a row, or with an empty dish pool, there is no dish.
        recipeID = opponentRow ? pickFrom(opponentRow->get_dishPool(), random) : std::nullopt;
    }
    // The battle reads the matched player's chef, skin and dish from the round: it gets only ids of ours.
    if (chefRefused || recipeRefused || skinRefused) {
        // Each value is replaced only if it was refused itself; fame, power and the AI flag are
        // handed back as read. With an unknown chef and a known dish, the round gets the row's
        // chef, no skin and the dish that was sent.
        round.setupOpponent(std::nullopt, chefRefused ? chefID : sentChef, skinRefused ? std::nullopt : sentSkin,
                            round.getOpponentFame(), recipeRefused ? recipeID : sentRecipe,
                            round.getOpponentRecipePower(), round.isAiOpponent());
    }

    std::shared_ptr<Chef> opponent;
    if (chefID) {
        const ChefID id(*chefID);
        // The table's kept chef is never used here: an id outside the enemies table yields a fresh
        // one, so the player's own chef object is not handed out as the opponent.
        opponent = tables.enemy(id);
        if (!opponent) {
            opponent = tables.freshChef(id);
        }
    }
    if (!opponent) {
        opponent = freshFallback(tables);
    }

    BattlePlan plan;
    if (opponent) {
        plan.opponents.push_back(opponent);
        if (!school.isMember(opponent->get_chefID())) {
            plan.extraPacks.push_back(opponent->get_chefID().chefIDString);
        }
    }
    if (recipeID) {
        plan.opponentPictures.push_back(*recipeID);
    }
    addJudges(round, plan.extraPacks);
    return plan;
}

AwardsShowPlan ModuleSwitchPlans::planAwardsShow(const std::vector<std::shared_ptr<AwardCategory>>& categories,
                                                 const School& school) {
    AwardsShowPlan plan;
    for (const auto& category : categories) {
        for (const auto& nominee : category->getNominees()) {
            const auto& chef = nominee->getChef();
            // The search runs over the whole plan, not one category, so a chef nominated in three
            // categories is listed once.
            if (chef && !school.isMember(chef->get_chefID()) &&
                !contains(plan.nomineePacks, chef->get_chefID().chefIDString)) {
                plan.nomineePacks.push_back(chef->get_chefID().chefIDString);
            }
            const auto& dish = nominee->getNominatedRecipe();
            // The empty id merely stands in for a missing dish; the next condition tests the dish
            // first, so it never enters the list.
            const std::string recipeID = dish ? dish->get_recipeID().get_recipeIDString() : std::string();
            if (dish && !school.getRecipeID(recipeID) && !contains(plan.recipePictures, recipeID)) {
                plan.recipePictures.push_back(recipeID);
            }
        }
    }
    return plan;
}

// With extra packs a, b and c, a recruit a and a member b, the result is the arena's packs, then
// c, then the opponents' pictures. A null school is allowed and spares only the recruit.
std::vector<std::string> ModuleSwitchPlans::packsReleasedAfterBattle(const std::vector<std::string>& extraPacks,
                                                                     const std::optional<std::string>& recruitedChefID,
                                                                     const School* school) {
    // Works on a copy, so appending leaves the shared list of arena packs as it was for the next
    // battle.
    auto released = AssetPacksManager::copyOf(AssetPacksManager::kitchenArenaSceneToDispose);
    for (const auto& pack : extraPacks) {
        const bool isRecruit = recruitedChefID && pack == *recruitedChefID;
        if (!isRecruit && !(school != nullptr && school->isMember(ChefID(pack)))) {
            released.push_back(pack);
        }
    }
    released.emplace_back(RecipeAssetsManager::kOpponentRecipesPack);
    return released;
}

} // namespace brazemire
