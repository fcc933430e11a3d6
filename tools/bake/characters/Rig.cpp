/*
 * Turns the rig's JSON file into a checked Rig and answers lookups on it. Rig::read takes bones
 * first, then slots, animations and sets, because each step looks names up in what the steps
 * before it accepted. Faults are appended to the shared problem list and reading goes on, so one
 * run reports as many as it can; a Rig is handed out only if the list did not grow. The lookups
 * return pointers into the Rig's own containers, so the Rig must outlive them.
 */
#include "characters/Rig.h"

#include "bake/JsonSource.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <set>

namespace brazemire::bake::characters {

namespace {

using Json = nlohmann::ordered_json;

// A member object of `json`, or an empty one; iterating its items stays valid for the whole loop.
const Json& member(const Json& json, const char* key) {
    // The fallback is static because items() only refers to the object it walks; a temporary empty
    // object would be gone before the loop body ran.
    static const Json empty = Json::object();
    auto found = json.find(key);
    return found != json.end() && found->is_object() ? *found : empty;
}

// Keys are written compactly in the rig file: [time, angle], [time, x, y] or [time, "look"].
std::vector<RigKey> readKeys(const Json& list, int numbers, const std::string& where, Diagnostics& problems,
                             const std::filesystem::path& file) {
    // `numbers` is the count of values after the time: 1 for rotate, 2 for translate and scale,
    // and 0 for a look word. Misshapen entries are reported and left out, so the result can be
    // shorter than the list.
    std::vector<RigKey> keys;
    if (!list.is_array()) {
        problems.push_back({file.string(), 0, where + " must be a list of keys"});
        return keys;
    }
    // Starts below zero so that a first key at time 0 passes the order check.
    double previous = -1;
    for (const Json& entry : list) {
        // The expected entry length is 2 for a look word, 2 for one number and 3 for two numbers,
        // counting the time in front.
        bool shaped = entry.is_array() && !entry.empty() && entry[0].is_number() &&
                      static_cast<int>(entry.size()) == (numbers == 0 ? 2 : numbers + 1);
        for (std::size_t i = 1; shaped && i < entry.size(); ++i) {
            shaped = numbers == 0 ? entry[i].is_string() : entry[i].is_number();
        }
        if (!shaped) {
            problems.push_back({file.string(), 0, where + " has the key " + entry.dump() + " of the wrong shape"});
            continue;
        }
        RigKey key;
        key.time = entry[0].get<double>();
        // Equal times count as out of order too. The key is kept and becomes the new `previous`,
        // so times 0, 2, 1, 1.5 give one problem, at 1, and not a second at 1.5.
        if (key.time <= previous) {
            problems.push_back({file.string(), 0, where + " has keys out of time order"});
        }
        previous = key.time;
        if (numbers == 0) {
            key.look = entry[1].get<std::string>();
        } else {
            key.a = entry[1].get<double>();
            key.b = numbers > 1 ? entry[2].get<double>() : 0;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

// Needs the rig's bones and slots to be complete, since tracks for names the rig lacks are
// reported and dropped. It always returns an animation, even a faulty one; the problem list is
// what makes Rig::read refuse it.
RigAnimation readAnimation(const std::string& name, const Json& json, const Rig& rig, const std::filesystem::path& file,
                           Diagnostics& problems) {
    RigAnimation animation;
    animation.name = name;
    animation.duration = json.value("duration", 0.0);
    if (!(animation.duration > 0)) {
        problems.push_back({file.string(), 0, "the animation \"" + name + "\" needs a duration above 0"});
    }
    for (const auto& [boneName, tracks] : member(json, "bones").items()) {
        if (!rig.bone(boneName)) {
            problems.push_back(
                {file.string(), 0, fmt::format("the animation \"{}\" moves the unknown bone \"{}\"", name, boneName)});
            continue;
        }
        BoneTrack& track = animation.bones[boneName];
        std::string where = fmt::format("\"{}\" {}", name, boneName);
        // A track that is left out stays an empty list, which the search for the last key below
        // skips.
        if (tracks.contains("rotate"))
            track.rotate = readKeys(tracks["rotate"], 1, where + " rotate", problems, file);
        if (tracks.contains("translate"))
            track.translate = readKeys(tracks["translate"], 2, where + " translate", problems, file);
        if (tracks.contains("scale"))
            track.scale = readKeys(tracks["scale"], 2, where + " scale", problems, file);
    }
    std::set<std::string> slotNames;
    for (const RigSlot& slot : rig.slots()) {
        slotNames.insert(slot.name);
    }
    for (const auto& [slotName, keys] : member(json, "slots").items()) {
        if (!slotNames.contains(slotName)) {
            problems.push_back({file.string(), 0,
                                fmt::format("the animation \"{}\" changes the unknown slot \"{}\"", name, slotName)});
            continue;
        }
        animation.slots[slotName] = readKeys(keys, 0, fmt::format("\"{}\" {}", name, slotName), problems, file);
    }
    // A loop lasts as long as its last key, so the last key must fall on the stated duration.
    double last = 0;
    for (const auto& [boneName, track] : animation.bones) {
        // back() is the latest key only because keys must be in time order; a list that breaks
        // this has already been reported by readKeys.
        for (const auto* keys : {&track.rotate, &track.translate, &track.scale}) {
            last = keys->empty() ? last : std::max(last, keys->back().time);
        }
    }
    for (const auto& [slotName, keys] : animation.slots) {
        last = keys.empty() ? last : std::max(last, keys.back().time);
    }
    // A missing or non-positive duration was reported above and is not reported again here. An
    // animation without keys has `last` at 0, so it fails for any duration beyond the tolerance,
    // which absorbs rounding in the decimal times.
    if (animation.duration > 0 && std::abs(last - animation.duration) > 1e-6) {
        problems.push_back({file.string(), 0,
                            "the animation \"" + name + "\" lasts " + std::to_string(animation.duration) +
                                " s but its keys end at " + std::to_string(last) + " s"});
    }
    return animation;
}

} // namespace

std::optional<Rig> Rig::read(const std::filesystem::path& file, Diagnostics& problems) {
    std::optional<Json> json = JsonSource::read(file, problems);
    if (!json) {
        return std::nullopt;
    }
    // Only problems added from here on count against this rig; the caller's list may already hold
    // others.
    std::size_t before = problems.size();
    Rig rig;
    for (const Json& bone : json->value("bones", Json::array())) {
        RigBone entry{bone.value("name", ""),    bone.value("parent", ""),    bone.value("x", 0.0),
                      bone.value("y", 0.0),      bone.value("rotation", 0.0), bone.value("stretchX", ""),
                      bone.value("stretchY", "")};
        // The last test ties the root to first place: while no bone is accepted the parent must be
        // empty, and afterwards it must not be. With "hip" accepted, a second bone without a
        // parent is refused, and so is one whose parent is listed further down, because bone()
        // sees just the bones accepted so far.
        if (entry.name.empty() || rig.bone(entry.name) || (!entry.parent.empty() && !rig.bone(entry.parent)) ||
            (rig._bones.empty() != entry.parent.empty())) {
            problems.push_back(
                {file.string(), 0,
                 "has the bone \"" + entry.name +
                     "\"; bones need a new name and a parent listed before them (the first is the root)"});
            continue;
        }
        rig._bones.push_back(std::move(entry));
    }
    for (const Json& slot : json->value("slots", Json::array())) {
        RigSlot entry{slot.value("name", ""), slot.value("bone", ""), slot.value("attachment", ""),
                      slot.value("fit", "")};
        if (entry.name.empty() || !rig.bone(entry.bone)) {
            problems.push_back({file.string(), 0, "has the slot \"" + entry.name + "\" on no known bone"});
            continue;
        }
        rig._slots.push_back(std::move(entry));
    }
    for (const auto& [name, animation] : member(*json, "animations").items()) {
        rig._animations[name] = readAnimation(name, animation, rig, file, problems);
    }
    for (const auto& [set, names] : member(*json, "sets").items()) {
        for (const Json& name : names) {
            // An entry that is not a string becomes empty text and goes through the same lookup as
            // a written name.
            std::string text = name.is_string() ? name.get<std::string>() : "";
            if (!rig._animations.contains(text)) {
                problems.push_back(
                    {file.string(), 0, fmt::format("the set \"{}\" names the missing animation \"{}\"", set, text)});
                continue;
            }
            // The set's entry is created by its first accepted name, and the names keep the order
            // of the file.
            rig._sets[set].push_back(text);
        }
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return rig;
}

// Returns null for an unknown name. Rig::read also calls this while `_bones` is still growing, so
// the pointer must not be kept across a push_back there.
const RigBone* Rig::bone(const std::string& name) const {
    for (const RigBone& bone : _bones) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

std::vector<const RigAnimation*> Rig::animationSet(const std::string& set) const {
    std::vector<const RigAnimation*> animations;
    auto found = _sets.find(set);
    if (found != _sets.end()) {
        for (const std::string& name : found->second) {
            // at() finds the name because Rig::read puts into a set only names that are already in
            // `_animations`.
            animations.push_back(&_animations.at(name));
        }
    }
    return animations;
}

const RigAnimation* Rig::animation(const std::string& name) const {
    auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : &found->second;
}

} // namespace brazemire::bake::characters
