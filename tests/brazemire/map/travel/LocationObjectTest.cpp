/*
 * Checks when a location's picture on the travel map shows, hides, names itself and carries icons
 * or fireworks, by running frames and then asking the picture what it displays. Adding a location
 * to the shared world also puts its picture on a cell, where the tests look it up as a resident.
 * Towns follow the vehicle's distance and the zoom, so their tests add a vehicle first and then
 * move it. Cities are driven by direct calls, with the scene's visited places and competitions
 * deciding what appears. The closing tests cover placement itself: which cells get a picture, and
 * what happens without usable art.
 */
#include "brazemire/map/travel/map_objects/location/LocationObject.h"

#include "TravelFixture.h"
#include "brazemire/map/travel/map_objects/fireworks/FireworksAnimatedSprite.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "tiled/TileData.h"
#include "tiled/TiledLayer.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

// GoogleTest builds a new fixture for each test, so the map, the visited places and the
// competitions never carry over from one to the next.
struct LocationPictures : ::testing::Test, TravelWorld {
    // Residents are recorded on the cell data of layer 0, although the picture's entity hangs
    // under layer 3. A picture is found here only while it is a resident of its cell.
    std::shared_ptr<LocationObject> pictureOf(const FakeLocation& location) {
        return map->get_tiledMapData()
            ->getTileDataAt(0, location.col, location.row)
            ->getResidentOfType<LocationObject>();
    }
    /// Moves the vehicle's picture without a journey, as its walk would.
    void putVehicleAt(double x, double y) {
        // Setting the coordinates alone changes nothing yet. Towns react to the vehicle as frames
        // run, so one frame follows.
        scene->player->x = x;
        scene->player->y = y;
        harness->frames(1);
    }
    // The type belongs to the round, not the competition, so a single round is enough to make a
    // boss or a recruit battle.
    static std::shared_ptr<Competition> competitionWith(CompetitionType type) {
        auto competition = std::make_shared<Competition>("c");
        CompetitionRound::Fields fields;
        fields.competitionType = type;
        competition->addRound(std::make_shared<CompetitionRound>(fields), 1);
        return competition;
    }
};

TEST_F(LocationPictures, ATownPopsInWithinTheSquareAndIsOutOfItAtExactlyThePopInDistance) {
    addVehicle();
    struct Case {
        double dx;
        double dy;
        bool shown;
    };
    // The offset of 449 on both axes is about 635 away in a straight line and still shows the
    // town, so each axis is measured by itself. Exactly 450 on one axis is already outside.
    for (const Case& at : {Case{449, 449, true}, Case{450, 0, false}, Case{0, 450, false}, Case{-449, 0, true},
                           Case{0, -450.5, false}}) {
        // Puts the vehicle back at the same spot, so no case inherits its position from the one
        // before.
        putVehicleAt(0, 0);
        auto town = pictureOf(*addLocation("town", true, 140, 40));
        harness->frames(1);
        putVehicleAt(town->x + at.dx, town->y + at.dy);
        EXPECT_EQ(!town->isHidden(), at.shown) << at.dx << "," << at.dy;
        EXPECT_EQ(town->get_imageSprite()->isVisible(), at.shown) << at.dx << "," << at.dy;
        // The cell is used again by the next case, and a cell that still holds a picture would get
        // no new one.
        map->get_tiledMapData()->getTileDataAt(0, 140, 40)->removeResident(town);
        town->entity()->dispose();
    }
}

TEST_F(LocationPictures, TownsBounceInAndShrinkAwayButStayWhenReenteredWithinASecond) {
    addVehicle();
    auto town = pictureOf(*addLocation("town", true, 140, 40));
    harness->frames(1);
    putVehicleAt(town->x + 100, town->y);
    EXPECT_TRUE(town->get_imageSprite()->scaleX.isAnimating()) << "it grows from nothing";
    // Long enough for the bounce to settle at full size.
    wait(0.6);
    EXPECT_DOUBLE_EQ(town->get_imageSprite()->scaleX, 1);

    putVehicleAt(town->x + 2000, town->y);
    // Hidden and invisible are separate states: the town counts as hidden at once, while its image
    // stays until the shrinking ends.
    EXPECT_TRUE(town->isHidden());
    wait(0.5);
    EXPECT_TRUE(town->get_imageSprite()->isVisible()) << "it shrinks for a second before it goes";
    putVehicleAt(town->x, town->y);
    // By now 1.2 seconds have passed since the town was left, more than the second it takes to go.
    // A removal still pending from then would have hidden the image.
    wait(0.7);
    EXPECT_FALSE(town->isHidden());
    EXPECT_TRUE(town->get_imageSprite()->isVisible()) << "popped in again before it went";

    putVehicleAt(town->x + 2000, town->y);
    // The same departure, this time without a return, so after just over a second the image is
    // gone.
    wait(1.1);
    EXPECT_FALSE(town->get_imageSprite()->isVisible());
}

