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
#include "engine/Random.h"

namespace brazemire {
namespace {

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

TEST(MalformedTables, NoReaderFailsOnAnyShapeOfTable) {
    engine::Random random(3);
    for (const char* text : kMalformedFiles) {
        SCOPED_TRACE(text);
        MemoryTableFiles files;
        for (const char* name : kTableNames) {
            files.put(std::string(name) + ".json", text);
        }
        auto offered = engine::Json::parse(text);
        const engine::Json copy = offered ? *offered : engine::Json();

        const auto traits = std::make_shared<TraitRecords>(files, copy);
        traits->createTraitInstance("a");
        ChefRecords chefs(files, traits, copy, nullptr);
        chefs.fetchChefData(ChefID("a"));
        EnemyRecords(files, copy, GlobalConfig()).fetchEnemyData(ChefID("b"));
        JudgeRecords(files, copy).fetchJudgeData(JudgeID("a"));
        CompetitionRecords competitions(files, copy, random);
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
        for (const auto& training : trainings.getTrainingArray()) {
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
}

} // namespace
} // namespace brazemire
