/*
 * Collects a backdrop's pictures, bones, slots and keys, then turns them into three texts: an SVG
 * page holding the pictures, an atlas locating each one on it, and a skeleton in JSON. Pictures
 * must be added before the slots that show them, because a slot's size and offset are worked out
 * at once. Page positions are worked out only in the final write, on a copy, so writing leaves the
 * rig unchanged.
 */
#include "backdrops/BackdropRig.h"

#include "bake/ShelfPacking.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::backdrops {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLargestPageWidth = 2048;
// Linear filtering blends neighbouring pixels, so cells that touched could bleed into each other
// at their edges.
constexpr int kCellGap = 2;
constexpr const char* kSkeletonVersion = "2.1.27";

// Two decimals are finer than a pixel and keep the skeleton file short.
double rounded(double value) {
    const double result = std::round(value * 100) / 100;
    // Turns negative zero into plain zero: -0.001 rounds to -0.0, which compares equal to 0 but
    // would be written with its sign.
    return result == 0 ? 0 : result;
}

// Control points of a Bezier curve, (0.25, 0) and (0.75, 1), so motion starts and ends slowly.
Json easing() {
    return Json::array({0.25, 0, 0.75, 1});
}

} // namespace

BackdropRig::BackdropRig(std::string name, double width, double height)
    : _name(std::move(name)), _width(width), _height(height) {
    // The empty parent marks the root, and adding it here puts it ahead of the bones that hang
    // from it.
    _bones.push_back({"root", "", 0, 0, 0});
}

void BackdropRig::addPicture(BackdropPicture picture) {
    // A region width of 0 means the whole picture is the region; a height given without a width is
    // overwritten.
    if (picture.regionWidth == 0) {
        picture.regionWidth = picture.width;
        picture.regionHeight = picture.height;
    }
    _pictures.push_back(std::move(picture));
}

// The pointer leads into the rig's own list, so it may dangle after the next addPicture. Null
// means no picture has that name.
const BackdropPicture* BackdropRig::picture(const std::string& name) const {
    for (const BackdropPicture& picture : _pictures) {
        if (picture.name == name) {
            return &picture;
        }
    }
    return nullptr;
}

// Hands the name back so that a call can serve directly as the parent of a further bone.
std::string BackdropRig::bone(const std::string& name, const std::string& parent, double x, double y, double rotation) {
    _bones.push_back({name, parent, x, y, rotation});
    return name;
}

bool BackdropRig::hasBone(const std::string& name) const {
    return std::any_of(_bones.begin(), _bones.end(), [&](const Bone& bone) { return bone.name == name; });
}

// The picture must already be in the rig, since the lookup's result is used without a null check.
// A width or height of 0 or less falls back to the region's own, each independently of the other.
void BackdropRig::slot(const std::string& name, const std::string& bone, const std::string& pictureName, double width,
                       double height) {
    const BackdropPicture& shown = *picture(pictureName);
    const double drawnWidth = width > 0 ? width : shown.regionWidth;
    const double drawnHeight = height > 0 ? height : shown.regionHeight;
    // The attachment's centre, so that the picture's anchor lands on the bone (picture y runs down, bone y up).
    const double x = (shown.width / 2.0 - shown.anchorX) * drawnWidth / shown.regionWidth;
    // A picture and region 80 high with the anchor at 80, its bottom edge, give (80 - 40) * 80 /
    // 80 = 40, so the centre sits 40 above the bone; drawn 160 high, it sits 80 above.
    const double y = (shown.anchorY - shown.height / 2.0) * drawnHeight / shown.regionHeight;
    _slots.push_back({name, bone, pictureName, x, y, drawnWidth, drawnHeight});
}

void BackdropRig::keys(const std::string& animation, const std::string& bone, const std::string& kind,
                       std::vector<BackdropKey> keys) {
    // Replaces any keys set earlier for the same animation, bone and kind.
    _animations[animation][bone][kind] = std::move(keys);
}

std::pair<int, int> BackdropRig::pack(std::vector<BackdropPicture>& pictures) const {
    // Tallest first keeps the shelves tight, and the name settles ties so that the layout doesn't
    // depend on the order of adding.
    std::sort(pictures.begin(), pictures.end(), [](const BackdropPicture& a, const BackdropPicture& b) {
        return a.height != b.height ? a.height > b.height : a.name < b.name;
    });
    const auto page = packInShelves(
        pictures, kLargestPageWidth, kCellGap,
        [](const BackdropPicture& picture) { return std::pair(picture.width, picture.height); },
        [](BackdropPicture& picture, int x, int y) {
            picture.pageX = x;
            picture.pageY = y;
        });
    // Positions are already stored in the pictures, so sorting again by name changes only the
    // order in which they are written out.
    std::sort(pictures.begin(), pictures.end(),
              [](const BackdropPicture& a, const BackdropPicture& b) { return a.name < b.name; });
    return page;
}

