/*
 * Checks how a yearly award show is decided: which awards are drawn, who is nominated from the
 * school, which rivals come and who wins. AwardTables holds small in-memory tables, among them
 * award rows as JSON that the tests write directly. The fixture hangs these tables and a player
 * with a one-chef school into an entity tree, and decide() builds the awards from the rows and
 * runs setup with a seeded generator. Rows, recruits, lessons and stats must therefore be in place
 * before decide() or categoryOf() is called. Random outcomes are checked by repeating a show over
 * a range of seeds.
 */
#include "brazemire/objects/school/AwardGivingBody.h"

#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/TreeWalk.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace brazemire::test {
namespace {

// Takes only text known to be well-formed JSON, since the parse result is dereferenced without a
// check.
engine::Json parse(const std::string& text) {
    return *engine::Json::parse(text);
}

/// The chefs, enemies, dishes and awards of a small world: the school's chefs come from the chefs table, the
/// rivals from the enemies table, except "pierre", whom only the chefs table knows.
class AwardTables final : public GameTables {
public:
    // Chefs are built once here and shared from then on, so a level set or a recipe learned
    // through one pointer shows up at each later fetch. make() already reads _config, which works
    // because member initialisers run before this body.
    AwardTables() {
        for (const auto& [id, gender] : std::map<std::string, Gender>{{"vedori", Gender::FEMALE},
                                                                      {"maksim", Gender::MALE},
                                                                      {"zoe", Gender::FEMALE},
                                                                      {"pierre", Gender::MALE}}) {
            _chefs[id] = make(id, gender);
        }
        for (const char* id : {"luigi", "madame", "michel", "tory"}) {
            _enemies[id] = make(id, Gender::MALE);
        }
        // Five French dishes, four Italian and one Japanese. The cuisine test needs these counts:
        // one chef learns all four Italian dishes, and another later overtakes with all five
        // French ones.
        const char* geographies[][2] = {{"coq_au_vin", "french"}, {"ratatouille", "french"}, {"crepes", "french"},
                                        {"quiche", "french"},     {"souffle", "french"},     {"pizza", "italian"},
                                        {"risotto", "italian"},   {"lasagne", "italian"},    {"gnocchi", "italian"},
                                        {"sushi", "japanese"}};
        for (const auto& [id, geography] : geographies) {
            // For pizza this gives {"recipeName": "pizza", "geography": "italian", "startPower":
            // 10}. The strings go in unescaped, so an id must hold no quotes or backslashes.
            _recipes[id] = parse(std::string(R"({"recipeName": ")") + id + R"(", "geography": ")" + geography +
                                 R"(", "startPower": 10})");
        }
    }

    // Builds a chef without filing it in either map, so a story can also make an opponent whom the
    // tables don't know. The id doubles as the full name.
    std::shared_ptr<Chef> make(const std::string& id, Gender gender) {
        Chef::Row row;
        row.chefID = id;
        row.fullName = id;
        row.gender = gender;
        return std::make_shared<Chef>(std::move(row), *_config);
    }

    std::shared_ptr<Chef> fetchChefData(const ChefID& id) override { return find(_chefs, id); }
    bool doesChefExist(const ChefID& id) override { return _chefs.contains(id.chefIDString); }
    std::shared_ptr<Chef> fetchEnemyData(const ChefID& id) override { return find(_enemies, id); }
    bool doesEnemyExist(const ChefID& id) override { return _enemies.contains(id.chefIDString); }
    bool doesJudgeExist(const JudgeID&) override { return false; }
    std::optional<std::string> getJudgeFullName(const JudgeID&) override { return std::nullopt; }
    // Goes back to the row on each call, unlike the chef lookups, which hand out shared instances.
    // An unknown id gives null, and the rival whose listed dish doesn't exist depends on that.
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& id) override {
        auto row = _recipes.find(id.get_recipeIDString());
        return row != _recipes.end() ? Recipe::createFromJSON(id, row->second) : nullptr;
    }
    std::shared_ptr<Ingredient> fetchIngredient(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string&) override { return nullptr; }
    std::shared_ptr<Award> getAwardByID(const std::string& id) override {
        auto row = awards.find(id);
        return row != awards.end() ? Award::createFromJSON(id, row->second) : nullptr;
    }
    std::shared_ptr<const FameLevel> getFameLevelByID(int) override { return nullptr; }

    // Runs createFromJSON on each row at each call, so a row changed between two shows counts in
    // the next one. The map puts the awards in the order of their ids.
    std::vector<std::shared_ptr<Award>> allAwards() {
        std::vector<std::shared_ptr<Award>> all;
        for (const auto& [id, row] : awards) {
            all.push_back(Award::createFromJSON(id, row));
        }
        return all;
    }

    // Public so that tests can write rows. Assigning to an id already in use replaces its row,
    // which lets a test run the same award again under another rule or win chance.
    std::map<std::string, engine::Json> awards;

