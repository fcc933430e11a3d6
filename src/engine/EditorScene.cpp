/*
 * Has the root's LayoutBuilder build the named layout when the scene starts, and does nothing when
 * the scene has no entity or the root has no builder.
 */
#include "engine/EditorScene.h"

#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"

namespace brazemire::engine {

EditorScene::EditorScene(std::string layoutName, bool opaque) : Scene(opaque), _layoutName(std::move(layoutName)) {}

void EditorScene::onStart() {
    Entity* self = entityPointer();
    auto builder = self ? getRootComponent<LayoutBuilder>(*self) : nullptr;
    if (!builder) {
        return;
    }
    _layout = builder->build(_layoutName, *self);
    // Building starts the placed objects, whose code may dispose this scene; the hook is then
    // skipped.
    if (_layout && !isDisposed()) {
        onLayoutReady(*_layout);
    }
}

} // namespace brazemire::engine
