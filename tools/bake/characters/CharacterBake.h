#pragma once

#include "bake/Diagnostic.h"
#include "characters/Figure.h"
#include "characters/Rig.h"
#include "characters/SvgRaster.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::characters {

/// A still picture of a character: the file name word ("neutral", "taunt") and the moment of the animation
/// it is taken from.
struct PoseShot {
    std::string pose;
    std::string animation;
    double progress = 0;
};

/// Turns figures into what the game loads: a skeleton folder (atlas page, atlas text, skeleton JSON), pose
/// pictures and portraits.
class CharacterBake {
public:
    /// The pose pictures the game names for a kind of character.
    static std::vector<PoseShot> shots(const std::string& kind);
    /// The animation set a kind plays: "chef" for chefs and enemies, "judge" for judges, "announcer" for the host.
    static std::string animationSet(const std::string& kind);

    /// Writes the atlas text, the skeleton JSON and the page picture (named after the page file's name) of
    /// the figure playing `set`. Regions are stored unrotated and untrimmed, one page, origin at the feet.
    static Diagnostics writeSkeleton(const Rig& rig, const Figure& figure, const std::string& set,
                                     const std::filesystem::path& atlas, const std::filesystem::path& skeleton,
                                     const std::filesystem::path& page);

    /// The figure as `shot` shows it at `density`, cropped to the figure; none, with a problem, on failure.
    static std::optional<Picture> drawPose(const Rig& rig, const Figure& figure, const PoseShot& shot, double density,
                                           Diagnostics& problems);

    /// Draws the figure as `shot` shows it at `density`, cropped to the figure.
    static Diagnostics writePose(const Rig& rig, const Figure& figure, const PoseShot& shot, double density,
                                 const std::filesystem::path& output);

    /// Draws each shot into its output on one shared canvas (the union of the figure's extents), so that
    /// the pictures can follow each other as a flipbook without the figure jumping.
    static Diagnostics writeFrames(const Rig& rig, const Figure& figure, const std::vector<PoseShot>& shots,
                                   double density, const std::vector<std::filesystem::path>& outputs);

    /// Head and shoulders in the setup pose on a rounded tile of the figure's accent colour, `size` design
    /// units square.
    static std::string portraitSvg(const Rig& rig, const Figure& figure, double size, double density);

    /// Several moments of every animation of `set`, one row an animation, for looking the figure over.
    static Diagnostics writePreview(const Rig& rig, const Figure& figure, const std::string& set, int frames,
                                    const std::filesystem::path& output);
};

} // namespace brazemire::bake::characters
