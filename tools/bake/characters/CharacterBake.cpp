/*
 * Turns a rig and a figure's SVG drawings into the files of a character. For the skeleton, each
 * drawing is rasterized into a region, the regions are packed into one page, and the atlas and
 * skeleton texts are written from the same list, so that names and sizes agree. The pictures take
 * another way: a Pose is worked out for an animation at a given time, measured, and drawn as a
 * whole SVG document. Drawings and pictures are y-down while bones are y-up, so y changes sign
 * wherever the two meet. Failures come back as diagnostics.
 */
#include "characters/CharacterBake.h"

#include "bake/PngWriter.h"
#include "characters/Pose.h"
#include "characters/SvgRaster.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::characters {

namespace {

using Json = nlohmann::ordered_json;

// Pages are packed in shelves this wide; a character's parts fit on one.
constexpr int kPageWidth = 512;
// Free pixels between parts, so that linear filtering at the edge of one does not pick up its
// neighbour.
constexpr int kPadding = 2;
// Antialiasing reaches a little past the measured ink.
constexpr double kInkMargin = 1.5;
// Pose pictures keep this much room around the figure.
constexpr double kPoseMargin = 6;

/// One drawing of the atlas: where it sits on its bone and in the page.
struct Region {
    std::string slot;
    // Slot and look joined by an underscore. The atlas, the skin and the attachment keys all refer
    // to the drawing by this name, so it has to be built alike everywhere.
    std::string name;
    // Whole-number edges in the bone's y-down space; x and y below are the place in the page and
    // stay 0 until pack sets them.
    Extent box;
    Picture picture;
    int x = 0;
    int y = 0;
};

double rounded(double value) {
    return std::round(value * 100) / 100;
}

// Goes through the rig's slots, so parts that the figure has under a slot unknown to the rig are
// not drawn. The first drawing that cannot be measured or rasterized ends the run with its
// problem.
Diagnostics drawRegions(const Rig& rig, const Figure& figure, std::vector<Region>& regions) {
    for (const RigSlot& slot : rig.slots()) {
        auto parts = figure.parts.find(slot.name);
        if (parts == figure.parts.end()) {
            continue;
        }
        for (const auto& [look, fragment] : parts->second) {
            std::string error;
            std::optional<Extent> ink = SvgRaster::extent(fragment, error);
            if (!ink) {
                return {{figure.name, 0, fmt::format("the {} drawing \"{}\" {}", slot.name, look, error)}};
            }
            Region region;
            region.slot = slot.name;
            region.name = slot.name + "_" + look;
            // Rounded outwards to whole units: ink from 3.2 to 10.1 gives a box from 1 to 12,
            // which is 11 wide. Whole sizes let the skeleton place the picture by its pixel width
            // and height.
            region.box = {std::floor(ink->left - kInkMargin), std::floor(ink->top - kInkMargin),
                          std::ceil(ink->right + kInkMargin), std::ceil(ink->bottom + kInkMargin)};
            // The last two fields carry width and height here, not right and bottom as in the box.
            Extent frame{region.box.left, region.box.top, region.box.right - region.box.left,
                         region.box.bottom - region.box.top};
            std::optional<Picture> picture = SvgRaster::draw(SvgRaster::document(fragment, frame, 1), error);
            if (!picture) {
                return {{figure.name, 0, fmt::format("the {} drawing \"{}\" {}", slot.name, look, error)}};
            }
            region.picture = std::move(*picture);
            regions.push_back(std::move(region));
        }
    }
    return {};
}

// Tallest first, then by name, in shelves: the same parts always land in the same places.
int pack(std::vector<Region>& regions) {
    // Pointers are sorted instead of the regions, so the list keeps its drawing order and only the
    // places change. The list must not grow while they are in use.
    std::vector<Region*> order;
    order.reserve(regions.size());
    for (Region& region : regions) {
        order.push_back(&region);
    }
    std::sort(order.begin(), order.end(), [](const Region* left, const Region* right) {
        return left->picture.height != right->picture.height ? left->picture.height > right->picture.height
                                                             : left->name < right->name;
    });
    int x = kPadding, y = kPadding, shelf = 0;
    for (Region* region : order) {
        // Widths of 300, 150 and 100 go to x 2 and 304, and the third, which would need 456 + 100
        // + 2 = 558, opens a new shelf. If the first was 80 high, that shelf starts at y = 2 + 80
        // + 2 = 84.
        if (x + region->picture.width + kPadding > kPageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        region->x = x;
        region->y = y;
        x += region->picture.width + kPadding;
        shelf = std::max(shelf, region->picture.height);
    }
    int height = y + shelf + kPadding;
    // Rounds up to a multiple of four: 126 becomes 128, and 128 stays.
    return (height + 3) / 4 * 4;
}

// Writes the page header and one entry for each region. The parts are packed unrotated and
// untrimmed, so orig repeats size and offset is zero. The page is named without a folder, since
// the caller passes only the file name.
std::string atlasText(const std::string& pageName, int width, int height, const std::vector<Region>& regions) {
    std::string text = fmt::format("\n{}\nsize: {},{}\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n",
                                   pageName, width, height);
    for (const Region& region : regions) {
        int w = region.picture.width, h = region.picture.height;
        text += fmt::format(
            "{}\n  rotate: false\n  xy: {}, {}\n  size: {}, {}\n  orig: {}, {}\n  offset: 0, 0\n  index: -1\n",
            region.name, region.x, region.y, w, h, w, h);
    }
    return text;
}

// Turns rig keys into a timeline whose value fields are named by the caller. A rotation has a
// single value, so it passes null for the second name and b is left out.
Json keysOf(const std::vector<RigKey>& keys, const char* first, const char* second) {
    Json list = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Json key = {{"time", rounded(keys[i].time)}};
        key[first] = rounded(keys[i].a);
        if (second) {
            key[second] = rounded(keys[i].b);
        }
        // A curve describes the way from its key to the following one, so the last key has none:
        // three keys carry two curves.
        if (i + 1 < keys.size()) {
            key["curve"] = {kEase[0], kEase[1], kEase[2], kEase[3]};
        }
        list.push_back(std::move(key));
    }
    return list;
}

Json animationJson(const RigAnimation& animation, const std::vector<Region>& regions) {
    Json bones = Json::object();
    for (const auto& [bone, track] : animation.bones) {
        Json timelines = Json::object();
        // Tracks without keys are left out, so a timeline that is present holds at least one key.
        if (!track.rotate.empty())
            timelines["rotate"] = keysOf(track.rotate, "angle", nullptr);
        if (!track.translate.empty())
            timelines["translate"] = keysOf(track.translate, "x", "y");
        if (!track.scale.empty())
            timelines["scale"] = keysOf(track.scale, "x", "y");
        bones[bone] = std::move(timelines);
    }
    Json slots = Json::object();
    for (const auto& [slot, keys] : animation.slots) {
        Json list = Json::array();
        for (const RigKey& key : keys) {
            // A key for the look "open" in the slot "mouth" needs the region "mouth_open". Where
            // the figure has no such drawing the name is written as null, which empties the slot
            // at that time instead of naming a missing attachment.
            std::string name = slot + "_" + key.look;
            bool drawn = std::any_of(regions.begin(), regions.end(), [&](const Region& r) { return r.name == name; });
            list.push_back({{"time", rounded(key.time)}, {"name", drawn ? Json(name) : Json(nullptr)}});
        }
        slots[slot] = {{"attachment", std::move(list)}};
    }
    Json result = Json::object();
    result["bones"] = std::move(bones);
    if (!slots.empty()) {
        result["slots"] = std::move(slots);
    }
    return result;
}

// Builds the Spine skeleton text. Bones keep the rig's order, and a Spine reader looks up each
// parent among the bones already read, so the rig must list parents before children. Slot order
// matters too, as it is the order of drawing.
std::string skeletonJson(const Rig& rig, const Figure& figure, const std::string& set,
                         const std::vector<Region>& regions, double width, double height) {
    Json json = Json::object();
    json["skeleton"] = {{"hash", figure.name},
                        {"spine", "2.1"},
                        {"width", rounded(width)},
                        {"height", rounded(height)},
                        {"images", ""}};
    Json bones = Json::array();
    for (const RigBone& bone : rig.bones()) {
        Json entry = {{"name", bone.name}};
        if (!bone.parent.empty()) {
            entry["parent"] = bone.parent;
        }
        entry["x"] = rounded(setupX(bone, figure));
        entry["y"] = rounded(setupY(bone, figure));
        if (bone.rotation != 0) {
            entry["rotation"] = rounded(bone.rotation);
        }
        bones.push_back(std::move(entry));
    }
    json["bones"] = std::move(bones);
    Json slots = Json::array();
    Json skin = Json::object();
    for (const RigSlot& slot : rig.slots()) {
        Json entry = {{"name", slot.name}, {"bone", slot.bone}};
        std::string setup = slot.name + "_" + slot.attachment;
        // The setup attachment is named only if it was drawn; otherwise the slot starts empty,
        // though its other looks still go into the skin.
        if (std::any_of(regions.begin(), regions.end(), [&](const Region& r) { return r.name == setup; })) {
            entry["attachment"] = setup;
        }
        slots.push_back(std::move(entry));
        Json attachments = Json::object();
        for (const Region& region : regions) {
            if (region.slot != slot.name) {
                continue;
            }
            // A box from (-10, -30) to (10, 10) is 20 by 40; its centre comes out as x = -10 + 10
            // = 0 and y = -(-30 + 20) = 10.
            double w = region.picture.width, h = region.picture.height;
            // The region's centre, from the drawing's y-down box into the skeleton's y-up bone space.
            attachments[region.name] = {{"x", rounded(region.box.left + w / 2)},
                                        {"y", rounded(-(region.box.top + h / 2))},
                                        {"width", w},
                                        {"height", h}};
        }
        if (!attachments.empty()) {
            skin[slot.name] = std::move(attachments);
        }
    }
    json["slots"] = std::move(slots);
    json["skins"] = {{"default", std::move(skin)}};
    Json animations = Json::object();
    for (const RigAnimation* animation : rig.animationSet(set)) {
        animations[animation->name] = animationJson(*animation, regions);
    }
    json["animations"] = std::move(animations);
    return json.dump(1);
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    return PngWriter::write(file, text);
}

// The posed figure's extent in figure space (y down), from the boxes of the drawings it shows.
Extent poseExtent(const Rig& rig, const Figure& figure, const Pose& pose) {
    // Starts inside out, so that the first corner measured replaces all four edges.
    Extent all{1e9, 1e9, -1e9, -1e9};
    for (const RigSlot& slot : rig.slots()) {
        // The lookup throws if the slot is absent, so a Pose has to hold an entry for each slot of
        // the rig; an empty look means that nothing is shown there.
        const std::string& look = pose.looks().at(slot.name);
        auto parts = figure.parts.find(slot.name);
        if (look.empty() || parts == figure.parts.end() || !parts->second.contains(look)) {
            continue;
        }
        std::string error;
        std::optional<Extent> ink = SvgRaster::extent(parts->second.at(look), error);
        if (!ink) {
            // A drawing that cannot be measured only drops out of the extent, and its error text
            // goes no further.
            continue;
        }
        const Affine& m = pose.world().at(slot.bone);
        // All four corners are carried over, because a turned bone can make any of them the
        // outermost. The y is negated on the way into bone space and again on the way out: with an
        // unturned, unscaled bone at height 100, a corner at y = -20 lands at -(20 + 100) = -120.
        for (double x : {ink->left, ink->right}) {
            for (double y : {ink->top, ink->bottom}) {
                double wx = m.a * x + m.b * -y + m.tx, wy = -(m.c * x + m.d * -y + m.ty);
                all = {std::min(all.left, wx), std::min(all.top, wy), std::max(all.right, wx),
                       std::max(all.bottom, wy)};
            }
        }
    }
    return all;
}

} // namespace

