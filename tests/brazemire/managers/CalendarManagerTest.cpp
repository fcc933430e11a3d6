/*
 * Advances the in-game calendar by cells, battles, fast travels and plain day amounts, and checks
 * the date it reaches and the whole days it reports. Starting states are either a fresh run or a
 * JSON record loaded before the calendar joins the run. Each advance comes back through
 * signalOnDayChanged, whose amountChanged is compared with the day boundaries crossed. The last
 * test goes through the save store, where a second calendar has to pick up both the day and the
 * last counted day that the first one wrote.
 */
#include "brazemire/managers/CalendarManager.h"

#include "CampaignRun.h"

#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

class CalendarManagerTest : public ::testing::Test {
protected:
    // run.add steps three frames before the signal is connected, so heard holds what the tests'
    // own advances cause and nothing from the start.
    std::shared_ptr<CalendarManager> startCalendar() {
        auto calendar = run.add(std::make_shared<CalendarManager>());
        calendar->signalOnDayChanged.connect(*calendar, [this](const DayChange& change) { heard.push_back(change); });
        return calendar;
    }

    CampaignRun run;
    std::vector<DayChange> heard;
};

TEST_F(CalendarManagerTest, TenCellsMakeExactlyOneDayAndOnlyTheTenthCompletesIt) {
    auto calendar = startCalendar();
    for (int cell = 0; cell < 10; ++cell) {
        calendar->increaseAfterTravel();
    }
    // The comparison is exact, so ten steps of 0.1 must land on 2.0 itself. Adding 0.1 to 1.0 ten
    // times in plain doubles ends slightly above 2.
    EXPECT_EQ(calendar->getCurrentDay(), 2.0);
    ASSERT_EQ(heard.size(), 10U);
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_EQ(heard[static_cast<std::size_t>(cell)].amountChanged, 0) << "cell " << cell + 1;
    }
    EXPECT_EQ(heard.back().amountChanged, 1);
    EXPECT_EQ(heard.back().day, 2.0);
}

