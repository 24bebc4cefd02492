// An error escaping a handler of one of the till's containers (a dependency that throws instead
// of answering a failure) ends in the state's failure form: nothing left loading, searching,
// creating or cancelling, and the failure's text where the screen shows that state's errors.

#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"

#include "core/components/database/database_test_support.h"
#include "core/components/database/src/daos/session_dao.h"
#include "support/fake_dio.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tavrin::pos {
namespace {

using tavrin::testing::FakeTime;
using tavrin::testing::settle;

// This differs from the text in kShown, so a state that showed the exception's own message would
// fail the comparison.
const QString kCause = QStringLiteral("the worker thread is gone");
// What a screen shows of an escaped error: the server-error text in both languages.
const L10nText kShown{QStringLiteral("Something Went Wrong!"), QStringLiteral("حدث خطأ ما !!")};

// Being [[noreturn]], it can be the whole body of an override that must return a value. Called in
// a plain function it throws straight at the caller; called in a coroutine the error is held in
// the task and thrown again where the task is awaited. The doubles below use both ways.
[[noreturn]] void escape() { throw std::runtime_error(kCause.toStdString()); }

// How a case left its container: whether it still works (loading, searching, creating,
// cancelling, collecting or listing what no longer answers the selection), what its error text
// is, and its text form for a failing check.
struct Outcome {
    // Starts as true, so an outcome that is never filled in fails the check instead of passing it.
    bool working = true;
    // Stays empty when the state carries no error text, which then differs from the expected one.
    L10nText shown;
    QString state;
};

// ---- the catalogue: opening a category's list throws, after the whole catalogue was listed
class ThrowingCatalog final : public PosCatalogRepository {
public:
    // The sink is dropped without a call, so no category is ever listed; the cases here need only
    // items.
    WatchHandle watchRootCategories(QObject*, ListSink<PosCategoryEntity>) override { return {}; }
    WatchHandle watchSubcategories(int, QObject*, ListSink<PosCategoryEntity>) override { return {}; }
    // Without a category the sink is kept for the test to feed by hand. With one, the throw comes
    // before the assignment, so the sink of the whole list stays in place.
    WatchHandle watchItemsByCategory(std::optional<int> category, QObject*, ItemListSink sink) override
    {
        if (category)
            escape();
        everything = std::move(sink);
        return {};
    }
    WatchHandle searchItems(const QString&, QObject*, ItemListSink) override { escape(); }
    WatchHandle searchItemsInCategory(const QString&, int, QObject*, ItemListSink) override { escape(); }
    // The co_return makes this a coroutine, so the error surfaces at the await and not at the
    // call. Without the flag it succeeds with an empty optional, meaning that no item has this
    // barcode.
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString) override
    {
        if (throwsOnLookup)
            escape();
        co_return std::optional<PosItemEntity>();
    }

    // Set once the list without a category has been opened, so a test must let the bloc handle
    // that event before calling it.
    ItemListSink everything;
    // Read at each lookup, so a test can turn the failure off between two scans.
    bool throwsOnLookup = false;
};

PosItemEntity item(int id)
{
    PosItemEntity i;
    i.id = id;
    i.name = QStringLiteral("Item %1").arg(id);
    i.price = 4;
    return i;
}

// Brings the bloc to a filled list first, then sends the event whose handler throws, and reads
// what is left.
Outcome catalogueAfter(const PosCatalogEvent& event)
{
    auto repo = std::make_shared<ThrowingCatalog>();
    PosCatalogBloc bloc(std::make_shared<WatchCatalogUseCase>(repo));
    bloc.add(catalog_event::Started{});
    settle();
    // These two items give the failure something to clear; with an empty list the check on
    // leftover items below would prove nothing.
    repo->everything(PosItemList{item(1), item(2)});
    settle();
    bloc.add(event);
    settle();
    const PosCatalogState& s = bloc.state();
    // Passing needs both an empty list and a failure. If category 7 fails to open but items 1 and
    // 2 are still listed, they no longer answer the selection and the case counts as working.
    Outcome out{!s.items.empty() || !s.failure, {}, s.toString()};
    if (s.failure)
        out.shown = s.failure->exception.message();
    bloc.close();
    return out;
}

