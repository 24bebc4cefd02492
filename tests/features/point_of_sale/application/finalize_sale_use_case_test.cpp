#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/data/datasources/stored_sale_sources.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "core/components/database/database_test_support.h"
#include "core/failures/local_failure.h"
#include "features/sync/sync_test_support.h"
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
        buildUseCase(*db);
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
    // The till's sale over `database`, as the composition wires it.
    void buildUseCase(db::AppDatabase& database)
    {
        writer = std::make_shared<testing::SyncSaleWriter>(database);
        auto local = std::make_shared<PosOrderLocalDataSource>(database.ordersDao(), database, [] { return kNow; });
        auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kNow; });
        auto generator = std::make_shared<ReferenceNumberGenerator>([this] { return now; }, [] {
            return TillIdentity{QStringLiteral("ol-1"), QStringLiteral("dev-7"), std::nullopt};
        });
        references = std::make_shared<StoredReferenceSequence>(database, generator);
        useCase = std::make_unique<FinalizeSaleUseCase>(
            std::make_shared<StoredSaleSessionSource>(database), std::make_shared<CreateOrderUseCase>(repo), references,
            std::make_shared<OffThreadReceiptRenderer>(pdf), [this] { return context; }, [] { return kNow; },
            [this](int tabId, WrittenSale sale) { orders.add(ev::OrderWritten{tabId, std::move(sale)}); });
    }
    // The open till session 31 in `database`, with its cashier's JSON and its token when given.
    static void openSessionIn(db::AppDatabase& database, std::optional<QString> cashierInfo,
                              std::optional<QString> token = std::nullopt)
    {
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = kNow;
        s.status = QStringLiteral("open");
        if (cashierInfo)
            s.cashierInfo = *cashierInfo;
        if (token)
            s.personalAccessToken = *token;
        ASSERT_TRUE(await(database.sessionDao().upsertRemoteSession(s)));
    }
    void openSession(std::optional<QString> cashierInfo = QStringLiteral(R"({"name":"Sara Nasser","employee_id":"E-7"})"))
    {
        openSessionIn(*db, std::move(cashierInfo));
    }
    const SectionState& tab() const { return orders.state().activeTab(); }

    PosOrdersBloc orders;
    PosSessionContext context;
    QDateTime now = kNow; // the trusted clock the references read
    std::shared_ptr<StoredReferenceSequence> references;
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

// The till started again with the keyring locked: the sale is stored at once under the open
// session, waits in the outbox while the keyring refuses, and reaches the backend whole and with
// its session's token once the keyring opens.
TEST_F(FinalizeSaleTest, AfterARestartWithTheKeyringLockedTheSaleIsStoredAtOnceAndSentOnceItOpens)
{
    sync::testing::SyncFixture f;
    openSessionIn(*f.db, QStringLiteral(R"({"name":"Sara Nasser","employee_id":"E-7"})"), QStringLiteral("SESSION-TOKEN-31"));
    // Another run: nothing read from the keyring yet, and it is locked.
    f.openDatabase();
    f.secure->failWith(QStringLiteral("org.freedesktop.secrets: collection is locked"));
    buildUseCase(*f.db);

    const auto sold = await(useCase->finalize(tab().saleTab()));
    ASSERT_EQ(sold.kind, FinalizeOutcome::Kind::finalized) << sold.error.toStdString();
    EXPECT_EQ(sold.receipt->cashierName, QStringLiteral("Sara Nasser"));
    EXPECT_EQ(f.count("orders", "pos_session_id = 31"), 1);
    EXPECT_EQ(f.count("outbox_ops", "status = 'pending'"), 1);

    // Still locked: the sale waits rather than going with another token.
    await(f.engine->triggerPush());
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/syncOrders")).isEmpty());

    f.secure->failWith(QString());
    f.time->advance(600000);
    await(f.engine->triggerPush());
    const auto calls = f.gateway->callsTo(QStringLiteral("/syncOrders"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().bearer, QStringLiteral("SESSION-TOKEN-31"));
    ASSERT_EQ(f.gateway->orders.size(), 1);
    const QJsonObject received = f.gateway->orders.first();
    EXPECT_EQ(received.value("reference_number").toString(), sold.referenceNumber);
    EXPECT_EQ(received.value("pos_session_id").toInteger(), 31);
    EXPECT_DOUBLE_EQ(received.value("total_price").toDouble(), 23.0);
    const QJsonArray lines = received.value("order_items").toArray();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toObject().value("item_id").toInteger(), 5);
    EXPECT_EQ(lines[0].toObject().value("quantity").toInteger(), 2);
    const QJsonArray payments = received.value("payments").toArray();
    ASSERT_EQ(payments.size(), 1);
    EXPECT_DOUBLE_EQ(payments[0].toObject().value("amount").toDouble(), 23.0);
    EXPECT_TRUE(f.outbox().empty());
    // The use case refers to this database; it goes first.
    useCase.reset();
    writer.reset();
}

