/*
 * Builds X report data from sources held in memory and checks how assemble groups lines, picks
 * names and amounts, and falls back where something is absent. entry, figures and openSession make
 * the inputs, and kNow is passed in as the time of the report, so the results do not hang on the
 * clock. A last test runs build against a database.
 */
#include "features/point_of_sale/data/x_report_data_builder.h"

#include "core/components/database/database_test_support.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

const QDateTime kNow(QDate(2026, 12, 27), QTime(18, 30), Qt::LocalTime);

db::SessionItemLine entry(QStringList categories, std::optional<QString> catalogName, std::optional<QString> sku,
                          double subtotal, double discount, int qty, std::optional<double> inclTax, std::optional<double> total)
{
    db::SessionItemLine e;
    e.categoryNames = std::move(categories);
    e.catalogName = std::move(catalogName);
    e.sku = std::move(sku);
    // The same on each line, so a test can tell when the item's own name and code stood in for the
    // catalog's.
    e.item.name = QStringLiteral("own name");
    e.item.standardCode = QStringLiteral("STD-1");
    e.item.subtotal = subtotal;
    e.item.discountAmount = discount;
    e.item.quantity = qty;
    e.item.rowTotalInclTax = inclTax;
    e.item.rowTotal = total;
    return e;
}

// The figures the report copies: session id, sales count, gross sales, cash and card totals.
CloseSessionData figures(qint64 id, int count, double gross, double cash, double card)
{
    CloseSessionData d;
    d.sessionId = id;
    d.totalSalesCount = count;
    d.grossSalesAmount = gross;
    d.cashPaymentsTotal = cash;
    d.cardPaymentsTotal = card;
    return d;
}

db::PosSession openSession(const char* cashierInfo)
{
    db::PosSession s;
    s.openedAt = QDateTime(QDate(2026, 12, 27), QTime(8, 0), Qt::LocalTime);
    s.cashierInfo = QString::fromUtf8(cashierInfo);
    return s;
}

TEST(XReportDataBuilder, SessionWithoutOrders)
{
    // With no branch or till the label keeps its slashes, and with no tax figures the rate falls
    // back to 15.
    const auto r = XReportDataBuilder::assemble("en", {}, figures(42, 0, 0, 0, 0), {}, kNow);
    EXPECT_TRUE(r.sections.empty());
    EXPECT_EQ(r.totalQuantity, 0);
    EXPECT_EQ(r.taxRatePercent, 15);
    EXPECT_TRUE(r.payments.empty());
    EXPECT_EQ(r.paymentsTotal, 0);
    EXPECT_EQ(r.discountCount, 0);
    EXPECT_EQ(r.sessionLabel, "//42");
    EXPECT_EQ(r.openedAt, kNow); // no open session row
    EXPECT_EQ(r.cashierName, QString());
}