// ---- the scanner: the barcode lookup throws
Outcome scannerAfterLookup()
{
    // Declared before the bloc, so it is destroyed after it.
    FakeTime time;
    auto repo = std::make_shared<ThrowingCatalog>();
    repo->throwsOnLookup = true;
    // The callback for a found item does nothing, because this lookup throws before it can yield
    // one.
    PosScannerBloc bloc([](const PosItemEntity&, int) {}, std::make_shared<WatchCatalogUseCase>(repo), time);
    bloc.add(scanner_event::BarcodeReceived{QStringLiteral("6281000101")});
    settle();
    const PosScannerState& s = bloc.state();
    return {s.kind != PosScannerState::Kind::error, s.message, s.toString()};
}

// ---- the customers: the watch, the backend's search or the creation throws
class ThrowingCustomers final : public PosCustomerUseCase {
public:
    // Names the one call that throws; the other two answer normally, so a case reaches its step
    // through working ones.
    enum class Step { watch, search, create };
    // The base is built on a null pointer, so the overrides answer by themselves and must not
    // forward to it.
    explicit ThrowingCustomers(Step step) : PosCustomerUseCase(nullptr), m_step(step) {}

    WatchHandle watchCustomers(QObject*, ListSink<PosCustomerEntity> sink) override
    {
        if (m_step == Step::watch)
            escape();
        // The sink is called before the handle is returned, so one customer is listed as soon as
        // the watch opens. customersAfter relies on that customer to see whether a failure kept
        // the list.
        sink(std::vector<PosCustomerEntity>{PosCustomerEntity{500, QStringLiteral("Sara Ali"), QStringLiteral("0500001000"), {}}});
        return {};
    }
    QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString) override
    {
        if (m_step == Step::search)
            escape();
        co_return std::vector<PosCustomerEntity>{};
    }
    QCoro::Task<Result<PosCustomerEntity>> createCustomer(QString, QString, QString, std::optional<QString>) override
    {
        if (m_step == Step::create)
            escape();
        co_return PosCustomerEntity{-1, QStringLiteral("New"), QStringLiteral("0500"), {}};
    }

private:
    Step m_step;
};

Outcome customersAfter(ThrowingCustomers::Step step, const PosCustomersEvent& event)
{
    FakeTime time;
    PosCustomersBloc bloc(std::make_shared<ThrowingCustomers>(step), time);
    // For the watch step the event under test is Started itself, so sending it here too would
    // throw too early. The other steps need it first, to have a customer listed.
    if (step != ThrowingCustomers::Step::watch) {
        bloc.add(customers_event::Started{});
        settle();
    }
    bloc.add(event);
    settle();
    const PosCustomersState& s = bloc.state();
    using K = PosCustomersState::Kind;
    // The flag is raised again below if the list was emptied, so a lost list fails the same check
    // as a stuck state.
    Outcome out{s.kind != K::error, s.message, s.toString()};
    // The failure keeps the list shown so far.
    if (step != ThrowingCustomers::Step::watch && s.customers.empty())
        out.working = true;
    bloc.closeBloc();
    return out;
}

// ---- the cart: a listener of the state (the screen) throws as an operation starts
using ThrowWhen = std::function<bool(const PosOrdersState&)>;

// No dependency is replaced here: the error comes from a listener of stateChanged. The listener is
// connected after prepare has run, so states passed through during the preparation cannot set it
// off.
Outcome cartAfter(std::function<void(PosOrdersBloc&)> prepare, PosOrdersEvent event, ThrowWhen throwWhen)
{
    PosOrdersBloc bloc;
    bloc.add(orders_event::CreateNewOrder{});
    PosItemEntity tea = item(5);
    // Two at a price of 4 make 8, the amount cardApprovedAndCollecting tenders by card; the cash
    // case tenders 10.
    bloc.add(orders_event::AddItem{tea, 2});
    bloc.add(orders_event::SwitchView{PosViewMode::payment});
    prepare(bloc);
    bool thrown = false;
    // Sender and receiver live on one thread, so the listener runs directly inside the emission
    // and its error travels back into the code that emitted the state.
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&] {
        if (!thrown && throwWhen(bloc.state())) {
            // Set before the throw, so the listener lets later changes pass, including the one
            // that reports the failure, even if the condition still holds.
            thrown = true;
            escape();
        }
    });
    bloc.add(std::move(event));
    settle();
    // Tells a case whose condition never came true from one whose error was thrown but not shown.
    EXPECT_TRUE(thrown) << "the listener never threw";
    const PaymentState& p = bloc.state().activeTab().payment;
    // The cancellation's error wins when both are set; the collection's is the fallback.
    const std::optional<QString> error = p.cancellationError ? p.cancellationError : p.collectionError;
    const bool working = p.isCancelling || !error;
    // The payment state holds one string and not a text per language, so it fills both halves, to
    // be compared with kShownEnglish.
    return {working, error ? L10nText{*error, *error} : L10nText{}, bloc.state().activeTab().payment.toString()};
}

