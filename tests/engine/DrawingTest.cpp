/*
 * Builds small entity trees, draws them through the tree walk and the batcher, and checks what
 * arrives at a fake device. A drawing test places its sprites with place(), calls drawFrame(),
 * then reads the calls, vertices and clips the renderer recorded. Those records cover the last
 * frame only, because beginning a frame clears them. The bounds test draws nothing and asks the
 * sprite directly.
 */
#include "Fakes.h"
#include "engine/DeferredRelease.h"
#include "engine/DrawBatcher.h"
#include "engine/DrawContext.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/PatternSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/Texture.h"
#include "engine/TexturePage.h"
#include "engine/TreeWalk.h"

#include <gtest/gtest.h>

namespace brazemire::engine {
namespace {

using testing::FakeRenderer;
using testing::makeTexture;

class DrawingTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so whatever was put off is released while
    // the renderer and the tree still exist.
    void TearDown() override { DeferredRelease::releaseAll(); }

    // Gives the new sprite an entity of its own under parent and returns just the sprite. The tree
    // keeps the entity, so a test nests deeper by passing sprite->entity() as the next parent.
    template <typename T, typename... Args>
    std::shared_ptr<T> place(Entity& parent, Args&&... args) {
        auto entity = Entity::create();
        auto sprite = std::make_shared<T>(std::forward<Args>(args)...);
        entity->addComponent(sprite);
        parent.addChild(entity);
        return sprite;
    }
    void drawFrame() {
        // Beginning the frame empties the recorded calls. Tests look at them only after present(),
        // when the batcher has finished the frame.
        batcher.begin({0, 0, 0, 255});
        walk.draw(*root, DrawContext{batcher, {}, 1, {}});
        batcher.present();
    }

