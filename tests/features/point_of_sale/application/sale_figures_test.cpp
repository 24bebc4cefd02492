// Sales run the whole way: the cart container, finalisation into the database, the receipt PDF
// read back, the tax QR decoded and the X report over the stored sale. Every figure a person
// reads must add up with the figures above it.
#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/data/datasources/stored_sale_sources.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/data/x_report_data_builder.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "core/components/database/database_test_support.h"
#include "core/components/database/src/daos/orders_dao.h"
#include "support/pdf_text.h"
#include "support/printed_receipt.h"
#include "support/receipt_qr.h"
#include "support/sync_sale_writer.h"

#include <QRegularExpression>

#include <map>

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;
namespace ev = orders_event;

// One fixed moment serves every clock in this fixture: order, reference number, session opening
// and X report. No figure or date depends on when the test runs.
const QDateTime kNow(QDate(2026, 3, 2), QTime(14, 5, 9, 123), Qt::LocalTime);

// The price is for one unit before tax; tax and discount are percentages. For 14.25 with 10 off
// and 15 tax, the discount 1.425 rounds to 1.43, the net is 12.82, the tax 1.92 and the total
// 14.74.
struct Line {
    double price;
    int qty;
    double tax;
    double discount = 0;
};

struct Tender {
    QString method;
    double amount;
};

struct SaleCase {
    // Also becomes the test's name suffix and part of the saved PDF's name. GoogleTest accepts
    // only letters, digits and underscores here, and each name must be unique.
    const char* name;
    std::vector<Line> lines;
    std::vector<Tender> tenders; // in the order the cashier entered them
    double total;
    // Written as a positive amount, although the cart and the printed receipt both carry change
    // with a minus sign.
    double change;
    const char* vatLabel;        // how the VAT row ends, its rate included
    bool refused = false;        // the cart never lets this one be collected
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SaleCase& c) { return os << c.name; }

// The five TLV records of a tax QR payload, by tag.
std::map<int, QString> decodeQr(const QString& base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    std::map<int, QString> out;
    // Each record is a tag byte, a length byte and the value. The bytes 4, 5, "80.50" give out[4]
    // = "80.50" and move i on by 7. The bound keeps both header bytes inside the array, and an
    // empty payload yields an empty map.
    for (qsizetype i = 0; i + 1 < bytes.size();) {
        const int tag = quint8(bytes[i]);
        // The cast to quint8 matters where char is signed: a length above 127 would turn negative
        // and move the loop backwards. The length counts UTF-8 bytes, not characters, so the value
        // is cut before it is decoded.
        const int len = quint8(bytes[i + 1]);
        out[tag] = QString::fromUtf8(bytes.mid(i + 2, len));
        i += 2 + len;
    }
    return out;
}

// Wires the use case to the database and to the cart container. WithParamInterface adds the
// parameter to a fixture that already has its own test base class.
class SaleFigures : public db::testing::DatabaseTest, public ::testing::WithParamInterface<SaleCase> {
protected:
    void SetUp() override
    {
        // The base set-up runs first because everything below is built on *db.
        DatabaseTest::SetUp();
        auto writer = std::make_shared<testing::SyncSaleWriter>(*db);
        auto local = std::make_shared<PosOrderLocalDataSource>(db->ordersDao(), *db, [] { return kNow; });
        auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kNow; });
        auto generator = std::make_shared<ReferenceNumberGenerator>([] { return kNow; }, [] {
            return TillIdentity{QStringLiteral("ol-1"), QStringLiteral("dev-7"), std::nullopt};
        });
        auto refs = std::make_shared<StoredReferenceSequence>(*db, generator);
        context.companyNameEn = QStringLiteral("Morvane Coffee");
        context.vatNumber = QStringLiteral("300000000000003");
        // The callbacks capture this, so the context is read when a sale is finalised, and the
        // written sale goes back into the same container that rang it up.
        useCase = std::make_unique<FinalizeSaleUseCase>(
            std::make_shared<StoredSaleSessionSource>(*db), std::make_shared<CreateOrderUseCase>(repo), refs,
            std::make_shared<OffThreadReceiptRenderer>(std::make_shared<ReceiptPdfService>()),
            [this] { return context; }, [] { return kNow; },
            [this](int tabId, WrittenSale sale) { orders.add(ev::OrderWritten{tabId, std::move(sale)}); });
        // The sale needs an open session to belong to; the X report and the tender totals are
        // later asked for this same id.
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = kNow;
        s.status = QStringLiteral("open");
        ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));
    }

    // Rings the sale up as the till does: lines, discounts, then each tender as it was entered; a
    // card tender is approved by the terminal before the next one is entered.
    void ringUp(const SaleCase& c)
    {
        orders.add(ev::CreateNewOrder{});
        // Item ids count from 1 within the sale, so equal prices still make separate lines, and a
        // discount reaches the line just added.
        int id = 0;
        for (const Line& l : c.lines) {
            PosItemEntity item;
            item.id = ++id;
            item.name = QStringLiteral("{\"en\":\"Item %1\"}").arg(id);
            item.price = l.price;
            item.taxPercent = l.tax;
            orders.add(ev::AddItem{item, l.qty});
            if (l.discount > 0)
                orders.add(ev::ApplyLineDiscount{id, l.discount});
        }
        int n = 0;
        for (const Tender& t : c.tenders) {
            // The ids t1, t2 and so on let the approval below address the one tender it belongs
            // to.
            const QString tenderId = QStringLiteral("t%1").arg(++n);
            orders.add(ev::AddTender{t.method, t.amount, tenderId});
            if (t.method == kCard)
                orders.add(ev::UpdateTenderStatus{tenderId, TenderStatus::approved, "tx", "123456", "mada", {}});
        }
        // Lets the queued events take effect, so the state read after this call includes the whole
        // sale.
        tavrin::testing::settle();
    }

    const SectionState& tab() const { return orders.state().activeTab(); }

    PosOrdersBloc orders;
    PosSessionContext context;
    // Declared after the container and the context, so it is destroyed before them and its
    // callbacks cannot outlive what they use.
    std::unique_ptr<FinalizeSaleUseCase> useCase;
};

