#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {

/// Which screen edges a widget keeps its distance to, whatever the screen's shape.
struct Dock {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool any() const { return left || right || top || bottom; }
};

/// One placed object of a layout as its file gives it, its style applied.
struct LayoutObject {
    /// What the object draws: "empty", "image", "fill", "pattern", "text", "rect", "ellipse", "polygon",
    /// "polyline".
    std::string type = "empty";
    std::string name;
    double x = 0;
    double y = 0;
    /// The placed size; for a picture its natural size unless the file says otherwise.
    double width = 0;
    double height = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double anchorX = 0;
    double anchorY = 0;
    /// Anchors given as fractions of the size ("anchor": "center" is 0.5, 0.5), resolved once the size is
    /// known.
    std::optional<Point> relativeAnchor;
    double alpha = 1;
    bool visible = true;
    bool pointerEnabled = true;
    /// Clips the children to the object's rectangle.
    bool clip = false;
    Dock dock;

    /// A picture: an asset name, or "sheet#item" for an item of a texture-packer sheet.
    std::string picture;
    /// A rectangle of the picture to show, in its design units.
    std::optional<Rect> sourceRect;
    /// Colours of fills, text and shapes.
    Rgba fillColor{192, 192, 192, 255};
    Rgba strokeColor{153, 153, 153, 255};
    double strokeWidth = 0;
    std::vector<Point> points;

    std::string text;
    Rgba textColor{0, 0, 0, 255};
    std::string font;
    double fontSize = 24;
    bool bold = false;
    double wrapWidth = 0;
    double lineSpacing = 1;
    std::string align = "left";
    double outlineWidth = 0;
    Rgba outlineColor{0, 0, 0, 255};

    /// The editor class placed on the object, by class path, and the properties set on it.
    std::string className;
    Json properties;

    std::vector<LayoutObject> children;
};

} // namespace brazemire::engine
