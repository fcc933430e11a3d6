/*
 * Builds the record classes from the real packaged tables and checks that what comes out matches
 * the raw rows. The tables are loaded once for the whole suite and only read by the tests, which
 * each build their own records from them. A row count is taken straight from the JSON and compared
 * with the number of built objects, so a row that a record class skips shows up as a difference.
 * Where records are grouped, the tests add up the groups first.
 */
#include "RealTables.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/AwardRecords.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/EnemyRecords.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/JudgeRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/data/records/NPCRecords.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TileCostRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/data/records/TrainingRecords.h"
#include "brazemire/data/records/TraitRecords.h"
#include "brazemire/data/records/TutorialRecords.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/competition/Competition.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

class RealTablesTest : public ::testing::Test {
protected:
    // Reading and expanding the whole content once per suite spares each test that cost. The
    // pointer is valid only between this call and TearDownTestSuite.
    static void SetUpTestSuite() { tables = new testing::RealTables(testing::loadRealTables()); }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    const TableFiles& files() const { return *tables->files; }
    // The raw side of the comparisons: only the "data" part of a table, without going through a
    // record class.
    engine::Json rows(const char* name) const { return OfflineDatabaseReaderWriter::getData(name, files(), "data"); }

    static testing::RealTables* tables;
    // The fixture is built anew for each test, so every test starts from the same seed whatever
    // ran before it.
    engine::Random random{17};
};

testing::RealTables* RealTablesTest::tables = nullptr;

TEST_F(RealTablesTest, TheWorldExpandsAndEveryTableParses) {
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(tables->problems.empty()) << tables->problems.front();
    for (const auto& name : tables->names) {
        EXPECT_TRUE(OfflineDatabaseReaderWriter::getData(name, files()).isObject()) << name;
    }
}

TEST_F(RealTablesTest, NoRowOfThePeopleAndFoodTablesIsDropped) {
    // The chefs below are built with these traits, so the traits are checked on their own first; a
    // broken trait is then reported under its own ID as well as under the chefs that name it.
    const auto traits = std::make_shared<TraitRecords>(files(), engine::Json());
    for (const auto& traitID : rows("traits").keys()) {
        EXPECT_NE(traits->createTraitInstance(traitID), nullptr) << traitID;
    }
    ChefRecords chefs(files(), traits, engine::Json(), nullptr);
    EXPECT_EQ(chefs.getChefIDs().size(), rows("chefs").size());
    for (const auto& [chefID, row] : rows("chefs").members()) {
        const auto chef = chefs.fetchChefData(ChefID(chefID));
        ASSERT_NE(chef, nullptr) << chefID;
        EXPECT_TRUE(chef->getGender().has_value()) << chefID;
        // The slots are walked by index because a trait that could not be made is looked for as a
        // null entry in the chef's list, not as a shorter list.
        for (std::size_t slot = 0; slot < chef->getTraits().size(); ++slot) {
            EXPECT_NE(chef->getTraits()[slot], nullptr) << chefID << " names a trait the table lacks";
        }
    }
    EXPECT_EQ(EnemyRecords(files(), engine::Json(), GlobalConfig()).getEnemyArray().size(), rows("enemies").size());
    EXPECT_EQ(JudgeRecords(files(), engine::Json()).getJudgeArray().size(), rows("judges").size());
    EXPECT_EQ(RecipeRecords(files(), engine::Json()).getRecipeArray().size(), rows("recipes").size());
    const IngredientRecords ingredients(files(), engine::Json());
    EXPECT_EQ(ingredients.getIngredientArray().size(), rows("ingredients").size());
    EXPECT_EQ(AwardRecords(files(), engine::Json()).getAllAwards().size(), rows("awards").size());
    EXPECT_EQ(TrainingRecords(files(), engine::Json()).getTrainingArray().size(), rows("trainings").size());
}

