/*
 * Checks a drop-down whose open rows follow a table of types rather than the order in which rows
 * were swapped. The fixture supplies placing, tapping and the list of heard events, and tableTypes
 * stands in for the type lookup. Rows are added first and updateElementsStatus is called
 * afterwards, before the texts are compared. The last test reaches the same list through a parsed
 * layout instead of building it directly.
 */
#include "pallimo/ui/DropDownSelection.h"

#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "gantrel/DropDownFixture.h"
#include "pallimo/ui/DropDownSelectionCO.h"

#include <gtest/gtest.h>

namespace brazemire::pallimo {
namespace {

using Strings = std::vector<std::string>;

const Strings kTypes{"All",   "Starches", "Proteins", "Vegetables",       "Fruits",
                     "Dairy", "Liquids",  "Sweets",   "Herbs And Spices", "Nuts And Seeds"};

// The entity is ignored, so the table is the same wherever the list is placed.
std::vector<std::string> tableTypes(const engine::Entity&) {
    return kTypes;
}

class IngredientTypeListTest : public gantrel::testing::DropDownFixture {
public:
    // The row count must not exceed the size of kTypes, which is indexed without a check.
    // Listening starts before the first tap, so heard holds every event the taps cause.
    std::shared_ptr<DropDownSelection> filled(std::size_t rows = kTypes.size()) {
        auto list = place(std::make_shared<DropDownSelection>(kWidth, kHeight, tableTypes));
        for (std::size_t i = 0; i < rows; ++i) {
            list->addElement(kTypes[i]);
        }
        list->updateElementsStatus();
        listen(*list);
        run->frame();
        return list;
    }
    /// The rows after the first, as they read when the list is open.
    static Strings openRows(const DropDownSelection& list) {
        Strings rows = texts(list);
        rows.erase(rows.begin());
        return rows;
    }
};

TEST_F(IngredientTypeListTest, TheOpenRowsListEveryTypeButTheChoiceInTableOrder) {
    auto list = filled();
    EXPECT_EQ(shownTexts(*list), Strings{"All"});
    tapRow(*list, 0);
    // While "All" is chosen the open rows match the table, so row 3 is "Vegetables".
    tapRow(*list, 3);
    EXPECT_EQ(heard, (Strings{"opened", "selected Vegetables"}));
    EXPECT_EQ(shownTexts(*list), Strings{"Vegetables"});
    EXPECT_EQ(openRows(*list), (Strings{"All", "Starches", "Proteins", "Fruits", "Dairy", "Liquids", "Sweets",
                                        "Herbs And Spices", "Nuts And Seeds"}));

    // The previous choice goes back to its place among the types, not to the row that was released.
    tapRow(*list, 0);
    // "Vegetables" now heads the list, followed by "All", "Starches", "Proteins", "Fruits",
    // "Dairy" and "Liquids", which puts "Sweets" at row 7. A plain swap would leave "Vegetables"
    // in that row instead of between "Proteins" and "Fruits".
    tapRow(*list, 7);
    EXPECT_EQ(heard.back(), "selected Sweets");
    EXPECT_EQ(openRows(*list), (Strings{"All", "Starches", "Proteins", "Vegetables", "Fruits", "Dairy", "Liquids",
                                        "Herbs And Spices", "Nuts And Seeds"}));
}

TEST_F(IngredientTypeListTest, RowsBeyondTheTypesKeepTheirTexts) {
    auto list = place(std::make_shared<DropDownSelection>(kWidth, kHeight, tableTypes));
    for (const auto& type : kTypes) {
        list->addElement(type);
    }
    // This eleventh row has no counterpart among the ten types, so the refresh has no table text
    // to give it.
    list->addElement("Extra");
    list->updateElementsStatus();
    EXPECT_EQ(texts(*list).back(), "Extra");
    EXPECT_EQ(texts(*list)[9], "Nuts And Seeds");
}

TEST_F(IngredientTypeListTest, ALayoutPlacesTheFilterWithItsTypes) {
    // The class has to be registered before the layout is built, since the layout names it only by
    // its path. The factory also hands in the type table, which the layout text cannot carry.
    run->runtime().layouts().classes().add(DropDownSelectionCO::kClassPath,
                                           [] { return std::make_shared<DropDownSelectionCO>(tableTypes); });
    auto document = engine::LayoutDocument::parse(
        R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui", "objects": [
            {"name": "type_filter", "type": "empty", "x": 200, "y": 120, "width": 260, "height": 44,
             "class": "pallimo.ui.DropDownSelectionCO"}]}]})",
        "inventory layout");
    ASSERT_TRUE(document.ok());
    auto layout = run->runtime().layouts().build(document.value(), "Inventory", run->root());
    run->frame();
    // The lookup goes through the base type and the cast then proves that the derived list was
    // made.
    auto list = std::dynamic_pointer_cast<DropDownSelection>(
        layout->findEntity("type_filter")->getComponentFromChildren<gantrel::DropDownSelection>());
    ASSERT_TRUE(list) << "the placed list is the ingredient-type filter";
    for (const auto& type : kTypes) {
        list->addElement(type);
    }
    list->updateElementsStatus();
    listen(*list);
    run->frame();
    tapAt({200, 120});
    // Rows are 44 high, the height of the layout object, so two rows below y 120 is 208, where
    // "Proteins" lies.
    tapAt({200, 120 + 44 * 2});
    EXPECT_EQ(heard, (Strings{"opened", "selected Proteins"}));
    EXPECT_DOUBLE_EQ(list->getElementsArray().front()->naturalWidth(), 260);
}

} // namespace
} // namespace brazemire::pallimo