TEST(XReportDataBuilder, LinesGroupedByFirstNamedCategory)
{
    XReportSources src;
    // The lines cover how an amount is chosen: the total with tax if set (70, not 60), else the
    // plain total (9), else 0. They add up to 70 + 9 + 0 + 23 = 102, and the quantities to 2 + 1 +
    // 3 + 1 = 7.
    src.items = {
        entry({R"({"en":"Drinks","ar":"مشروبات"})", "Food"}, R"({"en":"Tea","ar":"شاي"})", "SKU-T", 80, 10, 2, 70, 60),
        entry({}, std::nullopt, std::nullopt, 0, 5, 1, std::nullopt, 9),
        entry({"", R"({"ar":""})"}, std::nullopt, std::nullopt, 10, 0, 3, std::nullopt, std::nullopt),
        entry({"Drinks"}, "Coffee", std::nullopt, 20, 0, 1, 23, 20),
    };
    src.tax = {150, 1000, 1150};
    src.payments = {{std::nullopt, "Cash", 50}, {"mada", "Card (mada)", 30}, {"N/A", "Card", 20}};
    src.discounts = {2, 15};
    XReportContext ctx{QStringLiteral("Olaya"), QStringLiteral("Till 1"), std::nullopt};
    const auto r = XReportDataBuilder::assemble("ar", src, figures(7, 4, 123.5, 50, 50), ctx, kNow);

    ASSERT_EQ(r.sections.size(), 3u);
    // The first named category decides, so "Food" gets no section, and the name is shown in the
    // report's language.
    EXPECT_EQ(r.sections[0].name, QStringLiteral("مشروبات"));
    const auto& tea = r.sections[0].lineItems.at(0);
    EXPECT_EQ(tea.name, QStringLiteral("شاي"));
    EXPECT_EQ(tea.code, "SKU-T");
    EXPECT_EQ(tea.amount, 70);
    // 10 off a subtotal of 80 is 12.5 %; a subtotal of 0 leaves nothing to divide by and gives no
    // label.
    EXPECT_EQ(tea.discountLabel, QStringLiteral("Disc: 12.5%"));
    EXPECT_EQ(r.sections[1].name, "Misc");
    ASSERT_EQ(r.sections[1].lineItems.size(), 2u); // no categories, and only empty names
    const auto& unknown = r.sections[1].lineItems[0];
    EXPECT_EQ(unknown.code, "STD-1");
    EXPECT_EQ(unknown.name, "own name");
    EXPECT_EQ(unknown.amount, 9);
    EXPECT_EQ(unknown.discountLabel, std::nullopt); // subtotal 0
    EXPECT_EQ(r.sections[1].lineItems[1].amount, 0);
    EXPECT_EQ(r.sections[2].name, "Drinks"); // plain text is its own category
    EXPECT_EQ(r.totalQuantity, 7);
    EXPECT_DOUBLE_EQ(r.totalAmount, 102);
    EXPECT_DOUBLE_EQ(r.taxRatePercent, 15);
    EXPECT_EQ(r.vatTotal, 150);
    ASSERT_EQ(r.payments.size(), 3u);
    EXPECT_EQ(r.payments[1].label, "Card (mada)");
    EXPECT_EQ(r.payments[2].label, "Card");
    EXPECT_EQ(r.paymentsTotal, 100);
    EXPECT_EQ(r.discountCount, 2);
    EXPECT_EQ(r.sessionLabel, "Olaya/Till 1/7");
    EXPECT_EQ(r.grossSales, 123.5);
}

TEST(XReportDataBuilder, CashierFromTheOpenSession)
{
    struct Case {
        const char* info;
        QString name, id;
    };
    // employee_id wins over id, and a numeric id is read as text. Info that is not a JSON object
    // leaves both empty, while the opening time still comes from the session.
    for (const Case& c : {Case{R"({"name":"Huda","id":12})", "Huda", "12"},
                          Case{R"({"name":"Huda","id":12,"employee_id":"E-9"})", "Huda", "E-9"},
                          Case{R"(["Huda"])", "", ""}, Case{"not json", "", ""}}) {
        XReportSources src;
        src.openSession = openSession(c.info);
        const auto r = XReportDataBuilder::assemble("en", src, {}, {}, kNow);
        EXPECT_EQ(r.cashierName, c.name) << c.info;
        EXPECT_EQ(r.cashierId, c.id) << c.info;
        EXPECT_EQ(r.openedAt, src.openSession->openedAt);
    }
}

TEST(XReportDataBuilder, DisplayText)
{
    // A language the text lacks falls back to English, and text that is not JSON is returned as it
    // is.
    EXPECT_EQ(XReportDataBuilder::displayText(R"({"en":"Drinks","ar":"مشروبات"})", "fr"), "Drinks");
    EXPECT_EQ(XReportDataBuilder::displayText(R"({"en":"Drinks","ar":"مشروبات"})", "ar"), "مشروبات");
    EXPECT_EQ(XReportDataBuilder::displayText("Plain", "ar"), "Plain");
    EXPECT_EQ(XReportDataBuilder::displayText(std::nullopt, "ar"), "");
}

// Provides db for the one test that reads tables; the others hand assemble their sources directly.
class XReportBuildTest : public db::testing::DatabaseTest {};

TEST_F(XReportBuildTest, ReadsAnEmptySessionFromTheDatabase)
{
    // await holds the test until the asynchronous result is there. No lines are found, yet 3 sales
    // and 6 by card come through, as they are copied from the figures.
    auto r = db::testing::await(XReportDataBuilder::build("en", *db, figures(5, 3, 10, 4, 6), {}, kNow));
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();
    EXPECT_TRUE(r->sections.empty());
    EXPECT_EQ(r->transactionCount, 3);
    EXPECT_EQ(r->cardTotal, 6);
}

} // namespace
} // namespace tavrin::pos