// The number in each shot is a share of the animation's duration, not a time: 0.45 of an animation
// lasting 2 is drawn at 0.9.
std::vector<PoseShot> CharacterBake::shots(const std::string& kind) {
    if (kind == "judge") {
        return {{"neutral", "idle", 0}, {"wildcard", "cheer", 0.3}};
    }
    return {{"neutral", "idle", 0}, {"taunt", "taunt", 0.45}, {"success", "happy", 0.3}, {"failure", "sad", 0.5}};
}

// Any kind other than these two, including an unknown one, gets the chef set.
std::string CharacterBake::animationSet(const std::string& kind) {
    if (kind == "judge" || kind == "announcer") {
        return kind;
    }
    return "chef";
}

Diagnostics CharacterBake::writeSkeleton(const Rig& rig, const Figure& figure, const std::string& set,
                                         const std::filesystem::path& atlas, const std::filesystem::path& skeleton,
                                         const std::filesystem::path& page) {
    std::vector<Region> regions;
    Diagnostics problems = drawRegions(rig, figure, regions);
    if (!problems.empty()) {
        return problems;
    }
    // Packing has to come first: it yields the height of the sheet and the places that both the
    // copying below and the atlas text use.
    int height = pack(regions);
    Picture sheet = SvgRaster::blank(kPageWidth, height);
    for (const Region& region : regions) {
        sheet.place(region.picture, region.x, region.y);
    }
    // No animation gives the setup pose, whose extent becomes the width and height stated in the
    // skeleton.
    Pose setup(rig, figure, nullptr, 0);
    Extent extent = poseExtent(rig, figure, setup);
    // Written in the order page, atlas, skeleton; the first failure stops the rest, and files
    // already written stay.
    if (!PngWriter::write(page, sheet.png()) ||
        !writeText(atlas, atlasText(page.filename().string(), kPageWidth, height, regions)) ||
        !writeText(skeleton,
                   skeletonJson(rig, figure, set, regions, extent.right - extent.left, extent.bottom - extent.top))) {
        return {{page.string(), 0, "cannot be written"}};
    }
    return {};
}