private:
    // An unknown id gives null and leaves the map as it was, where operator[] would add an empty
    // entry.
    static std::shared_ptr<Chef> find(std::map<std::string, std::shared_ptr<Chef>>& in, const ChefID& id) {
        auto kept = in.find(id.chefIDString);
        return kept != in.end() ? kept->second : nullptr;
    }

    std::shared_ptr<GlobalConfig> _config = makeFixtureConfig();
    std::map<std::string, std::shared_ptr<Chef>> _chefs;
    std::map<std::string, std::shared_ptr<Chef>> _enemies;
    std::map<std::string, engine::Json> _recipes;
};

/// An award row: the nomination rule and the rivals; certain nomination and win unless the test says otherwise.
std::string award(const std::string& logic, const std::string& value, const std::string& picked,
                  const std::string& contenders, const std::string& extra = "") {
    // The value goes in unquoted and so becomes a JSON number, while the extra text holds finished
    // members without a leading comma. award("VEDOZ_WIN", "1", "vedori", "tory") gives {"name":
    // "An Award", "trigger_logic": "VEDOZ_WIN", "chef_picked": "vedori", "contender_id": "tory",
    // "trigger_fame_level": 1, "trigger_logic_value": 1}.
    std::string row = R"({"name": "An Award", "trigger_logic": ")" + logic + R"(", "chef_picked": ")" + picked +
                      R"(", "contender_id": ")" + contenders + R"(")";
    // A fame level among the extra members takes the place of the default; writing both would put
    // the key into the object twice.
    if (extra.find("trigger_fame_level") == std::string::npos) {
        row += R"(, "trigger_fame_level": 1)";
    }
    // An empty value leaves the key out altogether, which is what the case NoValueLetsAnyChefPass
    // is about.
    if (!value.empty()) {
        row += R"(, "trigger_logic_value": )" + value;
    }
    if (!extra.empty()) {
        row += ", " + extra;
    }
    return row + "}";
}

// gtest builds a new fixture for each test and each parameter, so stats, recruits and rows don't
// carry over from one to the next. Several shows within one test do share them.
class AwardGivingBodyTest : public ::testing::Test {
public:
    // The order matters: the tables hang on the root before the player's entity below it is
    // started, and the school is set before vedori can join it. The award of the year asks for 300
    // fame points, far more than the stories hand out.
    AwardGivingBodyTest() {
        tables->awards["the_duzozo"] =
            parse(award("CHEF_FAME_POINTS", "300", "associated_chef", "madame, michel, tory", R"("annual": "Y")"));
        root->addComponent(tables);
        auto holder = engine::Entity::create("player");
        root->addChild(holder);
        holder->addComponent(player);
        engine::TreeWalk().start(*holder);
        player->setSchool(std::make_shared<School>(5, 10));
        recruit("vedori");
    }

    // The id must be in the chefs table. Stories also call this for chefs who have already joined,
    // just to get hold of them: the table returns the same instance, so the changes reach the
    // member the show will look at.
    std::shared_ptr<Chef> recruit(const char* id) {
        auto chef = tables->fetchChefData(ChefID(id));
        player->getSchool()->addMember(chef, *tables, nullptr);
        return chef;
    }
    // The chef must have been recruited and the dishes must be in the table, since neither lookup
    // is checked here.
    void teach(const char* chefID, std::initializer_list<const char*> recipes) {
        auto chef = player->getSchool()->fetchMember(ChefID(chefID));
        for (const char* recipe : recipes) {
            chef->learnRecipe(tables->createRecipeInstance(RecipeID(recipe)));
        }
    }

