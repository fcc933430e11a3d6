/*
 * Tables about the world map are loaded from memory and queried here: tile costs, tips, music,
 * hide-outs, locations, news, black market offers, world events and NPCs with their paths. The
 * tests fix which column each lookup goes by, whether it minds upper and lower case, and what
 * comes back when nothing matches, be it null, an empty list or a default. Several also decide
 * between a packaged table and an offered copy by version. World events depend on the order of
 * calls, because the reader remembers one location at a time. Where draws are counted, the
 * generator has a fixed seed.
 */
#include "RecordsFixture.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/data/records/NPCPath.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/data/records/WorldEventData.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "engine/Random.h"

#include <map>

namespace brazemire {
namespace {

using testing::offeredCopy;
using testing::putTable;

TEST(TileCostRecords, CostsAndWalkabilityFollowTheFirstMatchingRangeOfTheLayer) {
    MemoryTableFiles files;
    // The ranges are chosen to clash: tiles 5 to 9 of layer 0 fall into two of them, and layers
    // 100000000 and -3 are ones the reader has to cope with without treating them as ordinary
    // layers.
    files.put("tile_costs.json", R"({"default_cost": 2,
        "cost_tables": [{"cost": 5, "layer_number": 0, "min_range": 0, "max_range": 9},
                        {"cost": 7, "layer_number": 0, "min_range": 5, "max_range": 20},
                        {"cost": "1", "layer_number": 1, "min_range": 30, "max_range": 44},
                        {"cost": 9, "layer_number": 100000000, "min_range": 0, "max_range": 1}],
        "non_walkable_tiles": [{"layer_number": 1, "min_range": 0, "max_range": 29},
                               {"layer_number": -3, "min_range": 0, "max_range": 99}]})");
    const TileCostRecords costs(files);
    EXPECT_EQ(costs.getTileCost(0, 5), 5) << "the earlier of two overlapping ranges";
    EXPECT_EQ(costs.getTileCost(0, 15), 7);
    // Tile 21 lies just past the last range of layer 0, so the default cost of 2 applies. A layer
    // without ranges and a negative layer get the default too.
    EXPECT_EQ(costs.getTileCost(0, 21), 2);
    EXPECT_EQ(costs.getTileCost(1, 30), 1);
    EXPECT_EQ(costs.getTileCost(4, 0), 2);
    EXPECT_EQ(costs.getTileCost(-1, 0), 2);
    // Both ends of a range belong to it: with 0 to 29 blocked on layer 1, tiles 0 and 29 are
    // closed and 30 is the first open one.
    EXPECT_TRUE(costs.getIsWalkable(1, 30));
    EXPECT_FALSE(costs.getIsWalkable(1, 29));
    EXPECT_FALSE(costs.getIsWalkable(1, 0));
    EXPECT_TRUE(costs.getIsWalkable(0, 0));
    EXPECT_TRUE(costs.getIsWalkable(-3, 5)) << "a range of an impossible layer is dropped";
}

TEST(TileCostRecords, AFileWithoutRangesOrAtAllLeavesEveryTileWalkable) {
    MemoryTableFiles files;
    files.put("tile_costs.json", R"({"default_cost": 3, "cost_tables": "broken"})");
    const TileCostRecords costs(files);
    // The broken range list does not spoil the rest of the file, so its default cost of 3 still
    // counts.
    EXPECT_EQ(costs.getTileCost(0, 1), 3);
    EXPECT_TRUE(costs.getIsWalkable(3, 1));
    // With no file at all the default cost is 0. The empty file set is a temporary that ends with
    // this statement, so the reader cannot go back to it later.
    const TileCostRecords missing(MemoryTableFiles{});
    EXPECT_EQ(missing.getTileCost(0, 1), 0);
}

// Paris has two tips and there is one global tip, which makes it easy to use up the local ones.
// GoogleTest builds a new fixture for each test, so the generator starts from the same seed every
// time.
class TipsRecordsTest : public ::testing::Test {
protected:
    TipsRecordsTest() {
        putTable(files, "tips", R"({
            "t1": {"location": "paris", "tip": "Paris one", "tip_icon": "coq_au_vin", "tip_icon_type": "recipe"},
            "t2": {"location": "paris", "tip": "Paris two", "tip_icon_type": ""},
            "g1": {"location": "global", "tip": "Anywhere", "tip_icon_type": "wizard"}})");
    }
    MemoryTableFiles files;
    engine::Random random{7};
};

