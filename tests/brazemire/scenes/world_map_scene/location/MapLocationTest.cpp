/*
 * Checks how a location reads its table row, how its open, locked and pending states change, and
 * what happens when the player arrives. An arrival may bring a visit reward, otherwise it may roll
 * a world event, and then opens the pop-up at once or after a delay; the buttons and the opening
 * of a pending city follow later still. The tests see this through the host's recorded scenes and
 * rolls and the pop-up's call log, and move time on with wait().
 */
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"

#include "LocationsFixture.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"
#include "brazemire/map/travel/map_objects/location/LocationObject.h"
#include "brazemire/map/travel/map_objects/player/PlayerMapObject.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Json.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

using IDs = std::vector<std::string>;

struct MapLocations : ::testing::Test, LocationsWorld {
    /// Puts the vehicle on a location's cell, as a walk that ends there does.
    void standAt(const std::string& id) {
        const auto at = location(id);
        // The first call has to create the vehicle; later calls move the same one and run a frame
        // so that the move takes effect.
        if (!scene->player) {
            addVehicle({at->get_col(), at->get_row()});
        } else {
            map->placeMapObjectAt(scene->player, at->get_col(), at->get_row(), 4);
            harness->frames(1);
        }
    }
    // The vehicle must stand on the cell before onReached(), because the delayed pop-up stays shut
    // if the player is elsewhere when its turn comes. Passing false for onFoot stands for a
    // fast-travel arrival.
    void arriveAt(const std::string& id, bool onFoot = true) {
        standAt(id);
        location(id)->onReached(*host, onFoot);
    }
    std::vector<std::string>& popUpCalls() { return scene->popUp.calls; }
};

TEST_F(MapLocations, ARowOfTextsReadsAsTheGameShipsIt) {
    const auto paris = location("paris");
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->get_name(), "Paris");
    EXPECT_EQ(paris->get_locationType(), LocationType::MAJOR);
    EXPECT_EQ(paris->getCountry(), "france");
    EXPECT_EQ(paris->get_col(), 112);
    EXPECT_EQ(paris->get_row(), 116);
    EXPECT_EQ(paris->get_locationLevel(), 1);
    EXPECT_EQ(paris->getLocationArt(), "city_modern_major");
    // The row holds the single text "rouen, dijon"; it is split at the comma and the space is
    // dropped, so the ids can be looked up as they are.
    EXPECT_EQ(paris->getLocationsUnlocked(), (IDs{"rouen", "dijon"}));
    EXPECT_EQ(paris->getFameRequirement(), 1);
    EXPECT_EQ(paris->getRarityBonus(), 0);
    EXPECT_EQ(paris->getMarketPools(RarityType::STAPLE), (IDs{"flour", "sugar", "egg", "oil"}));
    EXPECT_EQ(paris->getMarketPools(RarityType::COMMON), (IDs{"almond"}));
    EXPECT_FALSE(paris->getMarketPools(RarityType::UNCOMMON)) << "a missing list stays none, not empty";
    EXPECT_FALSE(paris->getMarketPools(RarityType::RARE));
    EXPECT_EQ(paris->getTipCost(), 5);
    EXPECT_EQ(paris->getMarketCostCash(), 30);
    EXPECT_EQ(paris->getFastTravelCash(), "5");
    EXPECT_EQ(paris->getFastTravelGem(), "1");
    EXPECT_EQ(paris->getFastTravelCashAmount(), 5);
    EXPECT_FALSE(paris->getVisitRewardIngredient());
    EXPECT_EQ(MapLocation::getLocationArtPath(), "world_map/city_art/city_art");

    const auto rouen = location("rouen");
    EXPECT_EQ(rouen->getVisitRewardIngredient(), "cider");
    EXPECT_EQ(rouen->getVisitRewardDescription(), "Normandy Cider");
    EXPECT_EQ(rouen->getVisitRewardQuantity(), 2);
}

