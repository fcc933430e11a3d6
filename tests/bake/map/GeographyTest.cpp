/*
 * Checks with worked numbers how geographic data becomes cells of the map. The projection ties
 * degrees to columns and rows, the TopoJSON reader turns quantised arcs into lines in degrees, and
 * the raster marks lines and polygons as ones in a cell mask. The raster tests state their shapes
 * in cells and convert them through the projection, so an error there can upset them too.
 */
#include "map/CellRaster.h"
#include "map/MapGeometry.h"
#include "map/TopoJsonReader.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::map {

namespace {

// A cell spans 0.2 degrees, with column 0 centred on longitude -20 and row 0 on latitude 72. Paris
// gives (2.352 + 20) / 0.2 = 111.76 and (72 - 48.857) / 0.2 = 115.7, which round to (112, 116);
// cutting off the fraction would give (111, 115).
TEST(MapProjectionTest, PutsRealPlacesOnTheCellsTheGameExpects) {
    struct Case {
        const char* place;
        double lon, lat;
        Cell cell;
    };
    const Case cases[] = {{"Paris", 2.352, 48.857, {112, 116}},
                          {"Potala Palace", 91.117, 29.657, {556, 212}},
                          {"Tokyo", 139.69, 35.69, {798, 182}},
                          {"the map's west edge on the equator", -20.0, 0.0, {0, 360}}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapProjection::cellOf(c.lon, c.lat), c.cell) << c.place;
    }
    EXPECT_DOUBLE_EQ(MapProjection::longitude(112), 2.4);
    EXPECT_DOUBLE_EQ(MapProjection::latitude(116), 48.8);
}

TEST(TopoJsonReaderTest, UnwrapsARingThatCrossesTheAntimeridian) {
    // Chukotka's coast as it runs east over the 180th meridian and back.
    GeoLine east = {{178, 66}, {179.5, 66}, {-179.5, 66}, {-178, 65}, {179, 64}};
    // A longitude is moved by whole turns until it lies within 180 degrees of the one before:
    // -179.5 after 179.5 becomes 180.5, while the final 179 after 182 can stay.
    TopoJsonReader::unwrap(east);
    EXPECT_DOUBLE_EQ(east[2].lon, 180.5);
    EXPECT_DOUBLE_EQ(east[3].lon, 182);
    EXPECT_DOUBLE_EQ(east[4].lon, 179);

    // A ring that starts west of the meridian comes out in one piece east of -180.
    GeoLine west = {{-179, 60}, {179, 60}, {170, 50}, {-179, 50}};
    // Measured from -179, the 179 would become -181, which is below the lower bound, so the whole
    // ring has to move one turn east with its differences kept.
    TopoJsonReader::unwrap(west);
    for (const GeoPoint& point : west) {
        EXPECT_GE(point.lon, -180);
        EXPECT_LT(point.lon, 540);
    }
    EXPECT_DOUBLE_EQ(west[1].lon - west[0].lon, -2);
    EXPECT_DOUBLE_EQ(west[3].lon, west[0].lon);
}

// A quantised topology: a square island of land around Paris with a lake inside, and a river.
std::string smallTopology() {
    // Arc points after the first are steps from the point before. The land arc reaches (20, 20) at
    // its third point, which is 0 + 20 * 0.5 = 10 degrees east and 40 + 20 * 0.5 = 50 north.
    // Polygons list arcs per ring, hence their extra braces.
    nlohmann::json topology = {
        {"type", "Topology"},
        {"transform", {{"scale", {0.5, 0.5}}, {"translate", {0, 40}}}},
        {"arcs",
         {{{0, 0}, {20, 0}, {0, 20}, {-20, 0}, {0, -20}},
          {{8, 8}, {2, 0}, {0, 2}, {-2, 0}, {0, -2}},
          {{2, 10}, {12, 0}}}},
        {"objects",
         {{"land", {{"type", "GeometryCollection"}, {"geometries", {{{"type", "Polygon"}, {"arcs", {{0}}}}}}}},
          {"lakes", {{"type", "GeometryCollection"}, {"geometries", {{{"type", "Polygon"}, {"arcs", {{1}}}}}}}},
          {"rivers", {{"type", "GeometryCollection"}, {"geometries", {{{"type", "LineString"}, {"arcs", {2}}}}}}}}}};
    return topology.dump();
}

