#pragma once

#include "engine/Color.h"
#include "engine/LayoutObject.h"
#include "platform/Result.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

/// A ".scene" file read: the design size, an optional background colour, layers of placed objects in drawing
/// order, and templates that code spawns later. Named styles are already applied to every object.
class LayoutDocument {
public:
    struct Layer {
        std::string name;
        std::vector<LayoutObject> objects;
    };

    /// Reads a layout; a failure names `sourceName` and the object at fault.
    static platform::Result<std::shared_ptr<const LayoutDocument>> parse(std::string_view text,
                                                                         std::string_view sourceName);

    double width() const { return _width; }
    double height() const { return _height; }
    const std::optional<Rgba>& background() const { return _background; }
    const std::vector<Layer>& layers() const { return _layers; }
    /// A template by name, or null.
    const LayoutObject* findTemplate(std::string_view name) const;

private:
    double _width = 1025;
    double _height = 771;
    std::optional<Rgba> _background;
    std::vector<Layer> _layers;
    std::map<std::string, LayoutObject, std::less<>> _templates;
};

} // namespace brazemire::engine
