/*
 * Exercises text buttons, icon buttons and two-state buttons through layouts, taps and direct
 * calls. PlacedButton registers the classes, builds a one-button layout and finds the button and
 * its face, and the tests then tap the point on which the face is centred. Label and icon
 * positions are measured from the corner of the face, so half the face size is its middle. Click
 * tests count calls through captured integers, which shows when a connection is replaced, used up
 * or absent.
 */
#include "pallimo/creator/ui/ButtonWithText.h"

#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"
#include "gantrel/ui/ControlRun.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/creator/ui/TwoStateButtonCO.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::pallimo::creator {
namespace {

using brazemire::testing::ControlRun;

/// A layout with one button of `classPath` on the orange face, centred on (300, 300), with the given
/// properties and picture scale.
std::string buttonLayout(const std::string& classPath, const std::string& properties, double scaleX = 1,
                         double scaleY = 1) {
    // Doubled braces come out as single ones, and the innermost group wraps the properties in an
    // object. The properties are therefore a bare list of JSON members, and an empty string gives
    // an empty object.
    return fmt::format(
        R"({{"format": 1, "width": 1025, "height": 771, "layers": [{{"name": "ui", "objects": [
            {{"name": "button", "type": "image", "picture": "ui/buttons/button_bg_orange", "x": 300, "y": 300,
              "anchor": "center", "scaleX": {}, "scaleY": {}, "class": "{}", "properties": {{{}}}}}]}}]}})",
        scaleX, scaleY, classPath, properties);
}

// Builds a layout holding one button of type T and keeps hold of the button and its face. It
// stores only a reference to the run, so the run has to outlive it.
template <typename T>
struct PlacedButton {
    PlacedButton(ControlRun& run, const std::string& properties, double scaleX = 1, double scaleY = 1) : run(run) {
        // The classes must be known before run.build, because the layout refers to them by path.
        run.layouts().classes().add<ButtonWithText>(ButtonWithText::kClassPath);
        run.layouts().classes().add<ButtonWithTextAndIcon>(ButtonWithTextAndIcon::kClassPath);
        run.layouts().classes().add<TwoStateButtonCO>(TwoStateButtonCO::kClassPath);
        layout = run.build(buttonLayout(T::kClassPath, properties, scaleX, scaleY));
        button = layout->find<T>("button");
        EXPECT_TRUE(button);
        face = layout->find<engine::ImageSprite>("button");
    }
    int textSprites() const {
        int count = 0;
        countTexts(*button->entity(), count);
        return count;
    }
    // Counts the given entity as well as everything below it. It is static so that a button placed
    // without a layout can be counted too.
    static void countTexts(const engine::Entity& entity, int& count) {
        count += entity.getComponent<engine::TextSprite>() ? 1 : 0;
        for (const auto& child : entity.children()) {
            countTexts(*child, count);
        }
    }
    // The layout centres the face on this point, so the tap lands on the button at any scale.
    void tap() { run.tap(300, 300); }

    ControlRun& run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<T> button;
    std::shared_ptr<engine::ImageSprite> face;
};

TEST(ButtonWithText, LabelSitsOnTheFaceInTheGamesFont) {
    ControlRun run;
    PlacedButton<ButtonWithText> placed(run, R"("textString": "Cook it", "textXOffset": 7, "textYOffset": 5,
                                                "fontSize": 30)");
    auto label = placed.button->label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Cook it");
    EXPECT_EQ(label->font(), run.assets().getFont("fonts/roboto"));
    EXPECT_TRUE(label->bold());
    EXPECT_EQ(engine::rgbOf(label->color()), 0xFFFFFFU);
    EXPECT_EQ(label->align(), engine::TextAlign::Center);
    EXPECT_DOUBLE_EQ(label->fontSize(), 30);
    EXPECT_DOUBLE_EQ(label->x, ControlRun::kFaceWidth / 2.0 + 7);
    // The label sits lower than the asked offset by a fixed amount, so with a textYOffset of 5 the
    // constant is added on top.
    EXPECT_DOUBLE_EQ(label->y, ControlRun::kFaceHeight / 2.0 + 5 + ButtonWithText::Y_OFFSET_FROM_SHADOW);
    EXPECT_DOUBLE_EQ(label->anchorX, label->naturalWidth() / 2);
    EXPECT_DOUBLE_EQ(label->anchorY, label->naturalHeight() / 2);
}

