#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brazemire::engine {
class SceneLayout;
class ScriptRunner;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {

class EzScene;
class SceneManager;

/// The controller of one screen. The scene manager adds it to the screen's layout once the layout is built,
/// so its start can use every placed object; it goes when its scene is popped or unwound.
class SceneComponent : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 17;
    engine::ComponentKind kind() const final { return kKind; }

    /// The name of the layout the controller is shown in unless its opener names another: its class's short
    /// name.
    virtual std::string className() const;

    /// Emitted by the controller itself when its screen closes; openers listen to it, mostly once.
    engine::Signal<> signalOnSceneClosed;

    /// The scene the manager made for this controller; set before the scene is shown.
    void assignScene(const std::shared_ptr<EzScene>& scene) { _assignedScene = scene; }
    std::shared_ptr<EzScene> assignedScene() const { return _assignedScene.lock(); }

protected:
    /// The layout the controller lives on, or null before it has been added to one.
    std::shared_ptr<engine::SceneLayout> layout() const;
    /// The app-wide scene manager, or null on an entity outside the game's tree.
    std::shared_ptr<SceneManager> sceneManager() const;
    /// Runs `action` after `seconds` of this screen's own time; covered screens stand still, and the call
    /// goes with the screen.
    std::shared_ptr<engine::ScriptRunner> callWithDelay(double seconds, std::function<void()> action);
    /// The picture of a placed object: its own sprite, or the first among its children's when it only holds
    /// them; null when the layout places no such object.
    engine::Sprite* placedSprite(std::string_view name) const;
    /// Plays a sound through the app's audio player, when there is one.
    void playSound(const std::string& path) const;

    void onDispose() override;

private:
    std::weak_ptr<EzScene> _assignedScene;
};

} // namespace brazemire::gantrel
