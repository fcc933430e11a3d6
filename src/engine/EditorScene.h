#pragma once

#include "engine/Scene.h"

#include <memory>
#include <string>

namespace brazemire::engine {

class SceneLayout;

/// A scene that shows a layout: when it starts it builds the layout of its name from the loaded packs, puts
/// it on a new child entity, starts every object placed in it, and then calls onLayoutReady. A layout that no
/// loaded pack holds is reported and leaves the scene empty.
class EditorScene : public Scene {
public:
    explicit EditorScene(std::string layoutName, bool opaque = true);

    const std::string& layoutName() const { return _layoutName; }
    /// The layout once built, else null.
    const std::shared_ptr<SceneLayout>& layout() const { return _layout; }

protected:
    void onStart() override;
    /// Runs once the layout is built and its objects have started.
    virtual void onLayoutReady(SceneLayout& layout) { (void)layout; }

private:
    std::string _layoutName;
    std::shared_ptr<SceneLayout> _layout;
};

} // namespace brazemire::engine
