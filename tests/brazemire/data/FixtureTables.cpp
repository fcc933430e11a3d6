/*
 * Serves the model's tests a small set of game data held as JSON literals. The constructor parses
 * the tables once; a lookup then picks a row by ID and hands it to the object's own
 * createFromJSON, or in the case of chefs fills a Chef::Row field by field. Chefs are kept and
 * shared between calls, while recipes, ingredients, traits, awards and fame levels are built anew
 * each time. The config made at the end of the file is also what the chefs are constructed with.
 */
#include "FixtureTables.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/data_holders/FameLevel.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/GeoChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/recipe/Recipe.h"

namespace brazemire::test {

namespace {

engine::Json parse(const char* text) {
    return *engine::Json::parse(text);
}

// The tests rely on the order of vedori's traits: index 0 is built from the shared artiste row,
// index 1 has its own row, and index 2, "nobody_knows", has no row and becomes a null trait.
constexpr const char* kChefs = R"({
  "vedori": {"fullName": "Vedori", "gender": "female", "skill": 3, "creativity": 2, "tenacity": 2,
             "traits": ["french_artiste", "sweet_tooth", "nobody_knows"], "recipes": ["quiche_au_fromage"]},
  "maksim": {"fullName": "Maksim", "gender": "male", "skill": 4, "creativity": 1, "tenacity": 5,
             "traits": ["sweet_tooth"], "recipes": ["coq_au_vin", "quiche_au_fromage"]}
})";

// The rows vary on purpose in form: startPower is a text in one and a number in the other, and
// unused tags and ingredients are null, empty or left out.
constexpr const char* kRecipes = R"({
  "quiche_au_fromage": {"recipeName": "Quiche au Fromage", "startPower": "15", "type": "baked",
                        "geography": "french", "tag1": "cheesy", "tag2": "comfort_food", "tag3": null,
                        "ingredient1": "egg", "ingredient2": "cheese", "ingredient3": "flour", "ingredient4": ""},
  "coq_au_vin": {"recipeName": "Coq au Vin", "startPower": 22, "type": "meat", "geography": "french",
                 "tag1": "wine", "tag2": "earthy", "ingredient1": "chicken", "ingredient2": "wine",
                 "ingredient3": "truffle"}
})";

// Saffron has no "enabled" mark, which makes it the disabled ingredient. The six Staple rows are
// the starting ingredients of makeFixtureConfig, so a new game needs all of them.
constexpr const char* kIngredients = R"({
  "flour": {"ingredientType": "Starches", "rarity": "Staple", "enabled": "X"},
  "sugar": {"ingredientType": "Sweets", "rarity": "Staple", "enabled": "X"},
  "milk": {"ingredientType": "Dairy", "rarity": "Staple", "enabled": "X"},
  "garlic": {"ingredientType": "Vegetables", "rarity": "Staple", "enabled": "X"},
  "potato": {"ingredientType": "Vegetables", "rarity": "Staple", "enabled": "X"},
  "egg": {"ingredientType": "Proteins", "rarity": "Staple", "enabled": "X"},
  "truffle": {"ingredientType": "Vegetables", "rarity": "Rare", "enabled": "X"},
  "saffron": {"ingredientType": "Herbs And Spices", "rarity": "Rare"}
})";

// One row serves the artiste trait of every region, with "[geo]" standing where the region goes.
constexpr const char* kTraits = R"({
  "[geo]_artiste": {"trait_name": "[geo] Artiste", "power_increase": "10%"},
  "sweet_tooth": {"trait_name": "Sweet Tooth", "power_increase": "20%", "tag": "sweet, dessert"}
})";

constexpr const char* kAwards = R"({
  "tamer_of_vedozes": {"name": "Tamer of Vedozes"},
  "geo_hero": {"name": "[GEO] Hero", "announcer_description": "\"The pride of [GEO]!\",\n\"[GEO] cheers!\""}
})";

// Index 0 belongs to level 1. Both arrays need the same length, because getFameLevelByID checks
// its range against this one only.
constexpr int kFamePointsMin[] = {0, 200, 600, 1200, 2500, 2500};
constexpr const char* kFameColors[] = {"Green", "Bronze", "Silver", "Gold", "Diamond", "Masters"};

} // namespace

// Each FixtureTables gets its own config and an empty set of chefs, so a new one gives a test a
// clean start.
FixtureTables::FixtureTables()
    : _chefRows(parse(kChefs)), _recipeRows(parse(kRecipes)), _ingredientRows(parse(kIngredients)),
      _traitRows(parse(kTraits)), _awardRows(parse(kAwards)), _config(makeFixtureConfig()) {}

