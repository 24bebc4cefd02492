/*
 * Pins the texts that the order formatting and method label helpers produce in English and Arabic.
 * Most tests walk a table of inputs with both expected texts, chosen at the edges where the
 * wording changes: a new unit, a new day, a blank label, an unreadable amount. Times are compared
 * with one fixed local moment carried in the format context, so the results do not depend on the
 * day the tests run. The label tests fix the order in which sources are tried, from the preferred
 * text down to the fallback.
 */
#include "features/orders/support/order_formatting.h"
#include "features/orders/support/order_method_labels.h"

#include "order_builders.h"

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using testing::labels;
using testing::OrderSeed;
using testing::mainOrder;
using testing::subOrder;

// Thursday 15 January 2026, 15:00 local.
const QDateTime kNow(QDate(2026, 1, 15), QTime(15, 0));

// The first field selects Arabic; the second stands in for the current time.
FormatContext en() { return {false, kNow}; }
FormatContext ar() { return {true, kNow}; }

TEST(OrderFormatting, ElapsedSinceCountsHoursAndMinutes)
{
    // Hours are not rolled up into days here: 60 × 30 + 1 = 1801 minutes reads 30 hr 1 min. A zero
    // minute part is left out, so 120 minutes is 2 hr.
    struct Case {
        qint64 minutesAgo;
        const char* en;
        const char* ar;
    } cases[] = {
        {-3, "Now", "الآن"},        // a little in the future: clocks differ
        {0, "Now", "الآن"},
        {1, "1 min", "1 د"},
        {59, "59 min", "59 د"},
        {120, "2 hr", "2 س"},
        {125, "2 hr 5 min", "2 س 5 د"},
        {60 * 30 + 1, "30 hr 1 min", "30 س 1 د"},
    };
    for (const auto& c : cases) {
        // A negative minutesAgo turns into a time ahead of kNow: -3 gives 180 seconds later, which
        // must read Now.
        const QDateTime t = kNow.addSecs(-60 * c.minutesAgo);
        EXPECT_EQ(orderElapsedSince(t, en()), QString::fromUtf8(c.en)) << c.minutesAgo;
        EXPECT_EQ(orderElapsedSince(t, ar()), QString::fromUtf8(c.ar)) << c.minutesAgo;
    }
}

TEST(OrderFormatting, DayLabelStepsThroughTheDayThenNamesTheDay)
{
    // Minutes are cut down to the steps 5, 10 and 30: 299 seconds is still Now, 9 minutes reads 5,
    // and 29 minutes reads 10. Past the hour, whole hours count, so 125 minutes reads 2 hr. The
    // calendar date decides when hours end: 00:01 today is 14 hr ago, while 23:59 the evening
    // before is Yesterday although only 15 hr 1 min have passed.
    struct Case {
        QDateTime time;
        const char* en;
        const char* ar;
    } cases[] = {
        {kNow.addSecs(3 * 60), "Now", "الآن"},
        {kNow.addSecs(-4 * 60 - 59), "Now", "الآن"},
        {kNow.addSecs(-5 * 60), "5 min ago", "منذ 5 د"},
        {kNow.addSecs(-9 * 60), "5 min ago", "منذ 5 د"},
        {kNow.addSecs(-29 * 60), "10 min ago", "منذ 10 د"},
        {kNow.addSecs(-30 * 60), "30 min ago", "منذ 30 د"},
        {kNow.addSecs(-125 * 60), "2 hr ago", "منذ 2 س"},
        {QDateTime(QDate(2026, 1, 15), QTime(0, 1)), "14 hr ago", "منذ 14 س"},
        {QDateTime(QDate(2026, 1, 14), QTime(23, 59)), "Yesterday", "أمس"},
        {QDateTime(QDate(2026, 1, 13), QTime(10, 0)), "Tue 13-1-2026", "الثلاثاء 13-1-2026"},
    };
    for (const auto& c : cases) {
        // The time is added to the failure message because the table rows have no names.
        EXPECT_EQ(orderDayLabel(c.time, en()), QString::fromUtf8(c.en)) << c.time.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(orderDayLabel(c.time, ar()), QString::fromUtf8(c.ar)) << c.time.toString(Qt::ISODate).toStdString();
    }
}

