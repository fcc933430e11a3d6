#pragma once

#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "engine/TreeWalk.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "support/SteppedRun.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::test {

/// A run with the game's font, the root's font fetcher and audio player, and a loaded pack "widgets" that holds
/// the font and whatever pictures the test puts in it.
class WidgetRun {
public:
    using Files = std::function<void(testing::TestPacks&)>;

    explicit WidgetRun(const Files& addFiles = {}) : run(fill(packs, addFiles)) {
        run.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        run.root().addComponent(std::make_shared<gantrel::AudioPlayer>());
        run.preload({"widgets"});
    }

    /// A sprite on an entity of its own under the root.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> sprite, const std::string& name = "widget") {
        auto entity = engine::Entity::create(name);
        run.root().addChild(entity);
        entity->addComponent(sprite);
        return sprite;
    }

    /// Steps one entity's subtree alone, by a frame time that adds up exactly.
    void step(engine::Entity& entity, double seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            walk.update(entity, seconds);
        }
    }

    static testing::TestPacks& fill(testing::TestPacks& packs, const Files& addFiles) {
        packs.copyFile("widgets", "fonts/roboto.ttf", testing::kRobotoFile);
        if (addFiles) {
            addFiles(packs);
        }
        return packs;
    }

    testing::TestPacks packs;
    testing::SteppedRun run;
    engine::TreeWalk walk;
};

} // namespace brazemire::test
