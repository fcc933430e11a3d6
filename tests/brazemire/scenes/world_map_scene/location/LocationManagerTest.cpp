/*
 * Checks how the location registry finds places, shows those near the player, lists the open ones
 * and draws their competitions. Most tests run on a small made-up world of a few cities and towns,
 * whose cells, prices and table order the expected lists depend on. The registry combines the
 * locations' own state with the unlocking chain beside it, so several tests change the chain first
 * and then compare the registry's lists. The last test loads the game's real tables and follows a
 * new game through its first boss.
 */
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"

#include "LocationsFixture.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/records/RealTables.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "tiled/TiledMapPartition.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

using IDs = std::vector<std::string>;

// Joins the test framework's fixture with the small world, so each test gets a newly built world
// of its own.
struct Registry : ::testing::Test, LocationsWorld {
    LocationManager& registry() { return *host->registry; }
    // A location without a picture, or a picture without a sprite, counts as not shown.
    bool shown(const std::string& id) {
        const auto picture = location(id)->getLocationObject();
        return picture && picture->get_imageSprite() && picture->get_imageSprite()->isVisible();
    }
};

TEST_F(Registry, FindsByIdAndByCellWhereTheLaterOfTwoRowsOnACellWins) {
    EXPECT_EQ(registry().getMapLocationByID("dijon")->get_name(), "Dijon");
    EXPECT_FALSE(registry().getMapLocationByID("atlantis"));
    EXPECT_EQ(registry().findMapLocationAt(112, 116), location("paris"));
    // Both twins stand on cell (130, 130), and the one further down the table is the one found.
    EXPECT_EQ(registry().findMapLocationAt(130, 130), location("twin_second"));
    EXPECT_FALSE(registry().findMapLocationAt(116, 112)) << "column and row are not swapped";
    LocationLookup& lookup = registry();
    EXPECT_EQ(lookup.getMapLocationAt(105, 113), location("rouen"));
}

// Distance is the larger of the column and row differences, so a radius covers a square. Places
// exactly on its edge count: radius 3 finds Paris alone, and radius 4 adds Lille and Giverny. The
// results keep the table's order, not the order of distance.
TEST_F(Registry, TheSquareAndThePartitionIncludeTheirBounds) {
    struct Case {
        int radius;
        IDs found;
    };
    // Round (114, 114): Paris lies 2 away, Giverny 4 columns and Lille 4 rows, Dijon and Lyon 6.
    for (const auto& c : {Case{0, {}}, Case{3, {"paris"}}, Case{4, {"paris", "lille", "giverny"}},
                          Case{6, {"paris", "dijon", "lille", "lyon", "giverny"}}}) {
        EXPECT_EQ(ids(registry().getSurroondingMapLocations({114, 114}, c.radius)), c.found) << c.radius;
        EXPECT_EQ(registry().getSurroondingLocations({114, 114}, c.radius).size(), c.found.size()) << c.radius;
    }
    // All three places lie on an edge of this area: Paris on row 116, Lille on row 110 and Giverny
    // on column 110. Drawing each side in by one cell, as below, loses them all.
    EXPECT_EQ(ids(registry().getLocationsFromPartition(tiled::TiledMapPartition(110, 110, 114, 116))),
              (IDs{"paris", "lille", "giverny"}));
    EXPECT_TRUE(registry().getLocationsFromPartition(tiled::TiledMapPartition(111, 111, 113, 115)).empty());
}

