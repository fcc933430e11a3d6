/*
 * Runs the unlocking chain over the fixture's small tables and compares the lock flags on the
 * locations, the chain's ordered id lists and the JSON in the key-value store. Validation derives
 * open and pending places from the player's cleared competitions, a boss victory adds to the
 * pending ones, and opening a place lists it and saves the list. The flags sit on location objects
 * that belong to the records, so setUpScene() keeps them and rebuildRecords() starts them afresh,
 * while the player and the store outlast both.
 */
#include "brazemire/scenes/world_map_scene/LocationUnlockingManager.h"

#include "LocationsFixture.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

using IDs = std::vector<std::string>;

// GoogleTest constructs the fixture anew for each test, so no test sees another's records, player
// or store. setUpScene() and rebuildRecords() both replace host->unlocking, so chain() looks it up
// on each call and its result must not be kept across them.
struct Unlocking : ::testing::Test, LocationsWorld {
    LocationUnlockingManager& chain() { return *host->unlocking; }
    void clear(IDs competitions) { host->player->getClearedCompetitions() = std::move(competitions); }
    // Also false when the location has no picture, so a false result says something about
    // fireworks only after placeLocations().
    bool fireworks(const std::string& id) {
        const auto picture = location(id)->getLocationObject();
        return picture && picture->get_fireworksSprite();
    }
    static engine::Json json(const char* text) { return *engine::Json::parse(text); }
};

TEST_F(Unlocking, ANewGameOpensParisRecordsItsVisitAndWritesNoPendingList) {
    chain().validateAllLocations();
    EXPECT_TRUE(location("paris")->getIsUnlocked());
    EXPECT_FALSE(location("rouen")->getIsUnlocked());
    EXPECT_FALSE(location("rouen")->getIsPendingLocked());
    EXPECT_TRUE(host->player->hasAlreadyVisitedLocation("paris"));
    EXPECT_EQ(stored(SaveManager::kUnlockedLocations), json(R"(["paris"])"));
    EXPECT_TRUE(stored(SaveManager::kPendingUnlockedLocations).isMissing());
}

TEST_F(Unlocking, ABossWhoseCityWasClearedTooLeavesItOpenWhicheverWasClearedFirst) {
    struct Case {
        IDs cleared;
        IDs pending;
    };
    // With Paris first, rouen and dijon are due, then Rouen's own boss opens it and adds lille and
    // istanbul, leaving dijon, lille, istanbul. With Rouen first, lille and istanbul come before
    // Paris adds dijon, and rouen is already open.
    for (const auto& c : {Case{{"paris_boss", "rouen_boss"}, {"dijon", "lille", "istanbul"}},
                          Case{{"rouen_boss", "paris_boss"}, {"lille", "istanbul", "dijon"}}}) {
        // The second case needs fresh location objects, or it would start with the flags of the
        // first. Pictures are placed after that, because they have to belong to the new objects
        // for the fireworks checks.
        rebuildRecords();
        placeLocations();
        clear(c.cleared);
        chain().validateAllLocations();
        EXPECT_TRUE(location("rouen")->getIsUnlocked());
        EXPECT_FALSE(location("rouen")->getIsPendingLocked());
        EXPECT_FALSE(fireworks("rouen"));
        EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"paris", "rouen"}));
        EXPECT_EQ(chain().getPendingUnlockedLocations(), c.pending) << "a validation pends a disabled city too";
        for (const char* city : {"dijon", "lille"}) {
            EXPECT_TRUE(location(city)->getIsPendingLocked()) << city;
            EXPECT_FALSE(location(city)->getIsUnlocked()) << city;
            EXPECT_TRUE(fireworks(city)) << city;
        }
        EXPECT_EQ(stored(SaveManager::kUnlockedLocations), json(R"(["paris", "rouen"])"));
        EXPECT_EQ(stored(SaveManager::kPendingUnlockedLocations), RowReader::toJson(c.pending));
    }
}

