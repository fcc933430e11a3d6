/*
 * The tests here feed damaged tables to the record readers and pass as long as building and
 * querying them neither crashes nor throws, since the answers themselves are dropped. One helper
 * builds the readers from a set of packaged files plus one offered copy and puts at least one
 * question to nearly every reader. The first test gives it hand-written malformed texts as
 * packaged file and offered copy at once. The second keeps the packaged side well formed and
 * offers mutated versions of the real tables, first cut short so that many rounds stay quick. Both
 * draw from generators with fixed seeds.
 */
#include "RecordsFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/DialogueRecords.h"
#include "brazemire/data/records/EnemyRecords.h"
#include "brazemire/data/records/IngredientPoolRecord.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/data/records/TrainingRecords.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/data/records/TutorialRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/records/RealTables.h"
#include "engine/Random.h"
#include "support/Mutator.h"

namespace brazemire {
namespace {

// These are file names without the ".json" that the first test appends. A table missing from this
// list would not receive the malformed texts there, so a new reader needs its name here as well as
// a call in readEveryTable.
constexpr const char* kTableNames[] = {"traits",           "chefs",         "enemies",      "judges",    "competition",
                                       "pvp_competitions", "recipes",       "ingredients",  "tips",      "npcs",
                                       "npc_paths",        "trainings",     "music",        "awards",    "tutorials",
                                       "vedoz_locations",  "news_articles", "news_corner",  "store",     "world_events",
                                       "locations",        "dialogue",      "black_market", "tile_costs"};

/// Files that are tables in name only: wrong kinds at every level, numbers where texts go, and no file at all.
constexpr const char* kMalformedFiles[] = {
    "",
    "not json {",
    "[]",
    "42",
    R"({"version": 7, "data": "rows"})",
    R"({"version": "1_0_0", "data": null})",
    R"({"version": "1_0_0", "data": [1, "two", null, [3], {"x": {}}]})",
    R"({"version": "1_0_0", "data": {"a": 1, "b": "text", "c": null, "d": [1, 2], "": {}}})",
    R"({"version": "1_0_0", "data": {"a": {"location": 5, "tip": [1], "sequence": "many", "rounds": {},
        "location_id": ["x"], "trigger_type": 1, "npc_type": {}, "category": [], "start_x": "far",
        "preference1": ": ", "gender": 3, "trait_1": 9, "pool": 12, "paths": "none", "day": [],
        "success_chance": "*%*", "competitionType": 4, "opponentRef": {}, "judgeIDPool": 1}},
        "paths": [{"movementArray": "UP"}], "cost_tables": [1, {"layer_number": "x"}], "default_cost": "lots"})",
};

/// Builds every reader from `files` with `copy` as the offered copy of each table, and asks each a question.
void readEveryTable(const TableFiles& files, const engine::Json& copy, engine::Random& random) {
    // The trait reader is shared because the chef reader below takes it too. The same `copy` goes
    // to every table that accepts one, so most readers are offered rows that belong to a different
    // table.
    const auto traits = std::make_shared<TraitRecords>(files, copy);
    traits->createTraitInstance("a");
    ChefRecords chefs(files, traits, copy, nullptr);
    chefs.fetchChefData(ChefID("a"));
    EnemyRecords(files, copy, GlobalConfig()).fetchEnemyData(ChefID("b"));
    JudgeRecords(files, copy).fetchJudgeData(JudgeID("a"));
    CompetitionRecords competitions(files, copy, random);
    // The competition reader gets its chefs through a setter, after it is built and before it is
    // queried. It receives its own copy of the chef reader, not the local one.
    competitions.setChefRecords(std::make_shared<ChefRecords>(chefs));
    competitions.getCompetitionsByLocation("");
    PvpCompetitionRecords(files, copy).getRandomCompetition("", random);
    RecipeRecords(files, copy).createRecipeInstance(RecipeID("a"));
    const auto ingredients = std::make_shared<IngredientRecords>(files, copy);
    IngredientPoolRecord(ingredients).rollForRandomIngredientAtLocation(std::vector<std::string>{"a"}, random);
    TipsRecords(files, copy).fetchRandomTip("a", {}, random);
    NPCRecords npcs(files, copy, copy);
    npcs.fetchNPCsAtPartition({0, 10, 0, 10, {"a"}});
    npcs.fetchNPCPathAtCoordinates(0, 0, 0, 0);
    const TrainingRecords trainings(files, copy);
    // Only trainings that survived loading reach this loop. With a table that yields none the body
    // never runs, and building the reader is the whole check.
    for (const auto& training : trainings.getTrainingArray()) {
        // Apart from its id, the chef's row keeps its defaults, so the chance is worked out for a
        // chef with almost no data.
        Chef::Row row;
        row.chefID = "x";
        training->calculateSuccessChance(Chef(row, GlobalConfig()));
        training->getRandomSuccessMessage(random);
    }
    MusicRecords(files, copy).getMusicPoolForCountry("a");
    AwardRecords(files, copy).getAllAwards();
    TutorialRecords(files, copy).getTutorialSequenceBySection("");
    VedozLocationRecords(files, copy).fetchLocationAtRandom(random);
    NewsRecords(files, copy, copy).getNewsCornersByArticleID("");
    StoreRecords(files, copy).getItemsUnderCategory(ItemStoreCategory::GEMS);
    WorldEventRecords(files, copy).getEventsAtLocation("");
    LocationRecords(files, copy).getTownCount();
    DialogueRecords(files, copy).fetchRandomDialogue("a", random);
    BlackMarketRecords(files, copy).getBlackMarketItems("a", 1);
    const TileCostRecords costs(files);
    costs.getTileCost(0, 0);
    costs.getIsWalkable(0, 0);
}

