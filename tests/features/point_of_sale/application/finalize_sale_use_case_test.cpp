#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/data/datasources/stored_sale_sources.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "core/components/database/database_test_support.h"
#include "support/sync_sale_writer.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace tavrin::pos {
namespace {

using db::testing::await;
namespace ev = orders_event;

const QDateTime kNow(QDate(2026, 3, 2), QTime(14, 5, 9, 123), Qt::LocalTime);

// Writes no document: fails while `failing` is set, else gives fixed bytes. Remembers the
// thread it was asked on.
class ScriptedPdf final : public ReceiptPdfService {
public:
    Result<QByteArray> generate(const ReceiptData& receipt) const override
    {
        thread = QThread::currentThread();
        last = receipt;
        if (failing)
            return fail(Failure::local(QStringLiteral("font missing")));
        return QByteArray("%PDF-receipt");
    }
    mutable std::atomic<bool> failing = false;
    mutable ReceiptData last;
    mutable std::atomic<QThread*> thread{nullptr};
};

class FinalizeSaleTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        writer = std::make_shared<testing::SyncSaleWriter>(*db);
        auto local = std::make_shared<PosOrderLocalDataSource>(db->ordersDao(), *db, [] { return kNow; });
        auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kNow; });
        auto refs = std::make_shared<ReferenceNumberGenerator>([] { return kNow; }, [] { return std::optional<QString>("ol-1"); });
        useCase = std::make_unique<FinalizeSaleUseCase>(
            std::make_shared<StoredSaleSessionSource>(*db), std::make_shared<CreateOrderUseCase>(repo), refs,
            std::make_shared<OffThreadReceiptRenderer>(pdf), [this] { return context; }, [] { return kNow; },
            [this](int tabId, WrittenSale sale) { orders.add(ev::OrderWritten{tabId, std::move(sale)}); });
        context.companyNameEn = QStringLiteral("Morvane Coffee");
        context.vatNumber = QStringLiteral("300000000000003");
        context.locationStoreCode = QStringLiteral("OL1");
        context.userName = QStringLiteral("Huda");

        PosItemEntity tea;
        tea.id = 5;
        tea.name = QStringLiteral("{\"en\":\"Tea\"}");
        tea.price = 10;
        tea.taxPercent = 15;
        orders.add(ev::CreateNewOrder{});
        orders.add(ev::AddItem{tea, 2});
        orders.add(ev::AddTender{kCash, 50, QStringLiteral("c1")});
        tavrin::testing::settle();
    }
    void openSession(std::optional<QString> cashierInfo = QStringLiteral(R"({"name":"Sara Nasser","employee_id":"E-7"})"))
    {
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = kNow;
        s.status = QStringLiteral("open");
        if (cashierInfo)
            s.cashierInfo = *cashierInfo;
        ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));
    }
    const SectionState& tab() const { return orders.state().activeTab(); }

    PosOrdersBloc orders;
    PosSessionContext context;
    std::shared_ptr<ScriptedPdf> pdf = std::make_shared<ScriptedPdf>();
    std::shared_ptr<testing::SyncSaleWriter> writer;
    std::unique_ptr<FinalizeSaleUseCase> useCase;
};

TEST_F(FinalizeSaleTest, WithoutAnOpenSessionNothingIsWritten)
{
    const auto out = await(useCase->finalize(tab().saleTab()));
    EXPECT_EQ(out.kind, FinalizeOutcome::Kind::noSession);
    EXPECT_EQ(writer->orderWrites, 0);
}