TEST_F(TipsRecordsTest, ATavernTellsUnheardTipsThenFallsBackToGlobalOnes) {
    const TipsRecords tips(files, engine::Json());
    std::map<std::string, int> told;
    for (int i = 0; i < 200; ++i) {
        // The set names the tips already heard. With "t1" in it only "t2" is left for Paris, and
        // the global tip must not turn up in 200 draws while a local one is unheard.
        told[tips.fetchRandomTip("paris", {"t1"}, random)->getTipID()]++;
    }
    EXPECT_EQ(told, (std::map<std::string, int>{{"t2", 200}}));
    EXPECT_EQ(tips.fetchRandomTip("paris", {"t1", "t2"}, random)->getTipID(), "g1");
    EXPECT_EQ(tips.fetchRandomTip("rome", {}, random)->getTipID(), "g1") << "a place without tips uses global ones";
    EXPECT_EQ(tips.fetchRandomTip("rome", {"g1"}, random)->getTipID(), "g1") << "repeats rather than stay silent";
}

TEST_F(TipsRecordsTest, IconKindsAndLookups) {
    const TipsRecords tips(files, engine::Json());
    EXPECT_EQ(tips.getTipByID("t1")->getTipIconType(), IconType::RECIPE);
    // A blank icon type and the unknown word "wizard" both mean that the tip has no icon type.
    EXPECT_EQ(tips.getTipByID("t2")->getTipIconType(), std::nullopt);
    EXPECT_EQ(tips.getTipByID("g1")->getTipIconType(), std::nullopt);
    EXPECT_EQ(tips.getTipByID("nope"), nullptr);

    MemoryTableFiles onlyParis;
    putTable(onlyParis, "tips", R"({"t1": {"location": "paris", "tip": "x"}})");
    const TipsRecords noGlobal(onlyParis, engine::Json());
    EXPECT_EQ(noGlobal.fetchRandomTip("rome", {}, random), nullptr);
    // A heard local tip is not repeated, unlike a heard global one. With no global tips to fall
    // back on, the result is null, so callers must be ready for no tip at all.
    EXPECT_EQ(noGlobal.fetchRandomTip("paris", {"t1"}, random), nullptr);
    EXPECT_EQ(noGlobal.fetchRandomGlobalTip(random), nullptr);
}

TEST_F(TipsRecordsTest, ANewerOfferedCopyReplacesThePackagedRows) {
    // The newer copy takes the place of the whole table, so the packaged "t1" can no longer be
    // found. Rows are not merged.
    const TipsRecords tips(files, offeredCopy(R"({"n1": {"location": "global", "tip": "New"}})", "1_0_1"));
    EXPECT_EQ(tips.getTipByID("t1"), nullptr);
    EXPECT_EQ(tips.fetchRandomGlobalTip(random)->getTipText(), "New");
}

TEST(MusicRecords, PoolsAreCommaListsAndNullPoolsGiveNone) {
    MemoryTableFiles files;
    putTable(files, "music", R"({"france": {"pool": "Europe, Flying"}, "Title": {"pool": null},
                                 "odd": {"pool": "Latin,Flying"}})");
    const MusicRecords music(files, engine::Json());
    ASSERT_NE(music.getMusicPoolForCountry("france"), nullptr);
    // The first star opens the returned pointer and the second the pool inside it.
    EXPECT_EQ(**music.getMusicPoolForCountry("france"), (std::vector<std::string>{"Europe", "Flying"}));
    // Pools are cut at a comma followed by a blank, so "Latin,Flying" stays a single entry.
    EXPECT_EQ(**music.getMusicPoolForCountry("odd"), (std::vector<std::string>{"Latin,Flying"}));
    // A row whose pool is null answers just like a country that has no row, so callers need only
    // one check.
    EXPECT_EQ(music.getMusicPoolForCountry("Title"), nullptr);
    EXPECT_EQ(music.getMusicPoolForCountry("japan"), nullptr);
}

