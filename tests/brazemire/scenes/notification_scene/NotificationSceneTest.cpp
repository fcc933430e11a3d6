/*
 * Drives the notification dialog the way a player would, through taps and the back action on a
 * simulated screen, and checks what is drawn, which callbacks run and which scenes remain. The
 * fixture puts a base scene named "Screen" on the stack. A test then opens a dialog over it, lets
 * simulated time pass so that the dialog can arrive, and finds placed objects by name in the top
 * scene's layout. Time moves only when a test runs the screen, so two inputs written one after the
 * other arrive with no time run between them. A second fixture swaps in a layout that cannot hold
 * the dialog, to check the fallback.
 */
#include "brazemire/scenes/notification_scene/NotificationScene.h"

#include "brazemire/ui/ScreenRun.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/ButtonWithTextAndIcon.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

using testing::ScreenRun;
using Names = std::vector<std::string>;

/// The dialog's layout as the game ships it, or one of the test's own, with the pictures it shows.
void addDialogPacks(brazemire::testing::TestPacks& packs, const std::string& layout) {
    packs.addFile("notification_scene", "NotificationScene.scene", layout);
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification_scene"});
    packs.addPicture("boot", "ui/windows/rounded_wide_window.png", 900, 526);
    packs.addPicture("boot", "ui/windows/header_bg.png", 520, 96);
    packs.addPicture("boot", "ui/buttons/button_bg_orange.png", 240, 86);
    packs.addPicture("boot", "ui/buttons/button_bg_red.png", 240, 86);
    packs.addScene("Other", "other");
}

// Reads the whole file into a string. If the file cannot be opened the result is an empty string,
// not an error, so the trouble would show only later, when the layout is used.
std::string shippedLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/notification_scene/NotificationScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class NotificationSceneTest : public ::testing::Test {
protected:
    // The layout is captured by value, so the pack filler does not depend on the parameter's
    // lifetime. The editor controls are registered before any dialog opens, because the layout's
    // buttons are of a type that comes from them.
    explicit NotificationSceneTest(std::string layout = shippedLayout())
        : screen({1025, 771}, [layout](auto& packs) { addDialogPacks(packs, layout); }) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.showScreen();
    }

    // Scene names in the director's order, the base screen first and the newest scene last. A
    // scene without the EzScene component appears as "?", so it still counts in the comparison.
    Names stack() {
        Names names;
        for (const auto& scene : screen.run->director().scenes()) {
            auto shown = scene->getComponent<gantrel::EzScene>();
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }
    // Looks at whichever scene is on top at the moment of the call, and gives null when there is
    // none or it holds no layout. The helpers below dereference the result unchecked, so call them
    // only while a dialog is up.
    std::shared_ptr<engine::SceneLayout> dialogLayout() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    std::string text(const char* name) {
        auto label = dialogLayout()->find<engine::TextSprite>(name);
        return label ? label->text() : "<none>";
    }
    std::string buttonText(const char* name) {
        auto button = dialogLayout()->find<pallimo::creator::ButtonWithTextAndIcon>(name);
        auto label = button ? button->label() : nullptr;
        return label ? label->text() : "<none>";
    }
    engine::Sprite& face(const char* name) { return *dialogLayout()->findEntity(name)->sprite(); }
    /// Where the player sees the middle of a placed object, in output pixels.
    engine::Point centreOf(const char* name) {
        // The anchor is a point in the sprite's own coordinates, and the view transform carries it
        // to output pixels, which is what a tap takes.
        return face(name).viewTransform().apply({face(name).anchorX.get(), face(name).anchorY.get()});
    }
    void tapOn(const char* name) { tapAt(centreOf(name)); }
    void tapAt(engine::Point view) { screen.tap(view.x, view.y); }
    void waitForDialog() { screen.run->runFor(1.5); }

    ScreenRun screen;
};

