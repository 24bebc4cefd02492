// The order model's own rules: keys, drivers, line pricing and paging per dataset.
#include "features/orders/domain/entities/order_entities.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;

namespace {

// Keeps a null pointer and "" apart: null becomes no value, while "" becomes a string that is
// present but empty. The pricing cases depend on this, since a row total of "" counts as line
// pricing and a missing one does not.
std::optional<QString> text(const char* s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s);
}

// The details object passed in is what makes this a sub-order; no type is given to the
// constructor. A StatusEntry goes in here just as it does for the main order, so a test that finds
// none on the sub-order is checking the entity's own rule and not the input.
OrderPtr subOrder(qint64 id, std::optional<QString> qr, std::optional<QJsonObject> driver = std::nullopt)
{
    auto details = std::make_unique<SubOrderDetails>();
    details->driver = std::move(driver);
    return std::make_shared<const OrderEntity>(id, std::move(qr), "pending", Labels{}, QDateTime::currentDateTime(),
                                               QList<OrderItemEntity>{}, std::move(details), StatusEntry{}, false);
}

// The status is fixed at "processing", which the wireStatus check below reads back as the enum
// value.
OrderPtr mainOrder(std::optional<QString> shipping, std::optional<QJsonObject> driver = std::nullopt)
{
    auto details = std::make_unique<MainOrderDetails>();
    details->shippingMethod = std::move(shipping);
    details->driver = std::move(driver);
    return std::make_shared<const OrderEntity>(7, std::nullopt, "processing", Labels{}, QDateTime::currentDateTime(),
                                               QList<OrderItemEntity>{}, std::move(details), StatusEntry{}, true);
}

// Sets just the four fields the line tax and the sums are worked out from. The item's own total
// stays unset; its formatting has a separate test that fills it directly.
OrderItemEntity line(const char* subTotal, const char* discount, const char* rowTotal,
                     std::optional<double> taxPercent = std::nullopt)
{
    OrderItemEntity i;
    i.subTotal = text(subTotal);
    i.discountAmount = text(discount);
    i.rowTotalInclTax = text(rowTotal);
    i.taxPercent = taxPercent;
    return i;
}

} // namespace

TEST(OrderEntity, SubOrderWireKeyIsTheQrDataElseTheNumberedKey)
{
    // With no QR data the key is built from the id, so 311 gives "suborder-311". When QR data is
    // there it is returned unchanged, inner blank and mixed case included, and the id plays no
    // part.
    EXPECT_EQ(subOrder(311, std::nullopt)->subOrderWireKey(), "suborder-311");
    EXPECT_EQ(subOrder(311, QStringLiteral("QR-ab 9"))->subOrderWireKey(), "QR-ab 9");
}

TEST(OrderEntity, KindFollowsDetailsAndOnlySubOrdersCarryNoStatusEntry)
{
    const auto sub = subOrder(3, std::nullopt);
    EXPECT_EQ(sub->type, OrderType::subOrder);
    EXPECT_NE(sub->subDetails(), nullptr);
    // An entry was handed to the constructor, so its absence here means the entity drops it for
    // this kind. The main order below keeps its own.
    EXPECT_FALSE(sub->currentStatusEntry.has_value());
    const auto main = mainOrder(std::nullopt);
    EXPECT_EQ(main->type, OrderType::order);
    EXPECT_TRUE(main->currentStatusEntry.has_value());
    EXPECT_EQ(main->wireStatus(), OrderStatus::processing);
    // The wire name and the printed name are different texts, and reading is strict: "suborder"
    // without the underscore gives no type instead of a near match.
    EXPECT_EQ(orderTypeWire(OrderType::subOrder), "sub_order");
    EXPECT_EQ(toString(OrderType::subOrder), "OrderType.subOrder");
    EXPECT_FALSE(orderTypeFromWire("suborder").has_value());
}