// Leaves an approved card payment in mid-collection, the point where a cancellation begins. The
// tender must be added first, since the status update refers to it by its key "k".
void cardApprovedAndCollecting(PosOrdersBloc& bloc)
{
    bloc.add(orders_event::AddTender{kCard, 8, QStringLiteral("k")});
    bloc.add(orders_event::UpdateTenderStatus{QStringLiteral("k"), TenderStatus::approved, QStringLiteral("tx-1"), {}, {}, {}});
    bloc.add(orders_event::BeginCollection{});
}

// The payment screens' texts are English, the terminal's own too.
const L10nText kShownEnglish{kShown.en, kShown.en};

struct Case {
    const char* name;
    // Every case receives the database, though only the session gate's cases use it, so that one
    // test body can run them all.
    std::function<Outcome(db::AppDatabase&)> run;
    L10nText shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- the session gate: a dependency of the close throws once the close is loading
void openSession(db::AppDatabase& db)
{
    db::PosSessionsCompanion s;
    s.id = qint64(31);
    s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    s.status = QStringLiteral("open");
    s.personalAccessToken = QStringLiteral("PAT-31");
    // A fatal assertion needs a function returning void and leaves only that function, so
    // gateAfterClose goes on even if the row was not stored.
    ASSERT_TRUE(db::testing::await(db.sessionDao().upsertRemoteSession(s)));
}

class ThrowingSessionRemote final : public PosSessionRemoteDataSource {
public:
    ThrowingSessionRemote() : PosSessionRemoteDataSource(tavrin::testing::scriptedDio()) {}
    QCoro::Task<Result<QJsonObject>> closeSession(std::optional<QString>, qint64, QString, qint64, std::optional<QString>,
                                                  double) override
    {
        escape();
        // Never reached, but it makes the function a coroutine: the error is stored in the task
        // and meets the bloc at its await, as a failing request would.
        co_return QJsonObject{};
    }
};

// The open session is stored before the bloc exists, so the close has a session to work on.
Outcome gateAfterClose(db::AppDatabase& db, std::shared_ptr<PosSessionRemoteDataSource> remote, std::function<bool()> cardOpen)
{
    openSession(db);
    PosSessionGateBloc bloc(std::move(remote), db, std::move(cardOpen));
    bloc.add(gate_event::CloseSession{42, QStringLiteral("1234"), 350.5, std::nullopt});
    // The result is ignored on purpose of the check below: after a timeout the kind is still not
    // error, and the outcome reports it as working.
    tavrin::testing::waitUntil([&] { return bloc.state().kind == PosSessionGateState::Kind::error; }, 1000);
    settle();
    const PosSessionGateState& s = bloc.state();
    return {s.kind != PosSessionGateState::Kind::error, s.message, s.toString()};
}

// WithParamInterface adds the parameter alone, because DatabaseTest already brings the test base
// class.
class TillContainerFailureTest : public db::testing::DatabaseTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TillContainerFailureTest, AnEscapedErrorEndsInTheFailureFormWithItsText)
{
    const Outcome out = GetParam().run(*db);
    EXPECT_FALSE(out.working) << out.state.toStdString();
    EXPECT_EQ(out.shown, GetParam().shown) << out.state.toStdString();
}

