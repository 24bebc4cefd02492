/*
 * Generates receipts as PDFs and checks them by reading the page's text back. Cart lines go
 * through receiptOf, which sums them, encodes the QR payload and builds the ReceiptData; the
 * service turns that into PDF bytes, and pdfText gives the text the tests search. printedFigures
 * goes one step further and reads the amounts as halalas, so sums compare exactly. The last test
 * calls the text helpers directly, without a PDF.
 */
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include "support/pdf_text.h"
#include "support/receipt_qr.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using tavrin::testing::pdfText;
using tavrin::testing::saveArtifact;
using testing::expectQrAgreesWithPrint;

ReceiptSeller seller()
{
    return ReceiptSeller{QStringLiteral("متجر الريحان"), QStringLiteral("Rayhan Store"), QStringLiteral("300000000000003"),
                         QStringLiteral("1010101010"), QStringLiteral("Olaya St, Riyadh"), QStringLiteral("0112223333"),
                         QStringLiteral("RYD01"), QStringLiteral("Huda")};
}

const QDateTime kAt(QDate(2025, 1, 1), QTime(14, 5), Qt::LocalTime);

// Quantity comes before tax here, but tax before quantity in the entity. Literals swapped at a
// call would still compile: line(1, "Tea", 10, 3, 15, 10) is 3 at 10.00, with 15 % VAT and 10 %
// off.
PosCartLineEntity line(int id, const QString& name, double price, int qty, double tax, double discount)
{
    return PosCartLineEntity{id, name, price, tax, qty, std::nullopt, std::nullopt, discount};
}

// The receipt of `lines` with a tax payload of the seller's, carrying what the lines sum to.
ReceiptData receiptOf(const ReceiptSeller& who, const std::vector<PosCartLineEntity>& lines, const QString& reference,
                      const std::vector<TenderEntity>& tenders)
{
    // Adds amounts that each line has already rounded to whole halalas. For shortReceipt, 2700 +
    // 405 and 500 + 75 give 3680, of which 480 is VAT.
    qint64 total = 0, vat = 0;
    for (const auto& l : lines) {
        total += l.netHalalas() + l.taxHalalas();
        vat += l.taxHalalas();
    }
    // Made from the same sums and time as the receipt, so the code and the print can be compared.
    // A seller without a VAT number is encoded with an empty one.
    const QString qr = ZatcaTlvEncoder::encode(who.sellerNameAr, kAt, who.vatNumber.value_or(QString()), fromHalalas(total),
                                               fromHalalas(vat));
    auto r = ReceiptDataBuilder::build(who, kAt, lines, reference, qr, tenders);
    // EXPECT does not stop the test: a failed build is reported here and an empty receipt handed
    // on.
    EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().exception.cause().toStdString());
    return r.value_or(ReceiptData{});
}

ReceiptData shortReceipt()
{
    // The tea is 30.00 less 10 %: 27.00 net, 4.05 VAT, 31.05 in all. With 5.75 for the second
    // line, 36.80 is due; the tenders of 20.00 and 30.00 leave 13.20 as change.
    const std::vector<PosCartLineEntity> lines{line(1, R"({"en":"Green tea","ar":"شاي أخضر"})", 10, 3, 15, 10),
                                               line(2, "شاي", 5, 1, 15, 0)};
    const std::vector<TenderEntity> tenders{
        TenderEntity{"c", "Cash", 20, TenderStatus::idle, {}, {}, {}, {}},
        TenderEntity{"k", "Card", 30, TenderStatus::approved, "tx", "123456", "mada", {}}};
    return receiptOf(seller(), lines, "20250101-RYD01-0E4FPR-NQK8N-000007", tenders);
}