// Follows one sale through each place its figures appear and compares them in whole halalas, so
// binary fractions cannot blur a difference of one hundredth.
TEST_P(SaleFigures, EveryFigureAddsUpFromTheCartToTheXReport)
{
    const SaleCase& c = GetParam();
    ringUp(c);
    EXPECT_EQ(toHalalas(tab().total()), toHalalas(c.total));

    orders.add(ev::BeginCollection{});
    tavrin::testing::settle();
    // A refused sale must stay out of the collecting view; nothing is finalised, so its change and
    // VAT label are never looked at.
    if (c.refused) {
        EXPECT_FALSE(tab().canValidate());
        EXPECT_NE(tab().viewMode, PosViewMode::collecting);
        return;
    }
    ASSERT_EQ(tab().viewMode, PosViewMode::collecting);
    // What the payment pane shows as change: the remaining amount with its minus sign.
    const double paneChange = -tab().remaining();
    EXPECT_EQ(toHalalas(paneChange), toHalalas(c.change));

    const FinalizeOutcome out = await(useCase->finalize(tab().saleTab()));
    ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
    // Compared as exact doubles, unlike the checks around it: the receipt has to carry the very
    // value the pane shows.
    EXPECT_EQ(out.receipt->change, paneChange);
    tavrin::testing::saveArtifact(out.receiptPdf, (QByteArray("receipt_figures_") + c.name).constData());

    // The stored order and its tenders.
    const auto order = rows(QStringLiteral("SELECT * FROM orders"));
    ASSERT_EQ(order.size(), 1u);
    const qint64 total = toHalalas(db::readReal(order[0].value(QStringLiteral("total_price"))));
    const qint64 tax = toHalalas(db::readReal(order[0].value(QStringLiteral("tax_amount"))));
    EXPECT_EQ(total, toHalalas(c.total));
    qint64 stored = 0;
    for (const auto& t : rows(QStringLiteral("SELECT * FROM order_tenders"))) {
        const double amount = db::readReal(t.value(QStringLiteral("amount")));
        EXPECT_EQ(amount, roundHalala(amount)) << "a stored tender of more than two decimals";
        EXPECT_GT(amount, 0);
        stored += toHalalas(amount);
    }
    // The stored tenders hold what the sale kept, not what was handed over. With 100 in cash and
    // 20 by card for 80.50, they must add up to 80.50 rather than 120.
    EXPECT_EQ(stored, total) << "the stored tenders overstate or understate the sale";
    qint64 lineSum = 0;
    for (const auto& l : rows(QStringLiteral("SELECT * FROM order_items"))) {
        const qint64 net = toHalalas(db::readReal(l.value(QStringLiteral("row_total"))));
        const qint64 lineTax = toHalalas(db::readReal(l.value(QStringLiteral("tax_amount"))));
        EXPECT_EQ(toHalalas(db::readReal(l.value(QStringLiteral("row_total_incl_tax")))), net + lineTax);
        // The discount is taken before tax. In the discounted case 14.25 less 1.43 leaves the net
        // of 12.82.
        EXPECT_EQ(toHalalas(db::readReal(l.value(QStringLiteral("subtotal"))))
                      - toHalalas(db::readReal(l.value(QStringLiteral("discount_amount")))),
                  net);
        lineSum += net + lineTax;
    }
    // The total is the sum of lines already rounded, so the printed lines add up without a
    // rounding row.
    EXPECT_EQ(lineSum, total);

    // The receipt as printed, its code read from its picture.
    const testing::PrintedReceipt printed(tavrin::testing::pdfText(out.receiptPdf));
    EXPECT_EQ(testing::expectQrAgreesWithPrint(out.receiptPdf, tavrin::testing::pdfText(out.receiptPdf)),
              std::get<QString>(order[0].value(QStringLiteral("pos_order_qr_code"))));
    const auto subtotal = printed.figure(QStringLiteral("Subtotal"));
    const auto taxable = printed.figure(QStringLiteral("Taxable"));
    // The rate stands before this part of the label and differs by case, so the row is found by
    // its ending alone.
    const auto vat = printed.figure(QStringLiteral("/ VAT"));
    const auto printedTotal = printed.figure(QStringLiteral("Total"));
    ASSERT_TRUE(subtotal && taxable && vat && printedTotal) << printed.text.toStdString();
    // A receipt without a discount row counts as zero, while the four rows above are required.
    const qint64 discount = printed.figure(QStringLiteral("Discount")).value_or(0);
    EXPECT_EQ(*subtotal + discount, *taxable) << printed.text.toStdString(); // the discount prints as -x
    EXPECT_EQ(*taxable + *vat, *printedTotal) << printed.text.toStdString();
    EXPECT_EQ(testing::sum(printed.lineTotals()), *printedTotal) << printed.text.toStdString();
    EXPECT_EQ(printed.lineTotals().size(), c.lines.size());
    EXPECT_EQ(*printedTotal, total);
    EXPECT_EQ(*vat, tax);
    // Change prints with a minus, so it is negated back to a positive amount; a missing row means
    // no change.
    const qint64 printedChange = -printed.figure(QStringLiteral("Change")).value_or(0);
    EXPECT_EQ(printedChange, toHalalas(paneChange));
    // The receipt lists the tenders as handed over, unlike the stored rows, so the change comes
    // off first: 120.00 less 39.50 is 80.50.
    EXPECT_EQ(testing::sum(printed.tenders()) - printedChange, *printedTotal) << printed.text.toStdString();
    EXPECT_TRUE(printed.vatLine().contains(QString::fromUtf8(c.vatLabel))) << printed.vatLine().toStdString();

    // The tax QR, decoded, says what the receipt says.
    const auto qr = decodeQr(std::get<QString>(order[0].value(QStringLiteral("pos_order_qr_code"))));
    // Tags 4 and 5 hold the total and the VAT as text with two decimals, so 33 must read "33.00".
    EXPECT_EQ(qr.at(4), QString::number(fromHalalas(*printedTotal), 'f', 2));
    EXPECT_EQ(qr.at(5), QString::number(fromHalalas(*vat), 'f', 2));
    EXPECT_EQ(out.receipt->qrData, std::get<QString>(order[0].value(QStringLiteral("pos_order_qr_code"))));

    // The X report and the close-session figures read the stored amounts.
    CloseSessionData session;
    // Only the id is filled in, so the amounts checked below cannot have been passed in with the
    // session figures.
    session.sessionId = 31;
    const auto report = await(XReportDataBuilder::build(QStringLiteral("en"), *db, session, {}, kNow));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(toHalalas(report->totalAmount), total);
    EXPECT_EQ(toHalalas(report->vatTotal), tax);
    EXPECT_EQ(toHalalas(report->paymentsTotal), total);
    qint64 sections = 0;
    for (const auto& s : report->sections) {
        qint64 items = 0;
        for (const auto& i : s.lineItems)
            items += toHalalas(i.amount);
        // Each section has to equal its own items, and the sections together the report's total,
        // so no rounding is lost between the levels.
        EXPECT_EQ(toHalalas(s.amount), items);
        sections += toHalalas(s.amount);
    }
    EXPECT_EQ(sections, toHalalas(report->totalAmount));
    const auto byMethod = run<db::TenderTotals>([](db::Executor& ex) { return db::OrdersDao::getTenderTotalsByMethod(ex, 31); });
    qint64 byMethodSum = 0;
    for (const auto& [method, amount] : byMethod)
        byMethodSum += toHalalas(amount);
    EXPECT_EQ(byMethodSum, total);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, SaleFigures,
    ::testing::Values(
        SaleCase{"cash_then_card", {{80.50, 1, 0}}, {{kCash, 100}, {kCard, 20}}, 80.50, 39.50, "0%) / VAT"},
        SaleCase{"card_then_cash", {{80.50, 1, 0}}, {{kCard, 20}, {kCash, 100}}, 80.50, 39.50, "0%) / VAT"},
        SaleCase{"card_above_total", {{80.50, 1, 0}}, {{kCard, 100}}, 80.50, 0, "", true},
        SaleCase{"vat_on_5_50", {{5.50, 1, 15}}, {{kCash, 10}}, 6.33, 3.67, "15%) / VAT"},
        SaleCase{"price_1_005_times_3", {{1.005, 3, 15}}, {{kCash, 5}}, 3.47, 1.53, "15%) / VAT"},
        SaleCase{"ten_lines_at_0_333",
                 {{0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15},
                  {0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15}, {0.333, 1, 15}},
                 {{kCard, 3.0}, {kCash, 1}}, 3.80, 0.20, "15%) / VAT"},
        SaleCase{"zero_and_fifteen", {{10, 1, 0}, {20, 1, 15}}, {{kCash, 50}}, 33.00, 17.00, "15%) / VAT"},
        SaleCase{"ten_percent_off_14_25", {{14.25, 1, 15, 10}}, {{kCash, 20}}, 14.74, 5.26, "15%) / VAT"}),
    [](const ::testing::TestParamInfo<SaleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin::pos