TEST_F(LocationPictures, TheOverviewShowsEveryTownAtOnceAndZoomingInPutsTheFarOnesAway) {
    addVehicle();
    auto near = pictureOf(*addLocation("near", true, 114, 116));
    auto far = pictureOf(*addLocation("far", true, 160, 100));
    harness->frames(2);
    EXPECT_FALSE(near->isHidden());
    EXPECT_TRUE(far->isHidden());

    map->zoomOut();
    harness->frames(1);
    EXPECT_FALSE(far->isHidden());
    EXPECT_TRUE(far->get_imageSprite()->isVisible());
    EXPECT_FALSE(far->get_imageSprite()->scaleX.isAnimating()) << "no animation on the overview";

    // Zooming in brings the distance rule back: the far town goes while the near one stays.
    map->zoomIn(true);
    harness->frames(1);
    EXPECT_TRUE(far->isHidden());
    EXPECT_FALSE(near->isHidden());
}

TEST_F(LocationPictures, CitiesStartHiddenAndNameThemselvesOnlyOnceVisited) {
    addVehicle();
    auto paris = addLocation("paris", false, 112, 116);
    auto city = pictureOf(*paris);
    harness->frames(1);
    // Until show() is called, a city has its image ready but not visible, centred across its cell.
    EXPECT_FALSE(city->get_imageSprite()->isVisible());
    EXPECT_DOUBLE_EQ(city->get_imageSprite()->x, kTile / 2.0);

    city->show(true);
    EXPECT_TRUE(city->get_imageSprite()->isVisible());
    // Passing true makes the city fade in through its alpha, where a town grows by its scale.
    EXPECT_TRUE(city->get_imageSprite()->alpha.isAnimating());
    EXPECT_FALSE(city->get_locationNameLabel()->isVisible()) << "never visited";

    // The visit is looked up when the city shows, so it is hidden and shown again for the new
    // visit to count.
    city->hide();
    scene->visited.insert("paris");
    city->show();
    EXPECT_TRUE(city->get_locationNameLabel()->isVisible());
    city->hide();
    EXPECT_FALSE(city->get_locationNameLabel()->isVisible());
    EXPECT_FALSE(city->get_imageSprite()->isVisible());
}