TEST(ButtonWithText, LabelKeepsItsWidthOnAScaledFace) {
    struct Case {
        bool inverse;
        double scaleY;
        double labelScaleY;
    };
    // The face is 0.5 wide, so the label is stretched to 2 in both cases to cancel it. Only the
    // vertical scale depends on the flag: with 0.8 it becomes 1.25 when inverse and stays 0.8
    // otherwise.
    const Case cases[] = {{true, 0.8, 1 / 0.8}, {false, 0.8, 0.8}};
    for (const Case& each : cases) {
        ControlRun run;
        PlacedButton<ButtonWithText> placed(
            run, fmt::format(R"("scaleTextInverseToSprite": {})", each.inverse ? "true" : "false"), 0.5, each.scaleY);
        auto label = placed.button->label();
        ASSERT_TRUE(label);
        EXPECT_DOUBLE_EQ(label->scaleX, 2);
        // The wrap width is in the label's own units: half the face width, drawn at scale 2,
        // covers the whole face.
        EXPECT_DOUBLE_EQ(label->wrapWidth(), ControlRun::kFaceWidth / 2.0);
        EXPECT_DOUBLE_EQ(label->scaleY, each.labelScaleY) << "inverse " << each.inverse;
    }
}

TEST(ButtonWithText, UpperCasesOnlyWhatCodeSets) {
    ControlRun run;
    PlacedButton<ButtonWithText> placed(run, R"("textString": "Épicerie fine", "alwaysUpperCase": true)");
    // Text that comes from the layout keeps its case even though alwaysUpperCase is set; only
    // setText applies the flag.
    EXPECT_EQ(placed.button->label()->text(), "Épicerie fine");
    placed.button->setText("Épicerie fine");
    EXPECT_EQ(placed.button->label()->text(), "ÉPICERIE FINE");
    // Setting the text again reuses the label and does not add a second one.
    EXPECT_EQ(placed.textSprites(), 1);
}

TEST(ButtonWithText, TextSetBeforeTheStartMakesTheOnlyLabel) {
    ControlRun run;
    auto face = std::make_shared<engine::ImageSprite>(run.assets().getTexture("ui/buttons/button_bg_orange"));
    auto entity = run.place(face);
    auto button = std::make_shared<ButtonWithText>();
    entity->addComponent(button);
    // No frame has run since the button was added, so text and font size arrive before it has
    // started. The start must keep both and must not create another label.
    button->setText("Continue");
    button->setTextFontSize(40);
    run.frame();
    ASSERT_TRUE(button->isStarted());
    EXPECT_EQ(button->label()->text(), "Continue");
    EXPECT_DOUBLE_EQ(button->label()->fontSize(), 40);
    int texts = 0;
    PlacedButton<ButtonWithText>::countTexts(*entity, texts);
    EXPECT_EQ(texts, 1);
}

/// A button whose click function counts its calls.
struct CountingButton : PlacedButton<ButtonWithText> {
    explicit CountingButton(ControlRun& run) : PlacedButton<ButtonWithText>(run, "") {}
    // The returned function holds a reference to the counter, so the integer has to live as long
    // as the button may call it.
    ButtonWithText::ClickFunction counter(int& calls) {
        return [&calls](const engine::PointerEvent&) { ++calls; };
    }
};

