/*
 * Drives the list picker through taps, drags and keys, and compares the events it sends with the
 * lines expected. Opening the picker collects its events in one list, which the tests read either
 * as described lines or through the last event. The tests hold the marked row, the scroll offset
 * and the events against each other, so that a gesture which should change nothing is seen to send
 * nothing.
 */
#include "device/ListPicker.h"

#include "device/DeviceDialogs.h"
#include "device/DialogFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::device {
namespace {

// Ten names, more than the box shows at once, so the list has to scroll. The tests rely on the
// order: index 8 is Greece and index 9 is Vietnam.
const std::vector<std::string> kCountries{"France", "Italy",    "Japan", "Mexico", "Morocco",
                                          "Peru",   "Thailand", "India", "Greece", "Vietnam"};

class ListPickerTest : public testing::DialogFixture {
public:
    // The default list has "Cakes" at index 2, the row that the leaving test marks. Passing {}
    // gives an empty list, not this default.
    void open(std::vector<std::string> items = {"Soups", "Stews", "Cakes", "Salads"}) {
        dialogs->showListPicker(*asker, {"Pick one", "Pick one", std::move(items)},
                                [this](const ListPickerEvent& event) { events.push_back(event); });
        // Steps a frame so that the dialog is in place before a test looks for its parts.
        run->frame();
    }
    // Null when no dialog is in front or when the front one is not a list picker.
    std::shared_ptr<ListPicker> shown() const { return std::dynamic_pointer_cast<ListPicker>(dialogs->frontDialog()); }
    /// The events heard, as their lines.
    std::vector<std::string> heard() const {
        std::vector<std::string> lines;
        for (const auto& event : events) {
            lines.push_back(event.describe());
        }
        return lines;
    }
    // Presses, moves in six even steps and lets go at the end point. A drag of 240 units moves 40
    // at a time, as a finger would, instead of jumping there at once.
    void drag(engine::Point from, engine::Point to) {
        pointer(platform::InputEvent::Type::PointerDown, from);
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step) {
            const double share = static_cast<double>(step) / kSteps;
            pointer(platform::InputEvent::Type::PointerMove,
                    {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
        }
        pointer(platform::InputEvent::Type::PointerUp, to);
    }

    // These take no arguments and return nothing, so that a table of cases can hold pointers to
    // them beside the fixture's back.
    void tapConfirm() { tap(ModalDialog::kConfirmButton); }
    void tapCancel() { tap(ModalDialog::kCancelButton); }
    void tapBeside() { tapAt({20, 20}); }

    std::vector<ListPickerEvent> events;
};

constexpr const char* kOpened = R"([ListPickerEvent type="opened"])";

// Marks the same row each time and leaves in four ways. Only the last event may differ: closing
// with the row, or cancelling without one.
TEST_F(ListPickerTest, OnlyTheConfirmButtonGivesTheMarkedRow) {
    struct Case {
        const char* name;
        void (ListPickerTest::*leave)();
        std::string last;
    };
    const Case cases[]{
        {"confirm", &ListPickerTest::tapConfirm, R"([ListPickerEvent type="closed" index=2 item="Cakes"])"},
        {"the cancel button", &ListPickerTest::tapCancel, R"([ListPickerEvent type="cancelled"])"},
        {"the back button", &ListPickerTest::back, R"([ListPickerEvent type="cancelled"])"},
        {"a touch beside the panel", &ListPickerTest::tapBeside, R"([ListPickerEvent type="cancelled"])"},
    };
    for (const Case& c : cases) {
        // The picker is opened anew for each case, and the whole list of events is compared, so
        // those of the case before must go.
        events.clear();
        open();
        tap(ListPicker::rowName(2));
        EXPECT_EQ(shown()->markedIndex(), 2) << c.name;
        (this->*c.leave)();
        const std::vector<std::string> expected{kOpened, R"([ListPickerEvent type="listChange" index=2 selected=true])",
                                                c.last};
        EXPECT_EQ(heard(), expected) << c.name;
        EXPECT_EQ(dialogs->frontDialog(), nullptr) << c.name;
        // Nothing of the taps or the back button may reach the screen behind the dialog.
        EXPECT_TRUE(asker->heard.empty()) << c.name;
    }
}

TEST_F(ListPickerTest, ConfirmingWithoutAMarkGivesNoRow) {
    open();
    // Enter confirms like the button, and with no mark the event carries index -1 and a null item.
    press(platform::Key::Enter, "return");
    const std::vector<std::string> expected{kOpened, R"([ListPickerEvent type="closed" index=-1 item=null])"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(ListPickerTest, ALongListScrollsUnderADragWithoutMarkingARow) {
    open(kCountries);
    const engine::Point middle = centreOf("list_ground");
    EXPECT_EQ(shown()->scrollOffset(), 0);
    // The pointer moves up by 240, which pulls later rows into view and so makes the offset grow.
    drag({middle.x, middle.y + 120}, {middle.x, middle.y - 120});
    EXPECT_GT(shown()->scrollOffset(), 0);
    EXPECT_EQ(shown()->markedIndex(), -1) << "a drag is no tap";

    // Dragging far past the end stops at the last row.
    drag({middle.x, middle.y + 150}, {middle.x, middle.y - 600});
    // The furthest offset leaves the last rows filling the box: the rows that do not fit, times
    // the height of one.
    const double furthest = (kCountries.size() - ListPicker::kMostRowsShown) * ListPicker::kRowHeight;
    EXPECT_DOUBLE_EQ(shown()->scrollOffset(), furthest);
    // Row 9 can be tapped only because the list now stands at its end.
    tap(ListPicker::rowName(9));
    EXPECT_EQ(shown()->markedIndex(), 9);
    tap(ModalDialog::kConfirmButton);
    EXPECT_EQ(events.back().item, "Vietnam");
}

TEST_F(ListPickerTest, RowsScrolledOutOfTheBoxCannotBeTapped) {
    open(kCountries);
    // The first row below the box's edge lies under the panel's gap before the buttons.
    const engine::Point hiddenRow = centreOf(ListPicker::rowName(ListPicker::kMostRowsShown));
    tapAt(hiddenRow);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->markedIndex(), -1);
    // Comparing the whole list also shows that the tap neither marked a row nor closed the picker.
    EXPECT_EQ(heard(), std::vector<std::string>{kOpened}) << "a row beneath the box's edge is not there";
}

TEST_F(ListPickerTest, TheArrowKeysMoveTheMarkAndKeepItInView) {
    open(kCountries);
    press(platform::Key::Other, "down");
    EXPECT_EQ(shown()->markedIndex(), 0);
    // Twelve more presses are three more than the nine rows left, so the mark must stop at index 9
    // and not wrap round to the top.
    for (int i = 0; i < 12; ++i) {
        press(platform::Key::Other, "down");
    }
    EXPECT_EQ(shown()->markedIndex(), 9);
    EXPECT_DOUBLE_EQ(shown()->scrollOffset(),
                     (kCountries.size() - ListPicker::kMostRowsShown) * ListPicker::kRowHeight);
    // One step up from 9 marks index 8, which Enter then confirms.
    press(platform::Key::Other, "up");
    press(platform::Key::Enter, "return");
    EXPECT_EQ(events.back().index, 8);
    EXPECT_EQ(events.back().item, "Greece");
}

TEST_F(ListPickerTest, AnEmptyListCanOnlyBeConfirmedWithoutARowOrDeclined) {
    open({});
    // With no rows the key has nothing to mark, so no listChange event may stand between the
    // opening and the closing.
    press(platform::Key::Other, "down");
    tap(ModalDialog::kConfirmButton);
    const std::vector<std::string> expected{kOpened, R"([ListPickerEvent type="closed" index=-1 item=null])"};
    EXPECT_EQ(heard(), expected);
}

} // namespace
} // namespace brazemire::device
