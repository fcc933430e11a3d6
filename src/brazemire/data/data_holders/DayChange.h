#pragma once

namespace brazemire {

/// What the calendar tells its listeners after an advance: the date reached and the whole days it completed.
struct DayChange {
    explicit DayChange(int yearAfter = 0, double dayAfter = 0, double wholeDaysPassed = 0)
        : year(yearAfter), day(dayAfter), amountChanged(wholeDaysPassed) {}

    int year;
    double day;
    double amountChanged;
};

} // namespace brazemire
