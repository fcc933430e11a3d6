/*
 * Reads skeleton documents over the fixture atlas and checks the data they become. One full
 * document covers bones, slots, skins and an animation, and is also used to build a Skeleton and
 * change its skin. A table of short documents, most with a single fault, checks that reading stops
 * with an error naming the file and the cause.
 */
#include "Fixture.h"
#include "skeleton/Skeleton.h"

#include <gmock/gmock.h>

namespace brazemire::skeleton {
namespace {

using test::fixtureAtlas;
using test::fixtureSkeleton;
using ::testing::HasSubstr;

// Besides what the tests read back, this document holds ik, events, ffd, a mesh and a bounding
// box, so it also shows that their presence does not make the reader fail.
constexpr const char* kFullSkeleton = R"({
  "skeleton": {"hash": "h", "width": 30, "height": 40},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 12, "x": 3, "y": 4, "rotation": 30, "scaleX": 2, "scaleY": 0.5,
     "inheritScale": false, "inheritRotation": false}
  ],
  "ik": [{"name": "reach", "bones": ["arm"], "target": "root"}],
  "slots": [
    {"name": "hand", "bone": "arm", "color": "ff000080", "attachment": "a"},
    {"name": "cloth", "bone": "root", "attachment": "sheet"},
    {"name": "empty", "bone": "root"}
  ],
  "skins": {
    "default": {
      "hand": {"a": {"x": 1, "y": 2, "rotation": 45, "scaleX": 3, "scaleY": 4, "width": 16, "height": 8,
                     "color": "00ff00ff"},
               "alias": {"path": "b", "width": 8, "height": 4}},
      "cloth": {"sheet": {"type": "mesh", "uvs": [0, 0], "vertices": [0, 0], "triangles": [0, 0, 0]},
                "box": {"type": "boundingbox", "vertices": [0, 0, 1, 1]}}
    },
    "winter": {"hand": {"a": {"path": "b", "width": 8, "height": 4}}}
  },
  "events": {"step": {}},
  "animations": {"wave": {"events": [{"time": 0, "name": "step"}], "ffd": {}}}
})";

TEST(SkeletonReader, ReadsBonesSlotsAndRegionAttachments) {
    const auto data = fixtureSkeleton(kFullSkeleton);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name, "fixture");
    EXPECT_EQ(data->width, 30);
    ASSERT_EQ(data->bones.size(), 2U);
    const auto& arm = data->bones[1];
    // Parents are stored as indexes into the bone list: "root" is 0.
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.length, 12);
    EXPECT_EQ(arm.x, 3);
    EXPECT_EQ(arm.y, 4);
    EXPECT_EQ(arm.rotation, 30);
    EXPECT_EQ(arm.scaleX, 2);
    EXPECT_EQ(arm.scaleY, 0.5);
    EXPECT_FALSE(arm.inheritScale);
    EXPECT_FALSE(arm.inheritRotation);
    // "root" says nothing about inheritance, and both flags are on unless a bone turns them off.
    EXPECT_TRUE(data->bones[0].inheritScale);

    ASSERT_EQ(data->slots.size(), 3U);
    EXPECT_EQ(data->slots[0].bone, 1);
    EXPECT_DOUBLE_EQ(data->slots[0].color.r, 1);
    EXPECT_DOUBLE_EQ(data->slots[0].color.g, 0);
    // Colours are hex pairs scaled to 0..1, so 80 hex becomes 128 / 255, slightly more than a
    // half.
    EXPECT_NEAR(data->slots[0].color.a, 128.0 / 255, 1e-12);
    // A slot that names no attachment is kept apart from one whose named attachment cannot be
    // shown: here the name itself is absent.
    EXPECT_EQ(data->slots[2].attachment, std::nullopt);

    // Skins are searched by slot index and attachment name together; slot 0 is "hand".
    const auto* attachment = data->defaultSkin()->find(0, "a");
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->x, 1);
    EXPECT_EQ(attachment->y, 2);
    EXPECT_EQ(attachment->rotation, 45);
    EXPECT_EQ(attachment->scaleX, 3);
    EXPECT_EQ(attachment->scaleY, 4);
    EXPECT_EQ(attachment->width, 16);
    EXPECT_EQ(attachment->height, 8);
    EXPECT_DOUBLE_EQ(attachment->color.g, 1);
    EXPECT_EQ(attachment->region.name, "a");
    // A path shows another region under the attachment's own name.
    EXPECT_EQ(data->defaultSkin()->find(0, "alias")->region.name, "b");
    // The mesh "sheet" gets no entry in the skin, so looking it up gives null just as an unknown
    // name would.
    EXPECT_EQ(data->defaultSkin()->find(1, "sheet"), nullptr);
    ASSERT_EQ(data->skins.size(), 2U);
    EXPECT_EQ(data->skins[1].name(), "winter");
    // An animation with only events and an empty ffd still exists and can be found by name.
    ASSERT_NE(data->findAnimation("wave"), nullptr);
}