TEST(VedozLocationRecords, HideOutsAreFoundByTheirFightNotTheirKey) {
    MemoryTableFiles files;
    putTable(files, "vedoz_locations", R"({
        "volga": {"location_short_description": "Volga River", "mapX": "341", "mapY": 88, "vedozfight_id": "vedozfight_volga"},
        "tibet": {"mapX": 545, "mapY": 213, "vedozfight_id": "vedozfight_tibet"}})");
    const VedozLocationRecords hideOuts(files, engine::Json());
    // The lookup goes by the "vedozfight_id" column. The row's own key "volga" finds nothing, as
    // checked below.
    const auto volga = hideOuts.fetchLocationByID("vedozfight_volga");
    ASSERT_NE(volga, nullptr);
    EXPECT_EQ(volga->getMapX(), 341);
    EXPECT_EQ(volga->getMapY(), 88);
    EXPECT_EQ(hideOuts.fetchLocationByID("volga"), nullptr);
    engine::Random random(3);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) {
        drawn[hideOuts.fetchLocationAtRandom(random)->getID()]++;
    }
    // Each of the two hide-outs should come up about 200 times in 400 draws. The standard
    // deviation is 10, so falling below 150 would mean a lopsided choice.
    EXPECT_GT(drawn["volga"], 150);
    EXPECT_GT(drawn["tibet"], 150);
    // Drawing from an empty table gives null, so the result has to be checked before use.
    EXPECT_EQ(VedozLocationRecords(MemoryTableFiles{}, engine::Json()).fetchLocationAtRandom(random), nullptr);
}

TEST(LocationRecords, TownsAndRareTownsCountAsTownsAndEverythingElseAsCities) {
    MemoryTableFiles files;
    putTable(files, "locations", R"({"a": {"locationType": "town"}, "b": {"locationType": "TOWN"},
        "c": {"locationType": "Town"}, "d": {"locationType": "rare_town"}, "e": {"locationType": "major"},
        "f": {"locationType": "minor"}, "g": {"locationType": "major"}, "h": {"locationType": "castle"},
        "i": {}, "": {"locationType": "town"}})");
    const LocationRecords locations(files, engine::Json());
    // The towns are a, b, c and d, since case is ignored and "rare_town" counts. The other five
    // are cities, including the unknown "castle" and the row without a type. Together they make
    // the nine locations, with the empty key left out of both counts.
    EXPECT_EQ(locations.getTownCount(), 4);
    EXPECT_EQ(locations.getCityCount(), 5);
    EXPECT_EQ(locations.fetchLocations().size(), 9u) << "an empty key is skipped";
    EXPECT_EQ(&locations.fetchLocations(), &locations.fetchLocations());
    // An unknown id gives an absent row instead of an error.
    EXPECT_TRUE(locations.fetchLocationRow("zzz").isAbsent());
}

TEST(NewsRecords, ArticlesAndCornersAreMatchedExactly) {
    MemoryTableFiles files;
    putTable(files, "news_articles", R"({
        "fame_level_2": {"trigger_type": "fame_level", "fame_level": "2", "article_headline": "Two"},
        "fame_level_3": {"trigger_type": "fame_level", "fame_level": 3},
        "odd": {"trigger_type": "FAME_LEVEL", "fame_level": null, "vedoz_tick": null}})");
    putTable(files, "news_corner", R"([
        {"corner_id": "c1", "trigger_news_id": "fame_level_2", "corner_headline": "Anna's Corner"},
        {"corner_id": "c2", "trigger_news_id": "default"}, {"corner_id": "c3", "trigger_news_id": "default"}])");
    const NewsRecords news(files, engine::Json(), engine::Json());
    const auto fame = news.getArticlesWithTriggerType("fame_level");
    ASSERT_EQ(fame.size(), 2u);
    EXPECT_EQ(fame[0]->getArticleID(), "fame_level_2") << "table order";
    EXPECT_EQ(fame[0]->getFameLevelRequirement(), 2);
    // Trigger types are compared with their case, so "FAME_LEVEL" is a type of its own and its
    // article was missing from the two found above.
    const auto odd = news.getArticlesWithTriggerType("FAME_LEVEL");
    ASSERT_EQ(odd.size(), 1u);
    // A null requirement reads as 0.
    EXPECT_EQ(odd[0]->getFameLevelRequirement(), 0);
    EXPECT_EQ(odd[0]->getVedozTickRequirement(), 0);
    EXPECT_EQ(news.getNewsCornersByArticleID("fame_level_2").size(), 1u);
    EXPECT_TRUE(news.getNewsCornersByArticleID("fame_level_3").empty());
    // Several corners can hang on one article id, and all of them are returned. An id with none
    // gives an empty list.
    EXPECT_EQ(news.getNewsCornersByArticleID("default").size(), 2u);
}

