/*
 * Checks three display helpers as plain functions, without a window: priority text to chip, UTC
 * text to local time, and the decision to ask for the next page.
 */
#include "features/notifications/support/notification_display.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

TEST(NotificationDisplay, PriorityChipsByLevelInAnyCase)
{
    struct Row {
        std::optional<QString> priority;
        PriorityStyle expected;
    };
    // The label keeps the spelling it was given; a missing or blank priority falls back to an
    // orange "Medium".
    for (const Row& r : {Row{QStringLiteral("LOW"), {"LOW", PriorityTone::green}},
                         Row{QStringLiteral("critical"), {"critical", PriorityTone::purple}},
                         Row{QStringLiteral("High"), {"High", PriorityTone::red}},
                         Row{std::nullopt, {"Medium", PriorityTone::orange}},
                         Row{QStringLiteral("  "), {"Medium", PriorityTone::orange}},
                         Row{QStringLiteral("medium"), {"medium", PriorityTone::orange}}})
        EXPECT_EQ(priorityStyleOf(r.priority), r.expected) << r.priority.value_or("none").toStdString();
}

TEST(NotificationDisplay, AUtcTimeShowsInLocalTime)
{
    // The C library picks up a changed TZ only through tzset. Riyadh is three hours ahead, so
    // 21:30 on the 28th becomes 00:30 on the 29th.
    qputenv("TZ", "Asia/Riyadh");
    tzset();
    EXPECT_EQ(localTimeText(QStringLiteral("2026-12-28T21:30:00Z")), QStringLiteral("2026-12-29 00:30"));
    EXPECT_EQ(localTimeText(QStringLiteral("2026-12-28T21:30:00.000000Z")), QStringLiteral("2026-12-29 00:30"));
    EXPECT_TRUE(localTimeText(QStringLiteral("yesterday")).isEmpty());
}

TEST(NotificationDisplay, PagingAsksNearTheEndAtMostTwiceASecond)
{
    // Asking starts 95 from the end: offset 904 is too early, 905 is not. After an ask at 0, 499
    // is too soon and 500 is allowed.
    EXPECT_FALSE(asksForNextPage(1000 - 96, 1000, 0, std::nullopt));
    EXPECT_TRUE(asksForNextPage(1000 - 95, 1000, 0, std::nullopt));
    EXPECT_FALSE(asksForNextPage(1000, 1000, 499, 0));
    EXPECT_TRUE(asksForNextPage(1000, 1000, 500, 0));
}

} // namespace
} // namespace tavrin::notifications