std::shared_ptr<Chef> FixtureTables::fetchChefData(const ChefID& chefID) {
    // Returns the same object as before, with whatever a test has done to it since, until
    // forgetChefs() is called.
    if (auto kept = _chefs.find(chefID.chefIDString); kept != _chefs.end()) {
        return kept->second;
    }
    const engine::Json row = _chefRows[chefID.chefIDString];
    // An unknown ID returns before anything is stored, so the kept chefs never include a null.
    if (!row.isObject()) {
        return nullptr;
    }
    Chef::Row fields;
    fields.chefID = chefID.chefIDString;
    fields.fullName = row["fullName"].text();
    fields.gender = EnumUtil::getEnumConstructorFromString<Gender>(row["gender"].text());
    fields.baseSkill = static_cast<int>(row["skill"].integer());
    fields.baseCreativity = static_cast<int>(row["creativity"].integer());
    fields.baseTenacity = static_cast<int>(row["tenacity"].integer());
    for (const auto& traitID : RowReader::textArray(row["traits"])) {
        // An unknown trait is added as null instead of being skipped, so positions in the list
        // stay equal to those in the row.
        fields.traits.push_back(createTraitInstance(traitID));
    }
    for (const auto& recipeID : RowReader::textArray(row["recipes"])) {
        fields.startingRecipes.emplace_back(recipeID);
    }
    // Slot counts depend on this config: vedori starts with 10 recipe slots through her own key,
    // maksim with the general 5.
    auto chef = std::make_shared<Chef>(std::move(fields), *_config);
    _chefs[chefID.chefIDString] = chef;
    return chef;
}

// Looks at the rows and not at the kept chefs, so it answers without building the chef.
bool FixtureTables::doesChefExist(const ChefID& chefID) {
    return _chefRows.contains(chefID.chefIDString);
}
// The fixtures have no enemies, so each lookup finds none.
std::shared_ptr<Chef> FixtureTables::fetchEnemyData(const ChefID&) {
    return nullptr;
}
bool FixtureTables::doesEnemyExist(const ChefID&) {
    return false;
}
bool FixtureTables::doesJudgeExist(const JudgeID& judgeID) {
    return judgeID.judgeIDString == "duchess";
}
std::optional<std::string> FixtureTables::getJudgeFullName(const JudgeID& judgeID) {
    return doesJudgeExist(judgeID) ? std::optional<std::string>("The Duchess") : std::nullopt;
}

std::shared_ptr<Recipe> FixtureTables::createRecipeInstance(const RecipeID& recipeID) {
    const engine::Json row = _recipeRows[recipeID.get_recipeIDString()];
    // Builds a new recipe on each call, so raising the power of one copy leaves the others alone.
    return row.isObject() ? Recipe::createFromJSON(recipeID, row) : nullptr;
}

std::shared_ptr<Ingredient> FixtureTables::fetchIngredient(const std::string& ingredientID, bool includeDisabled) {
    const engine::Json row = _ingredientRows[ingredientID];
    if (!row.isObject()) {
        return nullptr;
    }
    auto ingredient = Ingredient::createFromJSON(ingredientID, row);
    // The condition reads as (enabled or includeDisabled), then the choice. Saffron is therefore
    // null for a caller who passes false and returned for one who passes true.
    return ingredient->getIsEnabled() || includeDisabled ? ingredient : nullptr;
}

std::shared_ptr<ChefTrait> FixtureTables::createTraitInstance(const std::string& traitID) {
    // This check must come before the plain row lookup: "french_artiste" has no row of its own and
    // would end as null. The full ID is passed along with the shared row, since only the ID names
    // the region.
    if (traitID.find("_artiste") != std::string::npos) {
        return GeoChefTrait::createFromJSON(traitID, "[geo]_artiste", _traitRows["[geo]_artiste"]);
    }
    const engine::Json row = _traitRows[traitID];
    return row.isObject() ? ChefTrait::createFromJSON(traitID, row) : nullptr;
}

std::shared_ptr<Award> FixtureTables::getAwardByID(const std::string& awardID) {
    const engine::Json row = _awardRows[awardID];
    return row.isObject() ? Award::createFromJSON(awardID, row) : nullptr;
}

std::shared_ptr<const FameLevel> FixtureTables::getFameLevelByID(int level) {
    // Levels run from 1 to 6, so 0 and 7 give null. The cast keeps the comparison signed;
    // otherwise a negative level would turn into a huge number.
    if (level < 1 || level > static_cast<int>(std::size(kFamePointsMin))) {
        return nullptr;
    }
    // Goes through a row so that FameLevel is read by its own createFromJSON. Level 3, for
    // example, takes index 2: 600 points and "Silver".
    engine::Json row = engine::Json::object();
    row.set("fame_points_min", kFamePointsMin[level - 1]);
    row.set("fame_color", kFameColors[level - 1]);
    return std::make_shared<const FameLevel>(FameLevel::createFromJSON(std::to_string(level), row));
}

std::shared_ptr<GlobalConfig> makeFixtureConfig() {
    MemoryTableFiles files;
    // The limits are small enough for the tests to reach them. "startingRecipeSlots_vedori"
    // overrides the general value for that one chef.
    files.put("global_config.json", R"({"version": "1_0_0", "data": {
        "starting_cash": 3000,
        "startingIngredients": {"flour": 10, "sugar": 10, "milk": 10, "garlic": 10, "potato": 10, "egg": 10},
        "usedTipArrayMaxCount": 100, "usedEventsArrayMaxCount": 20, "normalBattleTrackingCount": 5,
        "startingRecipeSlots": 5, "startingRecipeSlots_vedori": 10, "maxRecipeSlots": 20,
        "startingChefSlots": 5, "maxChefSlots": 10}})");
    auto config = std::make_shared<GlobalConfig>();
    // The table files live only until this function returns, so setup must take what it needs from
    // them during this call.
    config->setup(files, {}, nullptr);
    return config;
}

} // namespace brazemire::test
