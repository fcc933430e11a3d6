#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::characters {

/// One joint of the shared figure, placed on its parent in design units with y pointing up. `stretchX` and
/// `stretchY` name the build measures ("width", "legs", "torso") that lengthen the offset for a given figure.
struct RigBone {
    std::string name;
    std::string parent;
    double x = 0;
    double y = 0;
    double rotation = 0;
    std::string stretchX;
    std::string stretchY;
};

/// A drawing place on a bone, listed back to front; `attachment` is the look shown in the setup pose ("" for
/// none), written as the look's word ("open", "smile").
struct RigSlot {
    std::string name;
    std::string bone;
    std::string attachment;
    /// How the figure's build stretches the slot's drawing: "torso", "leg", "head", "shadow" or "" for not.
    std::string fit;
};

/// One key of a timeline: a time in seconds and either two numbers (rotation uses `a` alone) or a look word.
struct RigKey {
    double time = 0;
    double a = 0;
    double b = 0;
    std::string look;
};

/// The timelines of one bone in one animation, relative to the setup pose as the skeleton format has them:
/// rotation added to the setup angle, translation added to the setup offset, scale as a factor.
struct BoneTrack {
    std::vector<RigKey> rotate;
    std::vector<RigKey> translate;
    std::vector<RigKey> scale;
};

/// One named movement of the figure.
struct RigAnimation {
    std::string name;
    double duration = 0;
    std::map<std::string, BoneTrack> bones;
    /// Slot name to its look changes over time.
    std::map<std::string, std::vector<RigKey>> slots;
};

/// The one figure that every character of the game is drawn on: bones, slots and the animations that each
/// kind of character (chef, judge, judge reaction) plays.
class Rig {
public:
    static std::optional<Rig> read(const std::filesystem::path& file, Diagnostics& problems);

    const std::vector<RigBone>& bones() const { return _bones; }
    const std::vector<RigSlot>& slots() const { return _slots; }
    const RigBone* bone(const std::string& name) const;
    /// The animations a set plays ("chef", "judge", "reaction"), in the set's order; none for an unknown set.
    std::vector<const RigAnimation*> animationSet(const std::string& set) const;
    const RigAnimation* animation(const std::string& name) const;

private:
    std::vector<RigBone> _bones;
    std::vector<RigSlot> _slots;
    std::map<std::string, std::vector<std::string>> _sets;
    std::map<std::string, RigAnimation> _animations;
};

} // namespace brazemire::bake::characters
