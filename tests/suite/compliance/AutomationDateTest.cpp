/*
 * Checks the conversion between local QDateTime values and days counted from 30 December 1899, in
 * both directions: 29 February 2024 at 18:00 is 45351 whole days plus 18/24, so 45351.75.
 */
#include "suite/compliance/AutomationDate.h"

#include <gtest/gtest.h>

namespace {

TEST(AutomationDateTest, DaysSinceTheEndOf1899InLocalTime)
{
    struct Case { QDate date; QTime time; double expected; };
    const Case cases[] = {
        {{1899, 12, 30}, {0, 0}, 0.0},
        {{1900, 1, 1}, {12, 0}, 2.5},
        {{2024, 2, 29}, {18, 0}, 45351.75},
    };
    for (const Case& c : cases) {
        const QDateTime local(c.date, c.time);
        EXPECT_DOUBLE_EQ(ToAutomationDate(local), c.expected) << c.date.toString().toStdString();
        EXPECT_EQ(FromAutomationDate(c.expected), local);
    }
    const QDateTime now = QDateTime::currentDateTime();
    // A millisecond has no exact binary fraction of a day, so the round trip may be off by one.
    EXPECT_LE(qAbs(FromAutomationDate(ToAutomationDate(now)).msecsTo(now)), 1);
}

}