TEST_F(Unlocking, FightsThatAreNoBossesOrLeadNowhereAreSkipped) {
    // The first id has no competition row, the second is no boss, and the third is a boss at a
    // place without a location row. Only lille_cup counts, through its second round lille_cup_2;
    // Lille's row names no further cities, so nothing becomes pending.
    clear({"not_a_competition", "paris_cup_a", "nowhere_boss", "lille_cup"});
    chain().validateAllLocations();
    EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"paris", "lille"}))
        << "a cup whose boss is a later round opens the place of its first round";
    EXPECT_TRUE(chain().getPendingUnlockedLocations().empty());
    EXPECT_FALSE(location("rouen")->getIsPendingLocked());
}

TEST_F(Unlocking, WithoutAPlayerNothingIsValidated) {
    // Even Paris, which a new game opens with no fight cleared, stays locked without a player.
    host->unlocking->setPlayer({});
    chain().validateAllLocations();
    EXPECT_FALSE(location("paris")->getIsUnlocked());
    EXPECT_TRUE(stored(SaveManager::kUnlockedLocations).isMissing());
}

TEST_F(Unlocking, ABossVictoryAnnouncesItsCitiesWithFireworksButNotThoseOutOfPlay) {
    placeLocations();
    chain().prepareNextLocations("paris");
    EXPECT_EQ(host->unlockingScenes, (std::vector<IDs>{{"rouen", "dijon"}}));
    EXPECT_TRUE(fireworks("rouen"));
    EXPECT_TRUE(location("dijon")->getIsPendingLocked());
    EXPECT_FALSE(location("paris")->getIsUnlocked()) << "the boss's own place is not changed";
    EXPECT_EQ(stored(SaveManager::kPendingUnlockedLocations), json(R"(["rouen", "dijon"])"));

    // Rouen's row names lille and istanbul, but the notice and the pending list get lille alone,
    // unlike a validation, which also lists istanbul.
    chain().prepareNextLocations("rouen");
    EXPECT_EQ(host->unlockingScenes.back(), IDs{"lille"});
    EXPECT_FALSE(location("istanbul")->getIsPendingLocked());
    EXPECT_EQ(chain().getPendingUnlockedLocations(), (IDs{"rouen", "dijon", "lille"}));

    chain().prepareNextLocations("lille");
    chain().prepareNextLocations("atlantis");
    EXPECT_EQ(host->unlockingScenes.size(), 2u) << "a boss that opens nothing shows nothing";
}

TEST_F(Unlocking, ABossWhoseCitiesAreOpenStillShowsThemAndPendsNothing) {
    chain().unlockLocation("rouen");
    chain().unlockLocation("dijon");
    chain().prepareNextLocations("paris");
    EXPECT_EQ(host->unlockingScenes, (std::vector<IDs>{{"rouen", "dijon"}}));
    EXPECT_TRUE(chain().getPendingUnlockedLocations().empty());
    EXPECT_FALSE(location("rouen")->getIsPendingLocked());
}

TEST_F(Unlocking, UnlockingListsEachIdOnceAndIgnoresStrangers) {
    chain().unlockLocation("atlantis", true);
    EXPECT_TRUE(stored(SaveManager::kUnlockedLocations).isMissing());
    // Giverny is a town and open from the start, yet it enters the list only through this call;
    // the repeat with the other flag adds no second entry.
    chain().unlockLocation("giverny");
    chain().unlockLocation("giverny", true);
    chain().unlockLocation("rouen");
    EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"giverny", "rouen"}));
    EXPECT_EQ(stored(SaveManager::kUnlockedLocations), json(R"(["giverny", "rouen"])"));
}

