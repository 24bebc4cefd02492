/*
 * Pins down the rules of the display helpers with small tables of input and expected result. It
 * covers priority chips, local date and time, the paging rule of each tab, the selection table's
 * columns and drop-downs, and the names, sizes and previews of files. The helpers are called
 * directly, so no window or backend is needed.
 */
#include "features/notifications/support/notification_display.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin::notifications {
// Lets GoogleTest print both texts when a comparison fails. It is found by argument-dependent
// lookup, so it must stay in the namespace of TimeParts and outside the unnamed one.
void PrintTo(const TimeParts& t, std::ostream* os)
{
    *os << '"' << t.date.toStdString() << "\" \"" << t.time.toStdString() << '"';
}
namespace {

TEST(NotificationDisplay, PriorityChipsShowTheAppsOwnLabelInAnyCase)
{
    struct Row {
        std::optional<QString> priority;
        PriorityStyle en;
        PriorityStyle ar;
    };
    // The label is the app's own word in the chosen language, not the spelling received: "LOW"
    // shows as "Low". A missing or unknown priority is shown as medium.
    for (const Row& r : {Row{"LOW", {"Low", PriorityTone::green}, {"منخفض", PriorityTone::green}},
                         Row{"medium", {"Medium", PriorityTone::orange}, {"متوسط", PriorityTone::orange}},
                         Row{"High", {"High", PriorityTone::red}, {"مرتفع", PriorityTone::red}},
                         Row{"critical", {"Critical", PriorityTone::purple}, {"حرج", PriorityTone::purple}},
                         Row{std::nullopt, {"Medium", PriorityTone::orange}, {"متوسط", PriorityTone::orange}},
                         Row{"urgent!", {"Medium", PriorityTone::orange}, {"متوسط", PriorityTone::orange}}}) {
        EXPECT_EQ(priorityStyleOf(r.priority, false), r.en) << r.priority.value_or("none").toStdString();
        EXPECT_EQ(priorityStyleOf(r.priority, true), r.ar) << r.priority.value_or("none").toStdString();
    }
}

TEST(NotificationDisplay, AUtcTimeShowsAsMonthDayAndTwelveHourTimeInLocalTime)
{
    qputenv("TZ", "Asia/Riyadh");
    tzset();
    // A fixed locale keeps month names and the AM/PM form independent of the machine's settings.
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Three hours ahead of UTC: the next day, past midnight.
    EXPECT_EQ(localTimeParts("2026-12-28T21:30:00Z", en), (TimeParts{"Dec 29", "12:30 AM"}));
    EXPECT_EQ(localTimeParts("2026-12-28T21:30:00.000000Z", en), (TimeParts{"Dec 29", "12:30 AM"}));
    // 10:07 UTC is 13:07 in Riyadh, shown as 1:07 PM; neither the day nor the hour is padded with
    // a zero.
    EXPECT_EQ(localTimeParts("2026-03-05T10:07:00Z", en), (TimeParts{"Mar 5", "1:07 PM"}));
    // Text that is not a time gives two empty parts.
    EXPECT_EQ(localTimeParts("yesterday", en), TimeParts{});
    const TimeParts ar = localTimeParts("2026-12-28T21:30:00Z", QLocale(QLocale::Arabic));
    // Only the absence of the English words is checked, as the exact Arabic text comes from Qt's
    // locale data.
    EXPECT_FALSE(ar.date.contains("Dec"));
    EXPECT_FALSE(ar.time.contains("AM"));
}

TEST(NotificationDisplay, EachTabPagesByItsOwnEndRule)
{
    struct Row {
        PagingRule rule;
        // The scroll offset, its largest value, and the offset at which a page was last asked for.
        int offset, maximum, last;
        bool asks;
    };
    // At 9500 of 10000 the inbox has reached 95 % and asks, while the history still has 500 px to
    // go and waits until 9900. From 905 to 1000 is a move of 95, which is not enough; from 904 it
    // is 96, which is.
    for (const Row& r : {// the inbox: from 95 % of its extent
                         Row{PagingRule::inbox, 949, 1000, 0, false}, Row{PagingRule::inbox, 950, 1000, 0, true},
                         // a long inbox is near its end 500 px before it, a long history is not
                         Row{PagingRule::inbox, 9500, 10000, 0, true}, Row{PagingRule::history, 9500, 10000, 0, false},
                         // the history: within 100 px of its end, whatever its length
                         Row{PagingRule::history, 899, 1000, 0, false}, Row{PagingRule::history, 900, 1000, 0, true},
                         Row{PagingRule::history, 9900, 10000, 0, true}, Row{PagingRule::inbox, 9400, 10000, 0, false},
                         // only once moved more than 95 px from where it last asked
                         Row{PagingRule::inbox, 1000, 1000, 905, false}, Row{PagingRule::inbox, 1000, 1000, 904, true},
                         Row{PagingRule::history, 1000, 1000, 905, false}})
        EXPECT_EQ(schedulesNextPage(r.rule, r.offset, r.maximum, r.last), r.asks)
            << int(r.rule) << " " << r.offset << "/" << r.maximum << " last " << r.last;
}

} // namespace
} // namespace tavrin::notifications

namespace tavrin::notifications {
namespace {

TEST(NotificationDisplay, SelectionColumnsAndDropDowns)
{
    EXPECT_EQ(columnShareOf("Name"), 0.42);
    // The match is on the exact heading: "name" in lower case gets the ordinary share, as
    // "Quantity" does.
    EXPECT_EQ(columnShareOf("name"), 0.162);
    EXPECT_EQ(columnShareOf("Quantity"), 0.162);
    // The choices run from 1 up to and including the quantity, so a quantity of 0 offers none.
    EXPECT_EQ(dropDownChoices(3), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(dropDownChoices(0).isEmpty());
}

TEST(NotificationDisplay, FileRowsSizesNamesAndPreviews)
{
    struct Size {
        qint64 bytes;
        const char* text;
    };
    // Up to 1023 the size is a plain count of bytes; from 1024 on it has a unit and one decimal,
    // with 1048576 being 1024 times 1024.
    for (const Size& s : {Size{0, "0 B"}, Size{1023, "1023 B"}, Size{1024, "1.0 KB"}, Size{1048576, "1.0 MB"}})
        EXPECT_EQ(fileSizeText(s.bytes), s.text) << s.bytes;
    // The original name is dropped and only its ending kept. A name without a dot, like README,
    // serves whole as the ending.
    EXPECT_EQ(uploadedFileName(2, "scan.pdf", false), "uploaded_file_2.pdf");
    EXPECT_EQ(uploadedFileName(1, "README", false), "uploaded_file_1.README");
    EXPECT_EQ(uploadedFileName(1, "a.png", true), QStringLiteral("ملف_مرفق_1.png"));
    // Only the part after the last dot counts, and its case is kept.
    EXPECT_EQ(uploadedFileKind("scan.final.PDF"), "PDF");
    EXPECT_TRUE(previewsInApp("PDF"));
    EXPECT_TRUE(previewsInApp("jpg"));
    EXPECT_FALSE(previewsInApp("docx"));
    // The boundary is 100 characters: exactly 100 fit, 101 get the expand control.
    EXPECT_FALSE(offersExpand(QString(100, 'a')));
    EXPECT_TRUE(offersExpand(QString(101, 'a')));
}

} // namespace
} // namespace tavrin::notifications
