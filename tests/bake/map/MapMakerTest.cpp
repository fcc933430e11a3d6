/*
 * Runs the whole map build on a small made-up world and checks the rules the result must keep:
 * places can be reached, roads join cities, rovers' legs can be walked, and bad sources are named
 * in the problems. Tests that need a special case change their own copy of the sources before the
 * build. Route searches over the finished terrain serve as an independent check of it.
 */
#include "map/MapMaker.h"

#include "bake/map/SmallWorld.h"
#include "map/RouteFinder.h"

#include <gmock/gmock.h>

namespace brazemire::bake::map {

namespace {

using ::testing::HasSubstr;

// Follows the steps and returns the last cell, which is the start itself if there are none. A word
// other than UP, RIGHT or DOWN counts as a step left. The terrain is asked only about cells on the
// map, and a bad step is reported without ending the walk.
Cell walk(Cell from, const std::vector<std::string>& steps, const Terrain& terrain) {
    Cell at = from;
    for (const std::string& step : steps) {
        Cell move = step == "UP" ? kSteps[0] : step == "RIGHT" ? kSteps[1] : step == "DOWN" ? kSteps[2] : kSteps[3];
        at = {at.col + move.col, at.row + move.row};
        EXPECT_TRUE(onMap(at) && terrain.isWalkable(at)) << at.col << "," << at.row;
    }
    return at;
}

TEST(MapMakerTest, EveryPlaceCanBeReachedFromParisEvenBehindARange) {
    MadeMap made = MapMaker::make(testing::smallWorld());
    EXPECT_THAT(made.problems, ::testing::IsEmpty());
    // The wall stands all round but for the valley cut through it.
    int wall = 0, closed = 0;
    for (int i = 0; i < 10; ++i) {
        // The four sides each leave out their last corner, so the loop visits 40 different cells.
        // Between 36 and 39 of them must be mountain, which means the valley opens one to four.
        for (Cell cell : {Cell{195 + i, 115}, Cell{205, 115 + i}, Cell{205 - i, 125}, Cell{195, 125 - i}}) {
            ++wall;
            closed += made.terrain.mountain[indexOf(cell)];
        }
    }
    EXPECT_GE(closed, wall - 4);
    EXPECT_LT(closed, wall);
    // A cost of -1 closes a cell to the search. Water is not closed, or the hide-out at (270, 8),
    // north of all land, could not be reached.
    RouteFinder walker([&](Cell cell) { return made.terrain.isWalkable(cell) ? 1 : -1; });
    std::vector<std::uint8_t> reached = walker.reachable({112, 116});
    for (Cell place : {Cell{200, 120}, Cell{270, 8}, Cell{124, 131}}) {
        EXPECT_EQ(reached[indexOf(place)], 1) << place.col << "," << place.row;
    }
    for (int col = 0; col < kColumns; ++col) {
        EXPECT_TRUE(made.terrain.isWalkable({col, 0}) && made.terrain.isWalkable({col, kRows - 1}));
    }
}

TEST(MapMakerTest, RangesNeverCloseTheMapsEdge) {
    MapSources sources = testing::smallWorld();
    sources.shapes.land.push_back(GeoPolygon{{testing::boxOfCells(-5, 860, -5, 30)}});
    // The range's north side runs along row 0 itself. The closed cell in row 2 proves that the
    // range was really built there, so row 0 is open because the edge is kept free.
    sources.mountains.push_back({"Rim", 9, testing::boxOfCells(0, kColumns - 1, 0, 20), {}});
    MadeMap made = MapMaker::make(sources);
    EXPECT_THAT(made.problems, ::testing::IsEmpty());
    EXPECT_TRUE(made.terrain.isWalkable({400, 0}));
    EXPECT_FALSE(made.terrain.isWalkable({400, 2}));
}

TEST(MapMakerTest, RoversGetBothLegsThatWalkFromEndToEnd) {
    MadeMap made = MapMaker::make(testing::smallWorld());
    ASSERT_EQ(made.legs.size(), 2u);
    EXPECT_EQ(made.legs[0].from, (Cell{112, 116}));
    EXPECT_EQ(made.legs[0].to, (Cell{124, 131}));
    EXPECT_EQ(made.legs[1].from, made.legs[0].to);
    EXPECT_EQ(made.legs[1].to, made.legs[0].from);
    for (const Leg& leg : made.legs) {
        EXPECT_EQ(walk(leg.from, leg.steps, made.terrain), leg.to);
    }
}

TEST(MapMakerTest, RoadsJoinNeighbouringCitiesCellByCell) {
    MadeMap made = MapMaker::make(testing::smallWorld());
    // Only road cells are open here, so reaching a city proves an unbroken chain of side-by-side
    // road cells from Paris.
    RouteFinder byRoad([&](Cell cell) { return made.terrain.road[indexOf(cell)] != 0 ? 1 : -1; });
    std::vector<std::uint8_t> reached = byRoad.reachable({112, 116});
    EXPECT_EQ(reached[indexOf({105, 113})], 1);
    EXPECT_EQ(reached[indexOf({124, 131})], 1);
    EXPECT_EQ(made.terrain.road[indexOf({200, 120})], 0) << "towns are not joined by roads";
    for (std::size_t i = 0; i < made.terrain.road.size(); ++i) {
        if (made.terrain.road[i] != 0) {
            EXPECT_EQ(made.terrain.forest[i], Forest::none);
            EXPECT_EQ(made.terrain.mountain[i], 0);
        }
    }
}

TEST(MapMakerTest, AShoreIsRaisedUnderACoastalPlaceThatFellInTheSea) {
    MadeMap made = MapMaker::make(testing::smallWorld());
    EXPECT_THAT(made.raised, ::testing::ElementsAre("harbour"));
    // The land begins at column 60.5, so the harbour in column 60 misses it by one cell and gets a
    // shore. A place as far out as (20, 300) is reported as a problem instead.
    EXPECT_FALSE(made.terrain.isWater({60, 150}));
    EXPECT_TRUE(made.terrain.isWater({270, 8})) << "hide-outs may lie at sea";
}

TEST(MapMakerTest, NamesThePlacesThatBreakTheMapsRules) {
    struct Case {
        const char* what;
        Landmark added;
        const char* words;
    };
    const Case cases[] = {
        {"two locations on one cell",
         {"versailles", {112, 116}, false, true, true},
         "\"versailles\" shares the cell (112, 116) with \"paris\""},
        {"a location far out at sea",
         {"atlantis", {20, 300}, false, true, true},
         "\"atlantis\" at (20, 300) lies in open water"},
        {"a place off the map", {"moon", {900, 10}, false, true, true}, "\"moon\" stands at (900, 10), off the map"},
    };
    for (const Case& c : cases) {
        MapSources sources = testing::smallWorld();
        sources.landmarks.push_back(c.added);
        MadeMap made = MapMaker::make(sources);
        EXPECT_THAT(made.problems, ::testing::Contains(HasSubstr(c.words))) << c.what;
    }
    MapSources sources = testing::smallWorld();
    // No landmark is called zurich, so this rover has no place to walk to.
    sources.rovers.push_back({"npc_lost", "paris", "zurich"});
    EXPECT_THAT(MapMaker::make(sources).problems, ::testing::Contains(HasSubstr("\"npc_lost\"")));
}

TEST(MapMakerTest, TheSameSourcesMakeTheSameMap) {
    MadeMap first = MapMaker::make(testing::smallWorld());
    MadeMap second = MapMaker::make(testing::smallWorld());
    EXPECT_EQ(first.layers, second.layers);
    ASSERT_EQ(first.legs.size(), second.legs.size());
    EXPECT_EQ(first.legs[0].steps, second.legs[0].steps);
}

} // namespace

} // namespace brazemire::bake::map