TEST_F(NotificationSceneTest, AOneButtonDialogCentresItsButtonAndBackDoesWhatItDoes) {
    int closed = 0;
    // The heading and the button text are passed in mixed or lower case and expected in capitals
    // below, while the body must come through unchanged, line break included.
    NotificationScene::showNotificationScene(screen.root(), "Could not connect!", "Check your line.\nThen retry.",
                                             "okay", [&] { ++closed; });
    waitForDialog();
    ASSERT_EQ(stack(), (Names{"Screen", "NotificationScene"}));
    EXPECT_EQ(text("header_label"), "COULD NOT CONNECT!");
    EXPECT_EQ(text("body_label"), "Check your line.\nThen retry.");
    EXPECT_EQ(buttonText("left_button"), "OKAY");
    EXPECT_FALSE(face("right_button").isVisible());
    // With the right button hidden, the left one has to share the background's x position, which
    // is how a single button ends up centred.
    EXPECT_DOUBLE_EQ(face("left_button").x, face("background").x);
    // The packs filled above hold no audio, so a sound the game asks for turns up among the
    // missing files. That list therefore serves as the record of which sounds were requested, in
    // order.
    EXPECT_EQ(screen.missingWith("audio/"), Names{"audio/sfx/confirm"});

    // Two backs with no time run between them: the second reaches a dialog that is already closing
    // and must neither run the callback again nor close the screen underneath.
    screen.back();
    screen.back();
    screen.run->runFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(stack(), Names{"Screen"});
    EXPECT_EQ(screen.missingWith("audio/"), (Names{"audio/sfx/confirm", "audio/sfx/button_default"}));
}

TEST_F(NotificationSceneTest, ABodyTooWideOrTooTallIsDrawnSmallerInsideItsRoom) {
    const std::string manyLines = "One line.\nTwo lines.\nThree.\nFour.\nFive.\nSix.\nSeven.\nEight.\nNine.";
    struct Case {
        const char* what;
        std::string body;
        bool smaller;
    };
    // The flag says whether the text must shrink. The second case is too wide because the path has
    // no spaces to break at; the third has nine short lines and is too tall.
    for (const Case& check : {Case{"a short text", "The game is saved again.", false},
                              Case{"a path longer than a line",
                                   "It was moved to /home/someone/.local/share/brazemire/save.damaged-20261230-"
                                   "030103.sqlite and the last good copy took its place.",
                                   true},
                              Case{"more lines than there is room for", manyLines, true}}) {
        SCOPED_TRACE(check.what);
        NotificationScene::showNotificationScene(screen.root(), "Attention", check.body, "OK");
        waitForDialog();
        auto& body = *dialogLayout()->find<engine::TextSprite>("body_label");
        EXPECT_EQ(body.scaleY < 1, check.smaller) << body.scaleY;
        // Natural size times scale is the size drawn. The half unit leaves room for rounding in
        // the scale.
        EXPECT_LE(body.naturalWidth() * body.scaleX, body.wrapWidth() + 0.5);
        EXPECT_LE(body.naturalHeight() * body.scaleY, NotificationScene::kMostBodyHeight + 0.5);
        tapOn("left_button");
        screen.run->runFor(0.5);
        // Fatal on purpose: a dialog left open would be on the stack when the next case opens its
        // own.
        ASSERT_EQ(stack(), Names{"Screen"});
    }
}

TEST_F(NotificationSceneTest, TheLongestHeadingTheGameShowsStandsOnOneLineWithinTheRibbonsStraightPart) {
    // Opens a dialog with the heading, measures the heading as drawn, closes the dialog again and
    // returns the height. Closing it lets the next call start from the bare screen.
    const auto headingHeight = [this](const char* heading) {
        NotificationScene::showNotificationScene(screen.root(), heading, "Try a different one.", "OK");
        waitForDialog();
        const auto& header = *dialogLayout()->find<engine::TextSprite>("header_label");
        const auto& ribbon = *dialogLayout()->find<engine::ImageSprite>("header_ribbon");
        // The ribbon's ends are rounded with a radius of 30 of its 520 units.
        const double straight = (ribbon.naturalWidth() - 2 * 30) * ribbon.scaleX;
        // For a ribbon 520 units wide the straight part is 520 - 60 = 460 units, multiplied by the
        // scale the ribbon is drawn at.
        EXPECT_LE(header.naturalWidth() * header.scaleX, straight) << heading;
        const double height = header.naturalHeight() * header.scaleY;
        tapOn("left_button");
        screen.run->runFor(0.5);
        return height;
    };
    // A short heading sets the height of one line. The long one must match it exactly: a second
    // line would make it taller and shrinking would make it lower.
    const double oneLine = headingHeight("Notice");
    EXPECT_DOUBLE_EQ(headingHeight("Registration unsuccessful"), oneLine);
}

