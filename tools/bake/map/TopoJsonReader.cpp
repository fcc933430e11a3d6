/*
 * Parses a topology, whose shapes are lists of indices into shared arcs, into polygons and lines
 * in degrees. read checks the needed keys and decodes the arcs once; collectPolygons and
 * collectLines then have join string them together for each ring or line, and join ends by calling
 * unwrap. The problem text is written on failure and otherwise left alone, so a caller who tests
 * it has to pass it in empty.
 */
#include "map/TopoJsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace brazemire::bake::map {

namespace {

constexpr double kHalfTurn = 180.0;
constexpr double kTurn = 360.0;

// The defaults change nothing, so a file without a transform can go through the same formula.
struct Transform {
    double scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
};

// Quantised files store each arc's positions as steps from the one before; plain files store them whole.
std::vector<GeoLine> decodeArcs(const nlohmann::json& arcs, const Transform& transform, bool quantised) {
    std::vector<GeoLine> decoded;
    decoded.reserve(arcs.size());
    for (const nlohmann::json& arc : arcs) {
        GeoLine line;
        line.reserve(arc.size());
        // The sum starts again at 0 with each arc and is kept unscaled. With scale 0.01 and offset
        // -180, steps of 100 and 5 give x 100 and 105, thus -179 and -178.95 degrees.
        double x = 0, y = 0;
        for (const nlohmann::json& position : arc) {
            x = position.at(0).get<double>() + (quantised ? x : 0);
            y = position.at(1).get<double>() + (quantised ? y : 0);
            line.push_back({x * transform.scaleX + transform.translateX, y * transform.scaleY + transform.translateY});
        }
        decoded.push_back(std::move(line));
    }
    return decoded;
}

// A ring or line made of arcs; a negative index ~i walks arc i backwards. Arcs share their joining point.
GeoLine join(const nlohmann::json& indices, const std::vector<GeoLine>& arcs) {
    GeoLine line;
    for (const nlohmann::json& entry : indices) {
        // The complement maps -1 to 0 and -3 to 2, so arc 0 can be walked backwards too, which a
        // plain minus sign could not express.
        int index = entry.get<int>();
        bool reversed = index < 0;
        std::size_t arc = static_cast<std::size_t>(reversed ? ~index : index);
        if (arc >= arcs.size()) {
            continue;
        }
        // A copy, because another shape may use the same arc and needs it in its stored direction.
        GeoLine piece = arcs[arc];
        if (reversed) {
            std::reverse(piece.begin(), piece.end());
        }
        // Drops the joining point from the pieces after the first: P, Q and a reversed R, Q make
        // P, Q, R. The min below keeps the start of an empty arc from lying past its end.
        std::size_t from = line.empty() ? 0 : 1;
        line.insert(line.end(), piece.begin() + static_cast<std::ptrdiff_t>(std::min(from, piece.size())), piece.end());
    }
    // Done after joining, since arcs unwrapped one by one could end up a whole turn apart.
    TopoJsonReader::unwrap(line);
    return line;
}

GeoPolygon polygonOf(const nlohmann::json& rings, const std::vector<GeoLine>& arcs) {
    GeoPolygon polygon;
    for (const nlohmann::json& ring : rings) {
        polygon.rings.push_back(join(ring, arcs));
    }
    return polygon;
}

void collectPolygons(const nlohmann::json& object, const std::vector<GeoLine>& arcs, std::vector<GeoPolygon>& out) {
    for (const nlohmann::json& geometry : object.value("geometries", nlohmann::json::array())) {
        std::string type = geometry.value("type", "");
        if (type == "Polygon") {
            out.push_back(polygonOf(geometry.at("arcs"), arcs));
        } else if (type == "MultiPolygon") {
            // One level deeper than a Polygon: a list of polygons, which are lists of rings, which
            // are lists of arc indices.
            for (const nlohmann::json& polygon : geometry.at("arcs")) {
                out.push_back(polygonOf(polygon, arcs));
            }
        }
    }
}

void collectLines(const nlohmann::json& object, const std::vector<GeoLine>& arcs, std::vector<GeoLine>& out) {
    for (const nlohmann::json& geometry : object.value("geometries", nlohmann::json::array())) {
        std::string type = geometry.value("type", "");
        // A line's arcs are the index list itself, without the list of rings a polygon has around
        // it.
        if (type == "LineString") {
            out.push_back(join(geometry.at("arcs"), arcs));
        } else if (type == "MultiLineString") {
            for (const nlohmann::json& line : geometry.at("arcs")) {
                out.push_back(join(line, arcs));
            }
        }
    }
}

} // namespace

void TopoJsonReader::unwrap(GeoLine& line) {
    double shift = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // The point before has already been moved, so the shift goes in before comparing. From 179
        // to -179 the step is -358, a turn is added and the point becomes 181; a following -178
        // becomes 182 with the same shift.
        double step = line[i].lon + shift - line[i - 1].lon;
        if (step > kHalfTurn) {
            shift -= kTurn;
        } else if (step < -kHalfTurn) {
            shift += kTurn;
        }
        line[i].lon += shift;
    }
    if (line.empty()) {
        return;
    }
    // Measured from the westernmost point, not the first: -179, 179 has become -179, -181 above,
    // and one turn makes it 181, 179. The west end lands at -180 or more and below 180.
    double west = line.front().lon;
    for (const GeoPoint& point : line) {
        west = std::min(west, point.lon);
    }
    double turns = 0;
    while (west + turns < -kHalfTurn) {
        turns += kTurn;
    }
    while (west + turns >= kHalfTurn) {
        turns -= kTurn;
    }
    for (GeoPoint& point : line) {
        point.lon += turns;
    }
}

GeoShapes TopoJsonReader::read(const std::string& text, std::string& problem) {
    GeoShapes shapes;
    // With exceptions turned off, text that does not parse comes back as a discarded value.
    nlohmann::json topology = nlohmann::json::parse(text, nullptr, false);
    if (topology.is_discarded() || !topology.is_object()) {
        problem = "is not JSON";
        return shapes;
    }
    if (!topology.contains("arcs") || !topology.contains("objects")) {
        problem = "has no \"arcs\" or \"objects\"";
        return shapes;
    }
    const nlohmann::json& objects = topology["objects"];
    // Checked before use, since operator[] on a const json is undefined for a missing key.
    for (const char* name : {"land", "lakes", "rivers"}) {
        if (!objects.contains(name)) {
            problem = std::string("has no object \"") + name + "\"";
            return shapes;
        }
    }
    Transform transform;
    bool quantised = topology.contains("transform");
    if (quantised) {
        const nlohmann::json& t = topology["transform"];
        transform = {t.at("scale").at(0).get<double>(), t.at("scale").at(1).get<double>(),
                     t.at("translate").at(0).get<double>(), t.at("translate").at(1).get<double>()};
    }
    try {
        std::vector<GeoLine> arcs = decodeArcs(topology["arcs"], transform, quantised);
        collectPolygons(objects["land"], arcs, shapes.land);
        collectPolygons(objects["lakes"], arcs, shapes.lakes);
        collectLines(objects["rivers"], arcs, shapes.rivers);
    } catch (const nlohmann::json::exception& error) {
        // Shapes read before the error stay in the result: when a lake is malformed the land is
        // already there, so the problem has to be looked at before the shapes are used.
        problem = std::string("holds a malformed shape: ") + error.what();
    }
    return shapes;
}

} // namespace brazemire::bake::map