TEST(MalformedTables, NoReaderFailsOnAnyShapeOfTable) {
    engine::Random random(3);
    for (const char* text : kMalformedFiles) {
        // The text is printed with any failure inside this round, which tells which of the
        // malformed files caused it.
        SCOPED_TRACE(text);
        MemoryTableFiles files;
        for (const char* name : kTableNames) {
            files.put(std::string(name) + ".json", text);
        }
        // A text such as "not json {" does not parse, so the readers get a default Json as their
        // copy. A text such as "42" does parse and is offered as it is, a plain number where a
        // table belongs.
        auto offered = engine::Json::parse(text);
        const engine::Json copy = offered ? *offered : engine::Json();

        readEveryTable(files, copy, random);
    }
}

/// The packaged table cut to its first rows and offered as a newer copy: enough of its shape to mutate, small
/// enough to read often.
std::string firstRows(const std::string& text) {
    // The last argument turns off exceptions, so bad text gives a discarded value instead of a
    // throw.
    nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (table.contains("version")) {
        // The high version makes the copy count as newer than the packaged table. An older copy is
        // turned down, and its mutated rows would then go unread.
        table["version"] = "99_0_0";
    }
    for (auto& [key, value] : table.items()) {
        // Only direct members of the table are cut: 30 rows become 12, while 12 or fewer stay
        // whole. Rows in an object are kept in key order, which is how nlohmann::json stores them,
        // not in file order.
        if (value.is_structured() && value.size() > 12) {
            nlohmann::json kept = value.is_array() ? nlohmann::json::array() : nlohmann::json::object();
            int count = 0;
            for (auto it = value.begin(); it != value.end() && count < 12; ++it, ++count) {
                if (value.is_array()) {
                    kept.push_back(*it);
                } else {
                    kept[it.key()] = *it;
                }
            }
            // `value` is a reference into `table`, so this assignment changes the table itself. It
            // waits until the copy loop is done because that loop still walks the old rows.
            value = kept;
        }
    }
    return table.dump();
}

TEST(MalformedTables, NoReaderFailsOnAMutatedDownloadOfItsTable) {
    const testing::RealTables real = testing::loadRealTables();
    ASSERT_TRUE(real.problems.empty());
    // The packaged tables cut short too, so that each case reads little besides the mutated copy.
    MemoryTableFiles packaged;
    std::vector<std::string> copies;
    for (const std::string& name : real.names) {
        const auto text = real.files->readFile(name + ".json");
        ASSERT_TRUE(text) << name;
        nlohmann::json cut = nlohmann::json::parse(firstRows(*text));
        // firstRows stamped its high version on the cut table, so the real one is put back here.
        // Otherwise packaged and offered tables would carry the same version. A table without a
        // version gets a null one.
        cut["version"] = nlohmann::json::parse(*text).value("version", nlohmann::json());
        packaged.put(name + ".json", cut.dump());
        copies.push_back(firstRows(*text));
    }
    engine::Random random(5);
    // Each mutated text is offered to all the readers, not just to the one whose table it came
    // from. Text that the mutation made unparseable turns into a default Json, as in the test
    // above. The generator is shared by the rounds, so what one round draws depends on those
    // before it.
    test::fuzz("downloaded table", copies, 300, [&](const std::string& text) {
        const auto offered = engine::Json::parse(text);
        readEveryTable(packaged, offered ? *offered : engine::Json(), random);
    });
}

} // namespace
} // namespace brazemire
