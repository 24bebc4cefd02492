#include "core/l10n/date_time_text.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavrin;

TEST(DateTimeText, AMomentIsWrittenInItsOwnZoneWithTheLanguagesNames)
{
    // Far from UTC, so a conversion to local time would show another day and hour.
    qputenv("TZ", "Pacific/Auckland");
    tzset();
    const QDateTime utc(QDate(2024, 3, 5), QTime(15, 7), QTimeZone::utc());
    const QDateTime morning(QDate(2024, 12, 1), QTime(9, 5), QTimeZone(3 * 3600));
    struct Case {
        QDateTime at;
        DateTimeForm form;
        const char* language;
        QString text;
    };
    const Case cases[] = {
        {utc, DateTimeForm::monthDayTime, "en", QStringLiteral("Mar 5, 3:07 PM")},
        {utc, DateTimeForm::monthDayTimeTight, "en", QStringLiteral("Mar 5,3:07 PM")},
        {morning, DateTimeForm::monthDayTime, "en", QStringLiteral("Dec 1, 9:05 AM")},
        {utc, DateTimeForm::monthDayTime, "fr", QStringLiteral("Mar 5, 3:07 PM")}, // any other language writes English
        // Western digits in Arabic too, as every date of the app, with the Arabic month and day-half word.
        {utc, DateTimeForm::monthDayTime, "ar", QStringLiteral("مارس 5, 3:07 م")},
        {morning, DateTimeForm::monthDayTimeTight, "ar", QStringLiteral("ديسمبر 1,9:05 ص")},
        // Midnight and noon are 12 on the 12-hour clock.
        {QDateTime(QDate(2024, 6, 9), QTime(0, 30), QTimeZone::utc()), DateTimeForm::monthDayTime, "en", QStringLiteral("Jun 9, 12:30 AM")},
        {QDateTime(QDate(2024, 6, 9), QTime(12, 0), QTimeZone::utc()), DateTimeForm::monthDayTime, "ar", QStringLiteral("يونيو 9, 12:00 م")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateTimeText(c.at, c.form, QString::fromLatin1(c.language)), c.text) << c.language;
    EXPECT_EQ(dateTimeText(utc, DateTimeForm::monthDayTime), QStringLiteral("Mar 5, 3:07 PM"));
    qunsetenv("TZ");
    tzset();
}