TEST_F(MapLocations, MissingValuesTakeTheirDefaultsAndPricesKeepTheirFormButCountAsNumbers) {
    const auto castle = location("castle");
    EXPECT_EQ(castle->get_name(), "Castle");
    EXPECT_FALSE(castle->getCountry());
    EXPECT_FALSE(castle->getLocationArt());
    EXPECT_FALSE(castle->getLocationsUnlocked());
    EXPECT_EQ(castle->getFameRequirement(), 0);
    EXPECT_EQ(castle->getMarketCostCash(), 0);
    EXPECT_FALSE(castle->getFastTravelCash());
    // A missing price has no text but still counts as 0, so callers that must tell free from not
    // offered need getFastTravelCash().
    EXPECT_EQ(castle->getFastTravelCashAmount(), 0);
    EXPECT_EQ(castle->getVisitRewardQuantity(), 0);

    // This row mixes forms on purpose: the number 15 becomes the text "15", the type is matched
    // whatever its case, and 0.25 has an exact binary form, so comparing it with EXPECT_EQ is
    // sound.
    const auto numbers = MapLocation::createFromJSON(
        "oslo", *engine::Json::parse(R"({"locationType": "MAJOR", "mapX": 7, "fastTravelCash": 15,
                                         "fastTravelGem": "", "rarityBonus": "0.25"})"));
    EXPECT_EQ(numbers->getFastTravelCash(), "15");
    EXPECT_EQ(numbers->getFastTravelCashAmount(), 15);
    EXPECT_FALSE(numbers->getFastTravelGem()) << "an empty cell offers no trip for nothing";
    EXPECT_EQ(numbers->get_col(), 7);
    EXPECT_EQ(numbers->getRarityBonus(), 0.25);
    EXPECT_EQ(numbers->get_locationType(), LocationType::MAJOR);
}

TEST_F(MapLocations, TownsStartOpenCitiesLockedAndAnUnknownKindIsOpenButNeither) {
    struct Case {
        const char* id;
        std::optional<LocationType> type;
        bool town;
        bool city;
        bool unlocked;
    };
    // No validation has run, so these are the states straight from the records: cities locked,
    // everything else open. That is why even Paris is locked here.
    for (const auto& c : {Case{"paris", LocationType::MAJOR, false, true, false},
                          Case{"rouen", LocationType::MINOR, false, true, false},
                          Case{"giverny", LocationType::TOWN, true, false, true},
                          Case{"twin_first", LocationType::RARE_TOWN, true, false, true},
                          Case{"castle", std::nullopt, false, false, true}}) {
        const auto at = location(c.id);
        EXPECT_EQ(at->get_locationType(), c.type) << c.id;
        EXPECT_EQ(at->isATown(), c.town) << c.id;
        EXPECT_EQ(at->isACity(), c.city) << c.id;
        EXPECT_EQ(at->getIsUnlocked(), c.unlocked) << c.id;
        EXPECT_FALSE(at->getIsPendingLocked()) << c.id;
    }
    // Rows without any values still make locations; only the empty key is dropped, leaving two of
    // three.
    EXPECT_EQ(MapLocation::createFromJSONArray(*engine::Json::parse(R"({"": {}, "a": {}, "b": {}})")).size(), 2u);
}

TEST_F(MapLocations, TheRecordsHandOutTheSameLocationsUntilTheyAreBuiltAgain) {
    const auto& first = MapLocation::fetchLocations(*locationRecords);
    ASSERT_EQ(first.size(), 10u) << "the row without a key is skipped";
    location("rouen")->unlock();
    setUpScene();
    EXPECT_EQ(MapLocation::fetchLocations(*locationRecords).front(), first.front());
    EXPECT_TRUE(location("rouen")->getIsUnlocked()) << "a new scene keeps the lock state";

    // Holding the old object keeps its memory in use, so the new one cannot land at the same
    // address and make the comparison below fail by chance.
    const auto before = location("rouen");
    rebuildRecords();
    EXPECT_NE(location("rouen"), before);
    EXPECT_FALSE(location("rouen")->getIsUnlocked());
}