TEST_F(CalendarManagerTest, AdvancesCountWholeDaysAndRollTheYearOver) {
    struct Case {
        const char* what;
        const char* saved;
        double advance;
        int year;
        double day;
        double passed;
    };
    // With a year of 180 days the day value runs from 1 up to 180.99, and 181 becomes day 1 of the
    // next year. 179.5 + 2 = 181.5 therefore reads as year 4, day 1.5, and counts two days because
    // the whole day went from 179 to 181.
    const Case cases[] = {
        {"a battle across a day", R"({"currentYear":1,"currentDay":10.7,"lastYearIncreased":1,"lastDayIncreased":10})",
         0.5, 1, 11.2, 1},
        {"a fast travel from a whole day",
         R"({"currentYear":1,"currentDay":10,"lastYearIncreased":1,"lastDayIncreased":10})", 2, 1, 12, 2},
        {"the last hundredth stays in its year",
         R"({"currentYear":1,"currentDay":180.89,"lastYearIncreased":1,"lastDayIncreased":180})", 0.1, 1, 180.99, 0},
        {"the year's end rolls over",
         R"({"currentYear":1,"currentDay":180.9,"lastYearIncreased":1,"lastDayIncreased":180})", 0.1, 2, 1, 1},
        {"a fast travel across the year's end",
         R"({"currentYear":3,"currentDay":179.5,"lastYearIncreased":3,"lastDayIncreased":179})", 2, 4, 1.5, 2},
        {"the fraction carries over",
         R"({"currentYear":1,"currentDay":180.95,"lastYearIncreased":1,"lastDayIncreased":180})", 0.1, 2, 1.05, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto calendar = std::make_shared<CalendarManager>();
        calendar->loadSaveData(engine::Json::parse(c.saved).value());
        // One case expects 0, so the start value is -1 to tell a signal reporting no whole day
        // from no signal at all.
        double passed = -1;
        calendar->signalOnDayChanged.connect(*calendar,
                                             [&](const DayChange& change) { passed = change.amountChanged; });
        run.add(calendar);
        calendar->increaseDaysBy(c.advance);
        EXPECT_EQ(calendar->getCurrentYear(), c.year);
        EXPECT_DOUBLE_EQ(calendar->getCurrentDay(), c.day);
        EXPECT_EQ(passed, c.passed);
    }
}

TEST_F(CalendarManagerTest, TheDateIsTheWholeDay) {
    auto calendar = std::make_shared<CalendarManager>();
    calendar->loadSaveData(engine::Json::parse(R"({"currentYear":2,"currentDay":57.9})").value());
    EXPECT_EQ(calendar->getCurrentDate().year, 2);
    // The fraction is cut, not rounded: 57.9 is still day 57.
    EXPECT_EQ(calendar->getCurrentDate().day, 57);
    EXPECT_DOUBLE_EQ(calendar->getCurrentDay(), 57.9);
}

TEST_F(CalendarManagerTest, ASavedDayOutsideTheYearIsBroughtIntoIt) {
    struct Case {
        const char* what;
        const char* saved;
        double day;
        int lastDay;
    };
    const Case cases[] = {
        {"past the year's end", R"({"currentYear":2,"currentDay":400.5,"lastYearIncreased":2,"lastDayIncreased":400})",
         180.99, 180},
        {"before its start", R"({"currentYear":2,"currentDay":-3,"lastYearIncreased":2,"lastDayIncreased":-3})", 1, 1},
        {"the last hundredth is kept",
         R"({"currentYear":2,"currentDay":180.99,"lastYearIncreased":2,"lastDayIncreased":180})", 180.99, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto calendar = std::make_shared<CalendarManager>();
        calendar->loadSaveData(engine::Json::parse(c.saved).value());
        EXPECT_DOUBLE_EQ(calendar->getCurrentDay(), c.day);
        // The last counted day is pulled into the year together with the day itself, 400 to 180
        // and -3 to 1, because later advances count from it.
        EXPECT_EQ(calendar->generateSaveData()["lastDayIncreased"].integer(0), c.lastDay);
        double passed = -1;
        calendar->signalOnDayChanged.connect(*calendar,
                                             [&](const DayChange& change) { passed = change.amountChanged; });
        run.add(calendar);
        // One more day counts as one; from the year's last moment it begins the next year.
        calendar->increaseDaysBy(1);
        // 180.99 + 1 = 181.99 passes the end of the year and lands in year 3, while 1 + 1 = 2
        // stays in year 2.
        EXPECT_EQ(calendar->getCurrentYear(), c.day > 180 ? 3 : 2);
        EXPECT_EQ(passed, 1);
    }
}

TEST_F(CalendarManagerTest, ANewWorldMapResumesFromTheLastSaveWithItsLastCountedDay) {
    auto first = startCalendar();
    EXPECT_EQ(first->getCurrentYear(), 1);
    EXPECT_EQ(first->getCurrentDay(), 1.0);
    first->increaseAfterBattle();
    first->increaseAfterBattle();
    // Two battles of 0.5 bring day 1.0 to 2.0 and three cells of 0.1 bring it to 2.3, the day
    // expected in the store below.
    first->increaseAfterTravel(3);
    first->saveCalendarDay();
    // Travel that was never saved is lost with the map, as the callers intend.
    first->increaseAfterFastTravel();
    EXPECT_EQ(run.stored(SaveManager::kCurrentDay).dump(),
              R"({"currentYear":1,"currentDay":2.3,"lastYearIncreased":1,"lastDayIncreased":2})");

    // Both calendars write into the same list, so the first one's entries have to go before the
    // second is measured.
    heard.clear();
    auto second = startCalendar();
    EXPECT_EQ(second->getCurrentDay(), 2.3);
    // Seven cells in one call give one signal, not seven: 2.3 + 0.7 = 3.0, one whole day past the
    // stored last counted day 2.
    second->increaseAfterTravel(7);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].day, 3.0);
    EXPECT_EQ(heard[0].amountChanged, 1) << "only the day crossed since the last counted one";
}

} // namespace
} // namespace brazemire::test