using Step = ThrowingCustomers::Step;

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryContainer, TillContainerFailureTest,
    ::testing::Values(
        Case{"CatalogueCategoryListCannotOpen",
             [](db::AppDatabase&) { return catalogueAfter(catalog_event::CategorySelected{7}); }, kShown},
        Case{"CatalogueSearchCannotOpen",
             [](db::AppDatabase&) { return catalogueAfter(catalog_event::Searched{QStringLiteral("tea")}); }, kShown},
        Case{"ScannerLookupThrows", [](db::AppDatabase&) { return scannerAfterLookup(); }, kShown},
        Case{"CustomersWatchThrowsWhileLoading",
             [](db::AppDatabase&) { return customersAfter(Step::watch, customers_event::Started{}); }, kShown},
        Case{"CustomersSearchThrowsWhileSearching",
             [](db::AppDatabase&) { return customersAfter(Step::search, customers_event::Searched{QStringLiteral("sa")}); },
             kShown},
        Case{"CustomersCreationThrowsWhileCreating",
             [](db::AppDatabase&) {
                 return customersAfter(Step::create, customers_event::CreateRequested{QStringLiteral("0511"), QStringLiteral("Sami"),
                                                                                      QStringLiteral("Local"), std::nullopt});
             },
             kShown},
        Case{"SessionCloseCardCheckThrowsWhileLoading",
             [](db::AppDatabase& db) {
                 // The return type is spelled out because a body that only calls escape() would be
                 // deduced as void, which does not fit a function returning bool.
                 return gateAfterClose(db, std::make_shared<PosSessionRemoteDataSource>(tavrin::testing::scriptedDio()),
                                       []() -> bool { escape(); });
             },
             kShown},
        Case{"SessionCloseRequestThrowsWhileLoading",
             [](db::AppDatabase& db) { return gateAfterClose(db, std::make_shared<ThrowingSessionRemote>(), [] { return false; }); },
             kShown},
        Case{"CartCancellationThrowsWhileCancelling",
             [](db::AppDatabase&) {
                 // Throws on the first state that shows the cancellation running, so the case
                 // passes only if that flag is taken back.
                 return cartAfter(cardApprovedAndCollecting, orders_event::BeginCancellation{},
                                  [](const PosOrdersState& s) { return s.activeTab().payment.isCancelling; });
             },
             kShownEnglish},
        Case{"CartCollectionThrowsAsItBegins",
             [](db::AppDatabase&) {
                 return cartAfter([](PosOrdersBloc& bloc) { bloc.add(orders_event::AddTender{kCash, 10, QStringLiteral("c")}); },
                                  orders_event::BeginCollection{},
                                  [](const PosOrdersState& s) { return s.activeTab().viewMode == PosViewMode::collecting; });
             },
             kShownEnglish}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A lookup that threw leaves no search running: the next code (past the cooldown) is looked up
// and answered.
TEST(TillScannerFailureTest, TheScanAfterAThrownLookupIsLookedUp)
{
    FakeTime time;
    auto repo = std::make_shared<ThrowingCatalog>();
    repo->throwsOnLookup = true;
    PosScannerBloc bloc([](const PosItemEntity&, int) {}, std::make_shared<WatchCatalogUseCase>(repo), time);
    bloc.add(scanner_event::BarcodeReceived{QStringLiteral("111")});
    settle();
    repo->throwsOnLookup = false;
    // Moves the clock by the whole cooldown, so the second code is not held back by the first
    // scan.
    time.advance(PosScannerBloc::kCooldownMs);
    bloc.add(scanner_event::BarcodeReceived{QStringLiteral("222")});
    settle();
    // The code 222 in the state proves that the second scan was looked up; had it been ignored,
    // the error of 111 would still stand.
    EXPECT_EQ(bloc.state(), PosScannerState::notFound(QStringLiteral("222")));
}

// After a list failed to open, the next selection opens its list again and its items replace
// the failure.
TEST(TillCatalogueFailureTest, ANewSelectionAfterAFailureShowsItsList)
{
    auto repo = std::make_shared<ThrowingCatalog>();
    PosCatalogBloc bloc(std::make_shared<WatchCatalogUseCase>(repo));
    bloc.add(catalog_event::Started{});
    bloc.add(catalog_event::CategorySelected{7});
    settle();
    // Stops here if nothing failed, since the rest would then not test a recovery.
    ASSERT_TRUE(bloc.state().failure);
    // An empty category takes the branch of the repository that does not throw and hands over a
    // new sink.
    bloc.add(catalog_event::CategorySelected{std::nullopt});
    settle();
    // The failure must be gone once the list has opened, before any item arrives.
    EXPECT_FALSE(bloc.state().failure);
    repo->everything(PosItemList{item(3)});
    settle();
    EXPECT_FALSE(bloc.state().failure);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(bloc.state().items.size(), 1u);
    EXPECT_EQ(bloc.state().items[0].id, 3);
    bloc.close();
}

} // namespace
} // namespace tavrin::pos
