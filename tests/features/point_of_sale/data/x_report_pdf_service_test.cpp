/*
 * Renders X reports to PDF and checks the text and page count read back from the bytes. sample
 * makes a report with as many products as asked, so one fixture serves both the single page and
 * the overflow test; the last test calls the static text helpers without a PDF.
 */
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"

#include "support/pdf_text.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using tavrin::testing::pdfPageCount;
using tavrin::testing::pdfText;
using tavrin::testing::saveArtifact;

XReportData sample(int products)
{
    XReportData r;
    r.sessionLabel = QStringLiteral("Olaya/Till 1/42");
    r.cashierName = QStringLiteral("Sara");
    r.openedAt = QDateTime(QDate(2026, 12, 27), QTime(8, 5), Qt::LocalTime);
    r.printedAt = QDateTime(QDate(2026, 12, 27), QTime(18, 0), Qt::LocalTime);
    XReportCategorySection drinks{QStringLiteral("مشروبات"), 0, 0, {}};
    // Every third item has no code, and item 1 alone has a discount label, so that label needs at
    // least two products.
    for (int i = 0; i < products; ++i) {
        XReportLineItem item{i % 3 == 0 ? QString() : QStringLiteral("SKU%1").arg(i), QStringLiteral("شاي %1").arg(i), 2,
                             1234.5, std::nullopt};
        if (i == 1)
            item.discountLabel = QStringLiteral("Disc: 12.5%");
        drinks.qty += item.qty;
        drinks.amount += item.amount;
        drinks.lineItems.push_back(item);
    }
    r.sections = {drinks, XReportCategorySection{QStringLiteral("Misc"), 1, 9, {{QString(), QStringLiteral("Water"), 1, 9, {}}}}};
    // Totals follow the sections, the Water line being the extra 1 and 9: four products give 9
    // pieces and 4938 + 9 = 4947. The figures below are fixed and do not grow with products.
    r.totalQuantity = drinks.qty + 1;
    r.totalAmount = drinks.amount + 9;
    r.taxRatePercent = 15;
    r.taxAmount = 150;
    r.payments = {{QStringLiteral("Cash"), 100}, {QStringLiteral("Card (mada)"), 1134.5}};
    r.paymentsTotal = 1234.5;
    r.discountCount = 1;
    r.discountTotal = 20;
    r.transactionCount = 4;
    r.grossSales = 1234.5;
    r.vatTotal = 150;
    r.cashTotal = 100;
    r.cardTotal = 1134.5;
    return r;
}

TEST(XReportPdfService, ContentsReadBackFromThePdf)
{
    auto pdf = XReportPdfService().generate(sample(4));
    ASSERT_TRUE(pdf.has_value()) << pdf.error().toString().toStdString();
    saveArtifact(*pdf, "x_report");
    const QString text = pdfText(*pdf);
    // "8.0" is the drinks' quantity, 4 x 2, with one decimal, and "1,234.50" shows the thousands
    // separator.
    for (const QString& expected :
         {QStringLiteral("Daily Sales Report X"), QStringLiteral("Olaya/Till 1/42"), QStringLiteral("Sara"),
          QStringLiteral("08:05 AM"), QStringLiteral("27/12/2026"), QStringLiteral("SKU1"), QStringLiteral("1,234.50"),
          QStringLiteral("Disc: 12.5%"), QStringLiteral("15%"),
          // a line with the Arabic riyal mark reads right to left, so the extractor turns its parentheses
          QStringLiteral("Card (mada"), QStringLiteral("-20.00"),
          QStringLiteral("Number of transactions"), QStringLiteral("Card total"), QStringLiteral("8.0")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(pdfPageCount(*pdf), 1);
    // The amounts carry the riyal's mark as the receipt's screens draw it, not the letters SAR.
    EXPECT_FALSE(text.contains(QStringLiteral("SAR"))) << text.toStdString();
    QString plain = text;
    // Direction marks may stand between the letters in the extracted text and would break the
    // search.
    plain.remove(QRegularExpression(QStringLiteral("[\u200E\u200F\u202A-\u202E]")));
    EXPECT_TRUE(plain.contains(QStringLiteral("ر.س"))) << plain.toStdString();
}

TEST(XReportPdfService, EmptyReportShowsHeadingsAndZeroTotals)
{
    // Everything but the label keeps its default, so 15% is the rate of an untouched report and
    // the dash stands for the absent cashier.
    XReportData r;
    r.sessionLabel = QStringLiteral("//5");
    auto pdf = XReportPdfService().generate(r);
    ASSERT_TRUE(pdf.has_value());
    const QString text = pdfText(*pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PRODUCT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("0.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("15%")));
    EXPECT_TRUE(text.contains(QStringLiteral("—")));
    EXPECT_FALSE(text.contains(QStringLiteral("-0.00"))) << text.toStdString(); // no discounts is not a negative amount
}

TEST(XReportPdfService, LongReportFlowsOverPagesWithTheHeaderOnce)
{
    auto pdf = XReportPdfService().generate(sample(120));
    ASSERT_TRUE(pdf.has_value());
    saveArtifact(*pdf, "x_report_long");
    EXPECT_GT(pdfPageCount(*pdf), 1);
    // One match over all pages shows that the title is not repeated on the pages that follow.
    EXPECT_EQ(pdfText(*pdf).count(QStringLiteral("Daily Sales Report X")), 1);
}

TEST(XReportPdfService, TextHelpers)
{
    EXPECT_EQ(XReportPdfService::money(1234.5), "1,234.50");
    EXPECT_EQ(XReportPdfService::money(0), "0.00");
    XReportData r;
    // The id goes in parentheses after the name, or stands alone without one; a dash is shown when
    // both are absent.
    EXPECT_EQ(XReportPdfService::cashierText(r), "—");
    r.cashierId = "E-9";
    EXPECT_EQ(XReportPdfService::cashierText(r), "E-9");
    r.cashierName = "Sara";
    EXPECT_EQ(XReportPdfService::cashierText(r), "Sara (E-9)");
    EXPECT_TRUE(XReportPdfService::isArabic("[SKU1] شاي"));
    // U+FEF5 is a joined Arabic form that lies outside the basic Arabic block, so a check of that
    // block alone would miss it.
    EXPECT_TRUE(XReportPdfService::isArabic(QString(QChar(0xFEF5))));
    EXPECT_FALSE(XReportPdfService::isArabic("Tea"));
}

} // namespace
} // namespace tavrin::pos
