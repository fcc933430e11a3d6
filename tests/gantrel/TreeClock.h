#pragma once

#include "engine/DeferredRelease.h"
#include "engine/Entity.h"
#include "engine/SceneDirector.h"
#include "engine/TreeWalk.h"

#include <memory>

namespace brazemire::gantrel::testing {

/// A bare root with a scene director, stepped one sixtieth of a second at a time the way the frame loop does
/// it; enough for delayed calls and sequences, which need no packs or window.
struct TreeClock {
    static constexpr double kFrame = 1.0 / 60;

    TreeClock() { root->addComponent(director); }
    ~TreeClock() {
        root->dispose();
        engine::DeferredRelease::releaseAll();
    }

    void frame() {
        ++frames;
        walk.update(*root, kFrame);
        director->updateTopScene(walk, kFrame);
        engine::DeferredRelease::releaseAll();
    }
    /// Frames until `seconds` of time have passed since the start.
    void runUntil(double seconds) {
        while (now() < seconds - 1e-9) {
            frame();
        }
    }
    double now() const { return frames * kFrame; }

    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<engine::SceneDirector> director = std::make_shared<engine::SceneDirector>();
    engine::TreeWalk walk;
    int frames = 0;
};

} // namespace brazemire::gantrel::testing
