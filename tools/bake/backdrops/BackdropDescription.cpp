/*
 * Turns a JSON description of an animated backdrop into a rig of pictures, bones, slots and keys.
 * The ground and the pictures go onto the rig first, since layers name pictures and take sizes
 * from them. Each layer is then expanded by the method for its kind into two animations: "Reveal",
 * which brings the pieces in, and "Loop", which is keyed to repeat. Problems are gathered along
 * the way instead of stopping at the first, and a description with a problem yields no rig. Rig
 * coordinates have their origin in the middle of the stage, with y pointing up.
 */
#include "backdrops/BackdropDescription.h"

#include "bake/JsonSource.h"

#include <cmath>
#include <fmt/core.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace brazemire::bake::backdrops {

namespace {

using Json = nlohmann::ordered_json;
using Keys = std::vector<BackdropKey>;

constexpr double kPi = 3.14159265358979323846;
// The stage size used when a description gives no "width" or "height".
constexpr double kStageWidth = 1840;
constexpr double kStageHeight = 940;
// Half the diagonal of the default stage is about 1033 (920 across, 470 up), so a wedge this long
// passes its corners at any angle.
constexpr double kRayLength = 1100;
// A flat fill is a small block whose middle is stretched over the stage, so that no edge is sampled.
constexpr int kFillBlock = 12;
constexpr int kFillInset = 4;
// Pieces that drift leave the stage this far before they come round again.
constexpr double kDriftMargin = 100;
// A spin is keyed in steps the runtime cannot take the short way round.
constexpr double kLargestSpinStep = 60;
// How far past the stage edge a sliding strip's tiles reach, and how far its body tucks under the tiles.
constexpr double kStripOverlap = 3;
constexpr double kBodyTuck = 5;
// A jump keyed this soon after the key before it is seen as a cut.
constexpr double kCut = 0.01;

double radians(double degrees) {
    return degrees * kPi / 180;
}

// Writes a coordinate with one decimal for the SVG text, so 33.333 becomes "33.3".
std::string number(double value) {
    return fmt::format("{:.1f}", value);
}

// Rotations use only the first value; translations and scales use both.
BackdropKey key(double time, double first, double second = 0, bool straight = false) {
    return {time, first, second, straight};
}

/// A deterministic spread of points over the stage, one in each cell of a loose grid.
std::vector<std::pair<double, double>> scatter(int count, long seed, double margin, double halfWidth,
                                               double halfHeight) {
    // More columns than rows, because the stage is about twice as wide as it is high. Ten points
    // give ceil(sqrt(22)) = 5 columns and 2 rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * 2.2)));
    const int rows = static_cast<int>(std::ceil(static_cast<double>(count) / columns));
    std::vector<std::pair<double, double>> points;
    long long state = seed;
    auto next = [&] {
        // A linear congruential generator in whole numbers, so a seed gives the same points on
        // every machine. The state stays below 2^31, which keeps the product within 64 bits.
        state = (state * 1103515245LL + 12345) % 2147483648LL;
        return static_cast<double>(state % 1000) / 1000.0;
    };
    for (int i = 0; i < count; ++i) {
        // Drawn in two statements, x before y, so the order of the sequence is fixed. Changing it
        // would move the pieces of existing backdrops.
        const double jitterX = next();
        const double jitterY = next();
        const int column = i % columns, row = i / columns;
        // A point lies between 0.2 and 0.8 of the way across its cell, so neighbours never touch.
        // With half width 920, margin 60 and 5 columns a cell is 344 wide, and a jitter of 0.5 in
        // column 0 gives x = -860 + 172 = -688.
        points.push_back({-halfWidth + margin + (column + 0.2 + 0.6 * jitterX) * (2 * (halfWidth - margin) / columns),
                          -halfHeight + margin + (row + 0.2 + 0.6 * jitterY) * (2 * (halfHeight - margin) / rows)});
    }
    return points;
}

/// Reads one description, gathering every problem it finds and going on where it can.
class Reader {
public:
    // Both arguments are kept by reference and must outlive the reader.
    Reader(const std::filesystem::path& file, Diagnostics& problems) : _file(file), _problems(problems) {}

    // Records a problem without stopping. The line is 0 because the parsed values carry no
    // position, so the message names the place instead, as in "layer 2 needs a ...". An empty
    // place means the file as a whole.
    void fail(const std::string& where, const std::string& reason) {
        _problems.push_back({_file.string(), 0, where.empty() ? reason : where + " " + reason});
    }
    // Counts the whole list, which may hold problems from before this reader, so a caller compares
    // it with an earlier count.
    std::size_t problemCount() const { return _problems.size(); }

