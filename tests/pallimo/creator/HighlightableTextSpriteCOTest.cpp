/*
 * Checks how a colour property is read from text and how a text object placed in an editor layout
 * turns into a highlighted text sprite. The first test calls the reader directly. The second
 * registers the editor classes, builds a JSON layout through a ControlRun and inspects the sprite
 * that is then found under the object's name.
 */
#include "pallimo/creator/ui/HighlightableTextSpriteCO.h"

#include "engine/Color.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "gantrel/ui/ControlRun.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <gtest/gtest.h>

namespace brazemire::pallimo::creator {
namespace {

using brazemire::testing::ControlRun;

TEST(HighlightableTextSpriteCO, ReadsColoursWrittenEitherWay) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> color;
    };
    // Hexadecimal with 0x and plain decimal are both accepted. 0x1000000 is one more than
    // 0xFFFFFF, the largest 24-bit colour, so it gives no value instead of being cut down.
    const Case cases[] = {{"0xFF0000", 0xFF0000},      {"0x3b2a35", 0x3b2a35},     {"255", 255},
                          {"0x", std::nullopt},        {"0xZZ0000", std::nullopt}, {"", std::nullopt},
                          {"0x1000000", std::nullopt}, {"-5", std::nullopt}};
    for (const Case& each : cases) {
        EXPECT_EQ(HighlightableTextSpriteCO::readColor(each.text), each.color) << each.text;
    }
}

TEST(HighlightableTextSpriteCO, PlacesAHighlightedTextCentredOnItsPoint) {
    ControlRun run;
    // The classes must be registered before the build, since the layout names its class by string.
    registerEditorControls(run.layouts().classes());
    auto layout = run.build(
        R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui", "objects": [
            {"name": "tip", "type": "empty", "x": 512, "y": 300, "width": 400, "height": 80,
             "class": "pallimo.creator.ui.HighlightableTextSpriteCO",
             "properties": {"characterMarker": "\"", "fontSize": 30, "fontColor": "0x3b2a35",
                            "highlightColor": "16711680",
                            "text": "Vedoz's Evil Recipe: \"40% Complete\""}}]}]})");
    ASSERT_TRUE(layout);
    auto text = layout->find<gantrel::HighlightableTextSprite>("tip");
    ASSERT_TRUE(text);
    // The quote mark is the characterMarker, so both quotes are taken out of the visible text.
    EXPECT_EQ(text->text(), "Vedoz's Evil Recipe: 40% Complete");
    EXPECT_EQ(text->textOverlays().size(), 2U);
    EXPECT_EQ(engine::rgbOf(text->color()), 0x3b2a35U);
    EXPECT_DOUBLE_EQ(text->fontSize(), 30);
    EXPECT_DOUBLE_EQ(text->wrapWidth(), 400);
    EXPECT_EQ(text->font(), run.assets().getFont("fonts/roboto"));
    const engine::Point centre = text->viewTransform().apply({text->anchorX, text->anchorY});
    EXPECT_DOUBLE_EQ(centre.x, 512);
    EXPECT_DOUBLE_EQ(centre.y, 300);
}

} // namespace
} // namespace brazemire::pallimo::creator