std::optional<Picture> CharacterBake::drawPose(const Rig& rig, const Figure& figure, const PoseShot& shot,
                                               double density, Diagnostics& problems) {
    const RigAnimation* animation = rig.animation(shot.animation);
    if (!animation) {
        problems.push_back({figure.name, 0, "has no animation \"" + shot.animation + "\" for the pose " + shot.pose});
        return std::nullopt;
    }
    Pose pose(rig, figure, animation, shot.progress * animation->duration);
    Extent box = poseExtent(rig, figure, pose);
    // The near edges are rounded down and the far ones up before subtracting, so the margin is
    // never cut: a box from -40.3 to 38.2 gives edges at -47 and 45 and a width of 92.
    double left = std::floor(box.left - kPoseMargin), top = std::floor(box.top - kPoseMargin);
    double width = std::ceil(box.right + kPoseMargin) - left, height = std::ceil(box.bottom + kPoseMargin) - top;
    std::string error;
    std::optional<Picture> picture = SvgRaster::draw(pose.svg(rig, figure, left, top, width, height, density), error);
    if (!picture) {
        problems.push_back({figure.name, 0, "the pose " + shot.pose + " " + error});
    }
    return picture;
}

Diagnostics CharacterBake::writePose(const Rig& rig, const Figure& figure, const PoseShot& shot, double density,
                                     const std::filesystem::path& output) {
    Diagnostics problems;
    std::optional<Picture> picture = drawPose(rig, figure, shot, density, problems);
    // No picture means that drawPose has already added its problem, so only a failed write needs
    // one here.
    if (picture && !PngWriter::write(output, picture->png())) {
        problems.push_back({output.string(), 0, "cannot be written"});
    }
    return problems;
}

