/*
 * Checks the texts, buttons and item list of the sub-order card, the payment card and the summary
 * of a finished order, all built straight from hand-made orders without sending a bloc event. A
 * test dresses the window in a language first, then builds a widget, and where layout or
 * visibility matters show() puts it into the fixture's window before anything is read. The fixture
 * remembers just the widget shown last and deletes it in TearDown, so a test that shows several
 * deletes the earlier ones itself. Expected strings are written out in full, so a change of
 * wording, date format or row order fails here.
 */
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/detail/finished_order_summary.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/sar_price.h"
#include "support/delivery_screen_fixture.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

using Row = FinishedOrderSummary::Row;

// With mine false the sub-order counts as another driver's, which takes the button away from its
// card even while the status is "on the way".
SubOrder sub(qint64 id, const QString& status, bool mine = true) { return plainSubOrder(id, status, mine); }

// Without last4 the record carries no card digits, as for cash, and the payment line made from it
// ends at the amount.
PaymentRecord record(const QString& method, const QString& amount, std::optional<QString> last4 = std::nullopt)
{
    PaymentRecord r;
    r.paymentMethod = method;
    r.amount = amount;
    r.lastFourDigitsOfCardNumber = std::move(last4);
    return r;
}

class DetailCardsTest : public DeliveryScreenTest {
protected:
    // The widget shown last, which TearDown deletes. A test that deletes it by hand must show
    // another or set this back to null before the test can end, a failed ASSERT included, or the
    // same widget would be deleted twice.
    QWidget* shown = nullptr;
    void TearDown() override
    {
        // Runs before the base TearDown, so the widget goes while the window around it still
        // stands. A null pointer is fine here, since deleting it does nothing.
        delete shown;
        DeliveryScreenTest::TearDown();
    }
    // Adding the widget to the layout makes it a child of the window, and deleting it later takes
    // it out again. settle() comes after the window is shown, because isVisible() stays false for
    // a child of a hidden window.
    template <class W>
    W* show(W* w, const QString& lang = QStringLiteral("en"))
    {
        (void)lang;
        shown = w;
        window.layout()->addWidget(w);
        window.show();
        settle();
        return w;
    }
    void dress(const QString& lang = QStringLiteral("en")) { dressWindow(480, lang); }
};

} // namespace

TEST_F(DetailCardsTest, SubOrderCardsNameTheDriversNextStep)
{
    dress();
    struct Case {
        const char* status;
        bool mine;
        const char* action;
        bool button;
    };
    // Status and ownership are weighed together: "on the way" gives its own driver a Complete
    // Order button and another driver none, while "complete" reads Completed even for another
    // driver's. "return" has no wording of its own here, so the card shows the status text as it
    // stands.
    const Case cases[] = {
        {"processing", true, "Waiting for the pickup location to prepare the order", false},
        {"ready for pickup", true, "Pickup order", true},
        {"on the way", true, "Complete Order", true},
        {"complete", false, "Completed", false},
        {"on the way", false, "Handled by another driver", false},
        {"return", true, "return", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A click must fire exactly one callback. For "ready for pickup" that is the first,
        // leaving scans 1 and completes 0; for "on the way" it is the second, leaving 0 and 1. The
        // counters start afresh for each case so that earlier clicks don't add up.
        int scans = 0, completes = 0;
        auto* card = new SubOrderActionCard(sub(3, QString::fromLatin1(c.status), c.mine), [&] { ++scans; }, [&] { ++completes; },
                                            false, &window);
        EXPECT_EQ(card->actionText(), QString::fromLatin1(c.action));
        EXPECT_EQ(card->actionButton() != nullptr, c.button);
        if (card->actionButton()) {
            card->actionButton()->click();
            EXPECT_EQ(scans + completes, 1);
            EXPECT_EQ(scans, QString::fromLatin1(c.status) == QLatin1String("ready for pickup") ? 1 : 0);
        }
        // This card never went through show(), so the fixture doesn't know of it and the loop has
        // to delete it.
        delete card;
    }
}

TEST_F(DetailCardsTest, ASubOrdersItemsOpenOnlyWhenItHasSome)
{
    dress();
    SubOrder s = sub(3, QStringLiteral("on the way"));
    auto* empty = show(new SubOrderActionCard(s, {}, {}, false, &window));
    // With no items the toggle must change nothing, or the card would open onto an empty list.
    empty->toggleItems();
    EXPECT_FALSE(empty->itemsExpanded());
    delete empty;
    s.items = {Item{1, QStringLiteral("Milk"), QStringLiteral("M1"), QStringLiteral("2")}};
    auto* card = show(new SubOrderActionCard(s, {}, {}, false, &window));
    auto* list = card->findChild<ItemsList*>();
    ASSERT_TRUE(list);
    // The list exists from the start and is merely hidden, which is why findChild can find it
    // before the first toggle.
    EXPECT_FALSE(list->isVisible());
    card->toggleItems();
    EXPECT_TRUE(card->itemsExpanded());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->rows(), 1);
}

