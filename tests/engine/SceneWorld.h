#pragma once

#include "engine/DeferredRelease.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TreeWalk.h"

#include <cmath>
#include <memory>
#include <string>

namespace brazemire::engine::testing {

/// A root with a director and an input dispatcher, updated the way the frame loop does it.
struct SceneWorld {
    static constexpr double kFrame = 1.0 / 60;

    SceneWorld() {
        root->addComponent(director);
        root->addComponent(input);
    }
    ~SceneWorld() {
        root->dispose();
        DeferredRelease::releaseAll();
    }

    /// One frame; `elapsed` is the time at its end.
    void frame() {
        elapsed += kFrame;
        walk.update(*root, kFrame);
        director->updateTopScene(walk, kFrame);
        DeferredRelease::releaseAll();
    }
    void runFor(double seconds) {
        const auto frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            frame();
        }
    }
    std::shared_ptr<Entity> makeScene(const std::string& name, bool opaque = true) {
        auto scene = Entity::create(name);
        scene->addComponent(std::make_shared<Scene>(opaque));
        return scene;
    }

    std::shared_ptr<Entity> root = Entity::create("root");
    std::shared_ptr<SceneDirector> director = std::make_shared<SceneDirector>();
    std::shared_ptr<InputDispatcher> input = std::make_shared<InputDispatcher>();
    TreeWalk walk;
    double elapsed = 0;
};

} // namespace brazemire::engine::testing