TEST(OrderEntity, DriverIsAssignedOnlyOnASubOrderWithANamedDriver)
{
    struct Case {
        const char* what;
        std::optional<QJsonObject> driver;
        bool assigned;
    };
    // A driver object alone is not enough: its name must be a JSON string and not empty. Each case
    // also runs on a main order, where the answer stays false even for "Sami".
    const std::vector<Case> cases{
        {"no driver", std::nullopt, false},
        {"driver without name", QJsonObject{{"phone_number", "0500"}}, false},
        {"empty name", QJsonObject{{"name", ""}}, false},
        {"name not a text", QJsonObject{{"name", 5}}, false},
        {"named", QJsonObject{{"name", "Sami"}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(subOrder(1, std::nullopt, c.driver)->hasAssignedDriver(), c.assigned) << c.what;
        EXPECT_FALSE(mainOrder(std::nullopt, c.driver)->hasAssignedDriver()) << "main order, " << c.what;
    }
}

TEST(OrderEntity, OnSiteDeliveryIsReadThroughTheShippingVocabulary)
{
    EXPECT_TRUE(mainOrder(QStringLiteral("On Site Delivery"))->isOnSiteDel());
    // The match is case-sensitive, so the same words in lower case are not an on-site delivery,
    // and neither is a missing method.
    EXPECT_FALSE(mainOrder(QStringLiteral("on site delivery"))->isOnSiteDel());
    EXPECT_FALSE(mainOrder(std::nullopt)->isOnSiteDel());
}

// The tax is the row total less (subtotal less discount). For the first case that is 103.50 -
// (100.00 - 10.00) = 13.50. A missing or empty amount counts as 0, so 40 with no row total gives 0
// - 40 = -40, whereas text that cannot be read makes the whole result none.
TEST(OrderItemEntity, LineTaxIsRowTotalLessTheDiscountedSubTotal)
{
    struct Case {
        const char* subTotal;
        const char* discount;
        const char* rowTotal;
        std::optional<double> tax;
    };
    const std::vector<Case> cases{
        {"100.00", "10.00", "103.50", 13.50},
        {" 100 ", nullptr, "115", 15.0},       // blanks allowed, missing discount is 0
        {"100", "0", "1.15e2", 15.0},           // exponent form read
        {"100", "abc", "115", std::nullopt},    // an amount that is no number is none, never 0
        {"15%", nullptr, "115", std::nullopt},
        {"40", nullptr, nullptr, -40.0},        // no row total: a negative amount, unrounded
        {"", "", "", 0.0},
        {"-1e308", nullptr, "1e308", std::nullopt}, // past the finite range: no amount
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.subTotal, c.discount, c.rowTotal).lineTax(), c.tax)
            << c.subTotal << " / " << (c.discount ? c.discount : "none") << " / " << (c.rowTotal ? c.rowTotal : "none");
}

TEST(OrderItemEntity, TotalFormattedHasTwoDecimalsOrNone)
{
    struct Case {
        const char* total;
        std::optional<QString> shown;
    };
    const std::vector<Case> cases{
        {" 12 ", QStringLiteral("12.00")},
        {"7.5", QStringLiteral("7.50")},
        {"57.505", QStringLiteral("57.51")},
        {"twelve", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new item per case keeps the previous case's total from leaking into the next one.
        OrderItemEntity i;
        i.total = text(c.total);
        EXPECT_EQ(i.totalFormatted(), c.shown) << (c.total ? c.total : "none");
    }
}

TEST(OrderItemsPricingX, SumsRunOverTheLinesInOrder)
{
    const QList<OrderItemEntity> lines{line("100.00", "10.00", "103.50"), line("50", nullptr, "57.50", 15),
                                       line("20", nullptr, "", 5)};
    const OrderItemsPricingX p(lines);
    EXPECT_EQ(p.subTotalSum(), 170.0);
    EXPECT_EQ(p.discountSum(), 10.0);
    EXPECT_EQ(p.totalInclTaxSum(), 161.0); // "" adds 0
    // The line taxes are 103.50 - 90 = 13.5, 57.50 - 50 = 7.5 and 0 - 20 = -20, which add up to
    // 1.0. A negative line is kept in the sum and not cut off at 0.
    EXPECT_DOUBLE_EQ(p.taxSum().value(), 13.5 + 7.5 - 20.0);
    EXPECT_EQ(p.taxPercent(), 15.0); // the first line that has one
    EXPECT_TRUE(p.hasLinePricing());
}

TEST(OrderItemsPricingX, ASumOverAnAmountThatIsNoNumberIsUnavailable)
{
    // The "x" discount spoils the two sums that need it, the discount and the tax. The others
    // still add up: 100 + 20 = 120 and 103.50 + 23 = 126.50.
    const QList<OrderItemEntity> lines{line("100.00", "10.00", "103.50"), line("20", "x", "23")};
    const OrderItemsPricingX p(lines);
    EXPECT_EQ(p.discountSum(), std::nullopt);
    EXPECT_EQ(p.taxSum(), std::nullopt);
    EXPECT_EQ(p.subTotalSum(), 120.0); // the sums that read stay
    EXPECT_EQ(p.totalInclTaxSum(), 126.5);

    // Each amount is a finite double by itself, but 1e308 twice passes the largest one, so the
    // overflow has to be caught on the sum and not just while reading a line.
    const QList<OrderItemEntity> huge{line("1e308", nullptr, "1e308"), line("1e308", nullptr, "1e308")};
    EXPECT_EQ(OrderItemsPricingX(huge).subTotalSum(), std::nullopt);
    EXPECT_EQ(OrderItemsPricingX(huge).totalInclTaxSum(), std::nullopt);
}

TEST(OrderItemsPricingX, LinesWithoutRowTotalsOrTaxPercentHaveNoLinePricing)
{
    const QList<OrderItemEntity> none;
    // An empty list has a tax sum of 0, not none: none is kept for amounts that could not be read.
    EXPECT_EQ(OrderItemsPricingX(none).taxSum(), 0.0);
    EXPECT_FALSE(OrderItemsPricingX(none).taxPercent().has_value());
    EXPECT_FALSE(OrderItemsPricingX(none).hasLinePricing());

    const QList<OrderItemEntity> plain{line("10", nullptr, nullptr), line("5", "1", nullptr)};
    EXPECT_FALSE(OrderItemsPricingX(plain).hasLinePricing());
    EXPECT_FALSE(OrderItemsPricingX(plain).taxPercent().has_value());

    // Presence decides here, not value: an empty row total is still a row total.
    const QList<OrderItemEntity> emptyRow{line("10", nullptr, "")};
    EXPECT_TRUE(OrderItemsPricingX(emptyRow).hasLinePricing());
}

TEST(OrderPaginationEntity, EachDatasetReadsItsOwnCursorAndTotal)
{
    struct Case {
        const char* dataset;
        std::optional<QString> cursor;
        bool hasMore;
        std::optional<qint64> total;
    };
    // The sub-orders' total is left unset while their cursor is set, so the cases show that cursor
    // and total are looked up independently of each other.
    OrderPaginationEntity both;
    both.ordersNextCursor = QStringLiteral("o2");
    both.subOrdersNextCursor = QStringLiteral("s2");
    both.ordersTotal = 4;
    const std::vector<Case> cases{
        {"orders", QStringLiteral("o2"), true, 4},
        {"subOrders", QStringLiteral("s2"), true, std::nullopt},
        {"sub_orders", QStringLiteral("s2"), true, std::nullopt},
        {"all", std::nullopt, false, 4}, // no cursor even though both exist; 4 + none is 4
        {"Orders", std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString d = QString::fromUtf8(c.dataset);
        EXPECT_EQ(both.cursorFor(d), c.cursor) << c.dataset;
        EXPECT_EQ(both.hasMoreForDataset(d), c.hasMore) << c.dataset;
        EXPECT_EQ(both.totalForDataset(d), c.total) << c.dataset;
    }
    // Asked without a dataset, the entity answers from either kind and takes the orders' cursor
    // first. That differs from "all" above, which reports no cursor and nothing more to load.
    EXPECT_TRUE(both.hasMore());
    EXPECT_EQ(both.nextCursor(), QStringLiteral("o2"));
    EXPECT_EQ(both.total(), 4);
}

TEST(OrderPaginationEntity, SubOrderCursorAndTotalAnswerWhenTheOrdersHaveNone)
{
    OrderPaginationEntity p;
    EXPECT_FALSE(p.hasMore());
    // With neither total known, "all" is none and not 0. Once both are known it adds them, 2 + 3 =
    // 5.
    EXPECT_FALSE(p.totalForDataset("all").has_value());
    p.subOrdersNextCursor = QStringLiteral("s9");
    p.subOrdersTotal = 3;
    EXPECT_TRUE(p.hasMore());
    EXPECT_EQ(p.nextCursor(), QStringLiteral("s9"));
    EXPECT_EQ(p.total(), 3);
    p.ordersTotal = 2;
    EXPECT_EQ(p.totalForDataset("all"), 5);
    EXPECT_FALSE(p.currentPage().has_value());
    EXPECT_FALSE(p.nextPageUrl().has_value());
}

TEST(DriverEntity, SameFieldsAreEqualWithTheSameHash)
{
    DriverEntity a{9, 41, "Sami", QStringLiteral("0500"), Labels{{"en", "Sami"}}, std::nullopt, Labels{{"en", "Ali"}}};
    DriverEntity b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // A present but empty set of labels is not the same as no labels, so this one change must
    // break equality.
    b.middleName = Labels{};
    EXPECT_NE(a, b);
}