    FakeRenderer renderer;
    // Built from the renderer, so it has to be declared after it.
    DrawBatcher batcher{renderer};
    TreeWalk walk;
    std::shared_ptr<Entity> root = Entity::create("root");
};

TEST_F(DrawingTest, QuadsSharingATextureGoOutInOneDrawCall) {
    auto sheet = makeTexture(256, 256);
    auto other = makeTexture(16, 16);
    // The cell offset runs from 0 to 224, so each 32-unit cell stays inside the 256-unit sheet.
    for (int i = 0; i < 50; ++i) {
        place<ImageSprite>(*root, sheet->subTexture({double(i % 8) * 32, 0, 32, 32}))->setXY(i * 10.0, 0);
    }
    // The other picture sits between two uses of the sheet. Drawing order must hold, so the last
    // sheet quad cannot join the first batch: 50, 1 and 1 quads make three calls.
    place<ImageSprite>(*root, other);
    place<ImageSprite>(*root, sheet);
    drawFrame();
    ASSERT_EQ(renderer.calls.size(), 3u);
    // A quad is two triangles, so six indices.
    EXPECT_EQ(renderer.calls[0].indices.size(), 50u * 6);
    EXPECT_EQ(batcher.drawCallsLastFrame(), 3);
}

TEST_F(DrawingTest, APictureMadeAtRunTimeGoesToTheDeviceWhenFirstDrawn) {
    platform::Image image;
    image.size = {4, 4};
    // Four bytes for each of the 16 pixels.
    image.rgba.assign(4 * 4 * 4, 0xFF);
    auto page = std::make_shared<TexturePage>(std::move(image));
    place<ImageSprite>(*root, std::make_shared<Texture>(page, 1.0));
    drawFrame();
    // The second frame must reuse the texture made in the first. texturesCreated adds up across
    // frames, while calls holds only what the latest frame drew.
    drawFrame();
    EXPECT_TRUE(page->isUploaded());
    EXPECT_EQ(renderer.texturesCreated, 1);
    ASSERT_EQ(renderer.calls.size(), 1u);
}

TEST_F(DrawingTest, ASpriteIsPlacedByPositionRotationScaleAndAnchorInThatOrder) {
    auto sprite = place<ImageSprite>(*root, makeTexture(40, 20, 2)); // 20 by 10 design units
    EXPECT_EQ(sprite->naturalWidth(), 20);
    sprite->centerAnchor();
    sprite->setXY(100, 50);
    sprite->scaleX.set(-2); // mirrored
    drawFrame();
    // The centre anchor is (10, 5), so the corner (0, 0) becomes (-10, -5), scales to (20, -5) and
    // moves to (120, 45). The top-right corner goes the other way, from (10, -5) to (-20, -5), and
    // lands at x 80.
    const auto& v = renderer.calls.at(0).vertices;
    // The top-left corner of the picture lands to the right of the centre, because the scale mirrors it.
    EXPECT_FLOAT_EQ(v[0].x, 120);
    EXPECT_FLOAT_EQ(v[0].y, 45);
    EXPECT_FLOAT_EQ(v[1].x, 80);
    EXPECT_FLOAT_EQ(v[2].y, 55);

    sprite->scaleX.set(1);
    sprite->rotation.set(90);
    drawFrame();
    // Drawing again cleared the old calls, so the vertices are fetched anew. A quarter turn takes
    // (-10, -5) to (5, -10), which lands at (105, 40); the tolerance absorbs the rounding of the
    // rotation.
    const auto& turned = renderer.calls.at(0).vertices;
    EXPECT_NEAR(turned[0].x, 105, 1e-4);
    EXPECT_NEAR(turned[0].y, 40, 1e-4);
}

TEST_F(DrawingTest, AlphaAndTintMultiplyDownTheTree) {
    auto parent = place<FillSprite>(*root, Rgba{255, 255, 255, 255}, 10, 10);
    parent->alpha.set(0.5);
    parent->setTint({255, 0, 0, 255});
    auto child = place<FillSprite>(*parent->entity(), Rgba{255, 255, 255, 255}, 10, 10);
    child->alpha.set(0.5);
    drawFrame();
    const auto& calls = renderer.calls;
    ASSERT_EQ(calls.size(), 1u);
    // Half of 255 rounds to 128. The child multiplies its own half on top, a quarter of 255, which
    // rounds to 64. Its vertices start at index 4 because both fills share one call.
    EXPECT_EQ(calls[0].vertices[0].color, (platform::Rgba{255, 0, 0, 128}));
    EXPECT_EQ(calls[0].vertices[4].color, (platform::Rgba{255, 0, 0, 64}));
}

TEST_F(DrawingTest, HiddenOrTransparentSpritesHideTheirSubtree) {
    auto parent = place<FillSprite>(*root, Rgba{}, 10, 10);
    place<FillSprite>(*parent->entity(), Rgba{}, 10, 10);
    parent->setVisible(false);
    drawFrame();
    EXPECT_TRUE(renderer.calls.empty());
    // Shown again first, so that zero alpha alone is what hides the subtree in the second frame.
    parent->setVisible(true);
    parent->alpha.set(0);
    drawFrame();
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(DrawingTest, AClipFollowsScaleAndNests) {
    auto container = place<Sprite>(*root);
    container->setXY(100, 100);
    container->setScale(2);
    container->setClip(Rect{0, 0, 50, 25});
    auto inner = place<Sprite>(*container->entity());
    inner->setClip(Rect{40, 0, 100, 100});
    place<FillSprite>(*inner->entity(), Rgba{}, 500, 500);
    place<FillSprite>(*root, Rgba{}, 5, 5);
    drawFrame();
    ASSERT_EQ(renderer.calls.size(), 2u);
    // The container's clip covers x 100 to 200 and y 100 to 150 on screen. The inner one starts at
    // 100 + 40 * 2 = 180 and reaches past both far edges, so the overlap is 20 wide and 50 high.
    EXPECT_EQ(renderer.calls[0].clip, (platform::PixelRect{180, 100, 20, 50}));
    EXPECT_EQ(renderer.calls[1].clip, std::nullopt) << "the clip ends with the subtree";
}

TEST_F(DrawingTest, APatternRepeatsItsPictureAndCutsTheLastTile) {
    auto pattern = place<PatternSprite>(*root, makeTexture(10, 10), 25, 10);
    drawFrame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 12u) << "three tiles";
    // A width of 25 gives tiles of 10, 10 and 5. Vertices 8 and 9 are the top corners of the
    // third.
    EXPECT_FLOAT_EQ(v[9].x - v[8].x, 5);
    EXPECT_FLOAT_EQ(v[9].u, 0.5f) << "the last tile shows half the picture, unstretched";
    EXPECT_EQ(pattern->naturalWidth(), 25);
}

TEST_F(DrawingTest, ShapesFillAndStroke) {
    auto shape = place<ShapeSprite>(*root);
    // A concave "L" must be cut into triangles that stay inside it: four of them for six corners.
    shape->fillPolygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, {255, 0, 0, 255});
    shape->strokeRect({0, 0, 40, 40}, {0, 0, 255, 255}, 4);
    shape->fillEllipse({0, 0, 20, 10}, {0, 255, 0, 255});
    drawFrame();
    ASSERT_EQ(renderer.calls.size(), 1u) << "flat shapes batch together";
    // The stroke is centred on the rectangle's edge, so half of its 4 units lies beyond 40.
    EXPECT_EQ(shape->naturalWidth(), 42);
    const auto& call = renderer.calls[0];
    double area = 0;
    // The polygon was added first, so its four triangles are the first 12 indices. Taking absolute
    // areas makes the winding irrelevant, and triangles that overlap or spill outside would raise
    // the sum above 400.
    for (std::size_t i = 0; i < 12; i += 3) {
        const auto& a = call.vertices[call.indices[i]];
        const auto& b = call.vertices[call.indices[i + 1]];
        const auto& c = call.vertices[call.indices[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_DOUBLE_EQ(area, 20 * 10 + 10 * 20);
}

TEST_F(DrawingTest, TheBoundsOfASubtreeTakeInEveryDescendant) {
    auto holder = place<Sprite>(*root);
    holder->setXY(100, 100);
    // This entity has no sprite of its own; the bounds must still take in what lies beneath it.
    auto hidden = Entity::create();
    holder->entity()->addChild(hidden);
    place<FillSprite>(*hidden, Rgba{}, 10, 10)->setXY(-20, 0);
    place<FillSprite>(*holder->entity(), Rgba{}, 10, 30)->setXY(5, 5);
    // The children cover x 80 to 90 and 105 to 115, y 100 to 110 and 105 to 135. Their union runs
    // from (80, 100) to (115, 135).
    EXPECT_EQ(holder->boundsOfSubtree(), (Rect{80, 100, 35, 35}));
}

TEST_F(DrawingTest, ASubRectangleShowsPartOfThePicture) {
    auto sprite = place<ImageSprite>(*root, makeTexture(100, 50));
    sprite->setSourceRect(Rect{50, 0, 25, 50});
    EXPECT_EQ(sprite->naturalWidth(), 25);
    drawFrame();
    // The part starts at 50 of 100 units and ends at 75, hence 0.5 and 0.75.
    EXPECT_FLOAT_EQ(renderer.calls.at(0).vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(renderer.calls.at(0).vertices[1].u, 0.75f);
}

} // namespace
} // namespace brazemire::engine
