/*
 * Drives a drop-down list through simulated taps and checks the events heard, the texts in row
 * order and the texts of the rows on show. Tests mostly start from filled(), which places a list,
 * adds its rows, attaches the event recorder and runs a frame. The record in heard grows over a
 * whole test, so the expected lists lengthen from step to step unless a test clears it. Later
 * tests cover picker mode, refilling, row offsets, sorting, building from a layout document and
 * the picker's lines in the debug overlay.
 */
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"

#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "gantrel/DropDownFixture.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/ui/drop_down_selection/DropDownElement.h"
#include "gantrel/ui/drop_down_selection/ListDialog.h"

#include <gtest/gtest.h>

namespace brazemire::gantrel {
namespace {

using Strings = std::vector<std::string>;

class DropDownSelectionTest : public testing::DropDownFixture {
public:
    // The recorder is attached after the rows are in, so nothing signalled while filling reaches
    // heard. With relayout false the status update is skipped, and then every row shows although
    // the list was never opened.
    std::shared_ptr<DropDownSelection> filled(const Strings& items = {"Apple", "Beet", "Carrot", "Dill"},
                                              bool relayout = true) {
        auto list = place(std::make_shared<DropDownSelection>(kWidth, kHeight));
        for (const auto& item : items) {
            list->addElement(item);
        }
        if (relayout) {
            list->updateElementsStatus();
        }
        listen(*list);
        run->frame();
        return list;
    }
};

TEST_F(DropDownSelectionTest, AChoiceSwapsIntoTheFirstRowAndClosesTheList) {
    auto list = filled();
    EXPECT_EQ(shownTexts(*list), Strings{"Apple"});
    tapRow(*list, 2);
    EXPECT_TRUE(heard.empty()) << "a closed list shows no second row to release on";

    tapRow(*list, 0);
    EXPECT_EQ(heard, Strings{"opened"});
    EXPECT_EQ(shownTexts(*list), (Strings{"Apple", "Beet", "Carrot", "Dill"}));
    tapRow(*list, 2);
    EXPECT_EQ(heard, (Strings{"opened", "selected Carrot"})) << "a choice is no release elsewhere";
    // The choice trades places with the first row and is not moved to the front: Carrot from index
    // 2 and Apple from index 0 swap, while Beet and Dill stay. Moving to the front would give
    // Carrot, Apple, Beet, Dill.
    EXPECT_EQ(texts(*list), (Strings{"Carrot", "Beet", "Apple", "Dill"}));
    EXPECT_EQ(shownTexts(*list), Strings{"Carrot"});
    EXPECT_FALSE(list->isSelectionOpen());
}

TEST_F(DropDownSelectionTest, AReleaseOnAnOpenListEndsItOneWay) {
    struct Case {
        const char* name;
        bool onFirstRow;
        Strings heard;
    };
    // A release on the first row chooses the item already there, so a selection is heard though
    // the order stays the same. A release elsewhere gives only the closed event.
    const Case cases[]{
        {"on the first row", true, {"opened", "selected Apple"}},
        {"elsewhere", false, {"opened", "closed"}},
    };
    for (const Case& c : cases) {
        // Both cases share one fixture, so the record is cleared here and the list disposed at the
        // end of each pass. Otherwise the second case would begin with the first one's events.
        heard.clear();
        auto list = filled();
        tapRow(*list, 0);
        if (c.onFirstRow) {
            tapRow(*list, 0);
        } else {
            tapAt(kElsewhere);
        }
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(shownTexts(*list), Strings{"Apple"}) << c.name;
        tapAt(kElsewhere);
        EXPECT_EQ(heard, c.heard) << c.name << ": a release beside a closed list does nothing";
        list->entity()->dispose();
    }
}

TEST_F(DropDownSelectionTest, InPickerModeThePickersChoiceSwapsInAndDecliningChangesNothing) {
    auto list = filled({"All", "France", "Italy", "Japan", "Mexico"});
    list->setToUsePicker(true);
    tapRow(*list, 0);
    ASSERT_TRUE(isPickerOpen());
    EXPECT_TRUE(heard.empty()) << "the list stays closed and quiet";
    EXPECT_NE(overlay->text().find(">> Opening picker"), std::string::npos);

    // A row marked and then declined is no choice.
    tapPicker("row_3");
    tapPicker(device::ModalDialog::kCancelButton);
    EXPECT_FALSE(isPickerOpen());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(texts(*list), (Strings{"All", "France", "Italy", "Japan", "Mexico"}));

    tapRow(*list, 0);
    tapPicker(device::ModalDialog::kConfirmButton);
    EXPECT_TRUE(heard.empty()) << "confirming without a mark changes nothing";

    tapRow(*list, 0);
    // Picker rows count from zero, so row_3 is Japan. The choice swaps indexes 3 and 0 and leaves
    // France, Italy and Mexico where they were.
    tapPicker("row_3");
    tapPicker(device::ModalDialog::kConfirmButton);
    EXPECT_EQ(heard, Strings{"selected Japan"});
    EXPECT_EQ(texts(*list), (Strings{"Japan", "France", "Italy", "All", "Mexico"}));
    EXPECT_EQ(shownTexts(*list), Strings{"Japan"});
}

TEST_F(DropDownSelectionTest, APickerAnswerForRowsSinceRefilledIsNoChoice) {
    auto list = filled({"All", "France", "Italy", "Japan"});
    list->removeAllElements();
    list->addElement("All");
    list->updateElementsStatus();
    // The answers are handed in directly, without a picker open. Index 3 is past the end of the
    // one-row list, -1 with no text names no row, and index 0 is in range but has no text, so an
    // index alone does not make a choice.
    list->onPickedItem(3, std::string("Japan"));
    list->onPickedItem(-1, std::nullopt);
    list->onPickedItem(0, std::nullopt);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(texts(*list), Strings{"All"});
}

TEST_F(DropDownSelectionTest, RowsAddedWithoutALayoutAllShow) {
    auto list = filled({"Apple", "Beet", "Carrot"}, false);
    EXPECT_EQ(shownTexts(*list), (Strings{"Apple", "Beet", "Carrot"}));
}

TEST_F(DropDownSelectionTest, RefillingAnOpenListLeavesNothingOfTheOldRows) {
    auto list = filled();
    tapRow(*list, 0);
    // A copy, taken before the rows are removed, because the loop below still has to ask the old
    // rows whether they were disposed.
    const auto old = list->getElementsArray();
    list->removeAllElements();
    for (const auto& item : {"Salt", "Pepper"}) {
        list->addElement(item);
    }
    list->updateElementsStatus();
    for (const auto& row : old) {
        EXPECT_TRUE(row->isDisposed());
    }
    EXPECT_EQ(shownTexts(*list), (Strings{"Salt", "Pepper"})) << "the list was open, and stays so";
    // Row 3 existed only in the old list of four. The new rows are 0 and 1, so this release falls
    // outside them and closes the list.
    tapRow(*list, 3);
    EXPECT_EQ(heard, (Strings{"opened", "closed"})) << "where Dill was is now beside the list";
}

TEST_F(DropDownSelectionTest, AnOffsetSetWhileTheListOpensAppliesAtOnce) {
    auto list = filled();
    list->signalOnDropDownOpened.connect(*list, [&] { list->setElementsYOffset(-kHeight); });
    tapRow(*list, 0);
    // An offset of -kHeight lifts the whole column by one row: row 0 sits at -kHeight, row 1 at 0
    // and row 3 at 2 * kHeight.
    for (std::size_t i = 0; i < list->getElementsArray().size(); ++i) {
        EXPECT_DOUBLE_EQ(list->getElementsArray()[i]->y.get(), kHeight * (static_cast<double>(i) - 1));
    }
}

TEST_F(DropDownSelectionTest, ASortedListKeepsItsRowsAfterTheFirstInAlphabeticalOrder) {
    auto list = place(std::make_shared<DropDownSelection>(kWidth, kHeight, DropDownSelection::sortAlphabetically));
    for (const auto& item : {"pear", "Quince", "apple", "Fig"}) {
        list->addElement(item);
    }
    list->updateElementsStatus();
    // The first row is exempt from sorting, so pear stays ahead of apple. The others sort without
    // regard to case; by character code Fig and Quince would come before apple.
    EXPECT_EQ(texts(*list), (Strings{"pear", "apple", "Fig", "Quince"}));
    tapRow(*list, 0);
    tapRow(*list, 3);
    EXPECT_EQ(texts(*list), (Strings{"Quince", "apple", "Fig", "pear"}));
}

TEST_F(DropDownSelectionTest, APlacedListHasRowsOfThePlacedSizeBelowThePlacedPosition) {
    // The document names the class by a string, so the class has to be registered before build()
    // meets that string.
    run->runtime().layouts().classes().add<DropDownSelectionCO>(DropDownSelectionCO::kClassPath);
    auto document = engine::LayoutDocument::parse(
        R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui", "objects": [
            {"name": "filter", "type": "empty", "x": 400, "y": 300, "width": 300, "height": 50,
             "class": "gantrel.ui.creator.DropDownSelectionCO"}]}]})",
        "filter layout");
    ASSERT_TRUE(document.ok());
    auto layout = run->runtime().layouts().build(document.value(), "Filter", run->root());
    run->frame();
    auto list = layout->findEntity("filter")->getComponentFromChildren<DropDownSelection>();
    ASSERT_TRUE(list);
    for (const auto& item : {"Soups", "Stews", "Cakes"}) {
        list->addElement(item);
    }
    list->updateElementsStatus();
    run->frame();
    for (int i = 0; i < 3; ++i) {
        const auto& row = *list->getElementsArray()[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(row.naturalWidth(), 300);
        EXPECT_DOUBLE_EQ(row.naturalHeight(), 50);
        // In a row of 300 by 50 the point (150, 25) is the centre. The first row's centre lands on
        // 400, 300, so the placed position is a centre too; the next two follow at y 350 and 400.
        const engine::Point centre = row.viewTransform().apply({150, 25});
        EXPECT_NEAR(centre.x, 400, 1e-9);
        EXPECT_NEAR(centre.y, 300 + 50 * i, 1e-9);
    }
}

TEST_F(DropDownSelectionTest, ThePickersEventsGoToTheDebugOverlay) {
    auto list = filled({"All", "France"});
    ListDialog::show(*list, "Pick one", "Pick one", {"All", "France"});
    run->frame();
    tapPicker("row_1");
    tapPicker(device::ModalDialog::kConfirmButton);
    const std::string& log = overlay->text();
    // Each line is searched for on its own, so their order is not checked. Row 1 is France: the
    // change event carries index 1 with the item given as true, and the closing event carries the
    // text.
    for (const char* line :
         {">> Showing list", ">> Data is [All,France]", ">> OPENED: ", ">> LIST CHANGE: ", ">> selectedIndex: 1",
          ">> selectedItem: true", ">> CLOSED: ", ">> selectedItem: France"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace brazemire::gantrel