TEST_F(MapLocations, PendingNeedsForceOnceOpenAndFireworksNeedAPictureOnTheMap) {
    const auto rouen = location("rouen");
    rouen->setAsPendingLocked();
    EXPECT_TRUE(rouen->getIsPendingLocked()) << "without a picture it is marked without fireworks";

    placeLocations();
    const auto dijon = location("dijon");
    // The picture exists by now, so the missing fireworks are due to the second argument alone.
    dijon->setAsPendingLocked(false, false);
    EXPECT_TRUE(dijon->getIsPendingLocked());
    EXPECT_FALSE(dijon->getLocationObject()->get_fireworksSprite());
    location("lille")->setAsPendingLocked();
    EXPECT_TRUE(location("lille")->getLocationObject()->get_fireworksSprite());

    const auto giverny = location("giverny");
    giverny->setAsPendingLocked();
    EXPECT_FALSE(giverny->getIsPendingLocked()) << "an open town stays as it is unless forced";
    giverny->setAsPendingLocked(true);
    EXPECT_TRUE(giverny->getIsPendingLocked());
    giverny->unlock();
    EXPECT_TRUE(giverny->getIsUnlocked());
    EXPECT_FALSE(giverny->getIsPendingLocked());
}

TEST_F(MapLocations, AVisitNamesThePlaceAndStopsItsFireworks) {
    placeLocations();
    const auto lille = location("lille");
    lille->setAsPendingLocked();
    const auto picture = lille->getLocationObject();
    ASSERT_TRUE(picture->get_fireworksSprite());
    // The player already counts Lille as visited when onVisit() runs, and the picture fetched
    // earlier lets both checks look at the same object.
    host->player->addVisitedLocation("lille");
    lille->onVisit();
    EXPECT_FALSE(picture->get_fireworksSprite());
    EXPECT_TRUE(picture->get_locationNameLabel()->isVisible());
}

TEST_F(MapLocations, TheFirstArrivalBringsTheVisitRewardAndLaterOnesRollAWorldEventInstead) {
    // Rouen's row has a reward and the fixture sets the first-visit chance to 1, so the visit
    // scene is certain. That scene rules out an event roll and holds the pop-up back for
    // kPopUpAfterEventSeconds; the extra 0.05 carries the wait past that moment.
    arriveAt("rouen");
    EXPECT_EQ(host->visitScenes, IDs{"rouen"});
    EXPECT_TRUE(host->eventRolls.empty()) << "no world event when the reward came";
    EXPECT_TRUE(host->player->hasAlreadyVisitedLocation("rouen"));
    EXPECT_TRUE(popUpCalls().empty()) << "the pop-up waits for the pushed scene";
    wait(MapLocation::kPopUpAfterEventSeconds + 0.05);
    EXPECT_EQ(popUpCalls(), (IDs{"popUpAt Rouen", "lock"})) << "a locked city rolls but shows its padlock";
    EXPECT_FALSE(location("rouen")->getIsUnlocked());

    popUpCalls().clear();
    arriveAt("rouen");
    EXPECT_EQ(host->visitScenes, IDs{"rouen"}) << "the later chance is 0 here";
    EXPECT_EQ(host->eventRolls, IDs{"rouen"});
    EXPECT_EQ(popUpCalls(), (IDs{"popUpAt Rouen", "lock"})) << "nothing was pushed, so it opens at once";

    // The fake host records each roll and returns this flag, so until now events were rolled but
    // none fired. visitScenes and eventRolls keep growing over the test, while the pop-up log is
    // cleared before each arrival.
    host->eventFires = true;
    popUpCalls().clear();
    arriveAt("rouen");
    EXPECT_TRUE(popUpCalls().empty()) << "a fired event delays the pop-up too";
    wait(MapLocation::kPopUpAfterEventSeconds + 0.05);
    EXPECT_EQ(popUpCalls(), (IDs{"popUpAt Rouen", "lock"}));
}

TEST_F(MapLocations, BeforeTheUpgradeTutorialNothingRollsButTheVisitCounts) {
    scene->allTutorialsCleared = false;
    // This arrival uses up the first visit although no reward could be rolled. Once the tutorial
    // is cleared, the second arrival has the later chance of 0, so it brings no reward and goes on
    // to the event roll.
    arriveAt("rouen");
    EXPECT_TRUE(host->visitScenes.empty());
    EXPECT_TRUE(host->eventRolls.empty());
    EXPECT_TRUE(host->player->hasAlreadyVisitedLocation("rouen"));

    scene->cleared.insert(MapLocation::kRollingTutorial);
    arriveAt("rouen");
    EXPECT_TRUE(host->visitScenes.empty()) << "the later visit's chance applies";
    EXPECT_EQ(host->eventRolls, IDs{"rouen"});
}