TEST_F(Registry, TheNearbyDisplayShowsTheCitiesRoundThePlayerAndPutsTheLastOnesAway) {
    placeLocations();
    EXPECT_FALSE(shown("paris")) << "cities start hidden";
    registry().showNearbyLocations({114, 114}, 4);
    EXPECT_TRUE(shown("paris"));
    EXPECT_TRUE(shown("lille"));
    EXPECT_EQ(registry().get_nearbyLocationObjects().size(), 2u) << "towns are left to themselves";

    // The new centre brings Dijon and Lyon into view, and the two cities of the previous call must
    // be hidden again.
    registry().showNearbyLocations({118, 120}, 2, false, true);
    EXPECT_FALSE(shown("paris"));
    EXPECT_FALSE(shown("lille"));
    EXPECT_TRUE(shown("dijon"));
    EXPECT_TRUE(shown("lyon"));

    // The same square as in the first call, but with the third argument set the town of Giverny is
    // included, which makes three.
    registry().showNearbyLocations({114, 114}, 4, true);
    EXPECT_EQ(registry().get_nearbyLocationObjects().size(), 3u);
    EXPECT_FALSE(shown("dijon"));
}

// Dijon is unlocked before Paris to tell the two orders apart: the chain lists it first, while the
// table has Paris first. Lille is pending in the chain and Rouen just in its own state, so Rouen
// comes with the table's part. Passing false drops both.
TEST_F(Registry, TheOpenListPutsTheChainsOrderFirstThenTheTablesWithoutRepeats) {
    host->unlocking->unlockLocation("dijon", true);
    host->unlocking->unlockLocation("paris", true);
    host->unlocking->setLocationsToPending(registry().convertFromArrayString({"lille"}));
    location("rouen")->setAsPendingLocked(true, false);
    EXPECT_EQ(ids(registry().getUnlockedLocations()),
              (IDs{"dijon", "paris", "lille", "rouen", "giverny", "twin_first", "twin_second", "castle"}));
    EXPECT_EQ(ids(registry().getUnlockedLocations(false)),
              (IDs{"dijon", "paris", "giverny", "twin_first", "twin_second", "castle"}));
    EXPECT_EQ(registry().getUnlockedLocationIDs(false),
              (IDs{"dijon", "paris", "giverny", "twin_first", "twin_second", "castle"}));

    // The scene is rebuilt and the chain then removed, which leaves the locations' own state as
    // the one source.
    setUpScene();
    host->unlocking.reset();
    EXPECT_EQ(ids(registry().getUnlockedLocations(false)),
              (IDs{"paris", "dijon", "giverny", "twin_first", "twin_second", "castle"}))
        << "without a chain, only the locations' own state in table order";
}

TEST_F(Registry, TellsTownsFromCitiesAndKnowsNoStranger) {
    EXPECT_EQ(registry().isTownLocation("giverny"), true);
    EXPECT_EQ(registry().isTownLocation("twin_first"), true);
    EXPECT_EQ(registry().isTownLocation("paris"), false);
    EXPECT_EQ(registry().isTownLocation("castle"), false);
    // An unknown id gives no answer at all, which a caller can tell apart from a plain "not a
    // town".
    EXPECT_EQ(registry().isTownLocation("atlantis"), std::nullopt);
    EXPECT_FALSE(registry().convertFromArrayString({}));
    // Unknown ids are dropped and the rest keep the order asked for, here Lyon before Paris, the
    // reverse of the table.
    EXPECT_EQ(ids(*registry().convertFromArrayString({"lyon", "atlantis", "paris"})), (IDs{"lyon", "paris"}));
}

// Istanbul is unlocked like the others but missing from the result, and it accounts for the one
// log line. Lille is merely pending and is still offered.
TEST_F(Registry, FastTravelGoesToOpenPricedPlacesCheapestFirstAndNeverOutOfPlay) {
    for (const char* id : {"paris", "rouen", "dijon", "istanbul", "lyon"}) {
        host->unlocking->unlockLocation(id, true);
    }
    location("lille")->setAsPendingLocked(true, false);
    // Lyon has only a gem price, so its cash counts as 0; "20" sorts after "5" and "10" as a number.
    EXPECT_EQ(ids(registry().getUnlockedFastTravelLocations()), (IDs{"lyon", "paris", "lille", "dijon", "rouen"}));
    EXPECT_EQ(host->logLines.size(), 1u) << "the place out of play is noted";
}