TEST_F(Unlocking, TakingFromAnEmptyPendingListSavesNothingButFromAnyOtherAlwaysSaves) {
    chain().removeFromPendingList("rouen");
    EXPECT_TRUE(stored(SaveManager::kPendingUnlockedLocations).isMissing());
    chain().setLocationsToPending(host->registry->convertFromArrayString({"rouen", "giverny", "rouen"}));
    EXPECT_EQ(chain().getPendingUnlockedLocations(), IDs{"rouen"}) << "an open town is left alone";
    chain().removeFromPendingList("lyon");
    EXPECT_EQ(stored(SaveManager::kPendingUnlockedLocations), json(R"(["rouen"])"));
}

TEST_F(Unlocking, OnlyTheStoreCountsPendingPlacesAsOpen) {
    // Forced and without fireworks, this makes rouen pending but not open, so its answer turns on
    // countPending. Paris is locked and not pending, so the flag cannot help it, and an unknown id
    // counts as closed.
    location("rouen")->setAsPendingLocked(true, false);
    struct Case {
        const char* id;
        bool countPending;
        bool open;
    };
    for (const auto& c : {Case{"rouen", false, false}, Case{"rouen", true, true}, Case{"paris", true, false},
                          Case{"giverny", false, true}, Case{"atlantis", true, false}}) {
        EXPECT_EQ(chain().isLocationUnlocked(c.id, c.countPending), c.open) << c.id << c.countPending;
    }
}

TEST_F(Unlocking, ACityOpenedByArrivalIsPendingAgainAfterARestartButNotAfterABattle) {
    clear({"paris_boss"});
    chain().validateAllLocations();
    chain().removeFromPendingList("rouen");
    chain().unlockLocation("rouen");
    chain().removeFromPendingList("rouen");

    // No boss leads to giverny, so finding it listed later shows that the list was carried over
    // and not worked out again from the cleared fights.
    chain().unlockLocation("giverny");

    setUpScene();
    // The map after a battle saves before its chain runs: what it saves then must still be what is open.
    EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"paris", "rouen", "giverny"}));
    EXPECT_EQ(chain().getPendingUnlockedLocations(), (IDs{"dijon"}));
    chain().validateAllLocations();
    EXPECT_TRUE(location("rouen")->getIsUnlocked()) << "the same records keep what the arrival opened";
    EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"paris", "rouen", "giverny"})) << "a town opened by a visit";
    EXPECT_EQ(chain().getPendingUnlockedLocations(), (IDs{"dijon"}));
    EXPECT_EQ(stored(SaveManager::kUnlockedLocations), json(R"(["paris", "rouen", "giverny"])"));

    // The player still has paris_boss cleared, so validation opens paris and pends rouen and dijon
    // again. Neither the arrival at rouen nor the visit to giverny can be derived from that fight,
    // so both drop off the open list.
    rebuildRecords();
    EXPECT_TRUE(chain().getUnlockedLocations().empty()) << "new records, a new chain";
    chain().validateAllLocations();
    EXPECT_FALSE(location("rouen")->getIsUnlocked());
    EXPECT_TRUE(location("rouen")->getIsPendingLocked());
    EXPECT_EQ(chain().getUnlockedLocations(), (IDs{"paris"}));
    EXPECT_EQ(chain().getPendingUnlockedLocations(), (IDs{"rouen", "dijon"}));
}

TEST_F(Unlocking, ABossVictoryAfterABattleAddsToWhatWasAnnouncedBefore) {
    clear({"paris_boss"});
    chain().validateAllLocations();
    setUpScene();
    // No validation runs on the new chain first, so rouen and dijon can only come from what the
    // earlier chain left behind.
    chain().prepareNextLocations("dijon");
    EXPECT_EQ(chain().getPendingUnlockedLocations(), (IDs{"rouen", "dijon", "lille", "lyon"}));
    EXPECT_EQ(stored(SaveManager::kPendingUnlockedLocations), json(R"(["rouen", "dijon", "lille", "lyon"])"));
}

} // namespace
} // namespace brazemire::testing