    /// Decides a show; `awards` takes the place of the drawn ones when given.
    std::shared_ptr<AwardGivingBody> decide(std::vector<std::string> awards = {}, std::uint64_t seed = 7) {
        // The fixture owns the generator because the sources take a plain pointer. Each show
        // starts again from its own seed, so the draws of earlier shows in a test don't shift
        // those of later ones.
        random = std::make_unique<engine::Random>(seed);
        auto body = std::make_shared<AwardGivingBody>(player, stats, kYear);
        AwardGivingBody::Sources sources;
        sources.allAwards = tables->allAwards();
        sources.tables = tables.get();
        sources.random = random.get();
        sources.awardsOverride = std::move(awards);
        // Lines gather over all shows of a test, so a message can still be looked up after further
        // shows have run.
        sources.log = [this](const std::string& line) { logged.push_back(line); };
        body->setup(sources);
        return body;
    }

    /// The one category of a show given that award besides the award of the year.
    std::shared_ptr<AwardCategory> categoryOf(const std::string& awardID, std::uint64_t seed = 7) {
        // Two categories mean that the named award was accepted and the award of the year follows
        // it, which makes the front one the award asked for. With any other count the result is
        // null, so callers assert on it first where the award itself is in question.
        auto body = decide({awardID}, seed);
        return body->getAwardCategories().size() == 2 ? body->getAwardCategories().front() : nullptr;
    }

    static constexpr int kYear = 3;
    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<AwardTables> tables = std::make_shared<AwardTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<DuzozoStatsManager> stats = std::make_shared<DuzozoStatsManager>();
    std::unique_ptr<engine::Random> random;
    std::vector<std::string> logged;
};

// Of six awards only three may ever be drawn: the row with the VEDOZ_WIN rule stays out, and so
// does the second annual one, whose lower-case "y" must count like "Y". Each show leaves out one
// of the three, so with an even draw an award would miss all 40 shows with a chance of (1/3)^40,
// and the exact comparison at the end is sound.
TEST_F(AwardGivingBodyTest, AShowHasTwoDrawnAwardsAndEndsWithTheAwardOfTheYear) {
    tables->awards["best_beard"] = parse(award("CHEF_MALE_LEVEL", "30", "associated_chef", "michel, luigi"));
    tables->awards["best_bloom"] = parse(award("CHEF_FEMALE_LEVEL", "30", "associated_chef", "madame"));
    tables->awards["legendary_explorer"] = parse(award("SCHOOL_TOWNS_VISITED", "25", "vedori", "luigi"));
    tables->awards["tamer_of_vedozes"] = parse(award("VEDOZ_WIN", "1", "vedori", "tory"));
    tables->awards["yearly_special"] =
        parse(award("CHEF_FAME_POINTS", "1", "associated_chef", "tory", R"("annual": "y")"));
    std::set<std::string> drawn;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto body = decide({}, seed);
        const auto& categories = body->getAwardCategories();
        ASSERT_EQ(categories.size(), 3u);
        EXPECT_EQ(categories.back()->getAward()->getAwardID(), "the_duzozo");
        EXPECT_NE(categories[0]->getAward()->getAwardID(), categories[1]->getAward()->getAwardID());
        for (const auto& category : categories) {
            drawn.insert(category->getAward()->getAwardID());
            ASSERT_LE(category->getNominees().size(), 3u);
            const auto& winner = category->getAwardWinner();
            ASSERT_NE(winner, nullptr);
            const auto& nominees = category->getNominees();
            // Compares pointers: the winner has to be one of the nominee objects themselves, not
            // an equal copy.
            EXPECT_NE(std::find(nominees.begin(), nominees.end(), winner), nominees.end());
            EXPECT_EQ(category->getAward()->getAwardOwner(), winner->getChef());
            EXPECT_EQ(category->getAward()->getYearAwarded(), kYear);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"best_beard", "best_bloom", "legendary_explorer", "the_duzozo"}));
}

