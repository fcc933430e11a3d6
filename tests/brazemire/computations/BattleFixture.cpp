/*
 * Builds small, fixed tables and the objects of a cooking contest, so that battle rules can be
 * tested on known figures. smallTables writes the JSON texts into memory files, BattleTables loads
 * such files into record classes and passes lookups on to them, and BattleWorld joins the tables
 * with a debug configuration, a random source and a list of overlay lines. Its context() hands all
 * of these to the rules. Chefs, rounds, extra judges and themes are made directly by the helpers,
 * without rows of their own in the tables.
 */
#include "BattleFixture.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "engine/Json.h"

#include <algorithm>
#include <cctype>

namespace brazemire::test {

namespace {

// The data is pasted in unquoted, so it must be a JSON value itself: "{}" gives {"version":
// "1_0_0", "data": {}}.
std::string table(const std::string& data) {
    return R"({"version": "1_0_0", "data": )" + data + "}";
}

// Every ingredient named here has a row in kIngredients, and a new recipe should keep to that. The
// second tag and the third ingredient may be left out, as in cheesecake_parisien.
constexpr const char* kRecipes = R"json({
  "quiche_au_fromage": {"recipeName": "Quiche au Fromage", "startPower": 15, "type": "baked", "geography": "french",
                        "tag1": "cheesy", "tag2": "comfort", "ingredient1": "egg", "ingredient2": "cheese",
                        "ingredient3": "flour"},
  "cheesecake_parisien": {"recipeName": "Cheesecake Parisien", "startPower": 20, "type": "confection",
                          "geography": "french", "tag1": "cheesy", "ingredient1": "cheese", "ingredient2": "sugar"},
  "saltimbocca": {"recipeName": "Saltimbocca", "startPower": 30, "type": "meat", "geography": "italian",
                  "tag1": "meaty", "ingredient1": "veal", "ingredient2": "ham", "ingredient3": "sage"},
  "pollo_alla_cacciatora": {"recipeName": "Pollo alla Cacciatora", "startPower": 28, "type": "stew",
                            "geography": "italian", "tag1": "homestyle", "ingredient1": "chicken",
                            "ingredient2": "tomato"},
  "lobster_thermidor": {"recipeName": "Lobster Thermidor", "startPower": 60, "type": "seafood",
                        "geography": "french", "tag1": "luxury", "tag2": "sea", "ingredient1": "lobster",
                        "ingredient2": "cheese"},
  "coq_au_vin": {"recipeName": "Coq au Vin", "startPower": 40, "type": "stew", "geography": "french",
                 "tag1": "wine", "tag2": "earthy", "ingredient1": "chicken", "ingredient2": "wine"},
  "honey_cake": {"recipeName": "Honey Cake", "startPower": 18, "type": "confection", "geography": "russian",
                 "tag1": "sweet", "ingredient1": "honey", "ingredient2": "flour"}
})json";

// Only lobster is Rare and only veal is Uncommon. So lobster_thermidor is the one recipe with a
// Rare ingredient, and saltimbocca the one with an Uncommon ingredient.
constexpr const char* kIngredients = R"json({
  "egg": {"ingredientType": "proteins", "rarity": "Staple", "enabled": "X"},
  "cheese": {"ingredientType": "dairy", "rarity": "Common", "enabled": "X"},
  "flour": {"ingredientType": "starches", "rarity": "Staple", "enabled": "X"},
  "sugar": {"ingredientType": "sweets", "rarity": "Staple", "enabled": "X"},
  "veal": {"ingredientType": "meats", "rarity": "Uncommon", "enabled": "X"},
  "ham": {"ingredientType": "meats", "rarity": "Common", "enabled": "X"},
  "sage": {"ingredientType": "herbs", "rarity": "Common", "enabled": "X"},
  "chicken": {"ingredientType": "meats", "rarity": "Staple", "enabled": "X"},
  "tomato": {"ingredientType": "vegetables", "rarity": "Staple", "enabled": "X"},
  "lobster": {"ingredientType": "seafood", "rarity": "Rare", "enabled": "X"},
  "wine": {"ingredientType": "drinks", "rarity": "Common", "enabled": "X"},
  "honey": {"ingredientType": "sweets", "rarity": "Common", "enabled": "X"}
})json";