TEST(BlackMarketRecords, OffersAreByTraderAndWeekdayAndOldOfferedCopiesLose) {
    MemoryTableFiles files;
    putTable(files, "black_market", R"([
        {"npc_id": "bm_uk", "day": "7", "title": "Surprise Sundays", "ingredient": "veal", "cost_cash": "300"},
        {"npc_id": "bm_uk", "day": "1", "title": "Meaty Mondays", "ingredient": "lamb"},
        {"npc_id": "bm_uk", "day": 7, "ingredient": "saffron", "quantity_sold": "1", "cost_gems": "15"}])",
             "1_0_1");
    // The offered copy is older, 1_0_0 against 1_0_1, so the packaged rows stay. Had the copy won,
    // Sunday would have one offer without a title instead of two.
    const BlackMarketRecords market(files, offeredCopy(R"([{"npc_id": "bm_uk", "day": 7}])", "1_0_0"));
    const auto sunday = market.getBlackMarketItems("bm_uk", 7);
    // The day is matched as a number, so the text "7" and the number 7 both belong to Sunday.
    // Offers keep the order of the table.
    ASSERT_EQ(sunday.size(), 2u);
    EXPECT_EQ(sunday[0]->getTitle(), "Surprise Sundays");
    EXPECT_EQ(sunday[0]->getCashCost(), 300);
    EXPECT_EQ(sunday[1]->getGemCost(), 15);
    // Sunday is day 7 only; 0 is not accepted as another name for it.
    EXPECT_TRUE(market.getBlackMarketItems("bm_uk", 0).empty());
    EXPECT_TRUE(market.getBlackMarketItems("bm_fr", 7).empty());
}

TEST(WorldEventRecords, OnlyLocationEventsAreKeptAndTheLastNonEmptyLookupIsReused) {
    MemoryTableFiles files;
    putTable(files, "world_events", R"({
        "e1": {"trigger_type": "location", "trigger_location": "paris", "chance": "0.5",
               "trigger_famelevel_min": 2, "trigger_cheflevel_min": 1, "trigger_cheflevel_max": "4",
               "icon_type": "ingredient", "choice1_response": "Yes", "choice2_response": "No",
               "result1a_resourcetype": "cash", "result1a_quantity": "-50", "result1a_chance": 1,
               "result2b_resourcetype": null, "result2b_result": "Nothing"},
        "e2": {"trigger_type": "LOCATION", "trigger_location": "paris"},
        "e3": {"trigger_type": "login", "trigger_location": "paris"},
        "e4": {"trigger_type": "location", "trigger_location": "rome"}})");
    WorldEventRecords events(files, engine::Json());
    // Only "e1" and "e4" count. The trigger type is compared exactly, so "LOCATION" is dropped
    // along with "login", though both rows name Paris.
    EXPECT_EQ(events.getLocationTriggeredEvents().size(), 2u);
    const auto paris = events.getEventsAtLocation("paris");
    ASSERT_TRUE(paris.has_value());
    ASSERT_EQ(paris->size(), 1u);
    const auto& event = *paris->front();
    EXPECT_EQ(event.getFameLevelMin(), 2);
    // The row has no upper fame level, which gives no value at all. Reading it as 0 would
    // contradict the lower level of 2.
    EXPECT_EQ(event.getFameLevelMax(), std::nullopt);
    EXPECT_EQ(event.getChefLevelMax(), 4);
    EXPECT_DOUBLE_EQ(event.getChance(), 0.5);
    EXPECT_EQ(event.getIconType(), IconType::INGREDIENT);
    EXPECT_EQ(event.getChoiceString(2), "No");
    // A choice the event doesn't have gives an empty text, while a result that doesn't exist gives
    // null, as with choice 3 below.
    EXPECT_EQ(event.getChoiceString(3), "");
    // The first number picks the choice and the second the outcome within it, so (1, 1) reads the
    // "result1a" columns and (2, 2) the "result2b" ones.
    EXPECT_EQ(event.getResult(1, 1)->getResourceType(), ResourceType::CASH);
    EXPECT_EQ(event.getResult(1, 1)->getQuantity(), -50);
    // An outcome without a resource still exists and can carry a response text.
    EXPECT_EQ(event.getResult(2, 2)->getResourceType(), std::nullopt);
    EXPECT_EQ(event.getResult(2, 2)->getResponse(), "Nothing");
    EXPECT_EQ(event.getResult(3, 1), nullptr);

    // `paris` keeps the first event alive, so no later event can take over its address and
    // comparing pointers really tells reuse from rebuilding.
    EXPECT_EQ(events.getEventsAtLocation("paris")->front(), paris->front()) << "the same objects again";
    EXPECT_FALSE(events.getEventsAtLocation("berlin").has_value());
    const auto rebuilt = events.getEventsAtLocation("paris");
    EXPECT_NE(rebuilt->front(), paris->front()) << "a lookup elsewhere forgets the cached location";
    EXPECT_TRUE(events.getEventsAtLocation("rome").has_value());
    // Rome has events and took the one remembered place, so Paris is built a third time. A caller
    // that wants the same event objects again has to keep them, as a lookup elsewhere loses them.
    EXPECT_NE(events.getEventsAtLocation("paris")->front(), rebuilt->front());
}