// Names that are skipped are not replaced by random awards: two names with one usable give a show
// of one drawn award plus the award of the year. Naming the_duzozo must not make it appear twice.
TEST_F(AwardGivingBodyTest, TheOverrideNamesTheDrawnAwardsAndSkipsAnnualAndUnknownOnes) {
    tables->awards["best_beard"] = parse(award("CHEF_MALE_LEVEL", "30", "associated_chef", "michel"));
    tables->awards["best_bloom"] = parse(award("CHEF_FEMALE_LEVEL", "30", "associated_chef", "madame"));
    // Copies the ids out in show order, because the body passed in is a temporary that is gone
    // once the expectation has been evaluated.
    const auto ids = [](const AwardGivingBody& body) {
        std::vector<std::string> shown;
        for (const auto& category : body.getAwardCategories()) {
            shown.push_back(category->getAward()->getAwardID());
        }
        return shown;
    };
    EXPECT_EQ(ids(*decide({"the_duzozo", "best_bloom"})), (std::vector<std::string>{"best_bloom", "the_duzozo"}));
    EXPECT_EQ(ids(*decide({"no_such_award", "best_beard"})), (std::vector<std::string>{"best_beard", "the_duzozo"}));
    // The line comes from the second show; the whole text is compared, so rewording the message
    // breaks this test.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Award override no_such_award is not found in the AwardRecords"),
              logged.end());
    EXPECT_EQ(ids(*decide({"the_duzozo"})), (std::vector<std::string>{"the_duzozo"}));
}

// A marker for cases where the draw may settle on a different chef from seed to seed. Its blanks
// keep it from matching a chef id of the tables.
constexpr const char* kAnyChef = "any chef of the school";

struct NominationCase {
    // Becomes part of the gtest name, so it must be unique and made of letters and digits only.
    const char* name;
    std::string row;
    // Runs after the chefs are recruited and taught and before the first show. It may stay empty
    // when the bare school is enough.
    std::function<void(AwardGivingBodyTest&, DuzozoStatsManager&, Player&)> story;
    /// Empty when the school has no nominee.
    std::string nominee;
    // The id of the dish the nominee presents, or empty for none. It isn't looked at when no
    // nominee is expected.
    std::string dish;
};

// Adds GetParam() to the fixture, so each case starts from a fresh school.
class NominationTest : public AwardGivingBodyTest, public ::testing::WithParamInterface<NominationCase> {};

// With vedori from the fixture, the school has three members here: two women and one man. Five
// seeds are tried because the rivals vary with the draw while the school's nominee must not, apart
// from the case that allows any chef.
TEST_P(NominationTest, TheSchoolsNomineeMeetsTheAwardsRule) {
    const auto& sample = GetParam();
    recruit("maksim");
    recruit("zoe");
    // Stories fetch these two dishes from maksim with getRecipe and dereference the result, so he
    // has to know them first.
    teach("maksim", {"coq_au_vin", "pizza"});
    tables->awards["tested"] = parse(sample.row);
    // Calling an empty std::function would throw std::bad_function_call.
    if (sample.story) {
        sample.story(*this, *stats, *player);
    }
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const auto category = categoryOf("tested", seed);
        ASSERT_NE(category, nullptr);
        const auto own = category->getNomineeFromPlayersSchool();
        if (sample.nominee.empty()) {
            // The category itself still exists; only the school's place in it stays vacant.
            EXPECT_EQ(own, nullptr);
            continue;
        }
        ASSERT_NE(own, nullptr);
        // The school's nominee leads the list, ahead of the rivals.
        EXPECT_EQ(category->getNominees().front(), own);
        if (sample.nominee != kAnyChef) {
            EXPECT_EQ(own->getChef()->get_chefID().chefIDString, sample.nominee);
        }
        const auto& dish = own->getNominatedRecipe();
        EXPECT_EQ(dish ? dish->get_recipeID().get_recipeIDString() : "", sample.dish);
    }
}

