#pragma once

#include <map>
#include <string>

namespace brazemire::bake::characters {

/// One look of one character, ready to draw: its build measures and, slot by slot, the drawings it can show
/// there (by look word), as SVG fragments in the slot's bone space with y pointing down.
struct Figure {
    /// The folder name: the character id, then "_" and the skin for a skin.
    std::string name;
    std::string id;
    /// "chef", "enemy" or "judge".
    std::string kind;
    /// "width", "legs", "torso" and "head": 1 is the figure of the rig as drawn.
    std::map<std::string, double> build;
    std::map<std::string, std::map<std::string, std::string>> parts;
    /// The colour behind the portrait.
    std::string accent;

    double measure(const std::string& key) const {
        auto found = build.find(key);
        return found == build.end() ? 1.0 : found->second;
    }
};

} // namespace brazemire::bake::characters
