/*
 * Checks the rules behind the delivery list without a screen: how a status looks, how time left
 * reads, what the tabs count and which entries are shown. Most tests call plain functions on small
 * orders made by the two helpers, often from a table whose case is printed on failure.
 * `TabCounter` is the one object with state, and the full count by `tabCounts` is the yardstick
 * for it after each change.
 */
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/list/delivery_list_model.h"
#include "features/delivery/view/state/orders_delivery_followers.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::delivery;

namespace {

// Only the English status is set, and the tab counts below are keyed by it.
SubOrder sub(qint64 id, const QString& status)
{
    SubOrder s;
    s.id = id;
    s.localizedStatus = {{"en", status}};
    return s;
}

// Without `ref` the reference comes from the id, so order 1 gets "R1". The group tests rely on
// this to match an order with a group.
Order order(qint64 id, const QString& status, const QString& ref = {}, const QString& method = QStringLiteral("Home Delivery"))
{
    Order o;
    o.id = id;
    o.referenceNumber = ref.isEmpty() ? QStringLiteral("R%1").arg(id) : ref;
    o.localizedStatus = {{"en", status}};
    o.shippingMethod = method;
    return o;
}

} // namespace

// A caller's label replaces only the text: "Mine" on a processing order keeps that status's icon
// and colour. A status outside the table is shown as it came. A missing status reads as a dash,
// while an empty one stays empty.
TEST(DeliveryStatusStyle, LabelIconAndToneFollowTheStatusAndTheCallersLabelWins)
{
    struct Case {
        const char* name;
        std::optional<QString> label;
        std::optional<QString> status;
        QString language;
        QString wantLabel;
        ui::AppIcon wantIcon;
        QColor wantColor;
    } cases[] = {
        {"caller's label", QStringLiteral("Mine"), QStringLiteral("processing"), "en", "Mine", ui::AppIcon::clockRefresh, QColor(0xFFE5793B)},
        {"own label en", std::nullopt, QStringLiteral("complete"), "en", "Delivered", ui::AppIcon::checkCircle, QColor(0xFF2BA55B)},
        {"own label ar", std::nullopt, QStringLiteral("complete"), "ar", QString::fromUtf8("تم التسليم"), ui::AppIcon::checkCircle, QColor(0xFF2BA55B)},
        {"picked up", std::nullopt, QStringLiteral("picked up"), "en", "Picked Up", ui::AppIcon::package, QColor()},
        {"on the way", std::nullopt, QStringLiteral("on the way"), "en", "On The Way", ui::AppIcon::truck, QColor()},
        {"ready", std::nullopt, QStringLiteral("ready for pickup"), "en", "Ready For Pickup", ui::AppIcon::packageMoving, QColor(0xFF2F6BFF)},
        {"held", std::nullopt, QStringLiteral("holded"), "en", "Holded", ui::AppIcon::warning, QColor()},
        {"canceled", std::nullopt, QStringLiteral("canceled"), "en", "Canceled", ui::AppIcon::errorCircle, QColor(0xFFE5484D)},
        {"outside the table", std::nullopt, QStringLiteral("mystery"), "en", "mystery", ui::AppIcon::moreDots, QColor(0xFF64748B)},
        {"no status", std::nullopt, std::nullopt, "en", QString::fromUtf8("—"), ui::AppIcon::moreDots, QColor(0xFF64748B)},
        {"empty status", std::nullopt, QString(), "en", QString(), ui::AppIcon::moreDots, QColor(0xFF64748B)},
    };
    for (const auto& c : cases) {
        const auto s = statusStyle(c.language, c.label, c.status);
        EXPECT_EQ(s.label, c.wantLabel) << c.name;
        EXPECT_EQ(s.icon, c.wantIcon) << c.name;
        // A case with a default, invalid `QColor` leaves its colour unchecked.
        if (c.wantColor.isValid()) {
            EXPECT_EQ(s.color, c.wantColor) << c.name;
        }
    }
}