// Chef rules need "associated_chef" and look for a member who meets the value. School rules look
// at the school as a whole and put forward the chef named in the row, who must still be a member:
// with zoe dismissed, two chefs remain and meet the value 2, yet nobody is nominated. Mixing the
// two kinds, a school rule without a name or a chef rule with one, gives no nominee either. The
// fame level is an inclusive bound: 2 falls short of 3, and 3 meets it.
std::vector<NominationCase> nominationCases() {
    return {
        NominationCase{"FameFromCompetitions", award("CHEF_FAME_POINTS", "30", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) {
                           // 25 alone misses the 30 asked for, so maksim qualifies only if the
                           // second win is added to the first. zoe shares just the win worth 12
                           // and stays below.
                           s.onWonCompetition({t.recruit("maksim")}, 25);
                           s.onWonCompetition({t.recruit("maksim"), t.recruit("zoe")}, 12);
                       },
                       "maksim", ""},
        NominationCase{"FameShortOfTheValue", award("CHEF_FAME_POINTS", "30", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) { s.onWonCompetition({t.recruit("maksim")}, 29); }, "", ""},
        NominationCase{"ADishWonOftenEnough", award("CHEF_DISH_WON", "2", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) {
                           auto maksim = t.recruit("maksim");
                           const auto& dish = *maksim->getRecipe(RecipeID("pizza"));
                           // Wins count for each dish separately. Pizza reaches the value with
                           // two, the single win with coq_au_vin adds nothing to it, and pizza is
                           // the dish presented.
                           s.onWonBattle(*maksim, *maksim, dish);
                           s.onWonBattle(*maksim, *maksim, dish);
                           s.onWonBattle(*maksim, *maksim, *maksim->getRecipe(RecipeID("coq_au_vin")));
                       },
                       "maksim", "pizza"},
        NominationCase{"OnlyWomenCountForTheLadiesAward", award("CHEF_FEMALE_LEVEL", "10", "associated_chef", "luigi"),
                       [](auto& t, auto&, auto&) {
                           // maksim's higher level must not help him here, and zoe's 10 against a
                           // value of 10 shows that the bound is inclusive.
                           t.recruit("maksim")->setCurrentLevel(40);
                           t.recruit("zoe")->setCurrentLevel(10);
                       },
                       "zoe", ""},
        NominationCase{"OnlyMenCountForTheGentlemensAward", award("CHEF_MALE_LEVEL", "10", "associated_chef", "luigi"),
                       [](auto& t, auto&, auto&) {
                           // Both women are far above the value, while maksim, the only man, keeps
                           // his starting level and falls short of 10.
                           t.recruit("zoe")->setCurrentLevel(40);
                           t.recruit("vedori")->setCurrentLevel(40);
                       },
                       "", ""},
        NominationCase{"InventionsOfEveryYear", award("CHEF_INVENTED_RECIPES", "2", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) {
                           auto zoe = t.recruit("zoe");
                           auto invented = t.tables->createRecipeInstance(RecipeID("sushi"));
                           s.onRecipeInvented(*invented, *zoe);
                           // The reset must leave inventions alone: one before it and one after it
                           // make the 2 asked for. Inventing the same dish again counts as well.
                           s.resetResettableStats();
                           s.onRecipeInvented(*invented, *zoe);
                       },
                       "zoe", ""},
        NominationCase{"RareIngredients", award("INGREDIENTS_RARE", "1", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) { s.onRareIngredientGained(*t.recruit("vedori")); }, "vedori", ""},
        NominationCase{"WinsOverGiggles", award("GIGGLES_FIGHT", "1", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) {
                           // giggles is in neither table, so the opponent is made on the spot.
                           auto giggles = t.tables->make("giggles", Gender::MALE);
                           auto maksim = t.recruit("maksim");
                           s.onWonBattle(*maksim, *giggles, *maksim->getRecipe(RecipeID("pizza")));
                       },
                       "maksim", ""},
        NominationCase{"AResetYearCountsNoWins", award("GIGGLES_FIGHT", "1", "associated_chef", "luigi"),
                       [](auto& t, auto& s, auto&) {
                           auto giggles = t.tables->make("giggles", Gender::MALE);
                           auto maksim = t.recruit("maksim");
                           s.onWonBattle(*maksim, *giggles, *maksim->getRecipe(RecipeID("pizza")));
                           // Unlike inventions, these wins are wiped by the reset: the count falls
                           // from 1 back to 0 and misses the value.
                           s.resetResettableStats();
                       },
                       "", ""},
        NominationCase{
            "NoValueLetsAnyChefPass", award("GIGGLES_FIGHT", "", "associated_chef", "luigi"), {}, kAnyChef, ""},
        NominationCase{"TheNamedChefForTheSchoolsTowns", award("SCHOOL_TOWNS_VISITED", "2", "maksim", "luigi"),
                       [](auto&, auto& s, auto&) {
                           // Two different towns meet the value of 2. The visits belong to the
                           // school, so maksim is nominated by name, not for anything he did.
                           s.onTownVisited("giverny");
                           s.onTownVisited("cassis");
                       },
                       "maksim", ""},
        NominationCase{
            "TheNamedChefForTheSchoolsSize", award("SCHOOL_CHEFS_RECRUITED", "3", "vedori", "luigi"), {}, "vedori", ""},
        NominationCase{"ADismissedNamedChefIsNoNominee", award("SCHOOL_CHEFS_RECRUITED", "2", "zoe", "luigi"),
                       [](auto&, auto&, auto& p) { p.getSchool()->removeMember(ChefID("zoe")); }, "", ""},
        NominationCase{
            "ASchoolRuleNeedsANamedChef", award("SCHOOL_CHEFS_RECRUITED", "1", "associated_chef", "luigi"), {}, "", ""},
        NominationCase{"AChefRuleNeedsNoNamedChef", award("CHEF_MALE_LEVEL", "1", "maksim", "luigi"), {}, "", ""},
        NominationCase{"TheVillainsAwardIsNeverTheSchools", award("VEDOZ_WIN", "0", "vedori", "luigi"), {}, "", ""},
        NominationCase{"TheSchoolBelowTheAwardsFameLevel",
                       award("CHEF_MALE_LEVEL", "1", "associated_chef", "luigi", R"("trigger_fame_level": 3)"),
                       [](auto&, auto&, auto& p) { p.getFameManager().getFameLevel().setAmount(2); }, "", ""},
        NominationCase{"TheSchoolAtTheAwardsFameLevel",
                       award("CHEF_MALE_LEVEL", "1", "associated_chef", "luigi", R"("trigger_fame_level": 3)"),
                       [](auto&, auto&, auto& p) { p.getFameManager().getFameLevel().setAmount(3); }, "maksim", ""},
        NominationCase{"NoNominationChance",
                       award("CHEF_MALE_LEVEL", "1", "associated_chef", "luigi", R"("chance_nomination": 0)"),
                       {},
                       "",
                       ""}};
}