    // An empty text counts as a missing one.
    std::string text(const Json& json, const char* key, const std::string& where) {
        if (!json.contains(key) || !json[key].is_string() || json[key].get<std::string>().empty()) {
            fail(where, fmt::format("needs \"{}\" as a text", key));
            return {};
        }
        return json[key].get<std::string>();
    }

    // An absent key quietly gives the fallback, or is reported when there is none. A value of the
    // wrong type or outside the bounds, which are inclusive, is reported even when there is a
    // fallback. Without a fallback a failure returns 0, whatever the lower bound, so callers that
    // divide by the result must check it.
    double number(const Json& json, const char* key, const std::string& where, std::optional<double> fallback,
                  double least = -1e6, double most = 1e6) {
        if (!json.contains(key)) {
            if (!fallback) {
                fail(where, fmt::format("needs \"{}\"", key));
            }
            return fallback.value_or(0);
        }
        if (!json[key].is_number() || json[key].get<double>() < least || json[key].get<double>() > most) {
            fail(where, fmt::format("\"{}\" must be a number from {} to {}", key, least, most));
            return fallback.value_or(0);
        }
        return json[key].get<double>();
    }

    std::string colour(const Json& json, const char* key, const std::string& where) {
        // Anything but a text becomes empty and fails the length test, which comes first so that
        // the first character exists when it is looked at. Black is returned after a failure only
        // so that reading can go on.
        std::string text = json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            fail(where, fmt::format("\"{}\" must be a colour written \"#rrggbb\"", key));
            return "#000000";
        }
        return text;
    }

    /// The names of a layer's pictures ("picture" or "pictures"), each one the description draws.
    std::vector<std::string> pictures(const Json& layer, const std::string& where, const BackdropRig& rig) {
        // "picture" wins when a layer has both keys.
        std::vector<std::string> names;
        if (layer.contains("picture") && layer["picture"].is_string()) {
            names.push_back(layer["picture"].get<std::string>());
        } else if (layer.contains("pictures") && layer["pictures"].is_array()) {
            for (const Json& name : layer["pictures"]) {
                // An entry that is not a text is kept as an empty name, so it still goes through
                // the lookup below instead of being dropped unseen.
                names.push_back(name.is_string() ? name.get<std::string>() : "");
            }
        }
        if (names.empty()) {
            fail(where, "needs \"picture\" or a list of \"pictures\"");
        }
        for (const std::string& name : names) {
            if (!rig.picture(name)) {
                fail(where, fmt::format("shows the picture \"{}\", which the description does not draw", name));
                // One unknown name empties the whole list. Callers take an empty list as the sign
                // that the problem is already reported and that there is nothing to show.
                return {};
            }
        }
        return names;
    }

    std::vector<double> numbers(const Json& json, const char* key, const std::string& where,
                                std::vector<double> fallback) {
        if (!json.contains(key)) {
            return fallback;
        }
        std::vector<double> values;
        if (json[key].is_array()) {
            for (const Json& value : json[key]) {
                if (value.is_number()) {
                    values.push_back(value.get<double>());
                }
            }
        }
        // Items that are not numbers were skipped above, so a shorter result gives them away: [1,
        // "a"] yields one value for two items. An empty list and a value that is no list fail here
        // as well.
        if (values.empty() || values.size() != json[key].size()) {
            fail(where, fmt::format("\"{}\" must be a list of numbers", key));
            return fallback;
        }
        return values;
    }

private:
    const std::filesystem::path& _file;
    Diagnostics& _problems;
};

// A wedge from the centre out past the stage's corners, its point on its bone.
BackdropPicture ray(const std::string& name, const std::string& colour, int count, double share) {
    // Wedges stand 360 / count degrees apart and each fills "share" of that, so half a wedge is
    // 180 / count * share: 7.5 degrees for 12 rays at 0.5. The limits on both keep it at 57
    // degrees or less, well below the 90 at which the tangent has no value.
    const double half = radians(180.0 / count * share);
    // The far end of the wedge is its widest part: at 7.5 degrees 2200 * tan gives about 289.6,
    // rounded up to 290. The 2 added leaves one pixel free above and below.
    const int height = static_cast<int>(std::ceil(2 * kRayLength * std::tan(half))) + 2;
    const int length = static_cast<int>(kRayLength);
    BackdropPicture picture;
    picture.name = name;
    picture.width = length;
    picture.height = height;
    picture.svg = fmt::format(R"(<polygon points="0,{} {},1 {},{}" fill="{}"/>)", number(height / 2.0), length, length,
                              height - 1, colour);
    // The anchor is the wedge's point, so turning the bone swings the ray round the centre of the
    // stage.
    picture.anchorX = 0;
    picture.anchorY = height / 2.0;
    return picture;
}