// The json delimiter is needed here: texts such as "(Mystic)" hold a bracket followed by a quote,
// which would end a plain raw string. The judge traits have a chance_increase of 100% or 0%,
// except shy, which has none, so no row holds a chance in between.
constexpr const char* kTraits = R"json({
  "hidden_potential": {"category": "battle_recipe", "tooltipdescription": "+10% Trait (Hidden Potential)",
                       "power_increase": "10%"},
  "restauranteur": {"category": "battle_recipe", "tooltipdescription": "+20% Trait (Restauranteur)",
                    "power_increase": "20%", "ingredient": "[rare]"},
  "naturalist": {"category": "battle_recipe", "tooltipdescription": "+20% Trait (Naturalist)",
                 "power_increase": "20%", "tag": "earthy, vegetarian"},
  "cassanova": {"category": "battle_recipe", "tooltipdescription": "+20% Trait (Cassanova)",
                "power_increase": "20%", "tag": "romantic"},
  "sweet_tooth": {"category": "battle_recipe", "tooltipdescription": "+20% Trait (Sweet Tooth)",
                  "power_increase": "20%", "ingredient": "sugar, honey"},
  "crusader": {"category": "battle_recipe", "tooltipdescription": "+20% Trait (Crusader)", "power_increase": "20%"},
  "genius": {"category": "battle_recipe", "tooltipdescription": "+[n]% Trait (Genius)", "power_increase": "5%"},
  "unyielding": {"category": "battle_recipe", "tooltipdescription": "+[n]% Trait (Unyielding)",
                 "power_increase": "2%"},
  "[geo]_prodigy": {"category": "battle_recipe", "tooltipdescription": "+20% Trait ([geo] Prodigy)",
                    "power_increase": "20%"},
  "mystic": {"category": "battle_judge", "tooltipdescription": "+2 Trait (Mystic)", "chance_increase": "100%"},
  "lovable": {"category": "battle_judge", "tooltipdescription": "+1 Trait (Lovable)", "chance_increase": "0%"},
  "stunning": {"category": "battle_judge", "tooltipdescription": "+1 Trait (Stunning)", "chance_increase": "100%"},
  "awkward": {"category": "battle_judge", "tooltipdescription": "[n] Trait (Awkward)", "chance_increase": "100%"},
  "animal": {"category": "battle_judge", "tooltipdescription": "+1 Trait (Animal)", "chance_increase": "100%"},
  "mechanic": {"category": "travel", "tooltipdescription": "-50 Trait (Mechanic)"},
  "shy": {"category": "battle_judge", "tooltipdescription": "Shy"}
})json";

/// Every judge has the range 3 to 8 at every level and scales 2, 3 and 1, unless a test makes its own.
std::string judgeRow(const std::string& name, const std::string& gender, const std::string& preference) {
    // The arguments are pasted in without escaping, so they must not contain quotes or
    // backslashes.
    std::string row = R"({"name": ")" + name + R"(", "gender": ")" + gender + R"(", "preference1": ")" + preference +
                      R"(", "scalePower": 2, "scaleTheme": 3, "scalePreference": 1)";
    // Adds two fields for each level, starting with "l1_low": 3 and "l1_high": 8. Each begins with
    // a comma because the row already has fields, and the closing brace is added after the last
    // level.
    for (int level = 1; level <= JudgeData::kLevelCount; ++level) {
        row += R"(, "l)" + std::to_string(level) + R"(_low": 3, "l)" + std::to_string(level) + R"(_high": 8)";
    }
    return row + "}";
}

constexpr const char* kConfig = R"json({"upgradeTagDiscovered": 5, "upgradeJudgePrefHit": 2, "upgradeThemeHit": 2,
  "battleConsolationCash": 0, "perfectMultiplier": 2, "startingRecipeSlots": 5, "startingRecipeSlots_vedori": 10,
  "maxRecipeSlots": 20})json";

// The kind is upper-cased to match the names of the enum, so "type" is looked up as "TYPE". It is
// taken by value, which leaves the caller's string alone. The lambda takes unsigned char because
// toupper is undefined for negative character values.
std::optional<JudgePreferenceType> preferenceType(std::string kind) {
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::toupper(c); });
    return EnumUtil::getEnumConstructorFromString<JudgePreferenceType>(kind);
}

} // namespace

BattleTables::BattleTables(const TableFiles& files)
    : config(std::make_shared<GlobalConfig>()), traits(std::make_shared<TraitRecords>(files, engine::Json())),
      recipes(std::make_shared<RecipeRecords>(files, engine::Json())),
      ingredients(std::make_shared<IngredientRecords>(files, engine::Json())),
      judges(std::make_shared<JudgeRecords>(files, engine::Json())) {
    config->setup(files, engine::Json(), nullptr);
    // Chefs are loaded last because they take the traits and the configuration, and config is only
    // filled by the setup call above.
    chefs = std::make_shared<ChefRecords>(files, traits, engine::Json(), config);
}