TEST_F(FinalizeSaleTest, TheSaleIsStoredWithTheSessionsSellerAndTheCashRule)
{
    openSession();
    const auto out = await(useCase->finalize(tab().saleTab()));
    ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
    EXPECT_EQ(out.orderId, -1);
    EXPECT_EQ(out.referenceNumber, QStringLiteral("20260302-OL1-%1").arg(tab().order.id, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(out.receiptPdf, QByteArray("%PDF-receipt"));
    // The receipt is drawn on a worker, never on the thread that runs the till.
    ASSERT_NE(pdf->thread.load(), nullptr);
    EXPECT_NE(pdf->thread.load(), QThread::currentThread());
    // 2 × 10 + 15 % = 23.00: the 50.00 cash tender is stored with what was due.
    const auto tenders = rows(QStringLiteral("SELECT amount, method FROM order_tenders"));
    ASSERT_EQ(tenders.size(), 1u);
    EXPECT_DOUBLE_EQ(db::readReal(tenders[0].value(QStringLiteral("amount"))), 23.0);
    const auto order = rows(QStringLiteral("SELECT payment_method, pos_session_id, pos_order_qr_code FROM orders")).front();
    EXPECT_EQ(std::get<QString>(order.value(QStringLiteral("payment_method"))), QStringLiteral("cash"));
    EXPECT_EQ(db::readInteger(order.value(QStringLiteral("pos_session_id"))), 31);
    // No Arabic name: the English one is the QR's seller.
    EXPECT_EQ(std::get<QString>(order.value(QStringLiteral("pos_order_qr_code"))),
              ZatcaTlvEncoder::encode(QStringLiteral("Morvane Coffee"), kNow, QStringLiteral("300000000000003"), 23.0, 3.0));
    // The receipt speaks for the session's tenant, store and cashier (not the signed-in account).
    EXPECT_EQ(out.receipt->sellerNameEn, QStringLiteral("Morvane Coffee"));
    EXPECT_EQ(out.receipt->branchCode, QStringLiteral("OL1"));
    EXPECT_EQ(out.receipt->cashierName, QStringLiteral("Sara Nasser"));
    EXPECT_EQ(pdf->last.cashierName, QStringLiteral("Sara Nasser"));
    // The receipt shows the cash handed over and what was given back.
    ASSERT_EQ(out.receipt->tenders.size(), 1u);
    EXPECT_DOUBLE_EQ(out.receipt->tenders[0].amount, 50.0);
    EXPECT_DOUBLE_EQ(out.receipt->change, 27.0);
}

TEST_F(FinalizeSaleTest, TheReceiptNamesTheSessionsCashierOrSaysCashierWhenThereIsNone)
{
    struct Case {
        std::optional<QString> cashierInfo;
        QString printed;
    };
    // No cashier information first: an upsert without the field keeps what the row holds.
    const Case cases[] = {
        {std::nullopt, QStringLiteral("Cashier")},
        {QStringLiteral(R"({"name":"Huda Salem","role":"Supervisor"})"), QStringLiteral("Huda Salem")},
        {QStringLiteral(R"({"name":"  ","employee_id":"E-7"})"), QStringLiteral("Cashier")},
        {QStringLiteral(R"({"employee_id":"E-7"})"), QStringLiteral("Cashier")},
        {QStringLiteral("not json"), QStringLiteral("Cashier")},
    };
    for (const Case& c : cases) {
        openSession(c.cashierInfo);
        // The same tab again: the stored sale is kept and its receipt drawn anew.
        const auto out = await(useCase->finalize(tab().saleTab()));
        ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
        EXPECT_EQ(out.receipt->cashierName, c.printed) << c.cashierInfo.value_or("none").toStdString();
    }
}

TEST_F(FinalizeSaleTest, ARetryAfterAFailedReceiptGoesOnFromTheReceiptAndNeverWritesTwice)
{
    openSession();
    pdf->failing = true;
    const auto first = await(useCase->finalize(tab().saleTab()));
    EXPECT_EQ(first.kind, FinalizeOutcome::Kind::failed);
    EXPECT_EQ(first.error, QStringLiteral("font missing"));
    EXPECT_EQ(first.orderId, -1);
    tavrin::testing::settle();
    ASSERT_TRUE(tab().payment.writtenOrder.has_value());
    EXPECT_EQ(tab().payment.writtenOrder->orderId, -1);
    // The stored sale cannot be taken back to payment or cancelled.
    orders.add(ev::CancelCollection{});
    tavrin::testing::settle();
    EXPECT_TRUE(tab().payment.writtenOrder.has_value());

    pdf->failing = false;
    const auto retry = await(useCase->finalize(tab().saleTab()));
    ASSERT_EQ(retry.kind, FinalizeOutcome::Kind::finalized);
    EXPECT_EQ(retry.orderId, -1);
    EXPECT_EQ(retry.referenceNumber, first.referenceNumber);
    EXPECT_EQ(writer->orderWrites, 1);
    EXPECT_EQ(count(QStringLiteral("orders")), 1);
    EXPECT_EQ(count(QStringLiteral("outbox_ops")), 1);
    EXPECT_EQ(retry.receipt->qrData, tab().payment.writtenOrder->qrCodeData);
}

TEST(FinalizeSaleRules, CashTendersKeepOnlyWhatWasDue)
{
    const std::vector<TenderEntity> tenders{{QStringLiteral("a"), kCard, 50, TenderStatus::approved, {}, {}, {}, {}},
                                            {QStringLiteral("b"), kCash, 50, TenderStatus::idle, {}, {}, {}, {}}};
    const auto stored = FinalizeSaleUseCase::storedTenders(tenders, 80);
    EXPECT_DOUBLE_EQ(stored[0].amount, 50);
    EXPECT_DOUBLE_EQ(stored[1].amount, 30);
    EXPECT_EQ(FinalizeSaleUseCase::paymentMethod(tenders), QStringLiteral("card"));
    EXPECT_EQ(FinalizeSaleUseCase::paymentMethod({}), QStringLiteral("cash"));
}

} // namespace
} // namespace tavrin::pos