// A wedge that bends as it goes out, like an arm of a whirlpool.
BackdropPicture swirl(const std::string& name, const std::string& colour, int count, double bend, double share) {
    const double half = radians(180.0 / count * share);
    constexpr int kSteps = 40;
    std::vector<std::pair<double, double>> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const double reach = kRayLength * i / kSteps;
        // The bend grows with the distance, from none at the centre to the full angle at the tip.
        // Halfway out it is 0.5^1.2, about 0.44 of the full bend, so the arm starts nearly
        // straight.
        const double angle = radians(bend) * std::pow(reach / kRayLength, 1.2);
        left.push_back({reach * std::cos(angle + half), reach * std::sin(angle + half)});
        right.push_back({reach * std::cos(angle - half), reach * std::sin(angle - half)});
    }
    std::vector<std::pair<double, double>> outline = left;
    // Out along one edge and back along the other: without the reversal the polygon would cross
    // itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    // Starting from 0 is right because the outline holds the centre point, which must lie inside
    // the box anyway.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y] : outline) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    std::string points;
    for (const auto& [x, y] : outline) {
        // Moves the outline into the picture with one pixel to spare. SVG counts y downwards and
        // the outline upwards, hence maxY - y.
        points += (points.empty() ? "" : " ") + number(x - minX + 1) + "," + number(maxY - y + 1);
    }
    BackdropPicture picture;
    picture.name = name;
    picture.width = static_cast<int>(std::ceil(maxX - minX)) + 2;
    picture.height = static_cast<int>(std::ceil(maxY - minY)) + 2;
    picture.svg = fmt::format(R"(<polygon points="{}" fill="{}"/>)", points, colour);
    // The centre (0, 0) after the same move as the points above. The two must change together, or
    // the arms would no longer meet in the middle.
    picture.anchorX = -minX + 1;
    picture.anchorY = maxY + 1;
    return picture;
}

BackdropPicture fill(const std::string& name, const std::string& colour) {
    BackdropPicture picture;
    picture.name = name;
    picture.width = picture.height = kFillBlock;
    picture.svg = fmt::format(R"(<rect width="{0}" height="{0}" fill="{1}"/>)", kFillBlock, colour);
    picture.anchorX = picture.anchorY = kFillBlock / 2.0;
    // The region is the inner 4 by 4 of the 12 by 12 block: 12 - 2 * 4.
    picture.regionX = picture.regionY = kFillInset;
    picture.regionWidth = picture.regionHeight = kFillBlock - 2 * kFillInset;
    return picture;
}

// Draws one entry of "pictures" onto the rig, under the name that layers use for it.
void readPicture(Reader& reader, const std::string& name, const Json& json, BackdropRig& rig) {
    const std::string where = fmt::format("picture \"{}\"", name);
    if (!json.is_object()) {
        reader.fail(where, "must be an object");
        return;
    }
    const std::string shape = json.value("shape", "");
    if (shape == "ray" || shape == "swirl") {
        const std::string colour = reader.colour(json, "colour", where);
        const int count = static_cast<int>(reader.number(json, "count", where, std::nullopt, 3, 90));
        const double share = reader.number(json, "share", where, 0.5, 0.05, 0.95);
        // A count that failed comes back as 0 and would be a divisor in the wedge's angle. Its
        // problem is already recorded, so the picture is simply left out.
        if (count >= 3) {
            rig.addPicture(shape == "ray" ? ray(name, colour, count, share)
                                          : swirl(name, colour, count,
                                                  reader.number(json, "bend", where, std::nullopt, -360, 360), share));
        }
    } else if (shape == "fill") {
        rig.addPicture(fill(name, reader.colour(json, "colour", where)));
    } else if (shape == "svg") {
        BackdropPicture picture;
        picture.name = name;
        picture.width = static_cast<int>(reader.number(json, "width", where, std::nullopt, 1, 2048));
        picture.height = static_cast<int>(reader.number(json, "height", where, std::nullopt, 1, 2048));
        picture.svg = reader.text(json, "svg", where);
        // Anchored in the middle, so the piece scales and turns about its own centre.
        picture.anchorX = picture.width / 2.0;
        picture.anchorY = picture.height / 2.0;
        rig.addPicture(std::move(picture));
    } else {
        reader.fail(where, "needs \"shape\": \"ray\", \"swirl\", \"fill\" or \"svg\"");
    }
}

