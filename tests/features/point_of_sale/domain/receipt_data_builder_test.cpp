/*
 * Checks how a receipt is built from cart lines, tenders and an encoded tax QR payload. The
 * builder works out the total and VAT from the lines and refuses a payload that carries other
 * figures, so each test must encode the amounts its lines really come to. The helpers payload and
 * built do the encoding and unwrap the result.
 */
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

// Takes the tax before the discount. Every line gets the id 1, so the totals cannot rest on ids
// being distinct.
PosCartLineEntity line(const QString& name, double price, int qty, double tax, double discount)
{
    return PosCartLineEntity{1, name, price, tax, qty, std::nullopt, std::nullopt, discount};
}

// The scheme comes before the code here, but the entity takes the code first.
TenderEntity tender(const QString& method, double amount, TenderStatus s, std::optional<QString> scheme = {},
                    std::optional<QString> code = {})
{
    return TenderEntity{"t", method, amount, s, QStringLiteral("tx"), code, scheme, {}};
}

const QDateTime kAt(QDate(2025, 1, 1), QTime(14, 5), Qt::LocalTime);

// Name, time and the empty third argument are fixed, so two payloads differ only by total and VAT.
QString payload(double total, double vat) { return ZatcaTlvEncoder::encode(QStringLiteral("Acme"), kAt, QString(), total, vat); }

// The receipt of `lines`, whose payload carries their total and VAT.
ReceiptData built(const std::vector<PosCartLineEntity>& lines, double total, double vat,
                  const std::vector<TenderEntity>& tenders = {})
{
    auto r = ReceiptDataBuilder::build({}, kAt, lines, "REF", payload(total, vat), tenders);
    EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().exception.cause().toStdString());
    // EXPECT does not stop the test, so a refused build falls back to an empty receipt, since
    // reading its value would be undefined or throw.
    return r.value_or(ReceiptData{});
}

TEST(ReceiptDataBuilder, LinePricesIncludeTaxAfterDiscount)
{
    // One piece is 10 plus 15 %, 11.50, before the discount. The line is 30 less 10 %, 27, plus
    // 4.05 VAT, 31.05, so the unit price times the quantity (34.50) is not the line total.
    const auto r = built({line("Tea", 10, 3, 15, 10)}, 31.05, 4.05);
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
    // Without an English name the stored text is printed as it is, unlike displayName, which gives
    // an empty name for English.
    EXPECT_EQ(ReceiptDataBuilder::printedName(R"({"ar":"شاي"})"), R"({"ar":"شاي"})");
}

TEST(ReceiptDataBuilder, KeptTendersAndChange)
{
    struct Case {
        std::vector<TenderEntity> tenders;
        size_t printed;
        double change;
    };
    // Change is counted from the kept tenders only: 50 - 31.05 = 18.95. In the third case the idle
    // card is dropped and the cash of 40 gives 8.95, which also shows that "cash" matches in any
    // of the two spellings used. An approved card is kept; a declined one is neither printed nor a
    // source of change, though 40 exceeds the total.
    const std::vector<Case> cases{
        {{tender("Cash", 50, TenderStatus::idle)}, 1, 18.95},
        {{tender("Cash", 31.054, TenderStatus::idle)}, 1, 0},
        {{tender("Card", 31.05, TenderStatus::idle), tender("cash", 40, TenderStatus::idle)}, 1, 8.95},
        {{tender("Card", 31.05, TenderStatus::approved, "mada", "123456")}, 1, 0},
        {{tender("Card", 40, TenderStatus::declined)}, 0, 0},
    };
    for (const auto& c : cases) {
        // One line of 31.05 with its tax, after its discount.
        const auto r = built({line("Tea", 10, 3, 15, 10)}, 31.05, 4.05, c.tenders);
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
    // Zero rates are set aside first: {0, 5, 15} still holds two rates and gives none, while a
    // list with nothing left gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(ReceiptDataBuilder::vatRateOf(c.rates), c.rate) << c.rates.size();
    // With 100 % off, total and VAT are both 0, yet the rate stays 15 because it comes from the
    // line and not from the amounts.
    const auto fullyDiscounted = built({line("Tea", 10, 1, 15, 100)}, 0, 0);
    EXPECT_EQ(fullyDiscounted.vatRatePercent, 15.0);
}

// The code on the receipt tells the tax authority the sale's total and VAT: a payload that says
// other figures than the receipt prints, or that is no payload, makes no receipt.
TEST(ReceiptDataBuilder, RefusesATaxQrPayloadWhoseTotalOrVatIsNotWhatItPrints)
{
    // One line of 31.05 with 4.05 VAT, and one untaxed of 2.00: 33.05 and 4.05 printed.
    const std::vector<PosCartLineEntity> lines{line("Tea", 10, 3, 15, 10), line("Bread", 2, 1, 0, 0)};
    struct Case {
        const char* name;
        QString qr;
        bool accepted;
    };
    // There is no tolerance: one halala off is refused. The swapped case holds both right numbers
    // in the wrong places, so each figure must be compared with its own field.
    const std::vector<Case> cases{
        {"the printed figures", payload(33.05, 4.05), true},
        {"a total a halala off", payload(33.06, 4.05), false},
        {"the total without the untaxed line", payload(31.05, 4.05), false},
        {"another VAT", payload(33.05, 4.06), false},
        {"the VAT as the total", payload(4.05, 33.05), false},
        {"a text that is no payload", QStringLiteral("QR"), false},
        {"nothing", QString(), false},
        {"a payload cut short", payload(33.05, 4.05).left(40), false},
    };
    for (const Case& c : cases) {
        const auto r = ReceiptDataBuilder::build({}, kAt, lines, "REF", c.qr, {});
        EXPECT_EQ(r.has_value(), c.accepted) << c.name;
        if (r) {
            // An accepted payload goes into the receipt unchanged.
            EXPECT_EQ(r->qrData, c.qr);
            EXPECT_DOUBLE_EQ(r->total, 33.05);
        } else {
            EXPECT_EQ(r.error().exception.message().en,
                      QStringLiteral("The receipt was not made: its tax QR code does not match its total and VAT."));
            EXPECT_FALSE(r.error().exception.message().ar.isEmpty());
        }
    }
    // The message is the same for every refusal; the cause is what gives both pairs of figures,
    // the payload's first.
    const auto refused = ReceiptDataBuilder::build({}, kAt, lines, "REF", payload(31.05, 4.05), {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().exception.cause(),
              QStringLiteral("The tax QR code carries the total 31.05 and VAT 4.05; the receipt prints 33.05 and 4.05"));
}

} // namespace
} // namespace tavrin::pos
