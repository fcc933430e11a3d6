#pragma once

#include "characters/Figure.h"
#include "characters/Rig.h"

#include <map>
#include <string>

namespace brazemire::bake::characters {

/// A 2 x 3 affine transform, y pointing up: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Affine then(const Affine& local) const;
    static Affine local(double x, double y, double degrees, double scaleX, double scaleY);
};

/// The figure at one moment of an animation, worked out the way the game's skeleton player does it, so that
/// the pose pictures and previews show what the arena will show.
class Pose {
public:
    /// The setup pose when `animation` is none.
    Pose(const Rig& rig, const Figure& figure, const RigAnimation* animation, double time);

    const std::map<std::string, Affine>& world() const { return _world; }
    /// The look word a slot shows, "" for nothing.
    const std::map<std::string, std::string>& looks() const { return _looks; }

    /// An SVG document of the posed figure, `width` x `height` design units drawn at `density`, its view
    /// box starting at (left, top) in figure space (y down, feet at the origin).
    std::string svg(const Rig& rig, const Figure& figure, double left, double top, double width, double height,
                    double density, const std::string& backdrop = "") const;

    /// The posed figure as one SVG group in figure space (y down, feet at the origin).
    std::string body(const Rig& rig, const Figure& figure) const;

    /// Where a bone sits, in figure space with y down.
    double boneX(const std::string& bone) const { return _world.at(bone).tx; }
    double boneDownY(const std::string& bone) const { return -_world.at(bone).ty; }

private:
    std::map<std::string, Affine> _world;
    std::map<std::string, std::string> _looks;
};

/// The setup offset of a bone for a figure's build.
double setupX(const RigBone& bone, const Figure& figure);
double setupY(const RigBone& bone, const Figure& figure);

/// The ease every key of the rig's animations moves with, as the skeleton format's Bezier handles.
constexpr double kEase[4] = {0.25, 0.0, 0.75, 1.0};

} // namespace brazemire::bake::characters