/// Expands the layers of a description onto a rig.
class LayerBuilder {
public:
    // The reader and the rig are shared with the caller and must outlive the builder. The loop is
    // the length of the "Loop" animation, and its keys are spread over it.
    LayerBuilder(Reader& reader, BackdropRig& rig, double loop) : _reader(reader), _rig(rig), _loop(loop) {}

    // Checks what all kinds have in common and hands the layer to the method for its kind. The
    // index counts from 0, but messages count layers from 1.
    void build(const Json& layer, int index) {
        using Pattern = void (LayerBuilder::*)(const Json&, const std::string&, const std::string&);
        static const std::map<std::string, Pattern> kPatterns = {
            {"rays", &LayerBuilder::rays},         {"floaters", &LayerBuilder::floaters},
            {"twinkles", &LayerBuilder::twinkles}, {"strip", &LayerBuilder::strip},
            {"rings", &LayerBuilder::rings},       {"pulse", &LayerBuilder::pulse},
            {"bursts", &LayerBuilder::bursts},     {"grid", &LayerBuilder::grid}};
        // A layer that is no object gets an empty kind, so it is reported through the same message
        // as an unknown one.
        const std::string kind = layer.is_object() ? layer.value("kind", "") : "";
        const std::string name = layer.is_object() ? layer.value("name", "") : "";
        const std::string where = fmt::format("layer {}", index + 1);
        const auto pattern = kPatterns.find(kind);
        if (pattern == kPatterns.end()) {
            _reader.fail(where, "needs a \"kind\": rays, floaters, twinkles, strip, rings, pulse, bursts or grid");
            return;
        }
        // The name is the stem of the layer's bone names, so one that a bone already has, such as
        // "ground", is refused.
        if (name.empty() || _rig.hasBone(name)) {
            _reader.fail(where, name.empty() ? "needs a \"name\"" : fmt::format("reuses the name \"{}\"", name));
            return;
        }
        (this->*pattern->second)(layer, name, where);
    }

private:
    // A piece that pops up at `at`, overshoots a little and settles at `scale`.
    Keys popAt(double at, double scale, double overshoot = 1.25, double settle = 0.4) const {
        // Scale 0 is held until `at`, so the piece stays unseen while it waits. With `at` 0.5,
        // scale 1 and the defaults it reaches 1.25 at 0.74 and rests at 1 from 0.9.
        return {key(0, 0, 0), key(at, 0, 0), key(at + settle * 0.6, scale * overshoot, scale * overshoot),
                key(at + settle, scale, scale)};
    }