TEST(OrderFormatting, FlagDurationsRoundDownToTheirUnit)
{
    constexpr qint64 day = 86400;
    // Anything under one second, even a negative span, shows as 1 sec. Months count 30 days and
    // years 365, each rounded down, so 364 days is 364 / 30 = 12 mo and one day more becomes 1 y;
    // 800 days is 2 y.
    struct Case {
        qint64 seconds;
        const char* en;
        const char* ar;
    } cases[] = {
        {-30, "1 sec", "1 ث"},
        {0, "1 sec", "1 ث"},
        {59, "59 sec", "59 ث"},
        {60, "1 min", "1 د"},
        {3599, "59 min", "59 د"},
        {3600, "1 hr", "1 س"},
        {day - 1, "23 hr", "23 س"},
        {29 * day, "29 d", "29 ي"},
        {30 * day, "1 mo", "1 أشهر"},
        {45 * day, "1 mo", "1 أشهر"},
        {364 * day, "12 mo", "12 أشهر"},
        {365 * day, "1 y", "1 سنة"},
        {400 * day, "1 y", "1 سنة"},
        {800 * day, "2 y", "2 سنة"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elapsedText(c.seconds, false), QString::fromUtf8(c.en)) << c.seconds;
        EXPECT_EQ(elapsedText(c.seconds, true), QString::fromUtf8(c.ar)) << c.seconds;
    }
}

TEST(OrderFormatting, ReferencesAndTitlesNameTheKind)
{
    // The ids differ so that a reference built from the wrong order would show.
    const auto main = mainOrder(OrderSeed().withId(12));
    const auto sub = subOrder(OrderSeed().withId(7));
    EXPECT_EQ(orderRef(*main, en()), "#ORD-12");
    EXPECT_EQ(orderRef(*main, ar()), "#طلب-12");
    EXPECT_EQ(orderRef(*sub, en()), "#SUB-7");
    EXPECT_EQ(orderRef(*sub, ar()), "#فرعي-7");
    // The document title spells out the kind, unlike the short prefix in the reference, and its
    // parts are translated while the id stays in digits.
    EXPECT_EQ(orderDocumentTitle(*main, en()), "Order-12-Waybill");
    EXPECT_EQ(orderDocumentTitle(*sub, ar()), "طلب فرعي-7-بوليصة الشحن");
}

TEST(OrderFormatting, DateTimeUsesTheDayWordOrTheDateAndTheDayPeriod)
{
    const QDateTime today(QDate(2026, 1, 15), QTime(13, 5));
    // Half past midnight must read 12:30 AM, not 0:30. Day and month carry no leading zero.
    const QDateTime older(QDate(2026, 1, 3), QTime(0, 30));
    EXPECT_EQ(orderDateTime(today, en()), "Today 1:05 PM");
    EXPECT_EQ(orderDateTime(today, ar()), "اليوم 1:05 م");
    EXPECT_EQ(orderDateTime(kNow.addDays(-1), en()), "Yesterday 3:00 PM");
    EXPECT_EQ(orderDateTime(older, en()), "3-1-2026 12:30 AM");
    EXPECT_EQ(orderDateTime(older, ar()), "3-1-2026 12:30 ص");
    // A time stamped in another zone is compared and printed as the local clock reads it.
    EXPECT_EQ(orderDate(today.toUTC(), en()), "Today");
    EXPECT_EQ(orderDateTime(today.toUTC(), en()), "Today 1:05 PM");
}

