// Times what a frame of the judges' reaction costs the skeleton runtime: fourteen skeletons, each advanced, posed,
// placed in the world and with every shown region's corners computed, as the drawing adapter asks for them.
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonReader.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace brazemire::skeleton;

constexpr int kSkeletons = 14;
// At a sixtieth of a second each, 2000 frames play about 33 s of animation, or some 16 rounds of
// the 2 s synthetic loop.
constexpr int kFrames = 2000;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kBones = 24;
// Keys stand half a second apart, so five of them run from 0 to 2 s.
constexpr int kKeysPerBone = 5;

// Returns an empty string when the file cannot be opened; the atlas parser then reports the fault.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A character the size of the largest baked ones: a chain of bones, a slot each with two pictures, every bone
/// turning and moving on eased keys, and faces that swap.
std::pair<std::string, std::string> syntheticCharacter() {
    std::string atlas = "\npart.png\nsize: 512,512\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    std::string bones = R"({"name": "root"})";
    std::string slots;
    std::string skin;
    std::string timelines;
    std::string swaps;
    for (int i = 0; i < kBones; ++i) {
        // Bone i hangs on bone (i - 1) / 2: b1 and b2 on b0, b3 and b4 on b1, down to b23 on b11.
        // The parent always has the lower number and so is listed first.
        const std::string parent = i == 0 ? "root" : fmt::format("b{}", (i - 1) / 2);
        bones += fmt::format(R"(, {{"name": "b{}", "parent": "{}", "x": 10, "y": 20, "rotation": 5}})", i, parent);
        for (const char* look : {"open", "shut"}) {
            // The regions may all lie on the same spot of the page, since only corners are
            // computed and no picture is drawn. Their names must match the attachment names in the
            // skin below, or the skeleton will not read.
            atlas += fmt::format("p{}_{}\n  rotate: false\n  xy: 0, 0\n  size: 40, 30\n  orig: 40, 30\n"
                                 "  offset: 0, 0\n  index: -1\n",
                                 i, look);
        }
        // Doubled braces come out of fmt as single ones, and the separator is left out before the
        // first item to keep the JSON valid.
        slots += fmt::format(R"({}{{"name": "s{}", "bone": "b{}", "attachment": "p{}_open"}})", i ? ", " : "", i, i, i);
        skin += fmt::format(R"({}"s{}": {{"p{}_open": {{"x": 3, "y": 4, "width": 40, "height": 30}},
                                        "p{}_shut": {{"x": 3, "y": 4, "width": 40, "height": 30}}}})",
                            i ? ", " : "", i, i, i);
        std::string rotate;
        std::string translate;
        for (int key = 0; key < kKeysPerBone; ++key) {
            // The last key has no key after it to ease towards, so it carries no curve.
            const char* curve = key + 1 < kKeysPerBone ? R"(, "curve": [0.25, 0, 0.75, 1])" : "";
            // Angles run -6, -3, 0, 3, 6 over the five keys.
            rotate += fmt::format(R"({}{{"time": {}, "angle": {}{}}})", key ? ", " : "", key * 0.5, key * 3 - 6, curve);
            translate += fmt::format(R"({}{{"time": {}, "x": {}, "y": 0{}}})", key ? ", " : "", key * 0.5, key, curve);
        }
        timelines +=
            fmt::format(R"({}"b{}": {{"rotate": [{}], "translate": [{}]}})", i ? ", " : "", i, rotate, translate);
        // The second picture shows from 1.5 to 1.6 s of each round, like a blink.
        swaps += fmt::format(R"({}"s{}": {{"attachment": [{{"time": 0, "name": "p{}_open"}},
                                 {{"time": 1.5, "name": "p{}_shut"}}, {{"time": 1.6, "name": "p{}_open"}}]}})",
                             i ? ", " : "", i, i, i, i);
    }
    // Three braces in a row are an escaped brace next to a placeholder, so their number has to
    // match the nesting of the JSON.
    const auto json = fmt::format(R"({{"bones": [{}], "slots": [{}], "skins": {{"default": {{{}}}}},
        "animations": {{"idle": {{"bones": {{{}}}, "slots": {{{}}}}}}}}})",
                                  bones, slots, skin, timelines, swaps);
    return {atlas, json};
}

} // namespace

int main(int argc, char** argv) {
    // A baked folder's atlas and skeleton may be named instead: bench ATLAS JSON ANIMATION.
    auto [atlasText, jsonText] = argc == 4 ? std::pair(fileText(argv[1]), fileText(argv[2])) : syntheticCharacter();
    // With any other number of arguments the synthetic character is used, and "idle" is its only
    // animation.
    const std::string animation = argc == 4 ? argv[3] : "idle";
    const auto atlas = Atlas::parse(atlasText, "bench.atlas");
    if (!atlas) {
        fmt::print(stderr, "{}\n", atlas.error());
        return 1;
    }
    const auto data = readSkeleton(jsonText, "bench.json", *atlas, "bench");
    if (!data) {
        fmt::print(stderr, "{}\n", data.error());
        return 1;
    }
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < kSkeletons; ++i) {
        skeletons.push_back(std::make_unique<Skeleton>(*data));
        skeletons.back()->setFlipY(true);
        states.push_back(std::make_unique<AnimationState>(*data));
        // A name the skeleton does not have is refused here, before any timing starts.
        if (auto status = states.back()->setAnimation(0, animation, true); !status) {
            fmt::print(stderr, "{}\n", status.error());
            return 1;
        }
        // Stagger the judges so their keys fall apart, as they do in the arena.
        states.back()->update(i * 0.13);
    }
    // Gathers one coordinate of each region and is printed at the end, so the optimiser cannot
    // drop the corner computation as unused.
    double checksum = 0;
    // Parsing, building and staggering are done by now and stay out of the measured time.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kSkeletons; ++i) {
            auto& skeleton = *skeletons[static_cast<std::size_t>(i)];
            auto& state = *states[static_cast<std::size_t>(i)];
            // The order matters: the clock moves first, apply writes local poses from it, and
            // updateWorldTransform turns those into the world values that worldVertices reads from
            // the bone.
            state.update(kFrameSeconds);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            skeleton.update(kFrameSeconds);
            // The draw order holds slot indexes, not slots.
            for (const int slotIndex : skeleton.drawOrder()) {
                const auto& slot = skeleton.slots()[static_cast<std::size_t>(slotIndex)];
                // A slot may be empty, and then it has no corners to compute.
                if (slot.attachment != nullptr) {
                    const auto& bone = skeleton.bones()[static_cast<std::size_t>(slot.bone)];
                    checksum += slot.attachment->worldVertices(bone, skeleton.x(), skeleton.y())[0];
                }
            }
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // The bone count includes "root", so the synthetic character reports 25 bones and 24 slots.
    // The time is the mean over all frames for the 14 skeletons together, not for one.
    fmt::print("{} skeletons of {} bones and {} slots: {:.4f} ms a frame (checksum {:.1f})\n", kSkeletons,
               (*data)->bones.size(), (*data)->slots.size(), elapsed.count() / kFrames, checksum);
    return 0;
}
