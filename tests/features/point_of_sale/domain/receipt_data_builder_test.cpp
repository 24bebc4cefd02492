#include "features/point_of_sale/domain/services/receipt_data_builder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

PosCartLineEntity line(const QString& name, double price, int qty, double tax, double discount)
{
    return PosCartLineEntity{1, name, price, tax, qty, std::nullopt, std::nullopt, discount};
}

TenderEntity tender(const QString& method, double amount, TenderStatus s, std::optional<QString> scheme = {},
                    std::optional<QString> code = {})
{
    return TenderEntity{"t", method, amount, s, QStringLiteral("tx"), code, scheme, {}};
}

const QDateTime kAt(QDate(2025, 1, 1), QTime(14, 5), Qt::LocalTime);

TEST(ReceiptDataBuilder, LinePricesIncludeTaxAfterDiscount)
{
    const auto r = ReceiptDataBuilder::build({}, kAt, {line("Tea", 10, 3, 15, 10)}, "REF", "QR", {});
    ASSERT_EQ(r.lineItems.size(), 1u);
    EXPECT_DOUBLE_EQ(r.lineItems[0].unitPriceInclTax, 11.5);
    EXPECT_DOUBLE_EQ(r.lineItems[0].lineTotalInclTax, 31.05);
    EXPECT_EQ(r.lineItems[0].quantity, 3);
    EXPECT_DOUBLE_EQ(r.taxableAmount, 27);
    EXPECT_EQ(r.sellerNameAr, QString());
    EXPECT_EQ(r.vatNumber, std::nullopt);
}

TEST(ReceiptDataBuilder, PrintedNames)
{
    EXPECT_EQ(ReceiptDataBuilder::printedName(R"({"en":"Green tea","ar":"شاي"})"), "Green tea");
    EXPECT_EQ(ReceiptDataBuilder::printedName("Plain"), "Plain");
    EXPECT_EQ(ReceiptDataBuilder::printedName(R"({"ar":"شاي"})"), R"({"ar":"شاي"})");
}

TEST(ReceiptDataBuilder, KeptTendersAndChange)
{
    struct Case {
        std::vector<TenderEntity> tenders;
        size_t printed;
        double change;
    };
    const std::vector<Case> cases{
        {{tender("Cash", 50, TenderStatus::idle)}, 1, 18.95},
        {{tender("Cash", 31.054, TenderStatus::idle)}, 1, 0},
        {{tender("Card", 31.05, TenderStatus::idle), tender("cash", 40, TenderStatus::idle)}, 1, 8.95},
        {{tender("Card", 31.05, TenderStatus::approved, "mada", "123456")}, 1, 0},
        {{tender("Card", 40, TenderStatus::declined)}, 0, 0},
    };
    for (const auto& c : cases) {
        // One line of 31.05 with its tax, after its discount.
        const auto r = ReceiptDataBuilder::build({}, kAt, {line("Tea", 10, 3, 15, 10)}, "R", "Q", c.tenders);
        EXPECT_EQ(r.tenders.size(), c.printed);
        EXPECT_DOUBLE_EQ(r.change, c.change);
    }
}

TEST(ReceiptDataBuilder, VatRateIsTheTaxedLinesOneRate)
{
    struct Case {
        std::vector<double> rates;
        std::optional<double> rate;
    };
    const std::vector<Case> cases{
        {{0, 15}, 15.0},     // untaxed lines do not thin the rate
        {{15, 15}, 15.0},
        {{15}, 15.0},        // also when the line is fully discounted
        {{0, 0}, 0.0},
        {{}, 0.0},
        {{5, 15}, std::nullopt},
        {{0, 5, 15}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceiptDataBuilder::vatRateOf(c.rates), c.rate) << c.rates.size();
    const auto fullyDiscounted =
        ReceiptDataBuilder::build({}, kAt, {line("Tea", 10, 1, 15, 100)}, "R", "Q", {});
    EXPECT_EQ(fullyDiscounted.vatRatePercent, 15.0);
}

} // namespace
} // namespace tavrin::pos