std::string CharacterBake::portraitSvg(const Rig& rig, const Figure& figure, double size, double density) {
    Pose pose(rig, figure, nullptr, 0);
    double headX = pose.boneX("head"), headY = pose.boneDownY("head");
    // Wide enough for the tallest hats, low enough to show the shoulders.
    double reach = 1.6 * 60 * figure.measure("head");
    // With a head measure of 1 the reach is 96 and the square is 192 wide. The head bone is
    // centred across it and sits 1.42 / 2, or 71%, of the way down, which leaves most of the room
    // above for hats.
    double left = headX - reach, top = headY - reach * 1.42, span = 2 * reach;
    std::string tile = fmt::format(
        R"~(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" rx="{:.2f}" fill="{}" stroke="#3b2a35" stroke-width="{:.2f}"/>)~",
        left + span * 0.02, top + span * 0.02, span * 0.96, span * 0.96, span * 0.16, figure.accent, span * 0.025);
    // Slightly smaller than the tile, so that the figure does not cover the frame. The stroke is
    // centred on the tile's edge at 0.02 and reaches in to 0.02 + 0.0125 = 0.0325 of the span; the
    // clip starts at 0.035.
    std::string clip = fmt::format(
        R"~(<clipPath id="tile"><rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" rx="{:.2f}"/></clipPath>)~",
        left + span * 0.035, top + span * 0.035, span * 0.93, span * 0.93, span * 0.15);
    // The viewBox starts at left and top, so the body is drawn in figure coordinates without being
    // moved; density changes only the pixel size.
    return fmt::format(
               R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" viewBox="{:.2f} {:.2f} {:.2f} {:.2f}">)~",
               size * density, size * density, left, top, span, span) +
           "<defs>" + clip + "</defs>" + tile + R"~(<g clip-path="url(#tile)">)~" + pose.body(rig, figure) +
           "</g></svg>";
}