TEST(NPCRecords, PartitionsTakeStandingNpcsByCellAndRovingOnesByLocation) {
    MemoryTableFiles files;
    // "stand" has a cell and a start location outside the area, while "rove" has no cell and two
    // locations inside it, so each can be found in one way only. "trader" stands outside the area,
    // and "ghost" has neither a place nor a known type.
    putTable(files, "npcs", R"({
        "stand": {"npc_type": "merchant", "start_x": "120", "start_y": "110", "start_loc": "far"},
        "rove": {"npc_type": "MERCHANT", "start_x": null, "start_loc": "rennes", "end_loc": "paris",
                 "icon_type": null, "result2_resourcetype": null, "result1_resourcetype": "ingredient",
                 "result1_resource": "sugar", "result1_quantity": "10", "cost": "80", "chance": "  1.00 "},
        "trader": {"npc_type": "black_market", "start_x": 10, "start_y": 10},
        "ghost": {"npc_type": "poltergeist"}})");
    putTable(files, "npc_paths", R"({"paths": [
        {"startCoordinateX": 1, "startCoordinateY": 2, "endCoordinateX": 3, "endCoordinateY": 4,
         "movementArray": ["UP", "RIGHT", "sideways", "DOWN"]}]})");
    const NPCRecords npcs(files, engine::Json(), engine::Json());
    NPCPartitionArea area{100, 130, 100, 120, {"rennes", "paris"}};
    const auto found = npcs.fetchNPCsAtPartition(area);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getNPCID(), "stand");
    EXPECT_EQ(found[1]->getNPCID(), "rove") << "listed once though both ends lie in the partition";
    EXPECT_EQ(npcs.fetchNPCsAtPartition(area, 1).size(), 1u);
    // The second argument is a limit on how many NPCs are returned, and 0 means none, not
    // unlimited.
    EXPECT_TRUE(npcs.fetchNPCsAtPartition(area, 0).empty());
    EXPECT_EQ(npcs.fetchNPCsByType(NPCType::BLACK_MARKET).size(), 1u);
    // The last row is "ghost". Its unknown type leaves the NPC in the list, just without a type.
    EXPECT_EQ(npcs.getNPCArray().back()->getNPCType(), std::nullopt);

    const auto& rove = *found[1];
    EXPECT_EQ(rove.getStartCol(), std::nullopt);
    EXPECT_EQ(rove.getIconType(), std::nullopt);
    EXPECT_EQ(rove.getCost(), 80);
    // The chance is written as "  1.00 ", so blanks around a number are ignored.
    EXPECT_DOUBLE_EQ(rove.getSpawnChance(), 1.0);
    EXPECT_EQ(rove.getResult(1)->getResourceType(), ResourceType::INGREDIENT);
    EXPECT_EQ(rove.getResult(1)->getQuantity(), 10);
    // The second result is there to ask even though its resource type is null, so only the type is
    // without a value.
    EXPECT_EQ(rove.getResult(2)->getResourceType(), std::nullopt);

    ASSERT_TRUE(npcs.hasNPCPaths());
    const auto path = npcs.fetchNPCPathAtCoordinates(1, 2, 3, 4);
    ASSERT_NE(path, nullptr);
    // The unknown step "sideways" is left out and the others keep their order, so four entries in
    // the table make a path of three moves.
    EXPECT_EQ(path->getMovementArray(), (std::vector<MovementDirection>{MovementDirection::UP, MovementDirection::RIGHT,
                                                                        MovementDirection::DOWN}));
    // Each lookup builds a new path, so one walker can use up or change its path without touching
    // another's.
    EXPECT_NE(npcs.fetchNPCPathAtCoordinates(1, 2, 3, 4), path);
    EXPECT_EQ(npcs.fetchNPCPathAtCoordinates(3, 4, 1, 2), nullptr) << "never walked backwards";
}

// Offered paths count only as a replacement for a packaged path table. There is none here, so the
// copy is ignored whatever its version.
TEST(NPCRecords, WithoutAPackagedPathTableNoOfferedPathsAreTaken) {
    MemoryTableFiles files;
    putTable(files, "npcs", R"({})");
    const NPCRecords npcs(files, engine::Json(),
                          offeredCopy(R"({"paths": [{"startCoordinateX": 1, "movementArray": []}]})", "1_0_5"));
    EXPECT_FALSE(npcs.hasNPCPaths());
}

} // namespace
} // namespace brazemire
