/*
 * Checks the colours and texts that orders show as chips, and the ticker that refreshes elapsed
 * times. The chip tests build orders with times counted back from one fixed moment and pass that
 * same moment in the format context, so the expected durations never depend on the real clock. The
 * ticker tests drive a fake time line by hand, counting callbacks and active timers to pin down
 * when the shared timer starts, fires and stops.
 */
#include "features/orders/support/order_chip_styles.h"

#include "order_builders.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using testing::labels;
using testing::mainOrder;
using testing::OrderSeed;
using testing::subOrder;

const QDateTime kNow(QDate(2026, 1, 15), QTime(15, 0));
// The first field selects Arabic and the second is the moment that elapsed times are measured
// against.
FormatContext en() { return {false, kNow}; }
FormatContext ar() { return {true, kNow}; }
// Counts back from kNow: minutesAgo(125) is 12:55 on the same day, and minutesAgo(600) is 05:00.
QDateTime minutesAgo(qint64 m) { return kNow.addSecs(-60 * m); }

TEST(OrderChipStyles, TonePaletteIsOpaqueRgbPerTone)
{
    struct Case {
        OrderChipTone tone;
        const char* fg;
        const char* bg;
    } cases[] = {
        {OrderChipTone::pending, "#c98a1b", "#fbf3e2"},  {OrderChipTone::processing, "#e5793b", "#fcefe6"},
        {OrderChipTone::ready, "#2f6bff", "#eaf1ff"},    {OrderChipTone::complete, "#2ba55b", "#e7f6ed"},
        {OrderChipTone::canceled, "#e5484d", "#fdecec"}, {OrderChipTone::neutral, "#64748b", "#f1f5f9"},
    };
    for (const auto& c : cases) {
        const ChipColors colors = toneColors(c.tone);
        EXPECT_EQ(colors.foreground.name(), c.fg) << toString(c.tone).toStdString();
        EXPECT_EQ(colors.background.name(), c.bg) << toString(c.tone).toStdString();
        // QColor::name() gives only #rrggbb by default, so a translucent colour would pass the
        // name checks; alpha needs its own.
        EXPECT_EQ(colors.foreground.alpha(), 255);
        EXPECT_EQ(colors.background.alpha(), 255);
    }
}

TEST(OrderChipStyles, SettledStatusShowsThePlainFlagSinceTheLastChange)
{
    // The two times are far apart so the text reveals which one was used. The change 125 minutes
    // ago gives 2 hr, with the 5 minutes dropped, while the creation time would have given 10 hr.
    const auto order = mainOrder(OrderSeed().withId(3).withStatus("complete").withLocalizedStatus(labels("Complete", "مكتمل")).withCreatedAt(minutesAgo(600)).withStatusChangedAt(minutesAgo(125)));
    const OrderFlag flag = flagForOrder(*order, en());
    EXPECT_EQ(flag.text, "Complete · 2 hr");
    EXPECT_EQ(flag.statusAndElapsed(), flag.text);
    EXPECT_EQ(flag.colors, toneColors(OrderChipTone::complete));
    EXPECT_EQ(flag.toneColors, toneColors(OrderChipTone::complete));
    EXPECT_FALSE(flag.emphasized);
    EXPECT_EQ(flagForOrder(*order, ar()).text, "مكتمل · 2 س");

    // No status time: the creation time counts; no localised label: the wire value.
    const auto old = mainOrder(OrderSeed().withStatus("canceled").withCreatedAt(kNow.addDays(-400)));
    // 400 days hold one full year of 365 days, and the rest is dropped.
    EXPECT_EQ(flagForOrder(*old, en()).text, "canceled · 1 y");
    // 45 days are one full month of 30 days, so the flag reads 1 mo and does not round up to 2.
    const auto month = mainOrder(OrderSeed().withStatus("complete").withCreatedAt(kNow.addDays(-45)));
    EXPECT_EQ(flagForOrder(*month, en()).elapsed, "1 mo");
}

