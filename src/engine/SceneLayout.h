#pragma once

#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::engine {

class LayoutDocument;
struct LayoutObject;
class Stage;

/// The root sprite of a built layout: the design area, scaled to fit the stage and centred on it, with the
/// layout's layers and named objects beneath it. Docked widgets follow the screen's edges at every resize.
class SceneLayout : public Sprite {
public:
    SceneLayout(std::shared_ptr<const LayoutDocument> document, std::string name);

    const std::string& name() const { return _name; }
    const LayoutDocument& document() const { return *_document; }
    const std::shared_ptr<const LayoutDocument>& sharedDocument() const { return _document; }

    /// The entity of a placed object by name, or null; the first in drawing order when names repeat.
    std::shared_ptr<Entity> findEntity(std::string_view name) const;
    /// The component of T's kind that is a T, on the named object's entity or its first descendant; or null.
    template <typename T>
    std::shared_ptr<T> find(std::string_view name) const {
        auto entity = findEntity(name);
        return entity ? entity->getComponentFromChildren<T>() : nullptr;
    }
    /// Like find(), for objects the screen cannot do without: a miss is reported (the driver fails the run on
    /// it) and a detached stand-in is handed back, so the caller goes on without a crash.
    template <typename T>
    T& get(std::string_view name) {
        if (auto found = find<T>(name)) {
            return *found;
        }
        reportMissing(name);
        auto standIn = std::make_shared<T>();
        _standIns.push_back(standIn);
        return *standIn;
    }
    /// The record a placed object was built from, or null.
    const LayoutObject* record(std::string_view name) const;
    /// The entities of every placed object whose component of T's kind is a T, in drawing order.
    template <typename T>
    std::vector<std::shared_ptr<T>> findAll() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& placed : _placed) {
            if (auto entity = placed.entity.lock()) {
                if (auto component = entity->getComponent<T>()) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }
    /// The entities placed with an editor class, by class path, in drawing order.
    std::vector<std::shared_ptr<Entity>> findAllOfClass(std::string_view classPath) const;
    /// A layer's entity by name, or null.
    std::shared_ptr<Entity> layer(std::string_view name) const;

    /// Builds a template of the layout under `parent` and starts it; null for an unknown template.
    std::shared_ptr<Entity> spawn(std::string_view templateName, Entity& parent);

    /// Fits the layout to the stage again and moves docked widgets to the screen's edges.
    void fitTo(const Stage& stage);

    double naturalWidth() const override;
    double naturalHeight() const override;
    /// Draws the layout's background over the visible area when its scene is opaque.
    void draw(const DrawContext& context) const override;

    /// Records a placed object; the layout builder calls it as it goes.
    void registerObject(const LayoutObject& record, const std::shared_ptr<Entity>& entity);
    void registerLayer(std::string name, const std::shared_ptr<Entity>& entity);

protected:
    void onStart() override;

private:
    struct Placed {
        const LayoutObject* record;
        std::weak_ptr<Entity> entity;
        Point docked; ///< the shift docking gave it at the last fit
    };
    void reportMissing(std::string_view name) const;
    void applyDocking(const Stage& stage);

    std::shared_ptr<const LayoutDocument> _document;
    std::string _name;
    std::vector<Placed> _placed;
    std::vector<std::pair<std::string, std::weak_ptr<Entity>>> _layers;
    std::vector<std::shared_ptr<Component>> _standIns;
    Rect _visibleArea;
};

} // namespace brazemire::engine
