/*
 * Drives the text input dialog by keys, typed text, the clipboard and taps, and checks its field,
 * its caret and the answer it gives. Opening a dialog hooks up a callback that counts the answers
 * and keeps the last, so a test can tell no answer from one and one from two. The asker stands for
 * the screen behind and records the input that reaches it, which must be none while a dialog is
 * open. Other tests cover masking, scrolling, a change of screen size, an asker that is disposed
 * and a dialog opened from another's answer.
 */
#include "device/TextInputDialog.h"

#include "device/DeviceDialogs.h"
#include "device/DialogFixture.h"
#include "engine/Runtime.h"
#include "engine/RuntimeServices.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <optional>

namespace brazemire::device {
namespace {

class TextInputDialogTest : public testing::DialogFixture {
public:
    /// Opens a dialog as the login screen opens its password dialog, or its user-name one.
    void open(bool secure = false, std::size_t maxCharacters = TextInputRequest::kDefaultMaxCharacters) {
        TextInputRequest request;
        request.title = secure ? "Password" : "Username";
        request.message = secure ? "Specify your password." : "Specify your username.";
        request.prompt = secure ? "Type password here" : "Type username here";
        request.secure = secure;
        request.maxCharacters = maxCharacters;
        dialogs->showTextInput(*asker, request, [this](const TextInputResult& result) {
            // Counted as well as kept, because a second answer with the same content would not
            // show in the kept one.
            ++answers;
            answer = result;
        });
        // Steps a frame so that the dialog is in place before keys or taps are sent.
        run->frame();
    }
    // Null once the dialog is closed, or when the front dialog is of another kind.
    std::shared_ptr<TextInputDialog> shown() const {
        return std::dynamic_pointer_cast<TextInputDialog>(dialogs->frontDialog());
    }
    // Reads the label as drawn, which for a masked entry is the dots and not the text. A dialog
    // must be open.
    std::string fieldText() const {
        auto label = std::dynamic_pointer_cast<engine::TextSprite>(shown()->part("entry_label"));
        return label ? label->text() : "";
    }
    platform::Window& window() { return run->device().window(); }
    void tapConfirm() { tap(ModalDialog::kConfirmButton); }
    void tapCancel() { tap(ModalDialog::kCancelButton); }