TEST(ReceiptPdfService, ContentsReadBackFromThePdf)
{
    const ReceiptData receipt = shortReceipt();
    auto pdf = ReceiptPdfService().generate(receipt);
    ASSERT_TRUE(pdf.has_value()) << pdf.error().toString().toStdString();
    saveArtifact(*pdf, "receipt_short");
    const QString text = pdfText(*pdf);
    EXPECT_EQ(expectQrAgreesWithPrint(*pdf, text), receipt.qrData);
    // The unit price is shown with VAT and before the discount, 10.00 x 1.15 = 11.50; the 3.00
    // taken off has its own row.
    for (const QString& expected :
         {QStringLiteral("Rayhan Store"), QStringLiteral("VAT No: 300000000000003"), QStringLiteral("CR: 1010101010"),
          QStringLiteral("Tel: 0112223333"), QStringLiteral("Simplified Tax Invoice"), QStringLiteral("20250101-RYD01-0E4FPR-NQK8N-000007"),
          QStringLiteral("2025/01/01"), QStringLiteral("02:05 PM"), QStringLiteral("Green tea"), QStringLiteral("3 x 11.50"),
          QStringLiteral("31.05"), QStringLiteral("-3.00"), QStringLiteral("Card (mada)"), QStringLiteral("Approval: 123456"),
          QStringLiteral("-13.20"), QStringLiteral("Thank you for visiting"), QStringLiteral("RYD01"),
          QStringLiteral("Huda")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The rate is the one the figures give (4.80 on 32.00 taxable is 15 %).
    EXPECT_TRUE(text.contains(QStringLiteral("15%) / VAT"))) << text.toStdString();
    EXPECT_EQ(tavrin::testing::pdfPageCount(*pdf), 1);
}

TEST(ReceiptPdfService, VatLabelFollowsTheSaleAndAbsentPartsAreLeftOut)
{
    ReceiptData r = receiptOf({}, {line(1, "Water", 10, 1, 5, 0)}, "REF-1", {});
    auto pdf = ReceiptPdfService().generate(r);
    ASSERT_TRUE(pdf.has_value());
    const QString text = pdfText(*pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("5%) / VAT"))) << text.toStdString();
    // "15%) / VAT" also contains "5%) / VAT", so the check above would pass on the wrong rate
    // without this one.
    EXPECT_FALSE(text.contains(QStringLiteral("15%")));
    EXPECT_FALSE(text.contains(QStringLiteral("VAT No")));
    EXPECT_FALSE(text.contains(QStringLiteral("Tel:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Branch")));
    EXPECT_FALSE(text.contains(QStringLiteral("Discount")));
    EXPECT_FALSE(text.contains(QStringLiteral("Change")));
}

std::vector<PosCartLineEntity> sixtyLines()
{
    std::vector<PosCartLineEntity> lines;
    // Odd item numbers carry both names, so the last English one is Item 59; arg fills in both %1
    // of the JSON. Quantities run 1, 2, 3, and VAT on 2.50 is 37.5 halalas, so two lines in three
    // have to round.
    for (int i = 0; i < 60; ++i)
        // Half the names are stored in Arabic only, so they print in Arabic.
        lines.push_back(line(i + 1,
                             i % 2 ? QStringLiteral("صنف رقم %1").arg(i + 1)
                                   : QStringLiteral(R"({"en":"Item %1","ar":"صنف رقم %1"})").arg(i + 1),
                             2.5, 1 + i % 3, 15, 0));
    return lines;
}

TEST(ReceiptPdfService, LongReceiptGrowsInsteadOfBeingCut)
{
    const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 500, TenderStatus::idle, {}, {}, {}, {}}};
    ReceiptData r = receiptOf(seller(), sixtyLines(), "20250101-RYD01-0E4FPR-NQK8N-000060", tenders);
    auto pdf = ReceiptPdfService().generate(r);
    ASSERT_TRUE(pdf.has_value());
    saveArtifact(*pdf, "receipt_60_lines");
    const QString text = pdfText(*pdf);
    EXPECT_EQ(expectQrAgreesWithPrint(*pdf, text), r.qrData);
    EXPECT_TRUE(text.contains(QStringLiteral("Item 59")));
    EXPECT_TRUE(text.contains(QStringLiteral("Thank you for visiting")));
    // Still one page, but taller than the minimum: the extra lines made the page longer and did
    // not start a second one.
    EXPECT_EQ(tavrin::testing::pdfPageCount(*pdf), 1);
    EXPECT_GT(tavrin::testing::pdfPageHeightPt(*pdf), ReceiptPdfService::kMinPageHeightPt);
}

// The figures a printed receipt shows, read back from its text in halalas.
struct PrintedFigures {
    std::vector<qint64> lines;
    // Empty until a row with that label is found, which keeps a missing row apart from one that
    // prints 0.00.
    std::optional<qint64> subtotal, discount, vat, total;
};

// Reads the parts around the point as integers, so no floating point is involved. The sign is also
// taken from the text: in "-0.50" the whole part reads as 0 and loses it, yet the result must be
// -50. The text needs a point with two digits after it, which both patterns in printedFigures
// ensure.
qint64 halalasOf(const QString& money)
{
    const QStringList parts = money.split(QLatin1Char('.'));
    const qint64 whole = parts[0].toLongLong();
    return whole * 100 + (whole < 0 || money.startsWith(QLatin1Char('-')) ? -1 : 1) * parts[1].toLongLong();
}