TEST(TopoJsonReaderTest, DecodesQuantisedArcsIntoDegrees) {
    std::string problem;
    GeoShapes shapes = TopoJsonReader::read(smallTopology(), problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(shapes.land.size(), 1u);
    const GeoLine& coast = shapes.land[0].rings.at(0);
    ASSERT_EQ(coast.size(), 5u);
    EXPECT_DOUBLE_EQ(coast[2].lon, 10);
    EXPECT_DOUBLE_EQ(coast[2].lat, 50);
    ASSERT_EQ(shapes.lakes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes.lakes[0].rings[0][1].lon, 5);
    ASSERT_EQ(shapes.rivers.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes.rivers[0][1].lon, 7);
}

TEST(TopoJsonReaderTest, NamesWhatAFileLacks) {
    std::string problem;
    TopoJsonReader::read("{\"arcs\": [], \"objects\": {\"land\": {}, \"lakes\": {}}}", problem);
    EXPECT_THAT(problem, testing::HasSubstr("\"rivers\""));
    TopoJsonReader::read("not json", problem);
    EXPECT_EQ(problem, "is not JSON");
}

TEST(CellRasterTest, FillsTheCellsWhoseCentresLieInside) {
    // A box from column 110 to 120 and row 100 to 105, with a hole of one cell at (115, 102).
    auto box = [](double w, double e, double n, double s) {
        return GeoLine{{MapProjection::longitude(w), MapProjection::latitude(n)},
                       {MapProjection::longitude(e), MapProjection::latitude(n)},
                       {MapProjection::longitude(e), MapProjection::latitude(s)},
                       {MapProjection::longitude(w), MapProjection::latitude(s)},
                       {MapProjection::longitude(w), MapProjection::latitude(n)}};
    };
    CellMask mask = CellRaster::empty();
    // The edges run half a cell beyond the outermost centres, so rounding in the degrees cannot
    // tip a centre over an edge. The second ring cuts the hole.
    CellRaster::fill({GeoPolygon{{box(109.5, 120.5, 99.5, 105.5), box(114.5, 115.5, 101.5, 102.5)}}}, mask);
    int set = 0;
    for (std::uint8_t value : mask) {
        set += value;
    }
    EXPECT_EQ(set, 11 * 6 - 1);
    EXPECT_EQ(mask[indexOf({110, 100})], 1);
    EXPECT_EQ(mask[indexOf({120, 105})], 1);
    EXPECT_EQ(mask[indexOf({115, 102})], 0);
    EXPECT_EQ(mask[indexOf({121, 105})], 0);

    // An island between cell centres still leaves a cell of land; a rock does not.
    CellMask islands = CellRaster::empty();
    CellRaster::fill({GeoPolygon{{box(200.1, 200.9, 50.1, 50.9)}}, GeoPolygon{{box(300.1, 300.3, 50.1, 50.3)}}},
                     islands);
    // The island spans 0.8 of a cell each way and holds no centre, so the test leaves open which
    // of the four cells around it is set. The count below shows that the rock set none.
    EXPECT_EQ(islands[indexOf({201, 51})] + islands[indexOf({200, 50})] + islands[indexOf({201, 50})] +
                  islands[indexOf({200, 51})],
              1);
    EXPECT_EQ(std::count(islands.begin(), islands.end(), 1), 1);
}

TEST(CellRasterTest, TracesLinesThatCanBeFollowedSideBySide) {
    CellMask mask = CellRaster::empty();
    GeoLine diagonal = {{MapProjection::longitude(100), MapProjection::latitude(100)},
                        {MapProjection::longitude(110), MapProjection::latitude(107)}};
    CellRaster::trace(diagonal, mask);
    Cell at{100, 100};
    int steps = 0;
    // Walk along the traced cells from one end to the other by side steps only.
    while (at != Cell{110, 107} && steps < 100) {
        Cell right{at.col + 1, at.row}, down{at.col, at.row + 1};
        // After a diagonal move in the trace, neither neighbour would be set and the assertion
        // would stop the walk.
        at = mask[indexOf(right)] != 0 ? right : down;
        ASSERT_EQ(mask[indexOf(at)], 1) << at.col << "," << at.row;
        ++steps;
    }
    // Ten columns and seven rows take 17 side steps in whatever order they come.
    EXPECT_EQ(steps, 17);
}

} // namespace

} // namespace brazemire::bake::map
