#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

struct LayoutObject;

/// A component that a layout places by class path.
///
/// A class declares its editor properties in its constructor, bound to its own fields; the layout sets the
/// ones it names after construction and before the object is added and started. A property the layout leaves
/// out keeps the class default. Every editor object occupies the editor-object kind of its entity.
class EditorObject : public Component {
public:
    static constexpr ComponentKind kKind = kind::editorObject;
    ComponentKind kind() const final { return kKind; }

    /// The placed object's record; null for an object made in code.
    const LayoutObject* layoutObject() const { return _record; }
    /// Sets a declared property from the layout's value; false for a name not declared or a value of the
    /// wrong kind, which leaves the field as it was.
    bool setProperty(std::string_view name, const Json& value);

protected:
    void declareProperty(std::string name, double& field);
    void declareProperty(std::string name, int& field);
    void declareProperty(std::string name, bool& field);
    void declareProperty(std::string name, std::string& field);
    /// A text property whose default is none.
    void declareProperty(std::string name, std::optional<std::string>& field);
    /// A colour given as a number 0xRRGGBB or as text "#rrggbb", "#rrggbbaa" or "0xRRGGBB".
    void declareProperty(std::string name, Rgba& field);

private:
    friend class LayoutBuilder;
    struct Property {
        std::string name;
        std::function<bool(const Json&)> assign;
    };
    std::vector<Property> _properties;
    const LayoutObject* _record = nullptr;
    std::shared_ptr<const void> _recordOwner;
};

} // namespace brazemire::engine
