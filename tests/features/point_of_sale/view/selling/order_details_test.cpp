/*
 * Checks the order details view: the summary cards with their fallback texts and status labels,
 * the receipt menu, and the item table with its footers. order() and line() build entities from
 * fixed values, so the expected strings can be worked out by hand. The widgets get the test window
 * as parent, and the table's footers are read again after a filter to show that they follow the
 * visible rows.
 */
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "features/point_of_sale/view/order_details/pos_order_summary.h"
#include "selling_fixture.h"

#include <QJsonObject>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::pos::order_details {
namespace {

using namespace selling::testing;

// The id is negative, as for an order known only locally, and is expected on the card unchanged.
// The creation time is in UTC, so it does not depend on the zone of the machine.
PosOrderEntity order(const QString& status = QStringLiteral("completed"))
{
    PosOrderEntity o;
    o.id = -7;
    o.status = status;
    o.totalPrice = 57.5;
    o.createdAt = QDateTime(QDate(2026, 1, 15), QTime(14, 5), Qt::UTC);
    return o;
}

// Keeps the order of lines(), so a whole card can be compared with one list.
QStringList lineTexts(const PosMetricCard* card)
{
    QStringList out;
    for (auto* l : card->lines())
        out << l->text();
    return out;
}

TEST(PosOrderSummarySection, MissingCustomerDetailsReadNotProvidedAndTheLocalIdShows)
{
    Window w(1280);
    auto* section = new PosOrderSummarySection({order(), 3, {}, {}, {}, nullptr}, &w.window);
    // The cards are addressed by position: 0 holds the customer, 1 the order id and 2 the item
    // count.
    const QStringList customer = lineTexts(section->cards()[0]);
    EXPECT_EQ(customer, (QStringList{"Full name: Not Provided", "Phone No.: Not Provided", "Email: Not Provided"}));
    EXPECT_TRUE(lineTexts(section->cards()[1]).contains(QStringLiteral("Order ID: -7")));
    EXPECT_TRUE(lineTexts(section->cards()[2]).contains(QStringLiteral("Items: 3")));
}

TEST(PosOrderSummarySection, PaymentMethodsAndStatusLabels)
{
    Window w(1280);
    auto tender = [](const QString& m) {
        TenderEntity t;
        t.method = m;
        t.amount = 1;
        return t;
    };
    PosOrderEntity o = order();
    // Methods are trimmed before they are compared and blank ones are dropped, so these four
    // tenders give just two names, in order of first appearance.
    EXPECT_EQ(PosOrderSummarySection::uniqueMethods(&w.window, o,
                                                    {tender("Cash"), tender(" Cash "), tender("Card"), tender("")}),
              QStringLiteral("Cash, Card"));
    // Without tenders the order's own method is used, with its case left as it is. If that is not
    // set either, the text falls back to Not Provided.
    o.paymentMethod = QStringLiteral("cash");
    EXPECT_EQ(PosOrderSummarySection::uniqueMethods(&w.window, o, {}), QStringLiteral("cash"));
    o.paymentMethod.reset();
    EXPECT_EQ(PosOrderSummarySection::uniqueMethods(&w.window, o, {}), QStringLiteral("Not Provided"));

    struct Case {
        const char* status;
        const char* label;
        quint32 color;
    };
    // Label and colour follow different rules. "Completed " with its capital and trailing space
    // still gets the label Completed, but only the exact "completed" gets 0xFF009688. A status
    // without a label of its own, such as "refunded", is shown as it came.
    for (const Case c : {Case{"completed", "Completed", 0xFF009688u}, Case{"Completed ", "Completed", 0xFFFFB300u},
                         Case{"on process", "In Progress", 0xFFFFB300u}, Case{"in_progress", "In Progress", 0xFFFFB300u},
                         Case{"refunded", "refunded", 0xFFFFB300u}}) {
        EXPECT_EQ(PosOrderSummarySection::localizedOrderStatus(&w.window, QString::fromLatin1(c.status)), QString::fromLatin1(c.label));
        EXPECT_EQ(order(QString::fromLatin1(c.status)).setLabelColor(), c.color) << c.status;
    }
}

TEST(PosOrderSummarySection, CardsStandSideBySideFrom920_ReceiptNoticesSendNothing)
{
    // 919 and 920 lie on either side of the width at which the cards move next to each other.
    for (int width : {919, 920}) {
        Window w(width);
        int prints = 0;
        auto* section = new PosOrderSummarySection({order(), 1, {}, {}, [&] { ++prints; }, nullptr}, &w.window);
        EXPECT_EQ(section->cardsSideBySide(), width >= 920);
        const auto actions = section->actionsMenu()->actions();
        // The entries are picked by index below, so the test must stop here if the menu has
        // another size.
        ASSERT_EQ(actions.size(), 3);
        // Entry 1 only shows a notice, so the print count has to stay at 0; entry 0 is the one
        // that runs the callback.
        actions[1]->trigger();
        EXPECT_TRUE(toastTexts(w.window).contains(QStringLiteral("Email Receipt")));
        EXPECT_EQ(prints, 0);
        actions[0]->trigger();
        EXPECT_EQ(prints, 1);
    }
}

// The row total is price 10 plus tax 1.5 for each unit, less one discount for the whole line:
// quantity 3 with discount 2.25 gives 34.5 - 2.25 = 32.25. The item id is 100 + id, which lets a
// filter tell the rows apart.
PosOrderDetailsEntity line(qint64 id, QJsonObject name, int qty, double discount)
{
    PosOrderDetailsEntity d;
    d.id = id;
    d.itemId = 100 + id;
    d.name = std::move(name);
    d.quantity = qty;
    d.price = 10;
    d.taxAmount = 1.5;
    d.discountAmount = discount;
    d.rowTotalInclTax = 11.5 * qty - discount;
    return d;
}

TEST(PosOrderItemsTable, NamesFallBackAndFootersFollowTheShownRows)
{
    Window w(1280, false, "ar");
    auto* table = new PosOrderItemsTable({line(1, QJsonObject{{"en", "Tea"}, {"ar", "شاي"}}, 1, 1.5),
                                          line(2, QJsonObject{{"en", "Cake"}}, 2, 0),
                                          line(3, QJsonObject{{"fr", "Pain"}}, 3, 2.25)},
                                         &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->addWidget(table);
    tavrin::testing::settle();
    ASSERT_NE(table->grid(), nullptr);
    const auto rows = table->grid()->model()->rows();
    EXPECT_EQ(rows[0].value("name").toString(), QStringLiteral("شاي"));
    EXPECT_EQ(rows[1].value("name").toString(), QStringLiteral("Cake"));
    EXPECT_EQ(rows[2].value("name").toString(), QStringLiteral("--"));
    // The sum of the three line discounts: 1.5 + 0 + 2.25.
    EXPECT_EQ(table->footer("discountAmount"), QStringLiteral("3.75 ر.س"));
    EXPECT_EQ(table->footer("quantity"), QStringLiteral("6"));
    table->grid()->proxy()->setColumnFilter(0, QStringLiteral("102"));
    tavrin::testing::settle();
    EXPECT_EQ(table->footer("quantity"), QStringLiteral("2"));
    EXPECT_EQ(table->footer("discountAmount"), QStringLiteral("0.00 ر.س"));
    // Text that is not a number counts as 0, so one bad cell cannot spoil a sum.
    EXPECT_DOUBLE_EQ(PosOrderItemsTable::moneyValue(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(PosOrderItemsTable::moneyValue(QStringLiteral("2.5")), 2.5);
}

TEST(PosOrderItemsTable, NoLinesNoGrid)
{
    Window w(1280);
    // Declared after the window, the table is destroyed first and takes itself off its parent. In
    // the other order the window would try to delete an object on the stack.
    PosOrderItemsTable table({}, &w.window);
    EXPECT_EQ(table.grid(), nullptr);
    ASSERT_NE(table.emptyLabel(), nullptr);
}

} // namespace
} // namespace tavrin::pos::order_details