// gtest would number the cases otherwise; with this a failure reads
// EveryRule/NominationTest.TheSchoolsNomineeMeetsTheAwardsRule/RareIngredients.
std::string caseName(const ::testing::TestParamInfo<NominationCase>& sample) {
    return sample.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, NominationTest, ::testing::ValuesIn(nominationCases()), caseName);

// The award takes its id, name and announcer text from the winning cuisine, while the internal id
// keeps the key of the row. So "geo_hero" turns into "italian_hero", "An Award" gives way to
// "Italian Hero", [GEO] is filled in, and the quotes around the description are gone. vedori's
// four Italian dishes just meet the value of 4.
TEST_F(AwardGivingBodyTest, TheCuisineAwardGoesToTheCuisineOneChefKnowsBest) {
    tables->awards["geo_hero"] = parse(
        award("LEARNED_GEO", "4", "associated_chef", "luigi", R"("announcer_description": "\"The pride of [GEO]!\"")"));
    recruit("maksim");
    recruit("zoe");
    teach("vedori", {"pizza", "risotto", "lasagne", "gnocchi"});
    teach("maksim", {"coq_au_vin", "ratatouille", "crepes"});
    teach("zoe", {"quiche", "souffle", "sushi"});
    // Italian 4 against French 3 and 2: one chef's count, not the school's sum of 5.
    auto category = categoryOf("geo_hero");
    ASSERT_NE(category, nullptr);
    const auto& hero = *category->getAward();
    EXPECT_EQ(hero.getAwardID(), "italian_hero");
    EXPECT_EQ(hero.getAwardInternalID(), "geo_hero");
    EXPECT_EQ(hero.getName(), "Italian Hero");
    EXPECT_EQ(hero.getAnnouncerDescriptions(), std::vector<std::string>{"The pride of Italian!"});
    ASSERT_NE(category->getNomineeFromPlayersSchool(), nullptr);
    EXPECT_EQ(category->getNomineeFromPlayersSchool()->getChef()->get_chefID().chefIDString, "vedori");

    // maksim now knows five French dishes against vedori's four Italian ones, so the next show
    // built from the same row picks the other cuisine.
    teach("maksim", {"quiche", "souffle"});
    EXPECT_EQ(categoryOf("geo_hero")->getAward()->getAwardID(), "french_hero");
}

// vedori is the only member and has been taught nothing, so the cuisine is empty. The award still
// takes place, and what remains of the pattern is "_hero" and a name that begins with a blank.
TEST_F(AwardGivingBodyTest, ASchoolWithoutRecipesHasANamelessCuisineNobodyKnows) {
    tables->awards["geo_hero"] = parse(award("LEARNED_GEO", "0", "associated_chef", "luigi"));
    auto category = categoryOf("geo_hero");
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->getAward()->getAwardID(), "_hero");
    EXPECT_EQ(category->getAward()->getName(), " Hero");
}