TEST(OrderChipStyles, MainOrderPastItsSlotIsDelayedInRed)
{
    // Builds a processing order whose slot end is the only thing that varies. The inner lambda
    // captures end by reference, which works because mainOrder calls it before returning.
    const auto slotEnded = [](std::optional<QString> end) {
        return mainOrder(OrderSeed().withStatus("processing").withLocalizedStatus(labels("Processing", "قيد التجهيز")).withCreatedAt(minutesAgo(180)).withStatusChangedAt(minutesAgo(20)),
                         [&](MainOrderDetails& d) { d.deliveryTimeSlot.end = end; });
    };
    // The slot ended at 14:50, ten minutes before kNow. The surrounding blanks and the space
    // between date and time must both be accepted; the ISO form with a T is checked further down.
    const auto late = slotEnded(" " + minutesAgo(10).toString("yyyy-MM-dd HH:mm:ss") + " ");
    OrderFlag flag = flagForOrder(*late, en());
    EXPECT_EQ(flag.text, "Delayed 10 min");
    EXPECT_EQ(flag.colors, redChip());
    EXPECT_TRUE(flag.emphasized);
    EXPECT_EQ(flag.statusLabel, "Processing");
    // Lateness changes colors to red but leaves toneColors and statusLabel with the real status,
    // so a view can still show both facts.
    EXPECT_EQ(flag.toneColors, toneColors(OrderChipTone::processing));
    EXPECT_EQ(flagForOrder(*late, ar()).text, "متأخر 10 د");
    EXPECT_EQ(flagForOrder(*slotEnded(minutesAgo(10).toString(Qt::ISODate)), en()).text, "Delayed 10 min");

    // None of these ends makes an order late: one is unreadable, one lies ten minutes ahead and
    // one is missing. The flag then falls back to the time since creation, 180 minutes or 3 hr,
    // and not to the status change 20 minutes ago.
    for (const auto& end : {std::optional<QString>("soon"), std::optional<QString>(kNow.addSecs(600).toString(Qt::ISODate)),
                            std::optional<QString>()}) {
        flag = flagForOrder(*slotEnded(end), en());
        EXPECT_EQ(flag.text, "Ordered 3 hr ago") << end.value_or("none").toStdString();
        EXPECT_EQ(flag.elapsed, "3 hr");
        EXPECT_EQ(flag.colors, blueChip());
        EXPECT_TRUE(flag.emphasized);
    }
}

TEST(OrderChipStyles, LiveStatusesSayHowLongTheyHaveBeenWaiting)
{
    struct Case {
        bool sub;
        const char* status;
        const char* en;
        const char* ar;
        ChipColors colors;
    } cases[] = {
        {true, "pending", "Placed 3 hr ago", "تم الإنشاء منذ 3 س", blueChip()},
        {false, "placed", "Ordered 3 hr ago", "تم الطلب منذ 3 س", blueChip()},
        {false, "ready for pickup", "Ready 20 min ago", "جاهز منذ 20 د", amberChip()},
        // A sub-order carries no status history: its time counts from creation.
        {true, "waiting for assignment", "Ready 3 hr ago", "جاهز منذ 3 س", amberChip()},
        {false, "picked up", "Picked up 20 min ago", "تم الاستلام منذ 20 د", greenChip()},
    };
    for (const auto& c : cases) {
        // Creation and status change lie 180 and 20 minutes back, so each expected text shows
        // which time the flag counted from: 3 hr means creation, 20 min means the change.
        const OrderSeed seed = OrderSeed().withStatus(c.status).withCreatedAt(minutesAgo(180)).withStatusChangedAt(minutesAgo(20));
        const auto order = c.sub ? subOrder(seed) : mainOrder(seed);
        // An unknown status ends the whole test here, so a misspelt wire value in the table is
        // reported as such and not as a wrong flag text.
        ASSERT_NE(orderStatusFromWire(QString(c.status)), OrderStatus::unknown) << c.status;
        const OrderFlag flag = flagForOrder(*order, en());
        EXPECT_EQ(flag.text, QString::fromUtf8(c.en)) << c.status;
        EXPECT_EQ(flagForOrder(*order, ar()).text, QString::fromUtf8(c.ar)) << c.status;
        EXPECT_EQ(flag.colors, c.colors) << c.status;
        EXPECT_TRUE(flag.emphasized) << c.status;
    }
}

