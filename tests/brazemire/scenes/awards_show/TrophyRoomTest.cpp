/*
 * Pins down static helpers of the trophy scene: the size of a trophy by its distance from the
 * middle, the completion percentage, and the picture and owner line of an award. The first two are
 * pure arithmetic checked against tables of numbers. The last needs awards built from the fixture
 * tables, so that a winner can be looked up or fail to be found.
 */
#include "brazemire/data/FixtureTables.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/scenes/awards_scene/AwardsScene.h"
#include "brazemire/scenes/awards_scene/objects/AwardObject.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

TEST(TrophyRoomTest, TrophiesNearTheMiddleStandTallAndShrinkTowardsHalfFartherOut) {
    struct Case {
        double distance;
        double factor;
    };
    // The values fit 0.5 + 50 / (distance - 200), capped at 1: at 450 that is 0.5 + 50 / 250 =
    // 0.7. At 200 the divisor would be zero, and at 250 the cap cuts 1.5 down to 1.
    for (const Case& c : {Case{0, 1}, Case{199, 1}, Case{200, 1}, Case{250, 1}, Case{300, 1}, Case{400, 0.75},
                          Case{450, 0.7}, Case{700, 0.6}, Case{5200, 0.51}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_DOUBLE_EQ(AwardObject::scaleForDistance(c.distance), c.factor);
    }
}

TEST(TrophyRoomTest, CompletionCountsChefsRecipesCitiesAndTownsRoundedDownAndMayPassAHundred) {
    struct Case {
        AwardsScene::Progress progress;
        int percent;
    };
    // The numbers are pairs of reached and total, summed before dividing: 2 + 2 + 1 + 0 = 5 of
    // 1912 rounds down to 0, and 1994 of 1912 gives 104. Totals of zero must yield 0 instead of a
    // division by zero.
    for (const Case& c : {
             Case{{2, 30, 2, 1028, 1, 66, 0, 788}, 0},
             Case{{1, 3, 0, 0, 0, 0, 0, 0}, 33},
             Case{{30, 30, 1028, 1028, 66, 66, 788, 788}, 100},
             Case{{31, 30, 1028, 1028, 66, 66, 788, 788}, 100},
             Case{{40, 30, 1100, 1028, 66, 66, 788, 788}, 104},
             Case{{0, 0, 0, 0, 0, 0, 0, 0}, 0},
         }) {
        EXPECT_EQ(AwardsScene::completionPercent(c.progress), c.percent);
    }
}

TEST(TrophyRoomTest, ATrophyShowsItsOwnPictureAndItsWinnersYear) {
    FixtureTables tables;
    auto geo = tables.getAwardByID("geo_hero");
    ASSERT_TRUE(geo);
    geo->parseAwardDetails(Award::kGeoPlaceholder, "italian");
    geo->awardToChef(tables.fetchChefData(ChefID("vedori")), 3);
    EXPECT_EQ(AwardObject::pictureItemFor(*geo), "geo_hero") << "every cuisine's hero shares one picture";
    EXPECT_EQ(AwardObject::ownershipLine(*geo), "Vedori - Year 3");

    auto tamer = tables.getAwardByID("tamer_of_vedozes");
    ASSERT_TRUE(tamer);
    EXPECT_EQ(AwardObject::pictureItemFor(*tamer), "tamer_of_vedozes");
    // A winner the chefs table no longer holds still leaves the year on the card.
    tamer->loadSaveData(*engine::Json::parse(R"({"awardID": "tamer_of_vedozes", "awardInternalID":
        "tamer_of_vedozes", "yearAwarded": 4, "awardOwner": "nobody_now"})"),
                        tables);
    EXPECT_EQ(AwardObject::ownershipLine(*tamer), "Year 4");
}

} // namespace
} // namespace brazemire::test