// The items open and close over 200 ms with the arrow turning; what counts is where each change
// ends, and that closing keeps the list on screen until it has shrunk away.
TEST_F(DetailCardsTest, TheItemsOpenAndCloseAsAnAnimatedChange)
{
    dress();
    SubOrder s = sub(3, QStringLiteral("on the way"));
    s.items = {Item{1, QStringLiteral("Milk"), QStringLiteral("M1"), QStringLiteral("2")},
               Item{2, QStringLiteral("Bread"), QStringLiteral("B1"), QStringLiteral("1")}};
    auto* card = show(new SubOrderActionCard(s, {}, {}, false, &window));
    auto* list = card->findChild<ItemsList*>();
    ASSERT_TRUE(list);
    // Jumps the running motion to its last moment instead of waiting for it, so the test doesn't
    // depend on the clock. The motion is looked up by name at each call, as a toggle may have
    // started a new one. A failed ASSERT in here leaves just the lambda, and the test goes on
    // after it.
    const auto finish = [card] {
        auto* run = ui::runningMotion(card, QStringLiteral("itemsToggle"));
        ASSERT_TRUE(run);
        EXPECT_EQ(run->duration(), SubOrderActionCard::kItemsToggleMs);
        run->setCurrentTime(run->duration());
        QApplication::processEvents();
    };
    card->toggleItems();
    // Read before finish(): the motion has only begun, so the value is still short of 1. A card
    // that jumped straight to open would fail here.
    EXPECT_LT(card->itemsOpening(), 1.0);
    finish();
    EXPECT_DOUBLE_EQ(card->itemsOpening(), 1.0);
    EXPECT_TRUE(list->isVisible());
    // Once open, no height limit may remain from the motion, or the list could be cut off when its
    // rows need more room.
    EXPECT_EQ(list->maximumHeight(), QWIDGETSIZE_MAX);

    card->toggleItems();
    EXPECT_FALSE(card->itemsExpanded());
    EXPECT_TRUE(list->isVisible());
    finish();
    EXPECT_DOUBLE_EQ(card->itemsOpening(), 0.0);
    EXPECT_FALSE(list->isVisible());

    // Opened again half way, then closed: the change turns back from where it stood.
    card->toggleItems();
    auto* run = ui::runningMotion(card, QStringLiteral("itemsToggle"));
    ASSERT_TRUE(run);
    // Half of the 200 ms is 100 ms. The checks ask just for a value strictly between 0 and 1, so
    // the easing curve is free to put it elsewhere than at 0.5.
    run->setCurrentTime(SubOrderActionCard::kItemsToggleMs / 2);
    const double half = card->itemsOpening();
    EXPECT_GT(half, 0.0);
    EXPECT_LT(half, 1.0);
    card->toggleItems();
    // Closing starts from the height reached so far. Starting from 1.0 instead would make a
    // half-open list jump to full size before it shrank.
    EXPECT_DOUBLE_EQ(card->itemsOpening(), half);
    finish();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(DetailCardsTest, ThePaymentCardTellsPaidAndWhatIsLeftToCollect)
{
    dress();
    Order o = plainOrder(1, QStringLiteral("on the way"), QStringLiteral("Noura"));
    o.totalPrice = QStringLiteral("80");
    auto* none = show(new OrderPaymentCard(o, false, {}, &window));
    // Holds when the card is hidden or when it asks for no height, so either way of taking no room
    // will do.
    EXPECT_EQ(none->sizeHint().height() > 0 && none->isVisible(), false);
    delete none;

    OrderPayment paid;
    paid.isPaid = true;
    // The summary takes its method from here and not from the record: "credit" reads as Card
    // although the single record below says cash. The date in it is day before month, so 5 January
    // gives 5/1.
    paid.customerPaymentMethod = QStringLiteral("credit");
    paid.paidAt = QDateTime(QDate(2026, 1, 5), QTime(14, 5)).toLocalTime();
    paid.totalPrice = QStringLiteral("75.5");
    paid.payments = {record(QStringLiteral("cash"), QStringLiteral("50"))};
    o.payment = paid;
    auto* one = show(new OrderPaymentCard(o, true, {}, &window));
    EXPECT_EQ(one->summary(), QStringLiteral("Paid · Card · 5/1 14:05"));
    // One record adds nothing to the summary, so it gets no line of its own.
    EXPECT_TRUE(one->recordLines().isEmpty());
    EXPECT_EQ(one->findChild<ui::SarPrice*>() != nullptr, true);
    delete one;

    // A second record makes it a split payment, and now each record gets a line: 50 in cash and
    // 25.5 by card, together the 75.5 of the total. Just the card line ends in digits.
    o.payment->payments << record(QStringLiteral("credit"), QStringLiteral("25.5"), QStringLiteral("4242"));
    auto* two = show(new OrderPaymentCard(o, true, {}, &window));
    EXPECT_EQ(two->recordLines(), (QStringList{QStringLiteral("Cash — 50"), QStringLiteral("Card — 25.5 ••••4242")}));
    delete two;

    OrderPayment unpaid;
    o.payment = unpaid;
    int collected = 0;
    auto* due = show(new OrderPaymentCard(o, false, [&] { ++collected; }, &window));
    // This payment has no total of its own, so the amount to collect is the order's 80 and not the
    // 75.5 of the payment it replaced.
    EXPECT_EQ(due->summary(), QStringLiteral("Collect 80"));
    EXPECT_TRUE(due->hint().isEmpty());
    ASSERT_TRUE(due->collectButton());
    due->collectButton()->click();
    EXPECT_EQ(collected, 1);
    delete due;

    o.shippingMethod = QStringLiteral("On Site Delivery");
    o.localizedPaymentMethod = {{"en", "Cash On Delivery"}, {"ar", "الدفع عند الاستلام"}};
    // The on-site card is given no collect callback and offers no button, but it still tells how
    // the customer means to pay, taken from the localized method in the window's language.
    auto* onSite = show(new OrderPaymentCard(o, false, {}, &window));
    EXPECT_EQ(onSite->hint(), QStringLiteral("Cash On Delivery · any driver on the order can collect it"));
    EXPECT_FALSE(onSite->collectButton());
    shown = onSite;
}

TEST_F(DetailCardsTest, AHeldOrderTellsItsIssueAndAnyOtherEndItsDelivery)
{
    dress();
    Order o = plainOrder(1, QStringLiteral("holded"), QStringLiteral("Noura"));
    o.latestStatus.reason = QStringLiteral("Customer not responding");
    o.latestStatus.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    o.subOrders = {sub(2, QStringLiteral("complete"))};
    auto* held = show(new FinishedOrderSummary(OrderOrSub{o}, &window));
    const auto* issue = held->section(QStringLiteral("Order Issue"));
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->rows, (QList<Row>{{"Reported Issue", "Customer not responding"}, {"Issued On", "Mon 5 Jan 2026"}}));
    // The two outcome sections exclude each other: a "holded" order has Order Issue, the ends in
    // the loop below have Delivery Info.
    EXPECT_FALSE(held->section(QStringLiteral("Delivery Info")));
    // Not on site: no payment and no sub-order sections, sub-orders or not.
    EXPECT_FALSE(held->section(QStringLiteral("Payment Information")));
    EXPECT_FALSE(held->section(QStringLiteral("Sub-Order #2")));
    delete held;
    // Cleared because a failed ASSERT could end the test before the next show() replaces the
    // pointer, and TearDown would then delete a dead widget.
    shown = nullptr;

    for (const char* end : {"return", "canceled", "complete"}) {
        SCOPED_TRACE(end);
        // Just the status changes from here on. The same reason and time that read as Reported
        // Issue and Issued On now read as Delivery Proof and Delivered on.
        o.localizedStatus = {{"en", QString::fromLatin1(end)}, {"ar", QString::fromLatin1(end)}};
        auto* s = show(new FinishedOrderSummary(OrderOrSub{o}, &window));
        const auto* info = s->section(QStringLiteral("Delivery Info"));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->rows, (QList<Row>{{"Delivery Proof", "Customer not responding"}, {"Delivered on", "Mon 5 Jan 2026"}}));
        delete s;
        shown = nullptr;
    }
}