    // Gives x, y, picture and scale for each piece of a scattered layer. The numbers are read
    // before the check for pictures, so their problems are reported too.
    std::vector<std::tuple<double, double, std::string, double>>
    places(const Json& layer, const std::string& where, const std::vector<std::string>& pictures, double margin) {
        const int count = static_cast<int>(_reader.number(layer, "count", where, std::nullopt, 1, 200));
        const long seed = static_cast<long>(_reader.number(layer, "seed", where, 1, 0, 1e6));
        const std::vector<double> scales = _reader.numbers(layer, "scales", where, {0.7, 1.0, 1.3});
        std::vector<std::tuple<double, double, std::string, double>> result;
        if (pictures.empty()) {
            return result;
        }
        const auto points = scatter(count, seed, margin, _rig.halfWidth(), _rig.halfHeight());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Steps through the scales from a place the seed sets. With the three default scales
            // and seed 1 the first pieces pick 1, 2 and 0, which is 1.0, 1.3 and 0.7.
            const std::size_t pick = (i * 7 + static_cast<std::size_t>(seed)) % scales.size();
            result.emplace_back(points[i].first, points[i].second, pictures[i % pictures.size()], scales[pick]);
        }
        return result;
    }

    void rays(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const int count = static_cast<int>(_reader.number(layer, "count", where, std::nullopt, 3, 90));
        // The spin of one loop, in ray spacings: a whole number, so that the loop's end looks like its start.
        const int spacings = static_cast<int>(_reader.number(layer, "spacings", where, std::nullopt, -24, 24));
        const double revealTurn = _reader.number(layer, "revealTurn", where, -30, -180, 180);
        const double offset = _reader.number(layer, "offset", where, 0, -360, 360);
        const double start = _reader.number(layer, "start", where, 0, 0, 10);
        // Both cases are already reported. The count is a divisor below, so the layer must stop
        // here.
        if (pictures.empty() || count < 3) {
            return;
        }
        // All rays hang from this one bone, so turning or scaling it moves the whole fan together.
        const std::string spin = _rig.bone(name, "root", 0, 0);
        const double step = 360.0 / count;
        for (int i = 0; i < count; ++i) {
            // Twelve rays stand 30 degrees apart, and "offset" turns them all by the same amount.
            // The slot takes the bone's name, since each bone here shows one picture.
            const std::string bone = _rig.bone(fmt::format("{}_{}", name, i), spin, 0, 0, offset + i * step);
            _rig.slot(bone, bone, pictures[static_cast<std::size_t>(i) % pictures.size()]);
        }
        _rig.keys("Reveal", spin, "scale",
                  {key(0, 0, 0), key(start, 0, 0), key(start + 0.45, 1.12, 1.12), key(start + 0.7, 1, 1)});
        // The turn takes longer than the scaling, so the fan still unwinds after it has opened. It
        // ends at 0, where the loop's rotation begins.
        _rig.keys("Reveal", spin, "rotate", {key(0, revealTurn), key(start + 1.6, 0)});
        const double turn = spacings * step;
        // Four spacings of 30 degrees are a turn of 120, which makes two steps of 60 and keys at
        // 0, 60 and 120. One step of 200 degrees could be taken as 160 the other way. The minimum
        // of 1 keeps the division below valid when the fan does not turn.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / kLargestSpinStep)));
        Keys spinning;
        for (int i = 0; i <= steps; ++i) {
            spinning.push_back(key(_loop * i / steps, turn * i / steps, 0, true));
        }
        _rig.keys("Loop", spin, "rotate", spinning);
    }

    void floaters(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double sway = _reader.number(layer, "sway", where, 0, 0, 90);
        const double revealAt = _reader.number(layer, "revealAt", where, 0.5, 0, 10);
        // With a half height of 470 the piece turns round at 570, out of sight, and one full round
        // is 1140 high.
        const double top = _rig.halfHeight() + kDriftMargin;
        const double span = 2 * top;
        int i = 0;
        for (const auto& [x, y, picture, scale] : places(layer, where, pictures, 60)) {
            const std::string bone = _rig.bone(fmt::format("{}_{}", name, i), "root", x, y);
            _rig.slot(bone, bone, picture);
            _rig.keys("Reveal", bone, "scale", popAt(revealAt + 0.08 * i, scale));
            // Up to the top edge, round to the bottom edge, and up again to where it started.
            const double edge = _loop * (top - y) / span;
            _rig.keys("Loop", bone, "translate",
                      {key(0, 0, 0, true), key(edge, 0, top - y, true), key(edge + kCut, 0, -top - y, true),
                       key(_loop, 0, 0)});
            // The bone is made without a scale, so the loop has to state the settled size itself.
            _rig.keys("Loop", bone, "scale", {key(0, scale, scale), key(_loop, scale, scale)});
            if (sway > 0) {
                // Two full swings a loop, beginning and ending on the same side.
                _rig.keys("Loop", bone, "rotate",
                          {key(0, -sway), key(_loop / 4, sway), key(_loop / 2, -sway), key(3 * _loop / 4, sway),
                           key(_loop, -sway)});
            }
            ++i;
        }
    }

    void twinkles(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double revealAt = _reader.number(layer, "revealAt", where, 0.6, 0, 10);
        std::vector<std::tuple<double, double, std::string, double>> spots;
        if (layer.contains("row")) {
            // Evenly along one line across the stage, as bubbles rising out of goo.
            const Json& row = layer["row"];
            const double y = _reader.number(row, "y", where, std::nullopt);
            const double gap = _reader.number(row, "gap", where, std::nullopt, 20, 2000);
            const double dip = _reader.number(row, "dip", where, 0, 0, 500);
            int i = 0;
            // Starts half a gap in from the left edge: with half width 920 and gap 200 the pieces
            // stand at -820, -620 and so on up to 780.
            for (double x = -_rig.halfWidth() + gap / 2; x < _rig.halfWidth() && !pictures.empty(); x += gap, ++i) {
                // Heights repeat in threes: y, one dip lower, two dips lower.
                spots.emplace_back(x, y - (i % 3) * dip, pictures[static_cast<std::size_t>(i) % pictures.size()], 1.0);
            }
        } else {
            spots = places(layer, where, pictures, 60);
        }
        int i = 0;
        for (const auto& [x, y, picture, scale] : spots) {
            const std::string bone = _rig.bone(fmt::format("{}_{}", name, i), "root", x, y);
            _rig.slot(bone, bone, picture);
            const double at = revealAt + 0.07 * i;
            _rig.keys("Reveal", bone, "scale", popAt(at, scale, 1.3, 0.35));
            _rig.keys("Reveal", bone, "rotate", {key(0, -60), key(at + 0.35, 0)});
            // Each piece breathes between full and a little over half its size, out of step with its neighbours.
            const int phase = static_cast<int>(std::fmod(i * 0.37, 1.0) * 4);
            Keys breathing;
            for (int beat = 0; beat < 4; ++beat) {
                // Only whether beat plus phase is even counts: phase 0 runs 1, 0.55, 1, 0.55 and
                // phase 1 the other way about.
                const double size = scale * ((beat + phase) % 2 == 0 ? 1.0 : 0.55);
                breathing.push_back(key(_loop * beat / 4, size, size));
            }
            // Repeats the first size at the end of the loop, so that the next round starts without
            // a jump.
            breathing.push_back(key(_loop, breathing.front().first, breathing.front().second));
            _rig.keys("Loop", bone, "scale", breathing);
            // Odd and even pieces turn in opposite directions.
            _rig.keys("Loop", bone, "rotate", {key(0, 0), key(_loop / 2, i % 2 ? 45 : -45), key(_loop, 0)});
            ++i;
        }
    }

    void strip(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double y = _reader.number(layer, "y", where, std::nullopt);
        const double shift = _reader.number(layer, "shift", where, 1, -8, 8);
        if (pictures.empty()) {
            return;
        }
        const BackdropPicture& tile = *_rig.picture(pictures.front());
        const std::string bone = _rig.bone(name, "root", 0, y);
        // Enough tiles for the stage plus two: 1840 over tiles of 200 gives 10 + 2 = 12.
        const int count = static_cast<int>(std::ceil(2 * _rig.halfWidth() / tile.width)) + 2;
        for (int i = 0; i < count; ++i) {
            // The row starts one tile left of the stage. In the same example it runs from -1120 to
            // 1280, so a shift of one tile to either side still covers -920 to 920.
            const std::string piece = _rig.bone(fmt::format("{}_{}", name, i), bone,
                                                -_rig.halfWidth() - tile.width + i * tile.width + tile.width / 2.0, 0);
            // Each tile is drawn a little wider than its spacing, so no gap shows between
            // neighbours.
            _rig.slot(piece, piece, tile.name, tile.width + kStripOverlap, tile.height);
        }
        if (layer.contains("body")) {
            // The strip's body reaches from under its tiles down past the bottom of a tall screen.
            const std::vector<std::string> body = _reader.pictures(layer["body"], where + " body", _rig);
            const double height = _reader.number(layer["body"], "height", where + " body", std::nullopt, 1, 2000);
            if (!body.empty()) {
                const std::string piece =
                    _rig.bone(name + "_body", bone, 0, -tile.height / 2.0 - height / 2.0 + kBodyTuck);
                // Two tiles wider than the stage, because the body hangs from the strip's bone and
                // slides with it.
                _rig.slot(piece, piece, body.front(), 2 * _rig.halfWidth() + 2 * tile.width, height);
            }
        }
        // The strip waits 260 below its place, rises to 12 above it and settles.
        _rig.keys("Reveal", bone, "translate", {key(0, 0, -260), key(0.3, 0, -260), key(0.75, 0, 12), key(0.95, 0, 0)});
        // One tile along, which looks the same, then back to the start.
        _rig.keys("Loop", bone, "translate",
                  {key(0, 0, 0, true), key(_loop - kCut, shift * tile.width, 0, true), key(_loop, 0, 0)});
    }

    void rings(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const int count = static_cast<int>(_reader.number(layer, "count", where, 2, 1, 8));
        const double smallest = _reader.number(layer, "smallest", where, 0.1, 0.01, 10);
        const double largest = _reader.number(layer, "largest", where, 7, 0.1, 20);
        if (pictures.empty()) {
            return;
        }
        for (int n = 0; n < count; ++n) {
            const std::string bone = _rig.bone(fmt::format("{}_{}", name, n), "root", 0, 0);
            _rig.slot(bone, bone, pictures.front());
            // Ring n runs n / count of a loop ahead, so the rings follow each other out evenly.
            const double ahead = _loop * n / count;
            // Ring n starts the loop at the size it would have reached by then. For the second of
            // two rings, from 0.1 to 7, that is 0.1 + 6.9 / 2 = 3.55.
            const double first = smallest + (largest - smallest) * ahead / _loop;
            const double start = 0.3 + 0.35 * n;
            _rig.keys("Reveal", bone, "scale", {key(0, 0, 0), key(start, 0, 0), key(start + 0.8, first, first)});
            Keys growing = {key(0, first, first, true)};
            // Past the stage's corners the ring starts again from the centre, unseen.
            const double restart = n == 0 ? _loop - kCut : _loop - ahead;
            growing.push_back(key(restart, largest, largest, true));
            growing.push_back(key(restart + kCut, smallest, smallest, true));
            // Ring 0 already has its last key at the end of the loop, at the size it began with.
            if (n > 0) {
                growing.push_back(key(_loop, first, first));
            }
            _rig.keys("Loop", bone, "scale", growing);
        }
    }

    void pulse(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double revealAt = _reader.number(layer, "revealAt", where, 0.4, 0, 10);
        const int beats = static_cast<int>(_reader.number(layer, "beats", where, 4, 1, 32));
        const double amount = _reader.number(layer, "amount", where, 1.12, 0.5, 3);
        const double rock = _reader.number(layer, "rock", where, 0, 0, 90);
        if (pictures.empty()) {
            return;
        }
        const std::string bone = _rig.bone(name, "root", 0, 0);
        _rig.slot(bone, bone, pictures.front());
        _rig.keys("Reveal", bone, "scale", popAt(revealAt, 1, 1.3, 0.5));
        Keys beating;
        // In a loop of 4 with 4 beats, each beat swells to "amount" at 0.35 and is back to 1 when
        // the next begins, so the rise is quicker than the fall.
        const double beat = _loop / beats;
        for (int n = 0; n < beats; ++n) {
            beating.push_back(key(n * beat, 1, 1));
            beating.push_back(key(n * beat + beat * 0.35, amount, amount));
        }
        beating.push_back(key(_loop, 1, 1));
        _rig.keys("Loop", bone, "scale", beating);
        if (rock > 0) {
            _rig.keys("Loop", bone, "rotate", {key(0, 0), key(_loop / 2, rock), key(_loop, 0)});
        }
    }

    void bursts(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double revealAt = _reader.number(layer, "revealAt", where, 0.3, 0, 10);
        constexpr double kGrow = 0.7;
        int i = 0;
        // The wide margin keeps the burst centres well inside the stage.
        for (const auto& [x, y, picture, scale] : places(layer, where, pictures, 140)) {
            const std::string bone = _rig.bone(fmt::format("{}_{}", name, i), "root", x, y);
            _rig.slot(bone, bone, picture);
            const double at = revealAt + 0.12 * i;
            _rig.keys("Reveal", bone, "scale", popAt(at, scale, 1.1, 0.6));
            _rig.keys("Reveal", bone, "rotate", {key(0, -25), key(at + 0.6, 0)});
            // Each firework bursts again once a loop, at a moment of its own.
            const double bang = std::min(_loop * std::fmod(i * 0.29, 1.0), _loop - kGrow);
            Keys again = {key(0, scale, scale)};
            // A burst at time 0 already has its key there, and a second at the same time would
            // clash with it.
            if (bang > 0) {
                again.push_back(key(bang, scale, scale, true));
            }
            // The piece drops to almost nothing within a cut, grows to a little over its size and
            // settles by the end of the loop.
            again.push_back(key(bang + kCut, 0.05, 0.05));
            again.push_back(key(bang + kGrow, scale * 1.15, scale * 1.15));
            again.push_back(key(_loop, scale, scale));
            _rig.keys("Loop", bone, "scale", again);
            ++i;
        }
    }

    void grid(const Json& layer, const std::string& name, const std::string& where) {
        const std::vector<std::string> pictures = _reader.pictures(layer, where, _rig);
        const double shift = _reader.number(layer, "shift", where, 1, -8, 8);
        if (pictures.empty()) {
            return;
        }
        const BackdropPicture& tile = *_rig.picture(pictures.front());
        const std::string bone = _rig.bone(name, "root", 0, 0);
        int i = 0;
        // Starts one tile outside the stage and goes on until it is covered one tile past the far
        // side, so a slide of one tile in any direction uncovers nothing.
        for (double y = -_rig.halfHeight() - tile.height; y < _rig.halfHeight() + tile.height; y += tile.height) {
            for (double x = -_rig.halfWidth() - tile.width; x < _rig.halfWidth() + tile.width; x += tile.width) {
                const std::string piece =
                    _rig.bone(fmt::format("{}_{}", name, i++), bone, x + tile.width / 2.0, y + tile.height / 2.0);
                _rig.slot(piece, piece, tile.name);
            }
        }
        _rig.keys("Reveal", bone, "scale", {key(0, 0, 0), key(0.15, 0, 0), key(0.45, 1, 1)});
        // Slides along both axes at once, by the same number of tiles, and cuts back as the strip
        // does.
        _rig.keys(
            "Loop", bone, "translate",
            {key(0, 0, 0, true), key(_loop - kCut, shift * tile.width, shift * tile.height, true), key(_loop, 0, 0)});
    }

    Reader& _reader;
    BackdropRig& _rig;
    double _loop;
};