std::shared_ptr<Chef> BattleTables::fetchChefData(const ChefID& chefID) {
    return chefs->fetchChefData(chefID);
}
bool BattleTables::doesChefExist(const ChefID& chefID) {
    return chefs->hasChefRow(chefID);
}
// There are no enemies in these tables: any id gives null here and false from doesEnemyExist, so
// the two agree.
std::shared_ptr<Chef> BattleTables::fetchEnemyData(const ChefID&) {
    return nullptr;
}
bool BattleTables::doesEnemyExist(const ChefID&) {
    return false;
}
bool BattleTables::doesJudgeExist(const JudgeID& judgeID) {
    return judges->doesJudgeExist(judgeID);
}
std::optional<std::string> BattleTables::getJudgeFullName(const JudgeID& judgeID) {
    const auto judge = judges->fetchJudgeData(judgeID);
    // A judge that cannot be fetched gives an empty optional, not an empty name.
    return judge ? std::optional<std::string>(judge->get_fullName()) : std::nullopt;
}
std::shared_ptr<Recipe> BattleTables::createRecipeInstance(const RecipeID& recipeID) {
    return recipes->createRecipeInstance(recipeID);
}
std::shared_ptr<Ingredient> BattleTables::fetchIngredient(const std::string& ingredientID, bool includeDisabled) {
    return ingredients->fetchIngredient(ingredientID, includeDisabled);
}
std::shared_ptr<ChefTrait> BattleTables::createTraitInstance(const std::string& traitID) {
    return traits->createTraitInstance(traitID);
}
// Any award id gives null, and getFameLevelByID does the same for any level, so rules run on these
// tables get neither.
std::shared_ptr<Award> BattleTables::getAwardByID(const std::string&) {
    return nullptr;
}
std::shared_ptr<const FameLevel> BattleTables::getFameLevelByID(int) {
    return nullptr;
}

std::shared_ptr<TableFiles> smallTables() {
    auto files = std::make_shared<MemoryTableFiles>();
    files->put("recipes.json", table(kRecipes));
    files->put("ingredients.json", table(kIngredients));
    files->put("traits.json", table(kTraits));
    files->put("global_config.json", table(kConfig));
    // The chef table has no rows, but the file is still supplied because ChefRecords is built from
    // the same files. Tests get their chefs from BattleWorld::chef.
    files->put("chefs.json", table("{}"));
    // Between them the judges cover all four kinds of preference: type, tag, geography and
    // ingredient. Some fit a single recipe: nigel's meaty is found only in saltimbocca, lola's
    // wine tag only in coq_au_vin and gorda's honey only in honey_cake. Adding a recipe with one
    // of these changes that.
    files->put("judges.json", table("{\"anna\": " + judgeRow("Anna", "female", "type: confection") +
                                    ", \"nigel\": " + judgeRow("Nigel", "male", "tag: meaty") +
                                    ", \"duchess\": " + judgeRow("The Duchess", "female", "geography: french") +
                                    ", \"gorda\": " + judgeRow("Gorda", "animal", "ingredient: honey") +
                                    ", \"pastor\": " + judgeRow("Pastor", "male", "type: stew") +
                                    ", \"lola\": " + judgeRow("Lola", "female", "tag: wine") + "}"));
    return files;
}

// No table is loaded into debug, so its switches keep their defaults. The seed goes straight to
// random, which lets a test choose the sequence of its draws.
BattleWorld::BattleWorld(const TableFiles& files, std::uint64_t seed)
    : tables(std::make_shared<BattleTables>(files)), debug(std::make_shared<DebugConfig>()), random(seed) {}

RulesContext BattleWorld::context() {
    // Both callbacks hold a pointer to this world, so a context must not be used after the world
    // is gone or has been moved. The first adds a line to overlay and the second empties it.
    return RulesContext{tables,
                        tables->judges,
                        tables->config,
                        debug,
                        random,
                        [this](const std::string& line) { overlay.push_back(line); },
                        [this] { overlay.clear(); }};
}

// Makes a chef from a row filled in by hand, with the id as the full name too. The traits come
// from the tables, and each one found is unlocked.
std::shared_ptr<Chef> BattleWorld::chef(const std::string& id, Gender gender, int skill,
                                        const std::vector<std::string>& unlockedTraits, int creativity, int tenacity) {
    Chef::Row row;
    row.chefID = id;
    row.fullName = id;
    row.gender = gender;
    row.baseSkill = skill;
    row.baseCreativity = creativity;
    row.baseTenacity = tenacity;
    for (const auto& traitID : unlockedTraits) {
        auto trait = tables->createTraitInstance(traitID);
        if (trait) {
            trait->setUnlockStatus(true);
        }
        // The entry is pushed even when it is null, so the traits match unlockedTraits in length
        // and order.
        row.traits.push_back(std::move(trait));
    }
    return std::make_shared<Chef>(std::move(row), *tables->config);
}