PrintedFigures printedFigures(const QString& text)
{
    static const QRegularExpression lineRow(QStringLiteral(R"(^\s*\d+ x -?\d+\.\d\d\s+(-?\d+\.\d\d)\s*$)"));
    static const QRegularExpression lastMoney(QStringLiteral(R"((-?\d+\.\d\d)\s*$)"));
    PrintedFigures p;
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        // A row like "3 x 11.50   31.05" gives its last amount, 3105, and is not tested for a
        // label as well.
        if (const auto m = lineRow.match(row); m.hasMatch()) {
            p.lines.push_back(halalasOf(m.captured(1)));
            continue;
        }
        const auto m = lastMoney.match(row);
        if (!m.hasMatch())
            continue;
        const qint64 amount = halalasOf(m.captured(1));
        // The search is case sensitive, so "Subtotal" does not count as "Total". Rows with an
        // amount but none of these labels are passed over, and a label met twice keeps its last
        // amount.
        if (row.contains(QLatin1String("Subtotal")))
            p.subtotal = amount;
        else if (row.contains(QLatin1String("Discount")))
            p.discount = -amount; // printed as a deduction
        else if (row.contains(QLatin1String("/ VAT")))
            p.vat = amount;
        else if (row.contains(QLatin1String("Total")))
            p.total = amount;
    }
    return p;
}

TEST(ReceiptPdfService, EveryPrintedReceiptAddsUp)
{
    struct Case {
        const char* name;
        std::vector<PosCartLineEntity> lines;
    };
    // Each case is a place where the sum could break. The gift at 100 % off comes to 0.00 and must
    // still print its row, since rows are counted against lines.
    const std::vector<Case> cases{
        {"one line", {line(1, "Water", 10, 1, 5, 0)}},
        {"a discounted line and a plain one", {line(1, "Tea", 10, 3, 15, 10), line(2, "شاي", 5, 1, 15, 0)}},
        // Each line rounds on its own: 3 x 3.333 at 15 % after 7.5 %, a third of a halala every time.
        {"lines that round", {line(1, "A", 3.333, 3, 15, 7.5), line(2, "B", 0.335, 7, 15, 0), line(3, "C", 19.99, 1, 5, 12.5)}},
        {"a fully discounted line", {line(1, "Gift", 12, 1, 15, 100), line(2, "Cup", 7.25, 2, 15, 0)}},
        {"untaxed and taxed", {line(1, "Bread", 1.75, 4, 0, 0), line(2, "Juice", 6.6, 3, 15, 5)}},
        {"sixty lines", sixtyLines()},
    };
    for (const Case& c : cases) {
        const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 1000, TenderStatus::idle, {}, {}, {}, {}}};
        const ReceiptData r = receiptOf(seller(), c.lines, "20250101-RYD01-0E4FPR-NQK8N-000001", tenders);
        auto pdf = ReceiptPdfService().generate(r);
        ASSERT_TRUE(pdf.has_value()) << c.name;
        expectQrAgreesWithPrint(*pdf, pdfText(*pdf));
        const PrintedFigures p = printedFigures(pdfText(*pdf));
        // These two stop the test before the sums, because an unread row would look like a wrong
        // total and the optionals are dereferenced below.
        ASSERT_EQ(p.lines.size(), c.lines.size()) << c.name << "\n" << pdfText(*pdf).toStdString();
        ASSERT_TRUE(p.subtotal && p.vat && p.total) << c.name << "\n" << pdfText(*pdf).toStdString();
        const qint64 discount = p.discount.value_or(0);
        qint64 sumOfLines = 0;
        for (qint64 l : p.lines)
            sumOfLines += l;
        // Two separate ways to the total, with no tolerance. In the second case 3105 + 575 = 3680,
        // and 3500 - 300 + 480 = 3680.
        EXPECT_EQ(*p.total, sumOfLines) << c.name;
        EXPECT_EQ(*p.total, *p.subtotal - discount + *p.vat) << c.name;
        // The figures are the sale's: the lines' own rounded amounts, summed.
        qint64 expected = 0;
        for (const auto& l : c.lines)
            expected += l.netHalalas() + l.taxHalalas();
        EXPECT_EQ(*p.total, expected) << c.name;
    }
}