TEST(SkeletonReader, SkinsSwapAttachmentsByName) {
    const auto data = fixtureSkeleton(kFullSkeleton);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    // A new Skeleton already shows the setup attachments of the default skin.
    EXPECT_EQ(skeleton.slots()[0].attachment->region.name, "a");
    // A mesh is known but never shown.
    EXPECT_EQ(skeleton.slots()[1].attachment, nullptr);

    ASSERT_TRUE(skeleton.setSkin("winter").ok());
    // The slot still asks for "a", but "winter" has its own "a" whose path leads to region "b".
    // The change shows at once, without another call to reset the pose.
    EXPECT_EQ(skeleton.slots()[0].attachment->region.name, "b");
    const auto refused = skeleton.setSkin("summer");
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.error(), HasSubstr("summer"));
    // The refused name leaves the earlier skin in force.
    EXPECT_EQ(skeleton.skin()->name(), "winter");
}

TEST(SkeletonReader, BrokenFilesNameTheFileAndTheFault) {
    // The first text is cut off and is not valid JSON, so only the file name is expected in its
    // message. In the last one the list has a single slot, so moving it by 4 leaves no place for
    // it.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{\"bones\": [", "fixture.json"},
        {"[]", "not an object"},
        {"{\"bones\": []}", "no bones"},
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})", "parent \"leg\""},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})", "no known bone"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"ghost": {"width": 1, "height": 1}}}}})",
         "region \"ghost\""},
        {R"({"bones": [{"name": "root"}], "skins": {"default": {"nowhere": {}}}})", "unknown slot"},
        {R"({"bones": [{"name": "root"}], "animations": {"go": {"bones": {"tail": {"rotate": [{"time": 0}]}}}}})",
         "unknown bone \"tail\""},
        {R"({"bones": [{"name": "root"}], "animations": {"go": {"bones": {"root": {"rotate": [{"angle": 3}]}}}}})",
         "without a time"},
        {R"({"bones": [{"name": "root"}], "animations": {"go": {"bones": {"root": {"rotate":
             [{"time": 1}, {"time": 0}]}}}}})",
         "out of order"},
        {R"({"bones": [{"name": "root"}], "animations": {"go": {"bones": {"root": {"rotate":
             [{"time": 0, "curve": "wobbly"}]}}}}})",
         "curve"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "animations": {"go": {"slots": {"s": {"color": [{"time": 0, "color": "red"}]}}}}})",
         "rrggbbaa"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "animations": {"go": {"drawOrder": [{"time": 0, "offsets": [{"slot": "s", "offset": 4}]}]}}})",
         "off the list"},
    };
    // The atlas has regions "a", "b" and "r" only, which is why the attachment "ghost" cannot be
    // resolved.
    const auto atlas = fixtureAtlas();
    for (const auto& broken : cases) {
        // Calls the reader directly, because fixtureSkeleton would fail the test on the very
        // errors wanted here.
        const auto data = readSkeleton(broken.json, "fixture.json", atlas, "fixture");
        ASSERT_FALSE(data.ok()) << broken.json;
        EXPECT_THAT(data.error(), HasSubstr("fixture.json"));
        EXPECT_THAT(data.error(), HasSubstr(broken.reason));
    }
}

} // namespace
} // namespace brazemire::skeleton
