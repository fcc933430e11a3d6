/*
 * Works out where each bone stands and which look each slot shows at one moment, and writes the
 * result as SVG. The constructor does the timing: it samples the bone tracks, chains the local
 * transforms into world transforms and picks the slot looks. body then places the figure's
 * fragments by those stored results, and svg wraps that group in a sized document. The rig and
 * figure given to body or svg should be the ones the pose was built from.
 */
#include "characters/Pose.h"

#include <cmath>
#include <fmt/core.h>
#include <numbers>

namespace brazemire::bake::characters {

namespace {

// The y of the Bezier ease at progress x, found by bisection on its x.
double eased(double x) {
    // One coordinate of a cubic Bezier that runs from 0 to 1; p1 and p2 are that coordinate of the
    // two handles.
    auto bezier = [](double t, double p1, double p2) {
        double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    // The curve's x rises steadily with t, so halving the range 30 times pins t down to about a
    // billionth. A progress of 0.2266 is met at t = 0.25 and eases to 0.156; 0.5 stays 0.5.
    double low = 0, high = 1;
    for (int i = 0; i < 30; ++i) {
        double mid = (low + high) / 2;
        (bezier(mid, kEase[0], kEase[2]) < x ? low : high) = mid;
    }
    return bezier((low + high) / 2, kEase[1], kEase[3]);
}

// A timeline's value at `time`: held before the first and after the last key, eased between.
void sample(const std::vector<RigKey>& keys, double time, double& a, double& b) {
    // Leaves a and b as the caller set them, so their starting values serve as the defaults for a
    // missing timeline.
    if (keys.empty()) {
        return;
    }
    if (time <= keys.front().time) {
        a = keys.front().a, b = keys.front().b;
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys must be in time order. The strict comparison means the span divided by below is
        // above zero, even where two keys share a time. Time 0.5 between keys at 0.4 and 0.8 is a
        // progress of 0.25.
        if (time < keys[i].time) {
            double p = eased((time - keys[i - 1].time) / (keys[i].time - keys[i - 1].time));
            a = keys[i - 1].a + (keys[i].a - keys[i - 1].a) * p;
            b = keys[i - 1].b + (keys[i].b - keys[i - 1].b) * p;
            return;
        }
    }
    a = keys.back().a, b = keys.back().b;
}

// An empty key marks an offset that the build does not change.
double stretch(const std::string& key, const Figure& figure) {
    return key.empty() ? 1.0 : figure.measure(key);
}

} // namespace

double setupX(const RigBone& bone, const Figure& figure) {
    return bone.x * stretch(bone.stretchX, figure);
}
double setupY(const RigBone& bone, const Figure& figure) {
    return bone.y * stretch(bone.stretchY, figure);
}

// Applies local first and this transform second, so a bone's world transform is
// parent.then(local), not the other way round.
Affine Affine::then(const Affine& local) const {
    return {a * local.a + b * local.c, a * local.b + b * local.d,        c * local.a + d * local.c,
            c * local.b + d * local.d, a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty};
}

// Scales, then turns, then moves. With y up, positive degrees turn anticlockwise: at 90 degrees
// the point (1, 0) goes to (0, 1) before the move.
Affine Affine::local(double x, double y, double degrees, double scaleX, double scaleY) {
    double radians = degrees * std::numbers::pi / 180;
    double cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * scaleX, -sine * scaleY, sine * scaleX, cosine * scaleY, x, y};
}

Pose::Pose(const Rig& rig, const Figure& figure, const RigAnimation* animation, double time) {
    // Parents must come before their children in the rig, because a child looks up its parent's
    // finished transform and at() throws if it is not there yet.
    for (const RigBone& bone : rig.bones()) {
        double x = setupX(bone, figure), y = setupY(bone, figure), rotation = bone.rotation;
        double scaleX = 1, scaleY = 1;
        if (animation) {
            auto track = animation->bones.find(bone.name);
            if (track != animation->bones.end()) {
                // Rotation and translation are added to the setup pose, so they start at 0; scale
                // takes the place of the 1 set above. The translation is not stretched by the
                // build.
                double angle = 0, unused = 0, dx = 0, dy = 0;
                sample(track->second.rotate, time, angle, unused);
                sample(track->second.translate, time, dx, dy);
                sample(track->second.scale, time, scaleX, scaleY);
                rotation += angle;
                x += dx;
                y += dy;
            }
        }
        Affine local = Affine::local(x, y, rotation, scaleX, scaleY);
        _world[bone.name] = bone.parent.empty() ? local : _world.at(bone.parent).then(local);
    }
    for (const RigSlot& slot : rig.slots()) {
        std::string look = slot.attachment;
        if (animation) {
            auto keys = animation->slots.find(slot.name);
            if (keys != animation->slots.end()) {
                // Looks switch without easing: the last key at or before the time wins, and before
                // the first key the setup attachment stays. The small tolerance lets a time that
                // rounding left just short of a key still count as reaching it.
                for (const RigKey& key : keys->second) {
                    if (key.time <= time + 1e-9) {
                        look = key.look;
                    }
                }
            }
        }
        _looks[slot.name] = look == "none" ? "" : look;
    }
}

std::string Pose::svg(const Rig& rig, const Figure& figure, double left, double top, double width, double height,
                      double density, const std::string& backdrop) const {
    // The pixel size is rounded to whole numbers while the view box stays in design units: 120
    // units at density 2 make 240 pixels.
    std::string out = fmt::format(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" viewBox="{:.2f} {:.2f} {:.2f} {:.2f}">)~",
        width * density, height * density, left, top, width, height);
    // SVG paints in document order, so the backdrop has to come before the figure to lie behind
    // it.
    return out + backdrop + body(rig, figure) + "</svg>";
}

std::string Pose::body(const Rig& rig, const Figure& figure) const {
    // Fragments inherit this outline unless they set their own. The colour is the same ink that
    // CharacterLook.cpp mixes into its dark shades, so change both together.
    std::string out = R"~(<g stroke="#3b2a35" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round">)~";
    // Slot order is paint order: later slots cover earlier ones. A slot whose look has no drawing
    // in this figure is skipped without a problem.
    for (const RigSlot& slot : rig.slots()) {
        const std::string& look = _looks.at(slot.name);
        auto parts = figure.parts.find(slot.name);
        if (look.empty() || parts == figure.parts.end() || !parts->second.contains(look)) {
            continue;
        }
        // Bone space and the picture both have y down here, the skeleton y up: flip in, transform, flip out.
        const Affine& m = _world.at(slot.bone);
        // SVG lists a matrix column by column, hence c before b, and the double flip negates b, c
        // and ty. A quarter turn (0, -1, 1, 0) is written as 0 -1 1 0 and sends (1, 0) to (0, -1),
        // which is up in the picture.
        out += fmt::format(R"~(<g transform="matrix({:.5f} {:.5f} {:.5f} {:.5f} {:.3f} {:.3f})">)~", m.a, -m.c, -m.b,
                           m.d, m.tx, -m.ty);
        out += parts->second.at(look);
        out += "</g>";
    }
    return out + "</g>";
}

} // namespace brazemire::bake::characters