// The keys a description may have at its top level. Any other is reported, so a misspelt optional
// key such as "loop" does not quietly fall back to its default. A new key has to be added here as
// well.
const std::set<std::string> kKeys = {"pack", "folder", "colour", "loop", "width", "height", "pictures", "layers"};

} // namespace

// Returns the finished description, or nothing if the file cannot be read or has a problem. What
// was found is added to the problems.
std::optional<BackdropDescription> BackdropDescription::read(const std::filesystem::path& file, Diagnostics& problems) {
    std::optional<Json> json = JsonSource::read(file, problems);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        problems.push_back({file.string(), 1, "must be a JSON object"});
        return std::nullopt;
    }
    Reader reader(file, problems);
    // The list may already hold problems from elsewhere, so only growth beyond this count speaks
    // against this file.
    const std::size_t before = reader.problemCount();
    for (const auto& [key, value] : json->items()) {
        if (!kKeys.contains(key)) {
            reader.fail("", fmt::format("has the unknown key \"{}\"", key));
        }
    }
    const std::string name = file.stem().string();
    const std::string pack = reader.text(*json, "pack", "");
    const std::string folder = reader.text(*json, "folder", "");
    const double loop = reader.number(*json, "loop", "", 4, 0.5, 60);
    BackdropRig rig(name, reader.number(*json, "width", "", kStageWidth, 100, 4096),
                    reader.number(*json, "height", "", kStageHeight, 100, 4096));

    // The ground: one colour over the whole stage, opening out from the centre.
    rig.addPicture(fill("ground", reader.colour(*json, "colour", "")));
    // Stretches the small block over the whole stage. The ground's slot is made before those of
    // the layers.
    rig.slot("ground", rig.bone("ground", "root", 0, 0), "ground", 2 * rig.halfWidth(), 2 * rig.halfHeight());
    rig.keys("Reveal", "ground", "scale", {key(0, 0, 0), key(0.25, 1.04, 1.04), key(0.35, 1, 1)});

    if (!json->contains("pictures") || !(*json)["pictures"].is_object()) {
        reader.fail("", "needs \"pictures\", an object of picture name to drawing");
    } else {
        for (const auto& [pictureName, picture] : (*json)["pictures"].items()) {
            // "ground" is taken by the block drawn above, so a description cannot use that name
            // for a picture of its own.
            if (pictureName == "ground" || rig.picture(pictureName)) {
                reader.fail(fmt::format("picture \"{}\"", pictureName), "is drawn twice");
                continue;
            }
            readPicture(reader, pictureName, picture, rig);
        }
    }
    if (!json->contains("layers") || !(*json)["layers"].is_array()) {
        reader.fail("", "needs \"layers\", a list");
    } else if (reader.problemCount() == before) {
        // Layers are expanded only while nothing is wrong. A picture that failed would otherwise
        // be reported again by each layer that shows it.
        LayerBuilder builder(reader, rig, loop);
        int index = 0;
        for (const Json& layer : (*json)["layers"]) {
            builder.build(layer, index++);
        }
    }
    // Also catches what the layers reported, so a half-built rig is never returned.
    if (reader.problemCount() != before) {
        return std::nullopt;
    }
    // The file's name without its extension serves as the backdrop's name and as the last part of
    // its path: folder "a/b" and file "sky.json" give "a/b/sky".
    return BackdropDescription(pack, folder + "/" + name, name, std::move(rig));
}

} // namespace brazemire::bake::backdrops
