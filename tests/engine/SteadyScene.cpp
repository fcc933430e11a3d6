/*
 * Builds a fixed scene of many sprites and steps it frame by frame, for measurements that need a
 * steady load. The constructor fills a grid with mixed sprites, animations and one script; frame()
 * then updates the tree, draws through the batcher and releases what was put off.
 */
#include "SteadyScene.h"

#include "engine/DeferredRelease.h"
#include "engine/DrawContext.h"
#include "engine/Ease.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"

namespace brazemire::engine::testing {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kColumns = 100;

} // namespace

SteadyScene::SteadyScene(const std::shared_ptr<Font>& font) {
    _root->addComponent(_director);
    auto scene = Entity::create("scene");
    scene->addComponent(std::make_shared<Scene>());
    _director->push(scene);
    auto sheet = makeTexture(512, 512, 2);
    for (int i = 0; i < kSprites; ++i) {
        auto entity = Entity::create();
        std::shared_ptr<Sprite> sprite;
        // Of 5000 sprites, 100 are fills, 20 are ellipses and, given a font, 10 are texts; the
        // other 4870 are images. The remainders 0, 1 and 2 keep the cases from overlapping.
        if (i % 50 == 0) {
            sprite = std::make_shared<FillSprite>(Rgba{240, 140, 40, 255}, 8, 8);
        } else if (i % 250 == 1) {
            auto shape = std::make_shared<ShapeSprite>();
            shape->fillEllipse({0, 0, 12, 12}, {42, 157, 143, 255});
            sprite = shape;
        } else if (font && i % 500 == 2) {
            sprite = std::make_shared<TextSprite>(font, "Quiche Lorraine", 18);
        } else {
            // Sixteen pictures side by side on one sheet: i = 17 takes the one at x = 16.
            sprite = std::make_shared<ImageSprite>(sheet->subTexture({double(i % 16) * 16, 0, 16, 16}));
        }
        // Sprite 4999 lands in column 99 and row 49, at (990, 735).
        const int column = i % kColumns;
        const int row = i / kColumns;
        sprite->setXY(column * 10.0, row * 15.0);
        // At 1/60 s a frame, these 500 animated sprites keep moving for 60,000 frames.
        if (i % 10 == 0) {
            sprite->rotation.animateTo(360, 1000);
            sprite->alpha.animateTo(0.5, 1000, ease::sineInOut);
        }
        entity->addComponent(sprite);
        scene->addChild(entity);
    }
    auto runner = std::make_shared<ScriptRunner>();
    auto blinking = scene->children().front();
    blinking->addComponent(runner);
    Sprite& target = *blinking->sprite();
    runner->run(script::repeat(script::sequenceOf(script::animateTo(target, target.alpha, 0, 1),
                                                  script::animateTo(target, target.alpha, 1, 1)),
                               -1));
}

SteadyScene::~SteadyScene() {
    // Runs before the members are destroyed, so the tree is taken down while the batcher and walk
    // still exist.
    _root->dispose();
    DeferredRelease::releaseAll();
}

void SteadyScene::frame() {
    // Due work is settled before the update, and drawing follows both updates, so the picture
    // shows this frame's values. Releases come last, after present().
    _settle.runDue();
    _walk.update(*_root, kFrame);
    _director->updateTopScene(_walk, kFrame);
    _batcher.begin({0, 0, 0, 255});
    _director->drawScenes(_walk, DrawContext{_batcher, {}, 1, {}});
    _batcher.present();
    DeferredRelease::releaseAll();
}

} // namespace brazemire::engine::testing
