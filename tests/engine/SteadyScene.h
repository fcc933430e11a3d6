#pragma once

#include "Fakes.h"
#include "engine/DrawBatcher.h"
#include "engine/Entity.h"
#include "engine/Font.h"
#include "engine/SceneDirector.h"
#include "engine/SettleQueue.h"
#include "engine/TreeWalk.h"

#include <memory>

namespace brazemire::engine::testing {

/// A busy screen of the size the game's fullest scenes reach: pictures from one sheet, fills, shapes, texts,
/// endless animations and a running script, stepped the way the frame loop steps it.
class SteadyScene {
public:
    static constexpr int kSprites = 5000;

    /// With a font, a few of the sprites are texts.
    explicit SteadyScene(const std::shared_ptr<Font>& font = nullptr);
    ~SteadyScene();

    /// Updates and draws one frame; everything after the first few frames is steady state.
    void frame();
    int drawCalls() const { return _batcher.drawCallsLastFrame(); }

private:
    NullRenderer _renderer;
    DrawBatcher _batcher{_renderer};
    TreeWalk _walk;
    SettleQueue _settle;
    std::shared_ptr<Entity> _root = Entity::create("root");
    std::shared_ptr<SceneDirector> _director = std::make_shared<SceneDirector>();
};

} // namespace brazemire::engine::testing
