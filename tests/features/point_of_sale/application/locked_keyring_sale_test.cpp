// The till started again with the keyring locked: a finished sale is stored at once under the
// open session, waits in the outbox while the keyring refuses, and reaches the backend whole and
// with its session's token once the keyring opens.
#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/data/datasources/stored_sale_sources.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/sync/sync_test_support.h"
#include "support/sync_sale_writer.h"

namespace tavrin::pos {
namespace {

namespace ev = orders_event;
using sync::testing::SyncFixture;

// Hands back constant bytes, so the test needs no real receipt drawing; only the fields of the
// receipt data are checked.
class FixedReceipt final : public ReceiptPdfService {
public:
    Result<QByteArray> generate(const ReceiptData&) const override { return QByteArray("%PDF-receipt"); }
};

TEST(LockedKeyringSale, AfterARestartTheSaleIsStoredAtOnceAndSentOnceTheKeyringOpens)
{
    // The session is written before the database is opened again below, so after the restart both
    // the cashier's name and the token have to come from stored data.
    SyncFixture f;
    db::PosSessionsCompanion session;
    session.id = qint64(31);
    session.openedAt = f.time->now();
    session.status = QStringLiteral("open");
    session.cashierInfo = QStringLiteral(R"({"name":"Sara Nasser","employee_id":"E-7"})");
    session.personalAccessToken = QStringLiteral("SESSION-TOKEN-31");
    ASSERT_TRUE(tavrin::testing::runTask(f.db->sessionDao().upsertRemoteSession(session)));

    // Another run: nothing read from the keyring yet, and it is locked.
    f.openDatabase();
    // The refusal stays in force until the later call with an empty string clears it.
    f.secure->failWith(QStringLiteral("org.freedesktop.secrets: collection is locked"));

    // Captures the fixture's clock rather than a moment, so the use case and the repository read
    // the time as it stands at each call.
    const auto now = [t = f.time] { return t->now(); };
    auto writer = std::make_shared<testing::SyncSaleWriter>(*f.db);
    auto local = std::make_shared<PosOrderLocalDataSource>(f.db->ordersDao(), *f.db, now);
    auto repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, now);
    auto refs = std::make_shared<ReferenceNumberGenerator>(now, [] { return std::optional<QString>("ol-1"); });
    // The context handed in is empty. The cashier's name expected on the receipt can therefore
    // only come from the session row that the session source reads.
    FinalizeSaleUseCase useCase(std::make_shared<StoredSaleSessionSource>(*f.db), std::make_shared<CreateOrderUseCase>(repo), refs,
                                std::make_shared<OffThreadReceiptRenderer>(std::make_shared<FixedReceipt>()),
                                [] { return PosSessionContext{}; }, now, {});
    PosOrdersBloc orders;
    PosItemEntity tea;
    tea.id = 5;
    tea.name = QStringLiteral("{\"en\":\"Tea\"}");
    // Two teas at 10 make 20.00 net; 15% adds 3.00, so the sale comes to 23.00. The 50 in cash
    // exceeds that by 27.00.
    tea.price = 10;
    tea.taxPercent = 15;
    orders.add(ev::CreateNewOrder{});
    orders.add(ev::AddItem{tea, 2});
    orders.add(ev::AddTender{kCash, 50, QStringLiteral("c1")});
    tavrin::testing::settle();

    const auto sold = tavrin::testing::runTask(useCase.finalize(orders.state().activeTab().saleTab()));
    ASSERT_EQ(sold.kind, FinalizeOutcome::Kind::finalized) << sold.error.toStdString();
    EXPECT_EQ(sold.receipt->cashierName, QStringLiteral("Sara Nasser"));
    EXPECT_EQ(f.count("orders", "pos_session_id = 31"), 1);
    // The operation for the backend is queued by the finalisation itself, before any push is
    // triggered.
    EXPECT_EQ(f.count("outbox_ops", "status = 'pending'"), 1);

    // Still locked: the sale waits rather than going with another token.
    tavrin::testing::runTask(f.engine->triggerPush());
    // The refused push must not reach the endpoint at all, and the stored order must survive it
    // unchanged in number.
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/syncOrders")).isEmpty());
    EXPECT_EQ(f.count("orders", "pos_session_id = 31"), 1);

    f.secure->failWith(QString());
    // The clock moves on before the second push, so this attempt comes later than the refused one.
    f.time->advance(600000);
    tavrin::testing::runTask(f.engine->triggerPush());
    const auto calls = f.gateway->callsTo(QStringLiteral("/syncOrders"));
    // Exactly one call: the earlier attempt left no second copy of the sale to send.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().bearer, QStringLiteral("SESSION-TOKEN-31"));
    ASSERT_EQ(f.gateway->orders.size(), 1);
    const QJsonObject received = f.gateway->orders.first();
    // The backend gets the same reference number that the finalisation reported, so the printed
    // sale and the sent one can be matched.
    EXPECT_EQ(received.value("reference_number").toString(), sold.referenceNumber);
    EXPECT_EQ(received.value("pos_session_id").toInteger(), 31);
    EXPECT_DOUBLE_EQ(received.value("total_price").toDouble(), 23.0);
    const QJsonArray lines = received.value("order_items").toArray();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toObject().value("item_id").toInteger(), 5);
    EXPECT_EQ(lines[0].toObject().value("quantity").toInteger(), 2);
    const QJsonArray payments = received.value("payments").toArray();
    ASSERT_EQ(payments.size(), 1);
    // The payment sent is the 23.00 the sale took, not the 50 handed over.
    EXPECT_DOUBLE_EQ(payments[0].toObject().value("amount").toDouble(), 23.0);
    // An accepted operation leaves the queue, so a further push would have nothing to repeat.
    EXPECT_TRUE(f.outbox().empty());
}

} // namespace
} // namespace tavrin::pos
