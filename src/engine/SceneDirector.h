#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace brazemire::engine {

class Entity;
class SceneTransition;
class TreeWalk;
struct DrawContext;

/// The stack of scenes, on the root. Only the top scene is updated; covered scenes are drawn down to the
/// nearest opaque one and stand still.
///
/// Each scene is an entity holding a Scene component; the director keeps it under the root. Starting a push,
/// pop or unwind while a transition runs first completes that transition. A scene that leaves is disposed
/// when its transition ends, or at once, before the call returns, without one.
class SceneDirector : public Component {
public:
    static constexpr ComponentKind kKind = kind::sceneDirector;
    ComponentKind kind() const final { return kKind; }

    /// Puts a scene on top; the old top stays below it, hidden.
    void push(const std::shared_ptr<Entity>& scene, std::shared_ptr<SceneTransition> transition = nullptr);
    /// Removes the top scene; the one below is on top again. Nothing happens on an empty stack.
    void pop(std::shared_ptr<SceneTransition> transition = nullptr);
    /// Replaces the whole stack with one scene: every scene below the top goes at once, the old top when the
    /// transition ends.
    void unwindTo(const std::shared_ptr<Entity>& scene, std::shared_ptr<SceneTransition> transition = nullptr);

    /// The top scene, or null.
    std::shared_ptr<Entity> topScene() const;
    /// The stack, bottom first.
    const std::vector<std::shared_ptr<Entity>>& scenes() const { return _stack; }
    bool isTransitioning() const { return _transition != nullptr; }

    /// Updates the top scene's subtree; the frame loop calls it after the root's own update.
    void updateTopScene(TreeWalk& walk, double elapsedSeconds);
    /// Draws the scenes that show, bottom first, and any scene still leaving.
    void drawScenes(TreeWalk& walk, const DrawContext& context);

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    void finishTransition();
    void begin(std::shared_ptr<SceneTransition> transition, const std::shared_ptr<Entity>& outgoing,
               const std::shared_ptr<Entity>& incoming);
    void adopt(const std::shared_ptr<Entity>& scene);
    void discard(const std::shared_ptr<Entity>& scene);
    void announceHidden(const std::shared_ptr<Entity>& scene);
    void announceTopShown();

    /// A scene on its way out, drawn above the stack (a pop) or beneath it (an unwind) until its transition
    /// ends.
    struct Leaving {
        std::shared_ptr<Entity> entity;
        bool above;
    };

    std::vector<std::shared_ptr<Entity>> _stack;
    std::vector<Leaving> _leaving;
    std::shared_ptr<SceneTransition> _transition;
    std::weak_ptr<Entity> _outgoing;
    std::weak_ptr<Entity> _shownTop;
};

} // namespace brazemire::engine
