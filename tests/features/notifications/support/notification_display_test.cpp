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
    qputenv("TZ", "Asia/Riyadh");
    tzset();
    EXPECT_EQ(localTimeText(QStringLiteral("2026-12-28T21:30:00Z")), QStringLiteral("2026-12-29 00:30"));
    EXPECT_EQ(localTimeText(QStringLiteral("2026-12-28T21:30:00.000000Z")), QStringLiteral("2026-12-29 00:30"));
    EXPECT_TRUE(localTimeText(QStringLiteral("yesterday")).isEmpty());
}

TEST(NotificationDisplay, PagingAsksNearTheEndAtMostTwiceASecond)
{
    EXPECT_FALSE(asksForNextPage(1000 - 96, 1000, 0, std::nullopt));
    EXPECT_TRUE(asksForNextPage(1000 - 95, 1000, 0, std::nullopt));
    EXPECT_FALSE(asksForNextPage(1000, 1000, 499, 0));
    EXPECT_TRUE(asksForNextPage(1000, 1000, 500, 0));
}

} // namespace
} // namespace tavrin::notifications

namespace tavrin::notifications {
namespace {

TEST(NotificationDisplay, SelectionColumnsAndDropDowns)
{
    EXPECT_EQ(columnShareOf("Name"), 0.42);
    EXPECT_EQ(columnShareOf("name"), 0.162);
    EXPECT_EQ(columnShareOf("Quantity"), 0.162);
    EXPECT_EQ(dropDownChoices(3), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(dropDownChoices(0).isEmpty());
}

TEST(NotificationDisplay, FileRowsSizesNamesAndPreviews)
{
    struct Size {
        qint64 bytes;
        const char* text;
    };
    for (const Size& s : {Size{0, "0 B"}, Size{1023, "1023 B"}, Size{1024, "1.0 KB"}, Size{1048576, "1.0 MB"}})
        EXPECT_EQ(fileSizeText(s.bytes), s.text) << s.bytes;
    EXPECT_EQ(uploadedFileName(2, "scan.pdf", false), "uploaded_file_2.pdf");
    EXPECT_EQ(uploadedFileName(1, "README", false), "uploaded_file_1.README");
    EXPECT_EQ(uploadedFileName(1, "a.png", true), QStringLiteral("ملف_مرفق_1.png"));
    EXPECT_EQ(uploadedFileKind("scan.final.PDF"), "PDF");
    EXPECT_TRUE(previewsInApp("PDF"));
    EXPECT_TRUE(previewsInApp("jpg"));
    EXPECT_FALSE(previewsInApp("docx"));
    EXPECT_FALSE(offersExpand(QString(100, 'a')));
    EXPECT_TRUE(offersExpand(QString(101, 'a')));
}

} // namespace
} // namespace tavrin::notifications
