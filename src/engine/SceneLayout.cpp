/*
 * Finds the objects of a built layout by name or class and keeps the layout fitted to the stage.
 * registerObject() and registerLayer() fill the lists that the lookups walk in order, and spawn()
 * adds to the built objects later through the LayoutBuilder on the root. fitTo() sets scale and
 * position, stores the visible area that draw() fills with the background, and shifts docked
 * objects; after onStart() it runs at every resize of the stage.
 */
#include "engine/SceneLayout.h"

#include "engine/DrawBatcher.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/LayoutObject.h"
#include "engine/RuntimeServices.h"
#include "engine/Scene.h"
#include "engine/SpriteDrawing.h"
#include "engine/Stage.h"
#include "engine/TreeWalk.h"

namespace brazemire::engine {

SceneLayout::SceneLayout(std::shared_ptr<const LayoutDocument> document, std::string name)
    : _document(std::move(document)), _name(std::move(name)) {}

// Entries whose entity is gone or disposed are passed over, so a later object of the same name can
// be found; record() instead answers with the first entry, whether or not its entity still lives.
std::shared_ptr<Entity> SceneLayout::findEntity(std::string_view name) const {
    for (const Placed& placed : _placed) {
        if (placed.record->name == name) {
            if (auto entity = placed.entity.lock(); entity && !entity->isDisposed()) {
                return entity;
            }
        }
    }
    return nullptr;
}

const LayoutObject* SceneLayout::record(std::string_view name) const {
    for (const Placed& placed : _placed) {
        if (placed.record->name == name) {
            return placed.record;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Entity>> SceneLayout::findAllOfClass(std::string_view classPath) const {
    std::vector<std::shared_ptr<Entity>> found;
    for (const Placed& placed : _placed) {
        if (placed.record->className == classPath) {
            if (auto entity = placed.entity.lock(); entity && !entity->isDisposed()) {
                found.push_back(entity);
            }
        }
    }
    return found;
}

// The first layer of that name decides: if its entity is gone the answer is null, and no later
// layer is tried.
std::shared_ptr<Entity> SceneLayout::layer(std::string_view name) const {
    for (const auto& [layerName, entity] : _layers) {
        if (layerName == name) {
            return entity.lock();
        }
    }
    return nullptr;
}

std::shared_ptr<Entity> SceneLayout::spawn(std::string_view templateName, Entity& parent) {
    const LayoutObject* record = _document->findTemplate(templateName);
    Entity* self = entityPointer();
    auto builder = self ? getRootComponent<LayoutBuilder>(*self) : nullptr;
    if (!record || !builder) {
        reportMissing(templateName);
        return nullptr;
    }
    auto built = builder->buildObject(*record, *this, parent);
    // Docks before the start below, so the new object's start code sees its docked position.
    // Objects docked earlier move by zero unless the visible area has changed.
    if (auto stage = getRootComponent<Stage>(*self)) {
        applyDocking(*stage);
    }
    TreeWalk().start(*built);
    return built;
}

// Keeps a plain pointer to the record, which must therefore outlive this layout's use of it, and
// only a weak reference to the entity, so being listed does not keep an object alive.
void SceneLayout::registerObject(const LayoutObject& record, const std::shared_ptr<Entity>& entity) {
    _placed.push_back({&record, entity, {}});
}

void SceneLayout::registerLayer(std::string name, const std::shared_ptr<Entity>& entity) {
    _layers.emplace_back(std::move(name), entity);
}

void SceneLayout::fitTo(const Stage& stage) {
    setScale(stage.scale());
    setXY(stage.designOrigin().x, stage.designOrigin().y);
    _visibleArea = stage.visibleArea();
    applyDocking(stage);
}

// Left wins over right and top over bottom when both are set. For a design width of 1000 and a
// visible area from -100 to 1100, a left dock shifts by -100 and a right dock by 1100 - 1000 =
// 100. If the right edge then goes to 1150, the offset is 150 and the sprite moves by 150 - 100 =
// 50.
void SceneLayout::applyDocking(const Stage& stage) {
    const Rect visible = stage.visibleArea();
    for (Placed& placed : _placed) {
        const Dock& dock = placed.record->dock;
        auto entity = placed.entity.lock();
        Sprite* sprite = entity ? entity->sprite() : nullptr;
        if (!dock.any() || !sprite) {
            continue;
        }
        Point offset;
        if (dock.left) {
            offset.x = visible.x;
        } else if (dock.right) {
            offset.x = visible.right() - _document->width();
        }
        if (dock.top) {
            offset.y = visible.y;
        } else if (dock.bottom) {
            offset.y = visible.bottom() - _document->height();
        }
        // Moved by the change since the last fit, so positions set by code since then are kept.
        sprite->x.set(sprite->x + offset.x - placed.docked.x);
        sprite->y.set(sprite->y + offset.y - placed.docked.y);
        placed.docked = offset;
    }
}

// Connects only; the layout is not fitted here. The stage is captured weakly because its own
// signal holds the listener, and a shared pointer there would keep the stage alive.
void SceneLayout::onStart() {
    Entity* self = entityPointer();
    if (auto stage = self ? getRootComponent<Stage>(*self) : nullptr) {
        std::weak_ptr<Stage> weakStage = stage;
        stage->signalResized.connect(*this, [this, weakStage] {
            if (auto current = weakStage.lock()) {
                fitTo(*current);
            }
        });
    }
}

double SceneLayout::naturalWidth() const {
    return _document->width();
}

double SceneLayout::naturalHeight() const {
    return _document->height();
}

void SceneLayout::draw(const DrawContext& context) const {
    const auto& background = _document->background();
    if (!background) {
        return;
    }
    Entity* self = entityPointer();
    auto scene = self ? self->getComponentFromParents<Scene>() : nullptr;
    // A layout with no Scene above it still draws its background; only a scene marked as not
    // opaque leaves it out, so that the scenes below show through.
    if (scene && !scene->isOpaque()) {
        return;
    }
    Point corners[4];
    cornersOf(context, _visibleArea, corners);
    context.batcher.quad(nullptr, blendMode(), corners, {}, shadeOf(context, *background));
}

void SceneLayout::reportMissing(std::string_view name) const {
    Entity* self = entityPointer();
    if (auto services = self ? getRootComponent<RuntimeServices>(*self) : nullptr) {
        services->reportProblem("The layout \"" + _name + "\" has no object called \"" + std::string(name) + "\"");
    }
}

} // namespace brazemire::engine
