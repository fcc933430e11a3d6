#include "Fixture.h"
#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

namespace brazemire::skeleton {
namespace {

using test::fixtureSkeleton;

constexpr double kNear = 1e-9;

// A chain root -> upper -> lower, each a quarter turn on its parent, and a slot on the last one.
constexpr const char* kChain = R"({
  "bones": [
    {"name": "root", "x": 100, "y": 50},
    {"name": "upper", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2},
    {"name": "lower", "parent": "upper", "x": 5, "rotation": 90},
    {"name": "free", "parent": "upper", "x": 5, "inheritRotation": false, "inheritScale": false}
  ],
  "slots": [{"name": "hand", "bone": "lower", "attachment": "a"}, {"name": "turned", "bone": "root", "attachment": "r"}],
  "skins": {"default": {"hand": {"a": {"x": 10, "width": 8, "height": 4}},
                        "turned": {"r": {"width": 12, "height": 8}}}}
})";

TEST(WorldTransform, ComposesAParentChain) {
    Skeleton skeleton(fixtureSkeleton(kChain));
    skeleton.updateWorldTransform();
    const auto& upper = *skeleton.findBone("upper");
    EXPECT_NEAR(upper.worldX, 110, kNear);
    EXPECT_NEAR(upper.worldY, 50, kNear);
    EXPECT_NEAR(upper.worldRotation, 90, kNear);
    EXPECT_NEAR(upper.worldScaleX, 2, kNear);

    // Five units along upper's x axis, which points up and is stretched twice.
    const auto& lower = *skeleton.findBone("lower");
    EXPECT_NEAR(lower.worldX, 110, kNear);
    EXPECT_NEAR(lower.worldY, 60, kNear);
    EXPECT_NEAR(lower.worldRotation, 180, kNear);
    EXPECT_NEAR(lower.m00, -2, kNear);
    EXPECT_NEAR(lower.m11, -1, kNear);

    const auto& free = *skeleton.findBone("free");
    EXPECT_NEAR(free.worldRotation, 0, kNear);
    EXPECT_NEAR(free.worldScaleX, 1, kNear);
    EXPECT_EQ(skeleton.findBone("nobody"), nullptr);
}

TEST(WorldTransform, FlipsMirrorTheWholeSkeleton) {
    Skeleton skeleton(fixtureSkeleton(kChain));
    skeleton.setFlipY(true);
    skeleton.updateWorldTransform();
    const auto& lower = *skeleton.findBone("lower");
    EXPECT_NEAR(lower.worldX, 110, kNear);
    EXPECT_NEAR(lower.worldY, -60, kNear);
    skeleton.setFlipY(false);
    skeleton.setFlipX(true);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(lower.worldX, -110, kNear);
    EXPECT_NEAR(lower.worldY, 60, kNear);
}

TEST(WorldTransform, PlacesRegionCornersAndPageCoordinates) {
    Skeleton skeleton(fixtureSkeleton(kChain));
    skeleton.setPosition(1, 2);
    skeleton.updateWorldTransform();
    const auto& hand = skeleton.slots()[0];
    const auto& bone = skeleton.bones()[static_cast<std::size_t>(hand.bone)];
    // Ten units along lower's axis (x = -2 per unit) and then the 8 x 4 box, turned half round and stretched.
    const auto corners = hand.attachment->worldVertices(bone, skeleton.x(), skeleton.y());
    const double expected[8] = {1 + 110 - 2 * 6,  2 + 60 + 2, 1 + 110 - 2 * 6,  2 + 60 - 2,
                                1 + 110 - 2 * 14, 2 + 60 - 2, 1 + 110 - 2 * 14, 2 + 60 + 2};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i], expected[i], kNear) << "coordinate " << i;
    }
    const auto uvs = hand.attachment->uvs(test::fixtureAtlas().pages()[0]);
    const double plain[8] = {0, 4.0 / 32, 0, 0, 8.0 / 64, 0, 8.0 / 64, 4.0 / 32};
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        EXPECT_NEAR(uvs[i], plain[i], kNear) << "coordinate " << i;
    }
}

TEST(WorldTransform, TrimmedRotatedRegionKeepsItsPlaceInTheUnpackedBox) {
    Skeleton skeleton(fixtureSkeleton(kChain));
    const auto& attachment = *skeleton.slots()[1].attachment;
    // 12 x 8 unpacked, 10 x 6 kept at offset (1, 2): the kept part spans -5..5 by -2..4 about the centre.
    const auto local = attachment.localVertices();
    const double expected[8] = {-5, -2, -5, 4, 5, 4, 5, -2};
    for (std::size_t i = 0; i < local.size(); ++i) {
        EXPECT_NEAR(local[i], expected[i], kNear) << "coordinate " << i;
    }
    // Packed a quarter turn round, the region covers 6 x 10 of the page from (16, 8).
    const auto uvs = attachment.uvs(test::fixtureAtlas().pages()[0]);
    const double u = 16.0 / 64;
    const double v = 8.0 / 32;
    const double u2 = 22.0 / 64;
    const double v2 = 18.0 / 32;
    const double rotated[8] = {u2, v2, u, v2, u, v, u2, v};
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        EXPECT_NEAR(uvs[i], rotated[i], kNear) << "coordinate " << i;
    }
}

} // namespace
} // namespace brazemire::skeleton
