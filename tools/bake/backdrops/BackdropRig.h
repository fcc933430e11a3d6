#pragma once

#include <map>
#include <string>
#include <vector>

namespace brazemire::bake::backdrops {

/// One picture of a backdrop's page: an SVG fragment drawn in its own cell, the point of it that sits on its
/// bone, and the part of the cell that the atlas region covers (all of it, but for flat fills).
struct BackdropPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string svg;
    double anchorX = 0;
    double anchorY = 0;
    int regionX = 0;
    int regionY = 0;
    int regionWidth = 0;
    int regionHeight = 0;
    // Where the packer put the cell on the page.
    int pageX = 0;
    int pageY = 0;
};

/// A key of a bone timeline: its time and one (rotate) or two (translate, scale) values. A straight key
/// moves to the next at an even pace (spins, drifts); the others ease in and out.
struct BackdropKey {
    double time = 0;
    double first = 0;
    double second = 0;
    bool straight = false;
};

/// The three files of one backdrop skeleton.
struct BackdropFiles {
    std::string atlas;
    std::string skeleton;
    std::string pageSvg;
    int pageWidth = 0;
    int pageHeight = 0;
};

/// A full-screen animated backdrop as a skeleton: pictures on bones under the root (y up, the origin at the
/// stage's centre), with the two animations every backdrop has, "Reveal" (played once; its last pose is
/// held) and "Loop" (ends where it starts).
class BackdropRig {
public:
    BackdropRig(std::string name, double width, double height);

    double halfWidth() const { return _width / 2; }
    double halfHeight() const { return _height / 2; }

    void addPicture(BackdropPicture picture);
    const BackdropPicture* picture(const std::string& name) const;

    /// Adds a bone and gives its name back.
    std::string bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0);
    /// A slot on `bone` showing `picture`, drawn `width` x `height` (its region's size when 0).
    void slot(const std::string& name, const std::string& bone, const std::string& picture, double width = 0,
              double height = 0);
    void keys(const std::string& animation, const std::string& bone, const std::string& kind,
              std::vector<BackdropKey> keys);

    bool hasBone(const std::string& name) const;
    /// Lays out the pictures on one page and writes the atlas, skeleton and page drawing.
    BackdropFiles write() const;

private:
    struct Bone {
        std::string name;
        std::string parent;
        double x = 0;
        double y = 0;
        double rotation = 0;
    };
    struct Slot {
        std::string name;
        std::string bone;
        std::string picture;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    using Timelines = std::map<std::string, std::map<std::string, std::vector<BackdropKey>>>;

    std::pair<int, int> pack(std::vector<BackdropPicture>& pictures) const;

    std::string _name;
    double _width;
    double _height;
    std::vector<BackdropPicture> _pictures;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::map<std::string, Timelines> _animations;
};

} // namespace brazemire::bake::backdrops