std::shared_ptr<Recipe> BattleWorld::recipe(const std::string& id) {
    return tables->createRecipeInstance(RecipeID(id));
}

// Sets the power over what the table gave, so recipe("saltimbocca", 50) has a current power of 50
// whatever its startPower of 30. The id must have a row, because the new recipe is used at once.
std::shared_ptr<Recipe> BattleWorld::recipe(const std::string& id, double power) {
    auto made = recipe(id);
    made->currentPower = power;
    return made;
}

// Makes one round per plan, numbered from 1 in the order of the plans. The rounds returned are the
// same objects that the contest holds, so a change through one is seen through the other. Whatever
// competitionOut pointed to before is replaced, and with no plans it becomes a contest without
// rounds.
std::vector<std::shared_ptr<CompetitionRound>> makeRounds(const std::vector<RoundPlan>& plans, engine::Random& random,
                                                          std::shared_ptr<Competition>& competitionOut) {
    competitionOut = std::make_shared<Competition>("test_cup");
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
    int number = 0;
    for (const auto& plan : plans) {
        ++number;
        CompetitionRound::Fields fields;
        fields.competitionID = "test_cup";
        fields.competitionLevel = plan.level;
        fields.competitionType = plan.type;
        std::vector<JudgeID> pool;
        for (const auto& id : plan.judgePool) {
            pool.emplace_back(id);
        }
        fields.judgeIDPool = pool;
        fields.competitionRewards = std::make_shared<CompetitionRewards>(plan.cashReward, plan.fameReward, 3,
                                                                         std::nullopt, std::nullopt, random);
        fields.competitionRound = std::make_shared<CompetitionRoundManager>(number);
        // A plan keeps its themes in one list, but the round manager takes them by kind, so the
        // list is filtered once for each. Order within a kind is kept: a tag A, a geography B and
        // a tag C give TAG the list A, C and GEOGRAPHY the list B, while the other two kinds get
        // empty lists.
        for (ThemeKind kind : {ThemeKind::TAG, ThemeKind::GEOGRAPHY, ThemeKind::INGREDIENT, ThemeKind::RECIPE_TYPE}) {
            ThemeList ofKind;
            std::copy_if(plan.themes.begin(), plan.themes.end(), std::back_inserter(ofKind),
                         [&](const auto& theme) { return theme->kind() == kind; });
            fields.competitionRound->addPreselectedTheme(kind, ofKind);
        }
        // The opponent has the same name in every round; only its power and its dishes come from
        // the plan.
        fields.competitionOpponent =
            std::make_shared<CompetitionOpponent>("rival", std::nullopt, plan.opponentPower, plan.dishPool);
        fields.roundNumber = number;
        fields.fameLoss = plan.fameLoss;
        // fields is moved from here and must not be read afterwards, which is why addRound takes
        // the number from the loop's own counter.
        auto round = std::make_shared<CompetitionRound>(std::move(fields));
        competitionOut->addRound(round, number);
        rounds.push_back(round);
    }
    return rounds;
}

std::shared_ptr<JudgeData> makeJudge(const std::string& id, Gender gender, const std::vector<std::string>& preferences,
                                     ScalingFactors scales, JudgingThreshold range) {
    std::vector<JudgePreference> loves;
    for (const auto& text : preferences) {
        // Each preference must be written as "kind: value", with one space after the colon. In
        // "tag: meaty" the colon is at 3, so the kind is the first three characters, "tag", and
        // the value starts at 5, "meaty".
        const auto colon = text.find(": ");
        loves.emplace_back(JudgeID(id), preferenceType(text.substr(0, colon)), text.substr(colon + 2));
    }
    // The one range is repeated for every level, so the judge's level makes no difference to it.
    // The id also serves as the name.
    return std::make_shared<JudgeData>(JudgeID(id), id, "", gender, scales,
                                       std::vector<JudgingThreshold>(JudgeData::kLevelCount, range), std::move(loves));
}

// Keeps the order of the ids and any repeats, and gives an empty list for no ids. Lists of
// different kinds can be joined in one RoundPlan, since makeRounds separates them again.
ThemeList themes(ThemeKind kind, const std::vector<std::string>& ids) {
    ThemeList list;
    for (const auto& id : ids) {
        list.push_back(CompetitionTheme::create(kind, id));
    }
    return list;
}

} // namespace brazemire::test