TEST_F(MapLocations, AFastTravelArrivalRollsTheRewardButNeverAnEvent) {
    // Paris has no reward in its row, so it shows no scene even on a first visit. The second
    // arrival at Rouen brings no reward either and would roll an event on foot, which shows that
    // fast travel alone holds it back.
    arriveAt("paris", false);
    arriveAt("rouen", false);
    arriveAt("rouen", false);
    EXPECT_EQ(host->visitScenes, IDs{"rouen"});
    EXPECT_TRUE(host->eventRolls.empty());
}

TEST_F(MapLocations, ArrivingAtAPendingCityOpensItForGoodAfterTheButtonsShow) {
    // Rouen's boss brings lille and istanbul and Dijon's brings lille and lyon, so validation
    // lists lille twice. Paris opens as well, though its boss is not cleared.
    host->player->getClearedCompetitions() = {"rouen_boss", "dijon_boss"};
    host->unlocking->validateAllLocations();
    ASSERT_EQ(host->unlocking->getPendingUnlockedLocations(), (IDs{"lille", "istanbul", "lille", "lyon"}));

    // Lille has no reward and no event fires, so the pop-up opens at once, but the city is still
    // pending until the buttons appear.
    arriveAt("lille");
    EXPECT_EQ(popUpCalls(), IDs{"popUpAt Lille"});
    EXPECT_EQ(host->registry->getCurrentLocation(), location("lille"));
    EXPECT_TRUE(location("lille")->getIsPendingLocked());
    wait(MapLocation::kButtonsDelaySeconds + 0.05);
    EXPECT_EQ(popUpCalls(), (IDs{"popUpAt Lille", "buttons lille"}));
    EXPECT_TRUE(location("lille")->getIsUnlocked());
    EXPECT_FALSE(location("lille")->getIsPendingLocked());
    EXPECT_EQ(host->unlocking->getPendingUnlockedLocations(), (IDs{"istanbul", "lyon"}))
        << "one arrival takes both of its entries";
    EXPECT_EQ(stored(SaveManager::kPendingUnlockedLocations), *engine::Json::parse(R"(["istanbul", "lyon"])"));
    EXPECT_EQ(stored(SaveManager::kUnlockedLocations), *engine::Json::parse(R"(["paris", "rouen", "dijon", "lille"])"));
}

TEST_F(MapLocations, AnArrivalAtAnOpenTownListsItAndCountsATownVisitButACityVisitDoesNot) {
    arriveAt("paris");
    arriveAt("giverny");
    // Giverny's first visit brings a reward, so the pop-up delay and the button delay follow one
    // another and the wait has to cover both before the town is listed and counted.
    wait(MapLocation::kPopUpAfterEventSeconds + MapLocation::kButtonsDelaySeconds + 0.1);
    EXPECT_EQ(host->stats->getUniqueTownsVisited(), 1);
    EXPECT_EQ(host->unlocking->getUnlockedLocations(), IDs{"giverny"}) << "Paris is still locked here";
    EXPECT_FALSE(stored(SaveManager::kPlayerSaveData).isMissing()) << "each arrival saves the player";
}

TEST_F(MapLocations, ThePopUpStaysShutWhenThePlayerHasSetOffBeforeItsTurn) {
    arriveAt("rouen");
    // Only moves the vehicle, with no second arrival. Rouen's first-visit reward has put its
    // pop-up off, and when the delay ends the player is no longer there, so no pop-up opens and no
    // current location is set.
    standAt("paris");
    wait(MapLocation::kPopUpAfterEventSeconds + 0.05);
    EXPECT_TRUE(popUpCalls().empty());
    EXPECT_FALSE(host->registry->getCurrentLocation());
}

} // namespace
} // namespace brazemire::testing