TEST(ButtonWithText, EnabledClickPlaysTheSoundAndCallsTheNewestFunction) {
    ControlRun run;
    CountingButton placed(run);
    int first = 0;
    int second = 0;
    placed.button->setToCallOnClicked(placed.counter(first));
    // The second function replaces the first and does not join it, which is why two taps leave
    // first at 0 and second at 2.
    placed.button->setToCallOnClicked(placed.counter(second));
    placed.tap();
    // Read after one tap, so the count cannot include the sound of the second click.
    EXPECT_EQ(run.soundsPlaying(), 1U);
    placed.tap();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(ButtonWithText, DisabledButtonDipsButStaysSilent) {
    ControlRun run;
    CountingButton placed(run);
    int calls = 0;
    // The true argument asks for a one-shot connection, which a single release uses up.
    placed.button->setToCallOnClicked(placed.counter(calls), true);
    placed.button->disableClicking();
    EXPECT_FALSE(placed.button->getClickingEnableStatus());
    EXPECT_EQ(placed.face->texture(), run.assets().getTexture("ui/buttons/button_bg_gray"));

    const double restingY = placed.face->y;
    run.press(300, 300);
    // The press movement does not depend on clicking being enabled; only the sound and the call
    // do.
    EXPECT_DOUBLE_EQ(placed.face->y, restingY + engine::EditorButton::kDefaultPressDistance);
    run.release(300, 300);
    EXPECT_DOUBLE_EQ(placed.face->y, restingY);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(run.soundsPlaying(), 0U);

    // Enabling brings back the orange picture but not the spent connection, so the next tap calls
    // nothing until a function is given again.
    placed.button->enableClicking();
    EXPECT_EQ(placed.face->texture(), run.assets().getTexture("ui/buttons/button_bg_orange"));
    placed.tap();
    EXPECT_EQ(calls, 0) << "the one-shot connection went with the disabled release";
    placed.button->setToCallOnClicked(placed.counter(calls));
    placed.tap();
    EXPECT_EQ(calls, 1);
}

TEST(ButtonWithText, FunctionGivenWhileDisabledWaitsForAConnection) {
    ControlRun run;
    CountingButton placed(run);
    int calls = 0;
    placed.button->disableClicking();
    // A function given while clicking is disabled is not connected, and enabling does not catch up
    // on it. It has to be given once more, as the second half of the test does.
    placed.button->setToCallOnClicked(placed.counter(calls));
    placed.button->enableClicking();
    placed.tap();
    EXPECT_EQ(calls, 0);
    placed.button->setToCallOnClicked(placed.counter(calls));
    placed.tap();
    EXPECT_EQ(calls, 1);
}

TEST(ButtonWithTextAndIcon, EveryCallAddsAnIconAndTheNewestIsKept) {
    ControlRun run;
    PlacedButton<ButtonWithTextAndIcon> placed(
        run, R"("textureIconPath": "ui/icons/ui_icons", "textureIconName": "gem", "iconScale": 1.5,
                "iconXOffset": 45, "iconYOffset": -2)",
        0.5);
    auto first = placed.button->getIconSprite();
    ASSERT_TRUE(first);
    // The icon ignores the pointer, so it does not take taps meant for the button under it.
    EXPECT_FALSE(first->isPointerEnabled());
    // The face is squeezed to 0.5 across, so an icon scale of 1.5 becomes 3 to keep the icon's
    // proportions. The face is not scaled vertically, so scaleY stays 1.5.
    EXPECT_DOUBLE_EQ(first->scaleX, 1.5 / 0.5);
    EXPECT_DOUBLE_EQ(first->scaleY, 1.5);
    EXPECT_DOUBLE_EQ(first->x, ControlRun::kFaceWidth / 2.0 + 45);
    EXPECT_DOUBLE_EQ(first->y, ControlRun::kFaceHeight / 2.0 - 2);
    EXPECT_DOUBLE_EQ(first->naturalWidth(), 24);

    // The offset is read when an icon is set up, so it has to change before the call and applies
    // only to the new icon.
    placed.button->iconXOffset = -45;
    placed.button->setupIcon(std::string("ui/icons/ui_icons"), std::string("help_icon_small"));
    auto second = placed.button->getIconSprite();
    EXPECT_NE(second, first);
    EXPECT_DOUBLE_EQ(second->x, ControlRun::kFaceWidth / 2.0 - 45);
    EXPECT_TRUE(first->entity()) << "earlier icons stay";

    // Without a picture path no icon is made, and the previous one remains the current icon.
    placed.button->setupIcon(std::nullopt, std::string("gem"));
    EXPECT_EQ(placed.button->getIconSprite(), second);
}

TEST(TwoStateButtonCO, ClicksAlternateAndCallTheLeftStatesCallback) {
    ControlRun run;
    PlacedButton<TwoStateButtonCO> placed(run, "");
    std::vector<std::string> seenInCallback;
    // The label is read inside the callback, which records the state being left and so exposes the
    // order of callback and label change.
    auto note = [&] { seenInCallback.push_back(placed.button->label()->text()); };
    placed.button->setup("x2", note, std::string("ui/buttons/button_bg_orange"), "x1", note,
                         std::string("ui/buttons/button_bg_gray"));
    EXPECT_EQ(placed.button->label()->text(), "x2");

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        placed.tap();
        shown.push_back(placed.button->label()->text());
    }
    // Setup shows "x2", so the first tap moves to "x1". Three taps end in the second state, which
    // also explains the gray face below.
    EXPECT_EQ(shown, (std::vector<std::string>{"x1", "x2", "x1"}));
    EXPECT_EQ(seenInCallback, (std::vector<std::string>{"x2", "x1", "x2"}))
        << "each callback runs before the label shows the new state";
    EXPECT_EQ(placed.face->texture(), run.assets().getTexture("ui/buttons/button_bg_gray"));
}

TEST(TwoStateButtonCO, StartsInTheLayoutsFirstState) {
    ControlRun run;
    // Both states come from the layout here, and the button works without a call to setup or any
    // callback.
    PlacedButton<TwoStateButtonCO> placed(run, R"("firstState": "ON", "secondState": "OFF")");
    EXPECT_EQ(placed.button->currentState(), "ON");
    EXPECT_EQ(placed.button->label()->text(), "ON");
    placed.tap();
    EXPECT_EQ(placed.button->label()->text(), "OFF");
}

TEST(TwoStateButtonCO, EqualStatesAlwaysTakeTheFirstWay) {
    ControlRun run;
    PlacedButton<TwoStateButtonCO> placed(run, "");
    int firstCalls = 0;
    int secondCalls = 0;
    // The two states cannot be told apart by their text, so each click matches the first one and
    // the second callback is never reached.
    placed.button->setup(
        "ON", [&] { ++firstCalls; }, std::nullopt, "ON", [&] { ++secondCalls; }, std::nullopt);
    placed.tap();
    placed.tap();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

} // namespace
} // namespace brazemire::pallimo::creator