TEST(OrderFormatting, AnAmountIsShownWithTwoDecimalsOrUnavailableNeverZero)
{
    // Outer blanks and grouping commas are accepted, so " 1,250.5 " becomes 1250.50. The row with
    // inf matters because Qt's number parsing accepts that word as a valid double, so a successful
    // parse alone is not enough to show an amount.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"12", "12.00"}, {" 1,250.5 ", "1250.50"}, {"15%", "—"}, {"inf", "—"}, {"n/a", "—"}};
    for (const auto& c : cases)
        EXPECT_EQ(amountText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    // A missing or blank amount takes the caller's placeholder in place of the default long dash.
    EXPECT_EQ(amountText(std::optional<QString>(), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(amountText(std::optional<QString>(QStringLiteral("  ")), QStringLiteral("-")), QStringLiteral("-"));
}

TEST(OrderFormatting, LocalizedMapFallsBackToTheOtherLanguageThenTheFallback)
{
    const Labels onlyEn{{"en", "Ready"}};
    EXPECT_EQ(localizedMap(onlyEn, ar()), "Ready");
    EXPECT_EQ(localizedMap(labels("Ready", "جاهز"), ar()), "جاهز");
    // English is missing, so the Arabic entry is used, and its number is turned into text.
    EXPECT_EQ(localizedMap(Labels{{"ar", 5}}, en()), "5");
    // A large number must be written out in full digits and not in exponent form.
    EXPECT_EQ(localizedMap(Labels{{"en", 1e16}}, en()), "10000000000000000");
    EXPECT_EQ(localizedMap(std::nullopt, en(), "x"), "x");
    EXPECT_EQ(localizedMap(Labels{}, en(), "x"), "x");

    // The status definition's label wins over the order's own label; without a definition the
    // order's label is used, and an empty one gives way to the fallback.
    const OrderStatusDef def{"ready_for_pickup", labels("Ready", "جاهز"), "ready"};
    EXPECT_EQ(localizedStatusLabel(def, labels("Other", "آخر"), ar(), "f"), "جاهز");
    EXPECT_EQ(localizedStatusLabel(std::nullopt, labels("Other", "آخر"), en(), "f"), "Other");
    EXPECT_EQ(localizedStatusLabel(std::nullopt, Labels{{"en", ""}}, en(), "ready_for_pickup"), "ready_for_pickup");
}

TEST(OrderFormatting, TabLabelsPreferTheServersThenTheBuiltInOnes)
{
    // The columns follow the order of sources: the tab's label in the wanted language, its label
    // in the other language, the built-in name for the key, and last the key itself. A label of
    // blanks counts as missing, so vip with a blank Arabic label shows VIP in both languages.
    struct Case {
        OrderTabDef tab;
        const char* en;
        const char* ar;
    } cases[] = {
        {{"placed", std::nullopt, {"placed"}}, "Pending", "قيد الانتظار"},
        {{"all", std::nullopt, {}}, "All", "الكل"},
        {{"ready", std::nullopt, {"ready_for_pickup"}}, "Ready For Pickup", "جاهز للاستلام"},
        {{"pending_payment", std::nullopt, {"pending_payment"}}, "Pending Payment", "بإنتظار الدفع"},
        {{"vip", Labels{{"en", "VIP"}}, {"vip"}}, "VIP", "VIP"},
        {{"vip", labels("VIP", "  "), {"vip"}}, "VIP", "VIP"},
        {{"issue", labels("Problem", "مشكلة كبيرة"), {"issue"}}, "Problem", "مشكلة كبيرة"},
        {{"issue", labels(" ", " "), {"issue"}}, "Issue", "مشكلة"},
        {{"mystery", std::nullopt, {"mystery"}}, "mystery", "mystery"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orderTabLabel(c.tab, en()), QString::fromUtf8(c.en)) << c.tab.key.toStdString();
        EXPECT_EQ(orderTabLabel(c.tab, ar()), QString::fromUtf8(c.ar)) << c.tab.key.toStdString();
    }
}

TEST(OrderMethodLabels, KnownMethodsHaveFullAndShortNamesOthersPassThrough)
{
    // Known names are matched after trimming, but an unknown one is returned untouched, so " Gift
    // Card " keeps its blanks.
    struct Case {
        bool payment;
        QString wire;
        bool shortForm;
        bool arabic;
        const char* expected;
    } cases[] = {
        {true, "Cash On Delivery", false, false, "Cash"},
        {true, "Cash On Delivery", true, false, "Cash On Del."},
        {true, " Cash On Delivery ", false, true, "نقدي"},
        {true, "Pay At Location", true, true, "دفع بالموقع"},
        {true, "Paid with Tamara", true, false, "Tamara"},
        {true, " Gift Card ", false, false, " Gift Card "},
        {false, "On Site Delivery", false, false, "Onsite Delivery"},
        {false, "Store Pickup", true, true, "استلام"},
        {false, "Aramex", false, true, "أرامكس"},
        {false, "Drone", true, false, "Drone"},
    };
    for (const auto& c : cases) {
        // The helpers take arabic before shortForm, the reverse of the field order in Case; both
        // are bools, so swapping them would still compile.
        const QString got = c.payment ? paymentMethodLabel(c.wire, c.arabic, c.shortForm)
                                      : shippingMethodLabel(c.wire, c.arabic, c.shortForm);
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.wire.toStdString();
    }
    // With no shipping method the label is empty text, not a placeholder.
    EXPECT_EQ(shippingMethodLabel(std::nullopt, false), "");
}

} // namespace
} // namespace tavrin::orders
