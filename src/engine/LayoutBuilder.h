#pragma once

#include "engine/Component.h"
#include "engine/EditorClassRegistry.h"

#include <memory>
#include <string>

namespace brazemire::engine {

class Entity;
class LayoutDocument;
struct LayoutObject;
class SceneLayout;

/// Builds layouts into entities, on the root: one entity a placed object, its picture, fill, shape or text as
/// the entity's sprite, and its editor class (from the registry) constructed, given its properties, and
/// added.
class LayoutBuilder : public Component {
public:
    static constexpr ComponentKind kKind = kind::layoutBuilder;
    ComponentKind kind() const final { return kKind; }

    EditorClassRegistry& classes() { return _classes; }

    /// Builds the named layout of the loaded packs on a new child entity of `parent`, fitted to the stage,
    /// and starts its placed objects. Null, reported, when no loaded pack holds it.
    std::shared_ptr<SceneLayout> build(const std::string& layoutName, Entity& parent);
    /// Builds a layout document the same way.
    std::shared_ptr<SceneLayout> build(const std::shared_ptr<const LayoutDocument>& document, const std::string& name,
                                       Entity& parent);
    /// Builds one placed object (and its children) under `parent`, registering it with `layout`; not started.
    std::shared_ptr<Entity> buildObject(const LayoutObject& record, SceneLayout& layout, Entity& parent);

private:
    EditorClassRegistry _classes;
};

} // namespace brazemire::engine
