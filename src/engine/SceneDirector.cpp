/*
 * Changes a stack of scenes and decides which of them are updated and drawn. push(), pop() and
 * unwindTo() complete a running transition first, then rearrange _stack and announce what got
 * hidden. With a transition, the shown signal and the disposal of the scenes in _leaving wait for
 * finishTransition(), reached from onUpdate() or from the next change; without one, both happen
 * before the call returns. _shownTop remembers the scene last announced as shown, so that it is
 * not announced twice running.
 */
#include "engine/SceneDirector.h"

#include "engine/DrawContext.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"
#include "engine/TreeWalk.h"

#include <algorithm>

namespace brazemire::engine {

namespace {

// A scene without a Scene component counts as opaque, so the scenes below it are not drawn.
bool isOpaque(const Entity& scene) {
    auto marker = scene.getComponent<Scene>();
    return !marker || marker->isOpaque();
}

} // namespace

void SceneDirector::push(const std::shared_ptr<Entity>& scene, std::shared_ptr<SceneTransition> transition) {
    if (isDisposed() || !scene || scene->isDisposed() ||
        std::find(_stack.begin(), _stack.end(), scene) != _stack.end()) {
        return;
    }
    finishTransition();
    // Read after finishTransition(), whose listeners may have changed the top.
    const std::shared_ptr<Entity> covered = topScene();
    adopt(scene);
    _stack.push_back(scene);
    if (covered) {
        announceHidden(covered);
    }
    begin(std::move(transition), covered, scene);
}

void SceneDirector::pop(std::shared_ptr<SceneTransition> transition) {
    finishTransition();
    if (_stack.empty()) {
        return;
    }
    const std::shared_ptr<Entity> leaving = _stack.back();
    _stack.pop_back();
    announceHidden(leaving);
    if (transition) {
        // Off the stack but still drawn, above the rest, until finishTransition() disposes it.
        _leaving.push_back({leaving, true});
        begin(std::move(transition), leaving, topScene());
    } else {
        discard(leaving);
        announceTopShown();
    }
}

void SceneDirector::unwindTo(const std::shared_ptr<Entity>& scene, std::shared_ptr<SceneTransition> transition) {
    if (isDisposed() || !scene || scene->isDisposed()) {
        return;
    }
    finishTransition();
    std::vector<std::shared_ptr<Entity>> old = std::move(_stack);
    // The old scenes must be off _stack before discard() is called on them, as it spares any scene
    // it finds there.
    _stack.clear();
    std::shared_ptr<Entity> oldTop = old.empty() ? nullptr : old.back();
    // Unwinding A, B, C to C leaves no outgoing scene and disposes A and B; unwinding to B
    // disposes A, keeps B and makes C the outgoing scene.
    if (oldTop == scene) {
        oldTop = nullptr;
    } else if (oldTop) {
        old.pop_back();
    }
    for (const auto& below : old) {
        if (below != scene) {
            announceHidden(below);
            discard(below);
        }
    }
    adopt(scene);
    _stack.push_back(scene);
    if (oldTop) {
        announceHidden(oldTop);
        if (transition) {
            _leaving.push_back({oldTop, false});
        } else {
            discard(oldTop);
        }
    }
    begin(std::move(transition), oldTop, scene);
}

std::shared_ptr<Entity> SceneDirector::topScene() const {
    return _stack.empty() ? nullptr : _stack.back();
}

void SceneDirector::begin(std::shared_ptr<SceneTransition> transition, const std::shared_ptr<Entity>& outgoing,
                          const std::shared_ptr<Entity>& incoming) {
    if (!transition) {
        announceTopShown();
        return;
    }
    _transition = std::move(transition);
    _outgoing = outgoing;
    _transition->start(outgoing, incoming);
}

void SceneDirector::finishTransition() {
    if (!_transition) {
        return;
    }
    // Taken out first: a listener of the scenes' signals may start the next change from inside.
    std::shared_ptr<SceneTransition> finishing = std::move(_transition);
    _transition.reset();
    _outgoing.reset();
    finishing->complete();
    // Taken out before the disposals, so that _leaving is already empty if disposing a scene leads
    // to another change.
    std::vector<Leaving> leaving = std::move(_leaving);
    _leaving.clear();
    for (const auto& scene : leaving) {
        discard(scene.entity);
    }
    announceTopShown();
}

void SceneDirector::adopt(const std::shared_ptr<Entity>& scene) {
    if (Entity* owner = entityPointer()) {
        // Set before a new scene is added, and also on one that is already a child, so that no
        // scene sits under the owner without it.
        scene->setWalkedByOwner(true);
        if (scene->parentPointer() != owner) {
            owner->addChild(scene);
        }
    }
}

void SceneDirector::discard(const std::shared_ptr<Entity>& scene) {
    if (std::find(_stack.begin(), _stack.end(), scene) != _stack.end()) {
        return;
    }
    scene->dispose();
}

void SceneDirector::announceHidden(const std::shared_ptr<Entity>& scene) {
    // Forgetting the hidden scene lets it be announced again later: push B over A, pop B, and A
    // gets a second signalShown.
    if (_shownTop.lock() == scene) {
        _shownTop.reset();
    }
    if (auto marker = scene->getComponent<Scene>()) {
        marker->signalHidden.emit();
    }
}

void SceneDirector::announceTopShown() {
    const std::shared_ptr<Entity> top = topScene();
    if (!top || _shownTop.lock() == top) {
        return;
    }
    _shownTop = top;
    if (auto marker = top->getComponent<Scene>()) {
        marker->signalShown.emit();
    }
}

void SceneDirector::onUpdate(double elapsedSeconds) {
    if (_transition && _transition->update(elapsedSeconds)) {
        finishTransition();
    }
}

void SceneDirector::updateTopScene(TreeWalk& walk, double elapsedSeconds) {
    if (const std::shared_ptr<Entity> top = topScene()) {
        walk.update(*top, elapsedSeconds);
    }
}

void SceneDirector::drawScenes(TreeWalk& walk, const DrawContext& context) {
    for (const auto& scene : _leaving) {
        if (!scene.above) {
            walk.draw(*scene.entity, context);
        }
    }
    if (!_stack.empty()) {
        std::size_t first = _stack.size() - 1;
        // With A opaque and B and C above it not, the index goes from 2 down to 0 and all three
        // are drawn; the bottom scene ends the search whatever it is.
        while (first > 0 && !isOpaque(*_stack[first])) {
            --first;
        }
        // While a push runs its transition, the scene it covers still shows beneath the newcomer.
        if (const auto outgoing = _outgoing.lock()) {
            // Pushing opaque B over A gives first = 1, which would drop A at once; finding A at 0
            // moves the start back there, and further down if A is not opaque. After a pop or an
            // unwind the outgoing scene is not in the stack, so nothing changes.
            for (std::size_t i = 0; i < first; ++i) {
                if (_stack[i] == outgoing) {
                    first = i;
                    while (first > 0 && !isOpaque(*_stack[first])) {
                        --first;
                    }
                    break;
                }
            }
        }
        for (std::size_t i = first; i < _stack.size(); ++i) {
            walk.draw(*_stack[i], context);
        }
    }
    for (const auto& scene : _leaving) {
        if (scene.above) {
            walk.draw(*scene.entity, context);
        }
    }
}

void SceneDirector::onDispose() {
    // The transition is dropped without complete(), and no scene is announced or disposed here.
    _transition.reset();
    _leaving.clear();
    _stack.clear();
    Component::onDispose();
}

} // namespace brazemire::engine