TEST_F(LocationPictures, TheNameWaitsWhileThePopUpsPlateNamesThePlace) {
    addVehicle();
    auto paris = addLocation("paris", false, 112, 116);
    auto city = pictureOf(*paris);
    harness->frames(1);
    const auto& label = city->get_locationNameLabel();
    city->show();
    city->setNameCoveredByPopUp(true);
    // The first visit names the place while the pop-up stands over it.
    scene->visited.insert("paris");
    // The request is remembered while the name is covered. That is why uncovering it below is
    // enough to show the label, with no second request.
    city->showLocationNameLabel();
    EXPECT_FALSE(label->isVisible());
    city->setNameCoveredByPopUp(false);
    EXPECT_TRUE(label->isVisible());

    // A name put away while covered stays away once the pop-up has gone.
    city->setNameCoveredByPopUp(true);
    city->hide();
    city->setNameCoveredByPopUp(false);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(LocationPictures, NeighboursNamesDoNotCoverEachOther) {
    addVehicle();
    // All three must be visited, since a city never visited shows no name that could be in
    // another's way.
    for (const char* id : {"saint_malo", "cancale", "rennes"}) {
        scene->visited.insert(id);
    }
    // Columns 130, 131 and 133 of one row: the first two are next to each other, and the third
    // stands two cells from the second.
    auto first = pictureOf(*addLocation("saint_malo", false, 130, 40));
    auto next = pictureOf(*addLocation("cancale", false, 131, 40));
    auto apart = pictureOf(*addLocation("rennes", false, 133, 40));
    harness->frames(1);
    // Read before any name shows, so this is the label's normal height with no neighbour to avoid.
    // The comparison is exact because a name that has room is put at this same value.
    const double above = first->get_locationNameLabel()->y;
    auto standsAbove = [above](const std::shared_ptr<LocationObject>& location) {
        return location->get_locationNameLabel()->y.get() == above;
    };
    // Under the picture: its top edge below the picture's middle.
    auto standsBelow = [](const std::shared_ptr<LocationObject>& location) {
        return location->get_locationNameLabel()->y.get() > kTile / 2.0;
    };
    first->show();
    next->show();
    apart->show();
    EXPECT_TRUE(standsAbove(first)) << "the first name keeps its place";
    EXPECT_TRUE(standsBelow(next)) << "the next cell's name goes under its picture";
    EXPECT_TRUE(standsAbove(apart)) << "a name two cells off has room";

    // Whichever shows last gives way; a name whose neighbour has gone stands above again.
    first->hide();
    next->hide();
    next->show();
    first->show();
    EXPECT_TRUE(standsAbove(next));
    EXPECT_TRUE(standsBelow(first));

    // The overview's larger names reach two cells; the name that grows into another moves away.
    first->hide();
    // Only columns 131 and 133 still show names. The first to grow meets a small name two cells
    // away and stays; the second then meets a large one and gives way.
    next->increaseUIScale();
    apart->increaseUIScale();
    EXPECT_TRUE(standsAbove(next));
    EXPECT_TRUE(standsBelow(apart));
}

TEST_F(LocationPictures, TheLabelHasTwoSizesAndEachStepActsOnlyFromTheOther) {
    auto city = pictureOf(*addLocation("paris", false, 112, 116));
    harness->frames(1);
    const auto& label = city->get_locationNameLabel();
    // The label starts at the small size, so this step does nothing. The second increase below is
    // likewise ignored, and a single decrease is enough to come back to 32.
    city->decreaseUIScale();
    EXPECT_DOUBLE_EQ(label->fontSize(), 32);
    city->increaseUIScale();
    city->increaseUIScale();
    EXPECT_DOUBLE_EQ(label->fontSize(), 68);
    city->decreaseUIScale();
    EXPECT_DOUBLE_EQ(label->fontSize(), 32);
}

TEST_F(LocationPictures, ALockedLocationShowsOnlyItsPadlockAndAnOpenOneItsBattlesSideBySide) {
    auto paris = addLocation("paris", false, 112, 116);
    scene->competitions["paris"] = {competitionWith(CompetitionType::BOSS), competitionWith(CompetitionType::RECRUIT)};
    auto city = pictureOf(*paris);
    harness->frames(1);

    // The padlock counts as an icon, so the result is true even though both battles are held back.
    EXPECT_TRUE(city->showMiniIconUI());
    ASSERT_TRUE(city->get_miniLockIcon());
    EXPECT_TRUE(city->get_miniLockIcon()->isVisible());
    EXPECT_FALSE(city->get_miniBossIcon()) << "a locked city hides its boss";

    // A pending location counts as open. The icons are worked out when they are shown, so they are
    // hidden and shown again to pick up the change.
    paris->pending = true;
    city->hideMiniIconUI();
    EXPECT_TRUE(city->showMiniIconUI());
    EXPECT_FALSE(city->get_miniLockIcon()->isVisible());
    ASSERT_TRUE(city->get_miniBossIcon());
    ASSERT_TRUE(city->get_miniMissionIcon());
    // Each icon is 20 times kIconScale wide. Their centres stand half that width left and right of
    // the cell's middle, so the two touch without overlapping.
    const double half = 20 * LocationObject::kIconScale / 2;
    EXPECT_DOUBLE_EQ(city->get_miniBossIcon()->x, kTile / 2.0 - half);
    EXPECT_DOUBLE_EQ(city->get_miniMissionIcon()->x, kTile / 2.0 + half);
    EXPECT_DOUBLE_EQ(city->get_miniBossIcon()->y, -kTile / 2.0 - LocationObject::kIconRise);

    scene->competitions["paris"] = {competitionWith(CompetitionType::DEFAULT)};
    city->hideMiniIconUI();
    EXPECT_FALSE(city->showMiniIconUI()) << "ordinary battles earn no icon";
    // The boss icon made earlier is kept and only turned invisible, so the pointer may still be
    // used here.
    EXPECT_FALSE(city->get_miniBossIcon()->isVisible());
}

TEST_F(LocationPictures, FireworksBurstOnceAboveAPendingLocationUntilItsVisit) {
    auto paris = addLocation("paris", false, 112, 116);
    auto city = pictureOf(*paris);
    harness->frames(1);
    city->setupFireworksAnimation();
    // The second call must add nothing. The layer's children are counted because the getter would
    // return one sprite even if another had been left on the layer.
    city->setupFireworksAnimation();
    ASSERT_TRUE(city->get_fireworksSprite());
    const auto layer = city->entity()->parent();
    int bursts = 0;
    for (const auto& child : layer->children()) {
        bursts += child->getComponent<FireworksAnimatedSprite>() ? 1 : 0;
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_DOUBLE_EQ(city->get_fireworksSprite()->x, city->x - LocationObject::kFireworksShiftLeft);
    EXPECT_FALSE(city->get_fireworksSprite()->isPointerEnabled());

    // Kept before the removal, because the getter is empty afterwards. The missing parent shows
    // that the burst has left the map as well as the city's own field.
    const auto holder = city->get_fireworksSprite()->entity();
    city->removeFireworksAnimation();
    EXPECT_FALSE(city->get_fireworksSprite());
    EXPECT_FALSE(holder->parent());

    // Built directly and never placed, so it has no layer for a burst to hang on.
    LocationObject loose(map, paris, scene, kTile, kTile, "world_map/city_art/city_art");
    loose.setupFireworksAnimation();
    EXPECT_FALSE(loose.get_fireworksSprite()) << "not on the map";
}

TEST_F(LocationPictures, TheMapPlacesEachLocationOnceAndOnlyOnACellThatExists) {
    const auto paris = addLocation("paris", false, 112, 116);
    // Adding the location has already run the setup once, which is where this first assignment
    // comes from.
    ASSERT_EQ(paris->assigned, 1);
    EXPECT_EQ(paris->locationObject.lock(), pictureOf(*paris));
    EXPECT_EQ(paris->locationObject.lock()->entity()->parent(), map->get_layers()[3]->entity());

    // One column past the right edge and one before the left, each in a valid row. The third new
    // location shares the cell of paris.
    auto off = std::make_shared<FakeLocation>("off", "Off", "france", false, kCols + 4, 10);
    auto negative = std::make_shared<FakeLocation>("negative", "Negative", "france", false, -1, 10);
    auto again = std::make_shared<FakeLocation>("again", "Again", "france", false, 112, 116);
    LocationObject::setupLocations(map, scene, {paris, off, negative, again});
    EXPECT_EQ(paris->assigned, 1) << "a cell with a picture gets no second one";
    // The rule goes by cell, not by location: a different place on a taken cell gets no picture
    // either.
    EXPECT_EQ(again->assigned, 0);
    EXPECT_EQ(off->assigned, 0);
    EXPECT_EQ(negative->assigned, 0);
}

TEST_F(LocationPictures, ALocationWithoutUsableArtHasNoPicture) {
    // Three ways to have no art: no value at all, the word "null" as text, and a name for which
    // there is no picture.
    for (const std::optional<std::string>& art : {std::optional<std::string>(), std::optional<std::string>("null"),
                                                  std::optional<std::string>("city_nowhere")}) {
        auto location = std::make_shared<FakeLocation>("x", "X", "france", false, 50, 50);
        location->art = art;
        auto picture =
            std::make_shared<LocationObject>(map, location, scene, kTile, kTile, "world_map/city_art/city_art");
        map->placeMapObjectAt(picture, 50, 50, 3);
        harness->frames(1);
        EXPECT_FALSE(picture->get_imageSprite()) << art.value_or("none");
        // Nothing is checked after this call. It is there to prove that showing a location without
        // an image does not crash.
        picture->show(true);
        picture->entity()->dispose();
    }
}

} // namespace
} // namespace brazemire::testing