TEST_F(FinalizeSaleTest, TheSaleIsStoredWithTheSessionsSellerAndTheCashRule)
{
    openSession();
    const auto out = await(useCase->finalize(tab().saleTab()));
    ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
    EXPECT_EQ(out.orderId, -1);
    const qint64 file = run<qint64>([](db::Executor& ex) { return ex.fileCode(); });
    EXPECT_EQ(out.referenceNumber, QStringLiteral("20260302-OL1-RSD399-%1-%2")
                                       .arg(ReferenceNumberGenerator::fileCodeText(file))
                                       .arg(tab().order.id, 6, 10, QLatin1Char('0')));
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

QStringList& warnings()
{
    static QStringList lines;
    return lines;
}

TEST_F(FinalizeSaleTest, AFailedLocalWriteTellsTheCashierWhatToDoInBothLanguagesAndLogsTheCause)
{
    openSession();
    // The database refuses every new order as a duplicate, whatever its reference.
    run<int>([](db::Executor& ex) {
        return ex.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON orders BEGIN "
                                         "SELECT RAISE(ABORT, 'UNIQUE constraint failed: orders.uuid'); END"));
    });
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg)
            warnings() << m;
    });
    const auto again = await(useCase->finalize(tab().saleTab()));
    qInstallMessageHandler(previous);

    EXPECT_EQ(again.kind, FinalizeOutcome::Kind::failed);
    const L10nText words = localFailureWords(LocalFailureKind::duplicate);
    EXPECT_EQ(again.error, words.en);
    EXPECT_EQ(again.errorAr, words.ar);
    EXPECT_FALSE(again.error.contains(QStringLiteral("constraint"))) << again.error.toStdString();
    EXPECT_FALSE(warnings().filter(QStringLiteral("UNIQUE constraint failed: orders.")).isEmpty())
        << "the technical text is in the log: " << warnings().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("orders")), 0);
    EXPECT_EQ(writer->orderWrites, 1) << "a refusal that is not a stored sale is not written again";
}

// What another write took between the check and this sale's write: the refused write takes the
// next free number at once, and the tabs opened after it start above that number.
class RacingReferences final : public SaleReferenceSource {
public:
    RacingReferences(std::shared_ptr<SaleReferenceSource> real, std::function<void(const QString&)> takeFirst)
        : m_real(std::move(real)), m_takeFirst(std::move(takeFirst))
    {
    }
    QCoro::Task<Result<SaleReference>> take(qint64 tabNumber) override
    {
        auto pending = m_real->take(tabNumber);
        Result<SaleReference> taken = co_await std::move(pending);
        if (taken && m_takeFirst)
            std::exchange(m_takeFirst, nullptr)(taken->text);
        co_return taken;
    }

private:
    std::shared_ptr<SaleReferenceSource> m_real;
    std::function<void(const QString&)> m_takeFirst;
};