TEST_F(Registry, AnOfferHasTheBossFirstAndAtMostThreeOrdinaryFights) {
    const auto paris = location("paris");
    EXPECT_FALSE(paris->hasCompetitionWithType(CompetitionType::BOSS)) << "nothing before a list is drawn";
    // Drawn several times because the ordinary fights are picked anew; the boss in front and the
    // size of four must hold for each draw.
    for (int draw = 0; draw < 4; ++draw) {
        LocationLookup& lookup = registry();
        lookup.generateNewCompetitionList(*paris);
        ASSERT_TRUE(paris->getCompetitionArray());
        const auto& offer = *paris->getCompetitionArray();
        ASSERT_EQ(offer.size(), 4u);
        EXPECT_EQ(offer.front()->getCompetitionID(), "paris_boss");
        for (std::size_t i = 1; i < offer.size(); ++i) {
            EXPECT_FALSE(offer[i]->hasCompetitionWithType(CompetitionType::BOSS));
        }
    }
    EXPECT_TRUE(paris->hasCompetitionWithType(CompetitionType::BOSS));
    EXPECT_FALSE(paris->hasCompetitionWithType(CompetitionType::MISSION));

    // Giverny has no competitions to draw from, so its existing list must not be replaced by an
    // empty one.
    const auto giverny = location("giverny");
    giverny->setCompetitionArray({std::make_shared<Competition>("kept")});
    registry().generateNewCompetitionList(*giverny);
    EXPECT_EQ(giverny->getCompetitionArray()->front()->getCompetitionID(), "kept")
        << "a place without competitions keeps what it had";
}

// The registry creates the pop-up manager itself, and the child entity ties its life to the
// scene's.
TEST_F(Registry, OwnsThePopUpManagerOnAChildOfItsEntityFromItsStart) {
    const auto popUp = registry().get_locationPopUpUIManager<FakePopUpManager>();
    ASSERT_TRUE(popUp);
    ASSERT_TRUE(popUp->entity());
    EXPECT_EQ(popUp->entity()->parentPointer(), sceneEntity.get());
}

TEST(RegistryOverTheRealTables, ANewGameOpensParisAndParisBossOpensRouenAndDijon) {
    const auto real = loadRealTables();
    ASSERT_TRUE(real.problems.empty()) << real.problems.front();
    LocationsWorld world(real.files);
    auto& unlocking = *world.host->unlocking;
    // On a new game this opens Paris and saves it at once as unlocked, with no pending entry
    // written.
    unlocking.validateAllLocations();
    EXPECT_EQ(world.stored(SaveManager::kUnlockedLocations), *engine::Json::parse(R"(["paris"])"));
    EXPECT_TRUE(world.stored(SaveManager::kPendingUnlockedLocations).isMissing());
    EXPECT_EQ(world.ids(world.host->registry->getUnlockedFastTravelLocations()), IDs{"paris"})
        << "towns have no fast-travel price";

    // The boss is looked up by the place of its first round, so the test does not depend on the id
    // used in the tables.
    std::string parisBoss;
    for (const auto& boss : world.competitionRecords->getCompetitionsByType(CompetitionType::BOSS)) {
        if (boss->getCompetitionRoundsArray().front()->getLocationID() == "paris") {
            parisBoss = boss->getCompetitionID();
        }
    }
    ASSERT_FALSE(parisBoss.empty());
    world.host->player->getClearedCompetitions().push_back(parisBoss);
    // The scene is built again after the boss is marked as cleared, so the check starts from the
    // saved state as it would on coming back to the map. Rouen and Dijon then become pending, and
    // pending cities can already be travelled to.
    world.setUpScene();
    world.host->unlocking->validateAllLocations();
    EXPECT_EQ(world.host->unlocking->getPendingUnlockedLocations(), (IDs{"rouen", "dijon"}));
    EXPECT_EQ(world.ids(world.host->registry->getUnlockedFastTravelLocations()), (IDs{"paris", "rouen", "dijon"}));
}

} // namespace
} // namespace brazemire::testing