// maksim is listed as a contender but belongs to the school, which leaves four rivals for the two
// places beside him.
TEST_F(AwardGivingBodyTest, RivalsAreTheContendersOutsideTheSchool) {
    tables->awards["best_beard"] =
        parse(award("CHEF_MALE_LEVEL", "1", "associated_chef", "maksim, luigi, pierre, madame, michel"));
    recruit("maksim");
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        auto category = categoryOf("best_beard", seed);
        ASSERT_NE(category, nullptr);
        const auto& nominees = category->getNominees();
        ASSERT_EQ(nominees.size(), 3u);
        EXPECT_TRUE(nominees[0]->getIsOwnChef());
        // Being a set, it also shows that no rival comes twice: two places must give two different
        // ids.
        std::set<std::string> rivals;
        for (std::size_t at = 1; at < nominees.size(); ++at) {
            EXPECT_FALSE(nominees[at]->getIsOwnChef());
            EXPECT_EQ(nominees[at]->getNominatedRecipe(), nullptr);
            rivals.insert(nominees[at]->getChef()->get_chefID().chefIDString);
        }
        EXPECT_EQ(rivals.size(), 2u);
        EXPECT_EQ(rivals.count("maksim"), 0u);
    }
    // "pierre" is known to the chefs table only, and still comes.
    bool pierreCame = false;
    // With an even draw of two out of four, pierre is missing from a show half of the time, so 40
    // misses in a row are practically ruled out. The loop stops at his first appearance.
    for (std::uint64_t seed = 1; seed <= 40 && !pierreCame; ++seed) {
        const auto category = categoryOf("best_beard", seed);
        for (const auto& nominee : category->getNominees()) {
            // Comparing pointers proves that he is the very chef of the chefs table.
            pierreCame = pierreCame || nominee->getChef() == tables->fetchChefData(ChefID("pierre"));
        }
    }
    EXPECT_TRUE(pierreCame);
}

