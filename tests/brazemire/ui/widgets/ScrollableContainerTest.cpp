/*
 * Checks a vertical list that places each element at its index times a fixed spacing and scrolls
 * by moving its own y. A scroll is carried out in full or refused in full, and removing the items
 * brings the list back to its resting place. The tests add bare sprites as elements and compare
 * the y values.
 */
#include "brazemire/ui/scroll/ScrollableContainer.h"

#include "brazemire/ui/widgets/WidgetRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brazemire {
namespace {

/// The competitions list: spacing 190 from y 0, elements at indices 1 to 5 (y 190 to 950).
std::shared_ptr<ScrollableContainer> competitionsList(test::WidgetRun& run, int elements = 5) {
    auto list = run.add(std::make_shared<ScrollableContainer>(190, 0));
    // Indices begin at 1, so the slot at y 0 stays empty.
    for (int i = 1; i <= elements; ++i) {
        list->addAtIndex(i, std::make_shared<engine::Sprite>());
    }
    return list;
}

TEST(ScrollableContainer, ElementsStandAtTheirIndexTimesTheSpacing) {
    test::WidgetRun run;
    auto list = run.add(std::make_shared<ScrollableContainer>(150, 300));
    EXPECT_DOUBLE_EQ(list->y, 300);
    for (int index : {3, 1, 2}) {
        list->addAtIndex(index, std::make_shared<engine::Sprite>());
    }
    std::vector<double> places;
    for (const auto& element : list->getElementsArray()) {
        // The place is counted within the list: index 3 gives 3 * 150 = 450, without the list's
        // own 300.
        places.push_back(element->y);
        EXPECT_EQ(element->entity()->parentPointer(), list->entityPointer());
    }
    EXPECT_EQ(places, (std::vector<double>{450, 150, 300})) << "the list keeps the order of addition";
}

TEST(ScrollableContainer, ScrollsWithinItsBoundsAndARefusedScrollDoesNotMove) {
    test::WidgetRun run;
    auto list = competitionsList(run);
    struct Step {
        bool down;
        double distance;
        double from;
        double to;
    };
    const std::vector<Step> steps{
        {true, 300, 0, -300},     {true, 300, -300, -600},
        {true, 300, -600, -600}, // -900 is not above -760, the second-to-last element's place
        {false, 300, -600, -300}, {false, 300, -300, 0},
        {false, 300, 0, 0},                                 // above the resting place
        {true, 100, 0, -100},     {false, 300, -100, -100}, // would end at 200: refused, not stopped at the bound
    };
    for (const Step& step : steps) {
        // Each step begins where the one before it ended, so a wrong start ends the test here
        // instead of failing every later step too.
        ASSERT_DOUBLE_EQ(list->y, step.from);
        step.down ? list->scrollDown(step.distance) : list->scrollUp(step.distance);
        EXPECT_DOUBLE_EQ(list->y, step.to) << (step.down ? "down " : "up ") << step.distance << " from " << step.from;
    }
}

TEST(ScrollableContainer, AListOfOneNeverScrollsDown) {
    test::WidgetRun run;
    auto list = competitionsList(run, 1);
    // With one element there is no second-to-last one to set a lower bound, so even a scroll far
    // shorter than the spacing is refused.
    list->scrollDown(10);
    EXPECT_DOUBLE_EQ(list->y, 0);
}

TEST(ScrollableContainer, RemovingEverythingEmptiesTheListAtItsRestingPlace) {
    test::WidgetRun run;
    auto list = competitionsList(run);
    // A copy of the pointer keeps the sprite alive after the list drops it, so its entity can
    // still be asked whether it was disposed.
    const auto first = list->getElementsArray().front();
    list->scrollDown(300);
    list->removeAllItems();
    EXPECT_TRUE(list->getElementsArray().empty());
    EXPECT_DOUBLE_EQ(list->y, 0);
    EXPECT_TRUE(first->entity()->isDisposed());

    list->addAtIndex(2, std::make_shared<engine::Sprite>());
    // Index 2 gives 2 * 190 = 380 even as the only element, so the place follows the index and not
    // the number of elements.
    EXPECT_DOUBLE_EQ(list->getElementsArray().front()->y, 380);
}

} // namespace
} // namespace brazemire