TEST(OrderChipStyles, KindPaymentDeliveryAndItemChips)
{
    // The kind chip depends on the status as well as the kind: a main order reads New while placed
    // and Order once processing, whereas a sub-order has its own label and colour.
    const auto sub = subOrder(OrderSeed().withStatus("pending"));
    const auto fresh = mainOrder(OrderSeed().withStatus("placed"));
    const auto later = mainOrder(OrderSeed().withStatus("processing"));
    EXPECT_EQ(kindColors(*sub), slateChip());
    EXPECT_EQ(kindColors(*fresh), greenChip());
    EXPECT_EQ(kindColors(*later).foreground.name(), "#3b82f6");
    EXPECT_EQ(orderKindLabel(*sub, ar()), "طلب فرعي");
    EXPECT_EQ(orderKindLabel(*fresh, en()), "New");
    EXPECT_EQ(orderKindLabel(*fresh, ar()), "جديد");
    EXPECT_EQ(orderKindLabel(*later, en()), "Order");

    // Method names are matched after trimming. Pickup and on-site delivery share blue; another
    // method, or none, gets amber.
    EXPECT_EQ(deliveryColors(QString(" Store Pickup ")), blueChip());
    EXPECT_EQ(deliveryColors(QString("On Site Delivery")), blueChip());
    EXPECT_EQ(deliveryColors(QString("Home Delivery")), amberChip());
    EXPECT_EQ(deliveryColors(std::nullopt), amberChip());

    EXPECT_EQ(paymentColors(" Pay At Location").foreground.name(), "#7c3aed");
    EXPECT_EQ(paymentColors("Paid with Tamara"), greenChip());
    EXPECT_EQ(paymentColors("External Online Payment"), greenChip());
    EXPECT_EQ(paymentColors("Cash On Delivery").background.name(), "#eef0ff");

    // An empty type has no first letter to derive a hue from, so it takes the fixed slate chip.
    EXPECT_EQ(itemTypeColors(""), slateChip());
    // 'A' is 65: 65 × 137.508 = 8938.02, which is 298.02 degrees.
    const ChipColors a = itemTypeColors("Accessory");
    // hslHueF() returns a fraction of the circle, hence the factor 360. The tolerance leaves room
    // for the rounding of stored colour channels.
    EXPECT_NEAR(a.foreground.hslHueF() * 360, 298.02, 0.5);
    EXPECT_NEAR(a.foreground.hslSaturationF(), 0.6, 0.01);
    EXPECT_NEAR(a.foreground.lightnessF(), 0.4, 0.01);
    EXPECT_NEAR(a.background.hslSaturationF(), 0.4, 0.02);
    EXPECT_NEAR(a.background.lightnessF(), 0.93, 0.01);
    EXPECT_EQ(itemTypeColors("Apparel"), a) << "only the first letter counts";
    // 'B' is 66: 66 × 137.508 = 9075.53, which is 75.53 degrees after 25 full turns, far from the
    // hue of 'A'.
    EXPECT_NE(itemTypeColors("Bakery"), a);
}

// Counts the timers the ticker asks for, on the fake time line.
class CountingTimers final : public TimerFactory {
public:
    explicit CountingTimers(tavrin::testing::FakeTime& time) : m_time(time) {}
    [[nodiscard]] std::unique_ptr<Timer> create() override
    {
        // Counts the request and then delegates, so the timer returned still runs on the fake time
        // line.
        ++created;
        return m_time.create();
    }
    int created = 0;

private:
    // Held by reference: the FakeTime must outlive this factory, so tests declare it first.
    tavrin::testing::FakeTime& m_time;
};

// The timer exists only while somebody listens: the first listener creates it, later ones join it,
// and removing the last one stops it.
TEST(OrderFlagTicker, ListenersShareOneTimerThatStopsWithTheLast)
{
    tavrin::testing::FakeTime time;
    CountingTimers timers(time);
    OrderFlagTicker ticker(timers, time);
    EXPECT_FALSE(ticker.isTicking());
    EXPECT_EQ(time.activeTimers(), 0);

    int a = 0, b = 0;
    const int first = ticker.addListener([&] { ++a; });
    const int second = ticker.addListener([&] { ++b; });
    EXPECT_EQ(timers.created, 1);
    EXPECT_EQ(time.activeTimers(), 1);

    // One millisecond short of a minute nothing may fire; the next millisecond brings the tick to
    // both listeners.
    time.advance(59'999);
    EXPECT_EQ(a + b, 0);
    time.advance(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Two minutes in one jump must give two ticks, not one merged tick, taking a from 1 to 3.
    time.advance(120'000);
    EXPECT_EQ(a, 3);

    ticker.removeListener(first);
    EXPECT_TRUE(ticker.isTicking());
    // b stood at 3 as well, so this tick takes it to 4 while the removed listener stays at 3.
    time.advance(60'000);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);

    ticker.removeListener(second);
    EXPECT_FALSE(ticker.isTicking());
    EXPECT_EQ(time.activeTimers(), 0);

    // A new listener starts a fresh minute.
    ticker.addListener([&] { ++a; });
    // Starting again asks the factory for a second timer, and the tick comes a full minute after
    // the new listener joined.
    EXPECT_EQ(timers.created, 2);
    time.advance(60'000);
    EXPECT_EQ(a, 4);
}

// The ticker has to survive its listener list changing, and its timer stopping, while it is still
// calling that listener.
TEST(OrderFlagTicker, LastListenerMayLeaveFromInsideATick)
{
    tavrin::testing::FakeTime time;
    OrderFlagTicker ticker(time, time);
    int id = 0, calls = 0;
    // The callback reads id by reference because addListener returns it only after the lambda is
    // built; the first tick comes later, when the clock is advanced.
    id = ticker.addListener([&] {
        ++calls;
        ticker.removeListener(id);
    });
    time.advance(60'000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ticker.isTicking());
    EXPECT_EQ(time.activeTimers(), 0);
    // Two further minutes would add two calls if a timer had been left behind.
    time.advance(120'000);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tavrin::orders