// The reference is printed whole, whatever the backend's device id: read back from the page's
// text, the date and location included, on one line where a location code of common length
// stands. A location code longer than a line goes on over more lines, broken at its hyphens,
// never cut.
TEST(ReceiptPdfService, DeviceCodeOfAnyBackendIdPrintsTheWholeReference)
{
    struct Case {
        const char* name;
        std::optional<QString> location;
        QString deviceId;
    };
    const std::vector<Case> cases{
        {"uuid", QStringLiteral("ryd-01"), QStringLiteral("CD613E30-D8F1-4ADF-91B7-584A2265B1F5")},
        {"64 characters", QStringLiteral("olaya-01"), QString(64, QLatin1Char('f'))},
        {"arabic", QStringLiteral("ryd-01"), QStringLiteral("جهاز الكاشير")},
        {"long location", QStringLiteral("olaya-main-street-riyadh-north-branch-0042"), QStringLiteral("dev-1")},
    };
    const QDateTime day(QDate(2026, 12, 29), QTime(10, 0), Qt::LocalTime);
    for (const Case& c : cases) {
        const ReferenceNumberGenerator references([&] { return day; }, [&] {
            return TillIdentity{c.location, c.deviceId, QStringLiteral("9f1c2b3a-4d5e-4f70-8192-a3b4c5d6e7f8")};
        });
        // The widest letters the codes can hold.
        const QString reference = references.fromSequence(1, (1 << 30) - 1);
        const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 20, TenderStatus::idle, {}, {}, {}, {}}};
        const ReceiptData r = receiptOf(seller(), {line(1, "Water", 10, 1, 5, 0)}, reference, tenders);
        auto pdf = ReceiptPdfService().generate(r);
        ASSERT_TRUE(pdf.has_value()) << c.name;
        saveArtifact(*pdf, (QByteArray("receipt_reference_") + QByteArray(c.name).replace(' ', '_')).constData());
        const QString text = pdfText(*pdf);
        // Location codes of 6 and 8 characters must leave the reference whole on one line. Its
        // third hyphen-separated part is held to 8 characters, even for a device id of 64.
        if (c.location->size() < 10) {
            EXPECT_LE(reference.section('-', 2, 2).size(), 8) << c.name;
            EXPECT_TRUE(text.contains(reference)) << c.name << ": " << reference.toStdString() << "\n" << text.toStdString();
        }
        // However it is broken: what follows "Invoice #" up to the date's row is the reference.
        QString printed;
        bool inRow = false;
        for (const QString& l : text.split(QLatin1Char('\n'))) {
            // Tested first so that the date's row ends the collecting; this relies on the
            // reference being printed above it.
            if (l.contains(QStringLiteral("Date")))
                break;
            if (const qsizetype at = l.indexOf(QStringLiteral("Invoice #")); at >= 0) {
                inRow = true;
                printed += l.mid(at + 9);
            } else if (inRow) {
                printed += l;
            }
        }
        // Wrapping and text direction can leave spaces and direction marks in the extracted text.
        // Hyphens are kept, so a break that added or lost one would fail.
        printed.remove(QRegularExpression(QStringLiteral("[\\s\u200E\u200F\u202A-\u202E]")));
        EXPECT_EQ(printed.toStdString(), reference.toStdString()) << c.name << "\n" << text.toStdString();
        expectQrAgreesWithPrint(*pdf, text);
    }
}

TEST(ReceiptPdfService, DateAndRateTexts)
{
    EXPECT_EQ(ReceiptPdfService::dateText(kAt), QStringLiteral("2025/01/01  02:05 PM"));
    // The label shows the lines' one rate, whatever the figures divide to; no rate when they differ.
    ReceiptData r;
    // 25 on 200 would divide to 12.5 %, so a label of 15 % can only come from the rate that is
    // set.
    r.taxableAmount = 200;
    r.vatAmount = 25;
    r.vatRatePercent = 15;
    EXPECT_EQ(ReceiptPdfService::vatRateText(r), " (15%)");
    r.vatRatePercent = 12.5;
    EXPECT_EQ(ReceiptPdfService::vatRateText(r), " (12.5%)");
    // Zero is a rate and gets its label; only an unset rate gives an empty text.
    r.vatRatePercent = 0;
    EXPECT_EQ(ReceiptPdfService::vatRateText(r), " (0%)");
    r.vatRatePercent.reset();
    EXPECT_EQ(ReceiptPdfService::vatRateText(r), QString());
}

} // namespace
} // namespace tavrin::pos