    int answers = 0;
    // Empty until the first answer, so tests check the count before they look inside it.
    std::optional<TextInputResult> answer;
};

TEST_F(TextInputDialogTest, TypedTextIsEditedAndEnterConfirmsIt) {
    open();
    EXPECT_TRUE(window().isTextInputActive());
    type("Zoë");
    press(platform::Key::Left, "left");
    // The caret stands between o and ë, so this takes the o and leaves "Zë". The ê then goes in at
    // the same place, giving "Zêë", and End brings the caret back behind the ë for the rest.
    press(platform::Key::Backspace, "backspace");
    type("ê");
    press(platform::Key::End, "end");
    type(" Lin");
    EXPECT_EQ(fieldText(), "Zêë Lin");
    press(platform::Key::Enter, "return");

    ASSERT_EQ(answers, 1);
    EXPECT_EQ(answer->pressedLabel, "OK");
    EXPECT_TRUE(answer->confirmed);
    EXPECT_EQ(answer->text, "Zêë Lin");
    EXPECT_EQ(dialogs->frontDialog(), nullptr);
    EXPECT_FALSE(window().isTextInputActive());
    // The text after << is built only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(asker->heard.empty()) << "the screen behind heard " << asker->heard.front();

    // The same key again, now with no dialog open: it must go to the screen and not to the closed
    // dialog.
    press(platform::Key::Enter, "return");
    EXPECT_EQ(answers, 1) << "a closed dialog answers once";
    EXPECT_EQ(asker->heard, std::vector<std::string>{"key return"}) << "the keys come back to the screen";
}

// Leaving by the back button counts as pressing Cancel, and the typed text is handed over even
// when the dialog is declined.
TEST_F(TextInputDialogTest, EachWayOutReportsItsButtonAndTheEntry) {
    struct Case {
        const char* name;
        void (TextInputDialogTest::*leave)();
        const char* label;
        bool confirmed;
    };
    const Case cases[]{
        {"the confirm button", &TextInputDialogTest::tapConfirm, "OK", true},
        {"the cancel button", &TextInputDialogTest::tapCancel, "Cancel", false},
        {"the back button", &TextInputDialogTest::back, "Cancel", false},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so the count and what the asker heard start afresh for
        // each.
        answers = 0;
        asker->heard.clear();
        open();
        type("chef");
        (this->*c.leave)();
        ASSERT_EQ(answers, 1) << c.name;
        EXPECT_EQ(answer->pressedLabel, c.label) << c.name;
        EXPECT_EQ(answer->confirmed, c.confirmed) << c.name;
        EXPECT_EQ(answer->text, "chef") << c.name;
        EXPECT_TRUE(asker->heard.empty()) << c.name << ": the screen behind heard " << asker->heard.front();
    }
}

TEST_F(TextInputDialogTest, AMaskedEntryShowsOneDotACharacterAndNothingOfTheText) {
    open(true);
    type("s3cr€t");
    // Six characters give six dots, although the euro sign alone takes three bytes.
    EXPECT_EQ(fieldText(), "••••••");
    EXPECT_EQ(shown()->shownText(), fieldText());
    press(platform::Key::Backspace, "backspace");
    EXPECT_EQ(fieldText(), "•••••");
    press(platform::Key::Enter, "return");
    // The answer carries the real text, one character shorter after the backspace.
    EXPECT_EQ(answer->text, "s3cr€");
}

TEST_F(TextInputDialogTest, PasteInsertsOneLineOfTheClipboardUpToTheLimit) {
    // Holds line breaks in the middle and at the end, which the entry must leave out.
    window().setClipboardText("pa\nssword\r\n");
    open(true, 6);
    type("x");
    press(platform::Key::Home, "home");
    // With a limit of 6 and the x already there, five places are free. "passw" goes in before the
    // x, and the caret ends behind it at 5.
    press(platform::Key::Paste, "v", true);
    EXPECT_EQ(shown()->entry().text(), "passwx");
    EXPECT_EQ(shown()->entry().caret(), 5u);
    press(platform::Key::Paste, "v", true);
    EXPECT_EQ(shown()->entry().text(), "passwx") << "a full entry takes no more";
}

TEST_F(TextInputDialogTest, TheCaretFollowsTheEntryAndATapInTheFieldMovesIt) {
    open();
    EXPECT_TRUE(shown()->isCaretShown()) << "an empty field shows its caret with the prompt";
    // Kept in hand so that the same label can be checked again after typing has hidden it.
    auto prompt = shown()->part("prompt_label");
    EXPECT_TRUE(prompt->isVisible());
    type("Maître");
    EXPECT_FALSE(prompt->isVisible());
    const double atEnd = shown()->caretX();
    press(platform::Key::Left, "left");
    EXPECT_LT(shown()->caretX(), atEnd);

    // A tap at the field's left edge puts the caret before the first character.
    const auto field = shown()->part(TextInputDialog::kEntryField);
    const engine::Rect box = field->boundsOfSubtree();
    const auto parent = field->entityPointer()->parentPointer()->sprite();
    // The field's box is in its parent's coordinates, so the parent's transform gives the point to
    // tap: 4 units in from the left edge, at half height.
    tapAt(parent->viewTransform().apply({box.x + 4, box.y + box.height / 2}));
    EXPECT_EQ(shown()->entry().caret(), 0u);
    // Typing here shows that the tap moved the place where text goes in, not only the drawn caret.
    type("«");
    EXPECT_EQ(shown()->entry().text(), "«Maître");

    // Three quarters of the blink time after the last input falls in the part where the caret is
    // hidden.
    run->runFor(TextInputDialog::kCaretBlinkSeconds * 0.75);
    EXPECT_FALSE(shown()->isCaretShown()) << "the caret blinks while the player waits";
}

TEST_F(TextInputDialogTest, ALongEntryScrollsSoThatTheCaretStaysInTheField) {
    open();
    // Fourteen characters six times over make a text wider than the field, so the text must slide
    // to keep the caret inside.
    for (int i = 0; i < 6; ++i) {
        type("Bouillabaisse ");
    }
    const double fieldWidth = shown()->part(TextInputDialog::kEntryField)->naturalWidth();
    EXPECT_GT(shown()->caretX(), 0);
    EXPECT_LT(shown()->caretX(), fieldWidth);
    press(platform::Key::Home, "home");
    EXPECT_GT(shown()->caretX(), 0);
    // Back at the start, the text must have slid back as well, with the caret in the first quarter
    // of the field.
    EXPECT_LT(shown()->caretX(), fieldWidth / 4);
}

TEST_F(TextInputDialogTest, TheDialogStaysInTheMiddleWhenTheScreenChangesSize) {
    open();
    // The panel's outline reaches a little past its right edge, and its shadow below it.
    constexpr double kOutlineSlack = 4;
    const engine::Point before = centreOf(ModalDialog::kPanelFace);
    // Half of the 1025 by 771 screen is 512.5 by 385.5.
    EXPECT_NEAR(before.x, 1025 / 2.0, kOutlineSlack);
    EXPECT_NEAR(before.y, 771 / 2.0, kOutlineSlack);
    run->runtime().stage().setOutputSize({1920, 1080});
    run->frame();
    const engine::Point after = centreOf(ModalDialog::kPanelFace);
    const double scale = run->runtime().stage().scale();
    // The slack is in the dialog's own units, so it grows with the stage's scale.
    EXPECT_NEAR(after.x, 1920 / 2.0, kOutlineSlack * scale);
    EXPECT_NEAR(after.y, 1080 / 2.0, kOutlineSlack * scale);
    // A tap at the drawn place must hit the button, which shows that touches follow the new size
    // too.
    tapAt(centreOf(ModalDialog::kCancelButton));
    EXPECT_EQ(answers, 1) << "its buttons are where they are drawn";
}

TEST_F(TextInputDialogTest, AnAskerThatGoesAwayTakesItsDialogWithIt) {
    open();
    // The asker's entity goes while the dialog is open. The dialog must close without calling back
    // and must end text input, and the frame that follows gives it time to do so.
    asker->entity()->dispose();
    run->frame();
    EXPECT_EQ(dialogs->frontDialog(), nullptr);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(window().isTextInputActive());
}

TEST_F(TextInputDialogTest, ADialogOpenedFromTheAnswerShowsAloneAndHasTheKeys) {
    TextInputRequest first;
    first.title = "Username";
    TextInputRequest second;
    second.title = "Password";
    second.secure = true;
    std::string secondText;
    // The second dialog is opened inside the first one's answer, while the first is closing. The
    // callbacks hold the test's locals by reference, so both must be answered before the test
    // ends.
    dialogs->showTextInput(*asker, first, [&](const TextInputResult&) {
        dialogs->showTextInput(*asker, second, [&](const TextInputResult& result) { secondText = result.text; });
    });
    run->frame();
    type("ana");
    press(platform::Key::Enter, "return");
    auto front = shown();
    // Stops here if no dialog is in front, since the keys typed next are meant for it.
    ASSERT_TRUE(front);
    // The search starts at the root, so a first dialog still in the tree could be found in place
    // of the second.
    EXPECT_EQ(run->root().getComponentFromChildren<TextInputDialog>(), front) << "only the second dialog is open";
    type("pw");
    press(platform::Key::Enter, "return");
    EXPECT_EQ(secondText, "pw");
    EXPECT_TRUE(asker->heard.empty());
}

} // namespace
} // namespace brazemire::device
