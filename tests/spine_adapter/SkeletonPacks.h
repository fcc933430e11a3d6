#pragma once

#include "engine/RuntimeServices.h"
#include "support/SteppedRun.h"

#include <string>
#include <vector>

namespace brazemire::spine_adapter::test {

inline constexpr const char* kFolder = "actor/tester";

/// One page of plain regions and one stored on its side (it covers 6 x 10 pixels of the page).
inline constexpr const char* kAtlas = R"(
tester.png
size: 999,999
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
face_open
  rotate: false
  xy: 20, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
face_shut
  rotate: false
  xy: 28, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
side
  rotate: true
  xy: 0, 20
  size: 10, 6
  orig: 10, 6
  offset: 0, 0
  index: -1
)";

/// Bones whose world poses are easy to work out by hand; the y of a bone is written upwards and shows
/// downwards, since the movie flips the skeleton to the screen's axis.
inline constexpr const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "at", "parent": "root", "x": 100, "y": -50},
    {"name": "big", "parent": "root", "x": 200, "y": 0, "scaleX": 2, "scaleY": 2},
    {"name": "tilted", "parent": "root", "x": 300, "y": 0, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "at", "attachment": "body"},
    {"name": "face", "bone": "at", "attachment": "face_open"},
    {"name": "stretched", "bone": "big", "attachment": "wide"},
    {"name": "turned", "bone": "tilted", "attachment": "tilt"},
    {"name": "side", "bone": "at", "attachment": "side"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"x": 10, "y": 0, "rotation": 30, "width": 20, "height": 10}},
      "face": {"face_open": {"width": 8, "height": 8}, "face_shut": {"width": 8, "height": 8}},
      "stretched": {"wide": {"path": "body", "x": 10, "scaleX": 1.5, "scaleY": 0.5, "width": 20, "height": 10}},
      "turned": {"tilt": {"path": "body", "x": 10, "width": 20, "height": 10}},
      "side": {"side": {"width": 10, "height": 6}}
    }
  },
  "animations": {
    "front_idle": {"bones": {"tilted": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}]}}},
    "turn": {
      "bones": {"tilted": {"rotate": [{"time": 0, "angle": -20}, {"time": 0.5, "angle": -20}]}},
      "slots": {"face": {"attachment": [{"time": 0, "name": "face_open"}, {"time": 0.25, "name": "face_shut"}]}},
      "drawOrder": [{"time": 0.25, "offsets": [{"slot": "body", "offset": 4}]}]
    }
  }
})";

/// A skeleton with two outfits besides the default, told apart by the region their body shows; the first is
/// named like its folder, as a character's skin folder names it.
inline constexpr const char* kSkinnedSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {
    "default": {},
    "skinned": {"body": {"body": {"path": "face_open", "width": 8, "height": 8}}},
    "other": {"body": {"body": {"path": "face_shut", "width": 8, "height": 8}}}
  },
  "animations": {"idle": {}}
})";

/// Puts a skeleton folder in a pack: its atlas, its skeleton and a 64 x 64 page picture.
inline void addSkeleton(testing::TestPacks& packs, const std::string& pack, const std::string& folder,
                        const std::string& skeleton, const std::string& atlas = kAtlas) {
    const auto slash = folder.find_last_of('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    packs.addFile(pack, folder + "/" + name + ".atlas", atlas);
    packs.addFile(pack, folder + "/" + name + ".json", skeleton);
    packs.addPicture(pack, folder + "/tester.png", 64, 64);
}

/// Keeps every problem the run reports, in order.
inline void recordProblems(testing::SteppedRun& run, std::vector<std::string>& into) {
    auto& services = run.runtime().services();
    services.signalProblem.connect(services, [&into](const std::string& problem) { into.push_back(problem); });
}

} // namespace brazemire::spine_adapter::test