TEST_F(FinalizeSaleTest, ARefusedLocalWriteTakesTheNextFreeNumber)
{
    openSession();
    QString lost;
    auto racing = std::make_shared<RacingReferences>(references, [this, &lost](const QString& reference) {
        lost = reference;
        auto o = db::OrdersCompanion::insert(reference, QStringLiteral("completed"));
        run<qint64>([o](db::Executor& ex) { return ex.insert(db::OrdersTable::info(), o); });
    });
    auto local = std::make_shared<PosOrderLocalDataSource>(db->ordersDao(), *db, [] { return kNow; });
    auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kNow; });
    FinalizeSaleUseCase racy(std::make_shared<StoredSaleSessionSource>(*db), std::make_shared<CreateOrderUseCase>(repo), racing,
                             std::make_shared<OffThreadReceiptRenderer>(pdf), [this] { return context; }, [] { return kNow; },
                             [this](int tabId, WrittenSale sale) { orders.add(ev::OrderWritten{tabId, std::move(sale)}); });
    const int tabNumber = tab().order.id;
    const auto out = await(racy.finalize(tab().saleTab()));
    ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
    ASSERT_FALSE(lost.isEmpty());
    EXPECT_TRUE(lost.endsWith(QStringLiteral("%1").arg(tabNumber, 6, 10, QLatin1Char('0'))));
    EXPECT_EQ(*out.referenceNumber, lost.left(lost.size() - 6) + QStringLiteral("%1").arg(tabNumber + 1, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(out.receipt->referenceNumber, *out.referenceNumber);
    EXPECT_EQ(count(QStringLiteral("orders")), 2);
    tavrin::testing::settle();
    orders.add(ev::CreateNewOrder{});
    tavrin::testing::settle();
    EXPECT_EQ(orders.state().activeTab().order.id, tabNumber + 2) << "the next tab starts above the number taken";
}

// The till opened on the right day and sold; the clock was put back past midnight (a restart
// seeded the tabs from that day), then put right: the tabs' numbers come round again that this
// till stored today. Every sale is stored and sent once, none refused.
TEST_F(FinalizeSaleTest, ClockPutBackPastMidnightAndRightEverySaleIsStoredAndSentOnce)
{
    sync::testing::SyncFixture f;
    openSessionIn(*f.db, std::nullopt, QStringLiteral("SESSION-TOKEN-31"));
    buildUseCase(*f.db);
    PosItemEntity tea;
    tea.id = 5;
    tea.name = QStringLiteral("{\"en\":\"Tea\"}");
    tea.price = 10;
    tea.taxPercent = 15;

    // The selling screen as the till opens it: a new cart container, its counter from the day's
    // stored sales, one tab.
    std::unique_ptr<PosOrdersBloc> till;
    auto local = std::make_shared<PosOrderLocalDataSource>(f.db->ordersDao(), *f.db, [] { return kNow; });
    auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kNow; });
    FinalizeSaleUseCase finalize(std::make_shared<StoredSaleSessionSource>(*f.db), std::make_shared<CreateOrderUseCase>(repo),
                                 references, std::make_shared<OffThreadReceiptRenderer>(pdf), [this] { return context; },
                                 [this] { return now; },
                                 [&till](int tabId, WrittenSale sale) { till->add(ev::OrderWritten{tabId, std::move(sale)}); });
    auto openTill = [&] {
        till = std::make_unique<PosOrdersBloc>();
        const auto last = await(references->last());
        ASSERT_TRUE(last);
        till->add(ev::InitCounter{int(*last)});
        till->add(ev::CreateNewOrder{});
        tavrin::testing::settle();
    };
    QStringList sold;
    auto sell = [&] {
        till->add(ev::AddItem{tea, 1});
        till->add(ev::AddTender{kCash, 20, QStringLiteral("c")});
        tavrin::testing::settle();
        const auto out = await(finalize.finalize(till->state().activeTab().saleTab()));
        ASSERT_EQ(out.kind, FinalizeOutcome::Kind::finalized) << out.error.toStdString();
        sold << *out.referenceNumber;
        tavrin::testing::settle();
        till->add(ev::RemoveTab{QString::number(till->state().activeTab().order.id)});
        tavrin::testing::settle();
        f.time->advance(60000);
        await(f.engine->triggerPush());
    };
    openTill();
    for (int i = 0; i < 3; ++i)
        sell();
    now = kNow.addSecs(-15 * 3600); // put back past midnight (23:05 the day before), and the till started again
    openTill();
    for (int i = 0; i < 2; ++i)
        sell();
    now = kNow.addSecs(3600); // put right: the tab counter is still that day's
    for (int i = 0; i < 4; ++i)
        sell();

    EXPECT_EQ(tavrin::testing::repeated(sold), QStringList());
    EXPECT_EQ(f.count("orders"), 9);
    // After the clock came right the tabs' own numbers (3, 4, ...) were the day's, stored already.
    EXPECT_TRUE(sold.value(5).endsWith(QStringLiteral("-000004"))) << sold.value(5).toStdString();
    EXPECT_TRUE(sold.value(8).endsWith(QStringLiteral("-000007"))) << sold.value(8).toStdString();
    for (int round = 0; round < 10 && f.count("outbox_ops") > 0; ++round) {
        f.time->advance(600000);
        await(f.engine->triggerPush());
    }
    EXPECT_TRUE(f.outbox().empty()) << "no sale waits refused";
    EXPECT_EQ(f.gateway->refusedUuids, QStringList());
    ASSERT_EQ(f.gateway->orders.size(), 9);
    QStringList sent;
    for (const auto& o : f.gateway->orders)
        sent << o.value("uuid").toString();
    EXPECT_EQ(tavrin::testing::repeated(sent), QStringList()) << "every sale once";
    // The use cases refer to this database; they go first.
    useCase.reset();
    writer.reset();
    references.reset();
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