// The row differs from the status style at "ready for pickup", where it shows the scanner, the
// driver's next step, instead of the moving package. The other statuses here keep their style's
// glyph.
TEST(DeliveryStatusStyle, ASubOrderRowEndsWithItsNextStepOrItsStatusGlyph)
{
    const struct {
        std::optional<QString> status;
        ui::AppIcon want;
    } cases[] = {
        {QStringLiteral("complete"), ui::AppIcon::checkCircle},
        {QStringLiteral("ready for pickup"), ui::AppIcon::qrScanner},
        {QStringLiteral("processing"), ui::AppIcon::clockRefresh},
        {QStringLiteral("on the way"), ui::AppIcon::truck},
        {QStringLiteral("canceled"), ui::AppIcon::errorCircle},
        {std::nullopt, ui::AppIcon::moreDots},
    };
    for (const auto& c : cases)
        EXPECT_EQ(subOrderTrailingIcon(c.status), c.want) << c.status.value_or(QStringLiteral("none")).toStdString();
}

// Thirty minutes exactly is still normal and one second less is a warning. Zero is a warning too;
// only a negative time is overdue, and its text counts up from the deadline. Hours appear once
// there are any, without a leading zero, and do not wrap at a day: 27 hours read "27:00:00".
TEST(DeliveryTimeLeft, UrgencyAndClockTextAtTheirEdges)
{
    // One second in milliseconds, the unit both functions take.
    constexpr qint64 s = 1000;
    struct Case {
        qint64 ms;
        TimerUrgency urgency;
        const char* en;
    } cases[] = {
        {30 * 60 * s, TimerUrgency::normal, "30:00"},
        {30 * 60 * s - s, TimerUrgency::warning, "29:59"},
        {-s, TimerUrgency::overdue, "Delayed 00:01"},
        {(2 * 3600 + 5 * 60 + 9) * s, TimerUrgency::normal, "2:05:09"},
        {(59 * 60 + 59) * s, TimerUrgency::normal, "59:59"},
        {27 * 3600 * s, TimerUrgency::normal, "27:00:00"},
        {0, TimerUrgency::warning, "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timerUrgencyFor(c.ms), c.urgency) << c.en;
        EXPECT_EQ(timeLeftText(c.ms, false), QString::fromLatin1(c.en));
    }
    // 61 seconds late is one minute and one second, after the Arabic word.
    EXPECT_EQ(timeLeftText(-61 * s, true), QString::fromUtf8("متأخر 01:01"));
}

TEST(DeliveryTimeLeft, UrgencyColoursByThemeAndTheirTint)
{
    // A colour unlike the warning and overdue ones, so getting it back for normal shows it came
    // from the argument.
    const QColor neutral(0xFF445566);
    EXPECT_EQ(urgencyForeground(TimerUrgency::overdue, false, neutral), QColor(0xFFDC2626));
    EXPECT_EQ(urgencyForeground(TimerUrgency::overdue, true, neutral), QColor(0xFFF87171));
    EXPECT_EQ(urgencyForeground(TimerUrgency::warning, true, neutral), QColor(0xFFFBBF24));
    EXPECT_EQ(urgencyForeground(TimerUrgency::normal, true, neutral), neutral);
    // The background is a faint tint, about 10 percent opaque with the theme flag off and 18
    // percent with it on. The tolerance allows for the rounding of the alpha that `QColor` stores.
    EXPECT_NEAR(urgencyBackground(TimerUrgency::warning, false, neutral).alphaF(), 0.10, 0.01);
    EXPECT_NEAR(urgencyBackground(TimerUrgency::warning, true, neutral).alphaF(), 0.18, 0.01);
}

// The groups themselves are not counted, only what they hold: orders 1 and 2 and sub-orders 10 and
// 11 make 4. "processing" and "sub_processing" stay separate statuses.
TEST(DeliveryTabCounts, DistinctOrdersAndSubOrdersOfBothLists)
{
    const BaseOrders withAction{order(1, "pending"), SubGroup{"G", {sub(10, "processing"), sub(11, "sub_processing")}}};
    // Order 1 again and sub-order 10 in a second group: each counted once.
    const BaseOrders withoutAction{order(1, "pending"), order(2, "complete"), SubGroup{"H", {sub(10, "processing")}}};
    const auto counts = tabCounts(withAction, withoutAction);
    EXPECT_EQ(counts.value("all"), 4);
    EXPECT_EQ(counts.value("pending"), 1);
    EXPECT_EQ(counts.value("complete"), 1);
    EXPECT_EQ(counts.value("processing"), 1);
    EXPECT_EQ(counts.value("sub_processing"), 1);
}

TEST(DeliveryTabCounts, TheCounterFollowingChangedListsCountsAsAFreshCount)
{
    // One counter over lists that change an entry at a time, told only what each change took out
    // and put in: its counts are what a count over the lists gives.
    BaseOrders withAction{order(1, "pending"), SubGroup{"G", {sub(10, "processing"), sub(11, "processing")}}, order(3, "pending")};
    BaseOrders withoutAction{order(2, "complete")};
    TabCounter counter;
    counter.reset(withAction, withoutAction);
    EXPECT_EQ(counter.counts(), tabCounts(withAction, withoutAction));
    // Each change gives back what it took out of and put into each list.
    const auto replaceIn = [](BaseOrders& list, qsizetype at, BaseOrder now, ListDelta& d) {
        // The old entry has to be noted before it is removed, as the index then points at another
        // one.
        d.gone << list.entryAt(at);
        list.removeAt(at);
        // The same shared entry goes into the delta and the list, so the counter is told of
        // exactly what the list holds.
        auto entry = std::make_shared<const BaseOrder>(std::move(now));
        d.came << entry;
        BaseOrders moved;
        moved << entry;
        // The new entry goes first and the others keep their order. The positions used in the
        // later steps depend on this.
        moved.append(list);
        list = moved;
    };
    // The steps change the same two lists one after another, so they work only in this order.
    struct Step {
        const char* name;
        std::function<void(ListDelta& w, ListDelta& o)> change;
    } steps[] = {
        {"an order takes a new status and goes first", [&](ListDelta& w, ListDelta&) { replaceIn(withAction, 2, order(3, "on the way"), w); }},
        {"a group loses a sub-order", [&](ListDelta& w, ListDelta&) {
             // Position 2 is the group, pushed there when order 3 went first. Sub-order 10
             // disappears, so "processing" falls from 2 to 1.
             replaceIn(withAction, 2, SubGroup{"G", {sub(11, "processing")}}, w);
         }},
        {"an order moves to the other list", [&](ListDelta& w, ListDelta& o) {
             // Entry 0 is now the group with sub-order 11, put first by the step before. It leaves
             // one list and enters the other, so the totals must stay the same.
             const BaseOrders::Entry moved = withAction.entryAt(0);
             w.gone << moved;
             o.came << moved;
             BaseOrders to;
             to << moved;
             to.append(withoutAction);
             withoutAction = to;
             withAction.removeAt(0);
         }},
        {"a new order", [&](ListDelta& w, ListDelta&) {
             BaseOrders added{order(4, "pending")};
             w.came << added.entryAt(0);
             withAction = added + withAction;
         }},
        {"an order taken out", [&](ListDelta&, ListDelta& o) {
             // Order 2 is at position 1, behind the entry that moved over. It was the only
             // complete one.
             o.gone << withoutAction.entryAt(1);
             withoutAction.removeAt(1);
         }},
        {"a status no entry has any more is gone", [&](ListDelta&, ListDelta& o) {
             // The last entry of this list holds the only "processing" sub-order left. That key
             // has to go from the counts, because a fresh count would not have it.
             o.gone << withoutAction.entryAt(0);
             withoutAction.removeAt(0);
         }},
    };
    for (const Step& st : steps) {
        ListDelta w;
        ListDelta o;
        st.change(w, o);
        // Called after the change, with the lists as they now are; the deltas tell how they came
        // to be so.
        counter.follow(w, o, withAction, withoutAction);
        EXPECT_EQ(counter.counts(), tabCounts(withAction, withoutAction)) << st.name;
    }
}

TEST(DeliveryTabCounts, ListsThatCameWithAnIdTwiceAreCountedAfreshOnEachChange)
{
    // Order 1 in both lists counts once, by its first entry; a change of another entry must not
    // count it twice.
    BaseOrders withAction{order(1, "pending"), order(2, "pending")};
    BaseOrders withoutAction{order(1, "complete")};
    TabCounter counter;
    counter.reset(withAction, withoutAction);
    // Order 1 is counted as pending, from the first list, and its "complete" entry is passed over:
    // 2 in all, both pending.
    EXPECT_EQ(counter.counts(), tabCounts(withAction, withoutAction));
    ListDelta w;
    // Taken before `replace`, which puts the new entry at this position.
    w.gone << withAction.entryAt(1);
    withAction.replace(1, order(2, "complete"));
    w.came << withAction.entryAt(1);
    counter.follow(w, {}, withAction, withoutAction);
    EXPECT_EQ(counter.counts(), tabCounts(withAction, withoutAction));
    EXPECT_EQ(counter.counts().value("all"), 2);
    // Order 1 is the pending one left, as order 2 is now complete.
    EXPECT_EQ(counter.counts().value("pending"), 1);
}

// In both lists the order has the group's reference "R1", so the shipping method alone decides
// whether the group's row is hidden. The result count is 4 either way, one order and three
// sub-orders, while the rows drop from 2 to 1.
TEST(DeliveryListEntries, AGroupOfAListedOnSiteOrderIsHiddenButCounted)
{
    const SubGroup group{"R1", {sub(10, "pending"), sub(11, "pending"), sub(12, "pending")}};
    const BaseOrders homeDelivery{order(1, "pending"), group};
    EXPECT_EQ(resultCount(homeDelivery), 4);
    EXPECT_EQ(shownEntries(homeDelivery).size(), 2);

    const BaseOrders onSite{order(1, "pending", "R1", "On Site Delivery"), group};
    ASSERT_TRUE(std::get<Order>(onSite[0]).isOnSite());
    EXPECT_EQ(resultCount(onSite), 4);
    const auto shown = shownEntries(onSite);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(std::holds_alternative<Order>(shown[0]));
}

TEST(DeliveryListEntries, AGroupFindsItsOnSiteOrderInEitherList)
{
    const SubGroup group{"R7", {sub(10, "pending")}};
    const BaseOrders withoutAction{order(7, "pending", "R7", "On Site Delivery")};
    // The first list is empty, so the order can only come from the second.
    const auto main = onSiteMainFor(group, {}, withoutAction);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->id, 7);
    // The reference matches but the order is a home delivery, so the group has no on-site order.
    EXPECT_FALSE(onSiteMainFor(group, {order(8, "pending", "R7")}, {}));
}

// Distinct icon values could still draw the same picture or nothing, so the test compares pixels.
// `QPixmap` needs a running `QGuiApplication`.
TEST(DeliveryStatusStyle, EachStatusGlyphIsDrawnAndNoTwoLookAlike)
{
    QList<ui::AppIcon> icons;
    // The last status is unknown on purpose, to include the fallback glyph.
    for (const char* status : {"picked up", "on the way", "ready for pickup", "complete", "holded", "canceled", "processing", "mystery"})
        icons << statusStyle(QStringLiteral("en"), std::nullopt, QString::fromLatin1(status)).icon;
    QList<QImage> drawn;
    for (const ui::AppIcon icon : icons) {
        const QImage img = ui::iconPixmap(icon, 24, Qt::black).toImage();
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(inked, 8) << int(icon);
        drawn << img;
    }
    // Each pair is compared once: 8 glyphs make 28 comparisons.
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << int(icons[i]) << " and " << int(icons[j]);
}