// Dishes pair with contenders by position: luigi gets pizza, madame no_such_dish, and tory finds
// the list used up. Nobody in the school has 99 wins, so all three places go to the rivals, and
// the check goes by id because their order may change with the seed.
TEST_F(AwardGivingBodyTest, OnlyTheDishAwardsRivalsPresentTheirListedDishes) {
    tables->awards["dish_of_the_year"] = parse(award("CHEF_DISH_WON", "99", "associated_chef", "luigi, madame, tory",
                                                     R"("contender_recipe": "pizza, no_such_dish")"));
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        auto category = categoryOf("dish_of_the_year", seed);
        ASSERT_NE(category, nullptr);
        ASSERT_EQ(category->getNominees().size(), 3u);
        for (const auto& nominee : category->getNominees()) {
            const auto& id = nominee->getChef()->get_chefID().chefIDString;
            const auto& dish = nominee->getNominatedRecipe();
            // Madame's dish is missing from the table and Tory has none listed: both come empty-handed.
            EXPECT_EQ(dish ? dish->get_recipeID().get_recipeIDString() : "", id == "luigi" ? "pizza" : "") << id;
        }
    }
}

// "ghost" is in neither table, so maksim stands alone. With a win chance of 0 he can't win, and as
// no rival can take the award instead, both winner and owner stay null.
TEST_F(AwardGivingBodyTest, AnUnknownContenderEndsTheRivalsAndAnAwardCanGoToNobody) {
    tables->awards["best_beard"] =
        parse(award("CHEF_MALE_LEVEL", "1", "associated_chef", "ghost", R"("chance_win": 0)"));
    recruit("maksim");
    auto category = categoryOf("best_beard");
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->getNominees().size(), 1u);
    EXPECT_TRUE(category->getNominees().front()->getIsOwnChef());
    EXPECT_EQ(category->getAwardWinner(), nullptr);
    EXPECT_EQ(category->getAward()->getAwardOwner(), nullptr);

    // A school that has recruited every contender faces nobody, and without a nominee of its own nobody wins.
    tables->awards["best_beard"] = parse(award("CHEF_MALE_LEVEL", "99", "associated_chef", "maksim, vedori"));
    category = categoryOf("best_beard");
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->getNominees().empty());
    EXPECT_EQ(category->getAwardWinner(), nullptr);
}

// Each chance is tried over 300 fixed seeds. The bounds are wide enough for ordinary scatter yet
// would expose a skewed draw.
TEST_F(AwardGivingBodyTest, TheSchoolsNomineeWinsWithTheAwardsWinChanceAndRivalsShareTheRest) {
    recruit("maksim");
    const auto winners = [&](const char* winChance) {
        // Replaces the row at each call, so the three runs differ in the win chance alone.
        tables->awards["best_beard"] = parse(award("CHEF_MALE_LEVEL", "1", "associated_chef", "luigi, michel, tory",
                                                   std::string(R"("chance_win": )") + winChance));
        std::map<std::string, int> wins;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            auto category = categoryOf("best_beard", seed);
            const auto& winner = category->getAwardWinner();
            wins[winner->getChef()->get_chefID().chefIDString] += 1;
            EXPECT_EQ(category->getAward()->getAwardOwner(), winner->getChef());
        }
        return wins;
    };
    // Comparing the whole map also rules out a single win by a rival.
    EXPECT_EQ(winners("1"), (std::map<std::string, int>{{"maksim", 300}}));
    const auto rivalsOnly = winners("0");
    EXPECT_EQ(rivalsOnly.count("maksim"), 0u);
    // Two rivals are nominated of three; each of those that came wins about half the time it came.
    ASSERT_EQ(rivalsOnly.size(), 3u);
    // A rival is nominated in two shows of three and wins half of those, a third of all: about 100
    // of 300. The standard deviation is about 8, so the bounds lie almost five of them away.
    for (const auto& [rival, count] : rivalsOnly) {
        EXPECT_GT(count, 60) << rival;
        EXPECT_LT(count, 140) << rival;
    }
    const auto half = winners("0.5");
    // At 0.5 about 150 wins are due, with a standard deviation near 9. at() throws if maksim never
    // won at all, so that would fail the test too.
    EXPECT_GT(half.at("maksim"), 110);
    EXPECT_LT(half.at("maksim"), 190);
}

} // namespace
} // namespace brazemire::test