TEST_F(NotificationSceneTest, BackTakesTheRightHandChoiceOnceAndADialogOpenedFromItShowsAlone) {
    int left = 0;
    int right = 0;
    NotificationScene::showNotificationChoiceScene(
        screen.root(), "Are you sure?", "Dismiss Maksim?", "yes", [&] { ++left; }, "no",
        [&] {
            // The second dialog is requested from inside the first one's callback, while the first
            // is on its way out. It must replace the first, not be stacked on it or be closed
            // along with it.
            ++right;
            NotificationScene::showNotificationScene(screen.root(), "Kept", "Maksim stays.", "ok");
        });
    waitForDialog();
    EXPECT_EQ(buttonText("left_button"), "YES");
    EXPECT_EQ(buttonText("right_button"), "NO");
    EXPECT_TRUE(face("right_button").isVisible());

    screen.back();
    waitForDialog();
    // Back stands for the right-hand button, so the left callback stays untouched.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(stack(), (Names{"Screen", "NotificationScene"})) << "the second dialog stands alone";
    EXPECT_EQ(text("header_label"), "KEPT");

    screen.back();
    screen.run->runFor(0.5);
    EXPECT_EQ(stack(), Names{"Screen"});
    EXPECT_EQ(right, 1) << "the back that closes the second dialog is not the first dialog's";
}

TEST_F(NotificationSceneTest, EachButtonClosesTheDialogAndRunsItsOwnCallbackOnce) {
    for (const char* pressed : {"left_button", "right_button"}) {
        int left = 0;
        int right = 0;
        NotificationScene::showNotificationChoiceScene(
            screen.root(), "Buy?", "Three gems.", "buy", [&] { ++left; }, "cancel", [&] { ++right; });
        waitForDialog();
        // The position is taken once, before the first tap. Looking it up again for the second tap
        // would search whatever scene is on top by then, which may no longer be the dialog.
        const engine::Point button = centreOf(pressed);
        tapAt(button);
        // The repeated tap checks that a button already pressed does not run its callback a second
        // time.
        tapAt(button);
        screen.run->runFor(0.5);
        const bool wasLeft = std::string(pressed) == "left_button";
        EXPECT_EQ(left, wasLeft ? 1 : 0) << pressed;
        EXPECT_EQ(right, wasLeft ? 0 : 1) << pressed;
        EXPECT_EQ(stack(), Names{"Screen"}) << pressed;
    }
}

TEST_F(NotificationSceneTest, ARightHandChoiceWithoutCallbackOnlyCloses) {
    int left = 0;
    // A null callback is allowed for the right-hand choice: the press still closes the dialog and
    // simply has nothing to run.
    NotificationScene::showNotificationChoiceScene(
        screen.root(), "Quit?", "Really?", "yes", [&] { ++left; }, "no", nullptr);
    waitForDialog();
    tapOn("right_button");
    screen.run->runFor(0.5);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(stack(), Names{"Screen"});
}

TEST_F(NotificationSceneTest, ADialogAskedForWhileAScreenIsArrivingWaitsForIt) {
    // No time runs between this push and the request below, so the dialog is asked for while the
    // other scene is still arriving.
    ASSERT_TRUE(screen.manager->pushScene(std::make_shared<gantrel::testing::Probe>("Other", screen.journal)));
    bool closed = false;
    NotificationScene::showNotificationScene(screen.root(), "Saved", "All safe.", "ok", [&] { closed = true; });
    // Long enough for both arrivals, one after the other. The expected order shows that the
    // request was neither dropped nor placed beneath the new scene.
    screen.run->runFor(3);
    ASSERT_EQ(stack(), (Names{"Screen", "Other", "NotificationScene"}));
    screen.back();
    screen.run->runFor(0.5);
    EXPECT_TRUE(closed);
    EXPECT_EQ(stack(), (Names{"Screen", "Other"}));
}

/// A layout without its body label cannot show the dialog at all.
class BrokenNotificationSceneTest : public NotificationSceneTest {
protected:
    // The layout is well formed and has a heading, so it is the absence of the other objects that
    // makes the dialog unusable.
    BrokenNotificationSceneTest()
        : NotificationSceneTest(R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
              "objects": [{"name": "header_label", "type": "text", "text": "x"}]}]})") {}
};

TEST_F(BrokenNotificationSceneTest, ItClosesAtOnceAsIfItsOnlyOrRightHandButtonWasPressed) {
    // Collects the callbacks in the order they run, so one comparison proves both which ran and
    // that none ran twice.
    Names calls;
    NotificationScene::showNotificationScene(screen.root(), "a", "b", "ok", [&] { calls.push_back("only"); });
    waitForDialog();
    NotificationScene::showNotificationChoiceScene(
        screen.root(), "a", "b", "yes", [&] { calls.push_back("left"); }, "no", [&] { calls.push_back("right"); });
    waitForDialog();
    // No button is pressed here. The one-button dialog answers with its only callback and the
    // choice dialog with its right-hand one, the same answer that back gives, so a caller is not
    // left waiting.
    EXPECT_EQ(calls, (Names{"only", "right"}));
    EXPECT_EQ(stack(), Names{"Screen"});
}

} // namespace
} // namespace brazemire
