#pragma once

namespace brazemire {

/// A date of the in-game calendar: years count from 1, and so do the days within a year.
struct CalendarDate {
    explicit CalendarDate(int yearOfDate = 1, int dayOfYear = 1) : year(yearOfDate), day(dayOfYear) {}

    int year;
    double day;
};

} // namespace brazemire