BackdropFiles BackdropRig::write() const {
    std::vector<BackdropPicture> placed = _pictures;
    BackdropFiles files;
    std::tie(files.pageWidth, files.pageHeight) = pack(placed);

    files.pageSvg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)",
                    files.pageWidth, files.pageHeight) +
        "\n";
    files.atlas = fmt::format("\n{}.png\nsize: {},{}\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", _name,
                              files.pageWidth, files.pageHeight);
    for (const BackdropPicture& picture : placed) {
        // The clip sits inside the translated group, so its rectangle starts at the cell's own
        // corner and cuts off drawing that would spill into a neighbour. Names form the clip ids
        // and must therefore be unique.
        files.pageSvg +=
            fmt::format("<clipPath id=\"cell_{0}\"><rect width=\"{1}\" height=\"{2}\"/></clipPath>\n"
                        "<g transform=\"translate({3} {4})\"><g clip-path=\"url(#cell_{0})\">\n{5}\n</g></g>\n",
                        picture.name, picture.width, picture.height, picture.pageX, picture.pageY, picture.svg);
        // Only the region is exposed to the skeleton: a cell at x 102 whose region starts at 10
        // gets an xy of 112.
        files.atlas +=
            fmt::format("{}\n  rotate: false\n  xy: {}, {}\n  size: {}, {}\n  orig: {}, {}\n  offset: 0, 0\n"
                        "  index: -1\n",
                        picture.name, picture.pageX + picture.regionX, picture.pageY + picture.regionY,
                        picture.regionWidth, picture.regionHeight, picture.regionWidth, picture.regionHeight);
    }
    files.pageSvg += "</svg>\n";

    Json skeleton;
    skeleton["skeleton"] = {
        {"hash", _name}, {"spine", kSkeletonVersion}, {"width", _width}, {"height", _height}, {"images", ""}};
    Json bones = Json::array();
    for (const Bone& bone : _bones) {
        Json entry = {{"name", bone.name}};
        if (!bone.parent.empty()) {
            entry["parent"] = bone.parent;
            entry["x"] = rounded(bone.x);
            entry["y"] = rounded(bone.y);
        }
        if (bone.rotation != 0) {
            entry["rotation"] = rounded(bone.rotation);
        }
        bones.push_back(entry);
    }
    skeleton["bones"] = bones;
    Json slots = Json::array();
    Json skin = Json::object();
    for (const Slot& slot : _slots) {
        slots.push_back({{"name", slot.name}, {"bone", slot.bone}, {"attachment", slot.picture}});
        // The attachment is keyed by the picture's name, which is also its region's name in the
        // atlas; that match links the two files.
        skin[slot.name][slot.picture] = {{"x", rounded(slot.x)},
                                         {"y", rounded(slot.y)},
                                         {"width", rounded(slot.width)},
                                         {"height", rounded(slot.height)}};
    }
    skeleton["slots"] = slots;
    skeleton["skins"] = {{"default", skin}};
    Json animations = Json::object();
    for (const auto& [animation, timelines] : _animations) {
        Json bonesOfAnimation = Json::object();
        for (const auto& [bone, kinds] : timelines) {
            for (const auto& [kind, keys] : kinds) {
                Json list = Json::array();
                for (std::size_t at = 0; at < keys.size(); ++at) {
                    const BackdropKey& key = keys[at];
                    Json entry = {{"time", rounded(key.time)}};
                    // A rotation uses only the key's first value; other kinds write both as x and
                    // y.
                    if (kind == "rotate") {
                        entry["angle"] = rounded(key.first);
                    } else {
                        entry["x"] = rounded(key.first);
                        entry["y"] = rounded(key.second);
                    }
                    // A curve shapes the stretch up to the next key, so the last key never has
                    // one. Of three keys with none straight, the first two are eased; a straight
                    // key leaves the curve out and moves linearly.
                    if (at + 1 < keys.size() && !key.straight) {
                        entry["curve"] = easing();
                    }
                    list.push_back(entry);
                }
                bonesOfAnimation[bone][kind] = list;
            }
        }
        animations[animation] = {{"bones", bonesOfAnimation}};
    }
    skeleton["animations"] = animations;
    files.skeleton = skeleton.dump(1) + "\n";
    return files;
}

} // namespace brazemire::bake::backdrops