TEST_F(DetailCardsTest, AnOnSiteSummaryListsThePaymentAndEverySubOrderByID)
{
    dress();
    Order o = plainOrder(1, QStringLiteral("complete"), QStringLiteral("Noura"));
    o.shippingMethod = QStringLiteral("On Site Delivery");
    o.totalPrice = QStringLiteral("120");
    SubOrder nine = sub(9, QStringLiteral("complete"));
    nine.driver = DeliveryDriver{4, QStringLiteral("Omar"), QStringLiteral("0500")};
    SubOrder two = sub(2, QStringLiteral("complete"), false);
    // Put in as 9 then 2, so the sections can come out as 2 then 9 only if the summary sorts them
    // by id.
    o.subOrders = {nine, two};
    auto* unpaid = show(new FinishedOrderSummary(OrderOrSub{o}, &window));
    const auto* pay = unpaid->section(QStringLiteral("Payment Information"));
    ASSERT_TRUE(pay);
    // With no payment put on the order, the total falls back to the order's 120 and the method row
    // stays, with an empty value.
    EXPECT_EQ(pay->rows, (QList<Row>{{"Status", "Not collected"}, {"Payment Method", ""}, {"Total Amount", ui::sarPriceText("120")}}));
    QStringList titles;
    for (const auto& s : unpaid->sections())
        titles << s.title;
    EXPECT_LT(titles.indexOf("Sub-Order #2"), titles.indexOf("Sub-Order #9"));
    const auto* other = unpaid->section(QStringLiteral("Sub-Order #2"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->rows.at(1), (Row{"Driver Name", "Another driver"}));
    // Another driver's sub-order has no phone row, so the source follows the name at index 2. In
    // the driver's own sub-order the phone number stands at that index.
    EXPECT_EQ(other->rows.at(2).label, QStringLiteral("Source Location"));
    const auto* own = unpaid->section(QStringLiteral("Sub-Order #9"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rows.at(2), (Row{"Phone Number", "0500"}));
    delete unpaid;
    shown = nullptr;

    OrderPayment p;
    p.isPaid = true;
    // Differs from the order's 120 on purpose: once there is a payment, its own total of 118 is
    // the one listed.
    p.totalPrice = QStringLiteral("118");
    p.paidAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    p.driver = DeliveryDriver{4, QStringLiteral("Omar"), std::nullopt};
    p.payments = {record(QStringLiteral("cash"), QStringLiteral("100"))};
    o.payment = p;
    o.localizedPaymentMethod = {{"en", "Cash On Delivery"}};
    o.customerPaymentMethod = QStringLiteral("cash");
    auto* single = show(new FinishedOrderSummary(OrderOrSub{o}, &window));
    EXPECT_EQ(single->section(QStringLiteral("Payment Information"))->rows,
              (QList<Row>{{"Status", "Paid"},
                          {"Payment Method", "Cash On Delivery (Cash)"},
                          {"Total Amount", ui::sarPriceText("118")},
                          {"Collected on", "Mon 5 Jan 2026"},
                          {"Collected by", "Omar"}}));
    delete single;
    shown = nullptr;

    o.payment->payments << record(QStringLiteral("credit"), QStringLiteral("18"), QStringLiteral("4242"));
    auto* split = show(new FinishedOrderSummary(OrderOrSub{o}, &window));
    const auto& rows = split->section(QStringLiteral("Payment Information"))->rows;
    // The five rows of the single payment stay, and a split adds one for each record, at indexes 5
    // and 6. Here 100 in cash and 18 by card make up the 118.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[5], (Row{"Cash", "100"}));
    EXPECT_EQ(rows[6], (Row{"Card", "18 · ••••4242"}));
}

TEST_F(DetailCardsTest, ASubOrderSummaryHasItsDeliveryDateAndItsItemsEvenWhenNone)
{
    dressWindow(480, QStringLiteral("ar"));
    SubOrder s = sub(4, QStringLiteral("complete"));
    s.localizedStatus = {{"en", "complete"}, {"ar", "مكتمل"}};
    // The delivery date of a sub-order comes from this time, whereas the order summaries above
    // take theirs from latestStatus.
    s.shippingDetailsUpdatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    auto* summary = show(new FinishedOrderSummary(OrderOrSub{s}, &window));
    const auto* facts = summary->section(QStringLiteral("تفاصيل الطلب"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->rows, (QList<Row>{{"الحالة", "مكتمل"}, {"الرقم المرجعي", "R1"}, {"تاريخ التوصيل", "الاثنين 5 يناير 2026"}}));
    // The shipping section must exist even with no rows to put in it, since section() is
    // dereferenced here without a check. The items section likewise stays, with a count of 0 in
    // its title.
    EXPECT_TRUE(summary->section(QStringLiteral("بيانات الشحن"))->rows.isEmpty());
    EXPECT_TRUE(summary->section(QStringLiteral("عناصر الطلب (0)")));
}