// Works in two passes, because the shared canvas is known only once every pose has been measured.
// Shots and outputs are paired by index, so there must be an output for each shot. A missing
// animation is reported before any file is written; a later failure leaves the earlier frames in
// place.
Diagnostics CharacterBake::writeFrames(const Rig& rig, const Figure& figure, const std::vector<PoseShot>& shots,
                                       double density, const std::vector<std::filesystem::path>& outputs) {
    std::vector<Pose> poses;
    Extent all{1e9, 1e9, -1e9, -1e9};
    for (const PoseShot& shot : shots) {
        const RigAnimation* animation = rig.animation(shot.animation);
        if (!animation) {
            return {{figure.name, 0, "has no animation \"" + shot.animation + "\" for the picture " + shot.pose}};
        }
        poses.emplace_back(rig, figure, animation, shot.progress * animation->duration);
        Extent box = poseExtent(rig, figure, poses.back());
        all = {std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
               std::max(all.bottom, box.bottom)};
    }
    // One canvas for every frame, so that the figure stands still while the pictures change.
    double left = std::floor(all.left - kPoseMargin), top = std::floor(all.top - kPoseMargin);
    double width = std::ceil(all.right + kPoseMargin) - left, height = std::ceil(all.bottom + kPoseMargin) - top;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        std::string error;
        std::optional<Picture> picture =
            SvgRaster::draw(poses[i].svg(rig, figure, left, top, width, height, density), error);
        if (!picture) {
            return {{figure.name, 0, "the picture " + shots[i].pose + " " + error}};
        }
        if (!PngWriter::write(outputs[i], picture->png())) {
            return {{outputs[i].string(), 0, "cannot be written"}};
        }
    }
    return {};
}

// Draws a contact sheet with one row for each animation of the set and one column for each moment
// in time.
Diagnostics CharacterBake::writePreview(const Rig& rig, const Figure& figure, const std::string& set, int frames,
                                        const std::filesystem::path& output) {
    constexpr double kCellWidth = 190;
    constexpr double kCellHeight = 330;
    constexpr double kFeet = 300;
    std::vector<const RigAnimation*> animations = rig.animationSet(set);
    std::string body;
    for (std::size_t row = 0; row < animations.size(); ++row) {
        for (int column = 0; column < frames; ++column) {
            // Steps run from the start and stop short of the end: a duration of 1.2 in 6 frames is
            // drawn at 0, 0.2 and so on up to 1.0.
            double time = animations[row]->duration * column / frames;
            Pose pose(rig, figure, animations[row], time);
            // Moves the figure's origin to the middle of its column and 300 down its row: row 2,
            // column 1 gives x = 190 * 1.5 = 285 and y = 660 + 300 = 960.
            body += fmt::format(R"~(<g transform="translate({:.1f} {:.1f})">)~", kCellWidth * (column + 0.5),
                                kCellHeight * row + kFeet) +
                    pose.body(rig, figure) + "</g>";
        }
    }
    double width = kCellWidth * frames, height = kCellHeight * static_cast<double>(animations.size());
    std::string document = fmt::format(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" viewBox="0 0 {0:.0f} {1:.0f}"><rect width="{0:.0f}" height="{1:.0f}" fill="#fff6e3"/>)~",
        width, height);
    // Lines go between rows, so none is drawn above the first. They are added before the body
    // because SVG paints in document order, which keeps the figures on top.
    for (std::size_t row = 1; row < animations.size(); ++row) {
        document += fmt::format(R"~(<path d="M0 {0:.0f}H{1:.0f}" stroke="#e8d9bd" stroke-width="2"/>)~",
                                kCellHeight * static_cast<double>(row), width);
    }
    std::string error;
    std::optional<Picture> picture = SvgRaster::draw(document + body + "</svg>", error);
    if (!picture) {
        return {{figure.name, 0, "the preview " + error}};
    }
    if (!PngWriter::write(output, picture->png())) {
        return {{output.string(), 0, "cannot be written"}};
    }
    return {};
}

} // namespace brazemire::bake::characters