TEST_F(RealTablesTest, NoRowOfTheShopCampaignAndTutorialTablesIsDropped) {
    const StoreRecords store(files(), engine::Json());
    std::size_t items = 0;
    // The items are counted category by category. An item that can be found under none of these
    // five leaves the sum short of the row count, so a new category has to be added here too.
    for (const auto category : {ItemStoreCategory::GEMS, ItemStoreCategory::FEATURES, ItemStoreCategory::CHEFS,
                                ItemStoreCategory::SKINS, ItemStoreCategory::INGREDIENTS}) {
        items += store.getItemsUnderCategory(category).size();
    }
    EXPECT_EQ(items, rows("store").size());
    EXPECT_EQ(BlackMarketRecords(files(), engine::Json()).getOfferCount(), rows("black_market").size());

    const TipsRecords tips(files(), engine::Json());
    std::size_t tipCount = 0;
    for (const auto& [location, list] : tips.fetchTipsMap()) {
        tipCount += list.size();
    }
    EXPECT_EQ(tipCount, rows("tips").size());

    const TutorialRecords tutorials(files(), engine::Json());
    std::size_t pages = 0;
    std::vector<std::string> sections;
    for (const auto& row : rows("tutorials").elements()) {
        // Many rows share a section, but the records hand out a section's whole list at once.
        // Remembering the sections already seen adds each list once: with two rows of "start" and
        // one of another section, the sum is 2 + 1 and not 2 + 2 + 1.
        const auto section = RowReader::text(row["section"]).value_or("");
        if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
            sections.push_back(section);
            const auto* list = tutorials.getTutorialSequenceBySection(section);
            ASSERT_NE(list, nullptr) << section;
            pages += list->size();
        }
    }
    EXPECT_EQ(pages, rows("tutorials").size()) << "every page keeps a number of its own";
    ASSERT_NE(tutorials.getTutorialSequenceBySection("start"), nullptr);
    // Looks at the first page as well as the count, because a list in the wrong order would still
    // have the right length.
    EXPECT_EQ(tutorials.getTutorialSequenceBySection("start")->front()->getTutorialDataID(), "tutorial_start_1");

    const NewsRecords news(files(), engine::Json(), engine::Json());
    std::size_t articles = 0;
    std::vector<std::string> triggers;
    for (const auto& [articleID, row] : rows("news_articles").members()) {
        const auto trigger = RowReader::text(row["trigger_type"]).value_or("");
        // The same counting as for the tutorial sections: one query for each distinct trigger, so
        // that no article is added twice.
        if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) {
            triggers.push_back(trigger);
            articles += news.getArticlesWithTriggerType(trigger).size();
        }
    }
    EXPECT_EQ(articles, rows("news_articles").size());

    WorldEventRecords events(files(), engine::Json());
    std::size_t locationEvents = 0;
    for (const auto& [eventID, row] : rows("world_events").members()) {
        // The comparison gives a bool that adds 1 or 0. A row without a readable trigger type is
        // an empty optional, which equals no text and adds 0.
        locationEvents += RowReader::text(row["trigger_type"]) == "location";
    }
    EXPECT_EQ(events.getLocationTriggeredEvents().size(), locationEvents);

    const NPCRecords npcs(files(), engine::Json(), engine::Json());
    EXPECT_EQ(npcs.getNPCArray().size(), rows("npcs").size());
    for (const auto& npc : npcs.getNPCArray()) {
        EXPECT_TRUE(npc->getNPCType().has_value()) << npc->getNPCID();
    }
    EXPECT_EQ(VedozLocationRecords(files(), engine::Json()).getVedozLocations().size(), rows("vedoz_locations").size());
}

TEST_F(RealTablesTest, NoRowOfTheGeneratedWorldTablesIsDropped) {
    CompetitionRecords competitions(files(), engine::Json(), random);
    // A row of this table is one round, not one competition. A competition of three rounds has to
    // account for three rows, so the rounds are summed instead of comparing the length of the
    // array.
    std::size_t rounds = 0;
    for (const auto& competition : competitions.getCompetitionArray()) {
        rounds += competition->getCompetitionRoundsArray().size();
    }
    EXPECT_EQ(rounds, rows("competition").size());
    for (const char* id : {"paris_tutorial1", "paris_tutorial2"}) {
        EXPECT_NE(competitions.getCompetitionByID(id), nullptr) << id;
    }

    const PvpCompetitionRecords arenas(files(), engine::Json());
    // Each row is looked up by its location and its competition together, so a row filed under
    // another location fails too.
    for (const auto& row : rows("pvp_competitions").elements()) {
        const auto location = RowReader::text(row["location_id"]).value_or("");
        const auto id = RowReader::text(row["competition_id"]).value_or("");
        EXPECT_NE(arenas.getCompetition(location, id, random), nullptr) << id;
    }

    const LocationRecords locations(files(), engine::Json());
    EXPECT_EQ(locations.fetchLocations().size(), rows("locations").size());
    // The counts are signed, so the row count is cast to match. Together with the check above,
    // this catches a location that is counted as neither a town nor a city, or as both.
    EXPECT_EQ(locations.getTownCount() + locations.getCityCount(), static_cast<int>(rows("locations").size()));

    const MusicRecords music(files(), engine::Json());
    for (const auto& [key, row] : rows("music").members()) {
        // Works in both directions: a row with a pool must yield one, and a row without a pool
        // must yield null instead of an empty pool.
        EXPECT_EQ(music.getMusicPoolForCountry(key) != nullptr, !row["pool"].isMissing()) << key;
    }

    const TileCostRecords tileCosts(files());
    // These are fixed samples of the real table, so a change to those tiles in the content has to
    // be followed here. The first two differ by one in the second argument only, which would
    // expose a lookup that is off by one.
    EXPECT_EQ(tileCosts.getTileCost(1, 30), 1);
    EXPECT_FALSE(tileCosts.getIsWalkable(1, 29));
    EXPECT_TRUE(tileCosts.getIsWalkable(3, 14));
}

} // namespace
} // namespace brazemire
