/*
 * Runs the close-session flow against a temporary database, with scripted backend answers and an
 * environment whose callbacks count or record what the flow asks for. A test stores a session,
 * queues the answers in the order they will be requested, and then opens the modal. The callbacks
 * read the fixture's fields when they are called, so a test can change an answer or a flag while
 * the flow is already running. Session 31 ties the stored rows to the backend summary.
 */
#pragma once

#include "core/components/database/database_test_support.h"
#include "core/components/database/src/daos/session_dao.h"
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/data/datasources/close_session_data_source.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/view/closing/close_session_pin_page.h"
#include "features/point_of_sale/view/closing/close_session_summary_page.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"
#include "support/fake_dio.h"
#include "support/recording_printing.h"
#include "view/till/till_fixture.h"

#include <QJsonDocument>

namespace tavrin::pos::closing::testing {

// Malformed JSON gives an empty object instead of an error, so a typo shows up later as missing
// values.
inline QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A summary of the backend for session 31: opening 100, cash 250.50, card 80, 3 sales.
inline QJsonValue backendSummary()
{
    // Expected cash in the drawer is 100 + 250.50 = 350.50, the amount tests type for a match. The
    // gross is the two payment totals together, 250.50 + 80 = 330.50.
    return QJsonValue(obj(R"({"data": {"opening_cash_amount": 100, "cash_payments_total": 250.5, "card_payments_total": 80,
                                       "total_sales_count": 3, "gross_sales_amount": 330.5}})"));
}

// The close-session flow over a real temporary database and the backend as a script.
class ClosingTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the database that the data source below is
        // built on.
        DatabaseTest::SetUp();
        remote = std::make_shared<PosSessionRemoteDataSource>(dio);
        figures = std::make_shared<LoadCloseSessionDataUseCase>(std::make_shared<CloseSessionDataSource>(*db, remote));
        env->loadFigures = [this] { return figures->call(); };
        env->triggerPush = [this] { ++pushes; };
        env->watchPending = [this](qint64 id, QObject* context, std::function<void(qint64)> sink) {
            // A failed query is dropped here, so the flow keeps the last count it was given. The
            // sink is copied into the callback because the watch goes on reporting after this call
            // has returned.
            return db->syncDao().watchPendingOrderCountForSession(id, context, [sink](const db::DbResult<qint64>& n) {
                if (n)
                    sink(*n);
            });
        };
        env->openCardPayment = [this] { return cardOpen; };
        env->makeGate = [this] {
            // The gate asks for cardOpen each time instead of taking its value now, and the
            // fixture keeps a reference so that a test can reach the gate the flow uses.
            gate = std::make_shared<PosSessionGateBloc>(remote, *db, [this] { return cardOpen; });
            return gate;
        };
        env->buildReport = [this](QString lang, CloseSessionData d) -> QCoro::Task<ShiftReportPdf> {
            // The request is recorded before the wait, so a test can see it while the report is
            // still being built. The answer is read after the gate opens and can be replaced until
            // then.
            reportRequests.push_back({lang, d});
            co_await reportGate.wait();
            co_return reportAnswer;
        };
        env->printReport = [this](QByteArray pdf, QString job, QPointer<QObject>) -> QCoro::Task<void> {
            printedReports.push_back({pdf, job});
            co_return;
        };
        env->reconcile = [this] { ++reconciles; };
        env->goLanding = [this] { ++landings; };
        // The flow's own delays run on this clock and pass when a test advances it, apart from the
        // clock of the animations.
        env->timers = &time;
    }
    // Calling it again updates the same row, so loops can call it each round and still have one
    // session. Passing nullopt stores a session without an opening amount or a cashier.
    void openSession(std::optional<qint64> opening = 100,
                     std::optional<QString> cashier = QStringLiteral(R"({"name":"Sara Ali","employee_id":"E-7"})"))
    {
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.status = QStringLiteral("open");
        s.personalAccessToken = QStringLiteral("PAT-31");
        s.openingCashAmount = opening;
        s.cashierInfo = cashier;
        ASSERT_TRUE(db::testing::await(db->sessionDao().upsertRemoteSession(s)));
    }
    void pendingOrder(int n = 1)
    {
        // Each order gets a negative id and a pending outbox entry that names it: n = 2 gives
        // orders -1 and -2 with keys k-1 and k-2. A second call would reuse them, so clear the
        // tables first.
        for (int i = 1; i <= n; ++i)
            run<int>([i](db::Executor& ex) {
                ex.execute(QStringLiteral("INSERT INTO orders (id, uuid, status, pos_session_id) VALUES (?, ?, 'completed', 31)"),
                           {qint64(-i), QStringLiteral("u-%1").arg(i)});
                return ex.execute(QStringLiteral("INSERT INTO outbox_ops (type, entity_id, operation, payload_json, idempotency_key, status) "
                                                 "VALUES ('order', ?, 'create', '{}', ?, 'pending')"),
                                  {QString::number(-i), QStringLiteral("k-%1").arg(i)});
            });
    }
    void drainOutbox()
    {
        // The entries stay in the table as done and the orders are untouched, so the pending count
        // falls without any row being removed.
        run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("UPDATE outbox_ops SET status = 'done'")); });
    }
    // Opens the flow in `w` and waits for the modal.
    CloseSessionModal* open(QWidget& window)
    {
        auto task = CloseSessionModal::show(env, QPointer<QWidget>(&window));
        tavrin::testing::waitUntil([&] { return task.isReady(); });
        // The modal can be on screen before the pending orders are counted. Waiting for a count of
        // zero or more keeps tests from acting on a page that is still loading.
        tavrin::testing::waitUntil([&] {
            auto* m = CloseSessionModal::openIn(&window);
            return m && m->shared().pendingCount >= 0;
        }, 2000);
        // Null if the modal did not appear in time, so callers assert the result before using it.
        return CloseSessionModal::openIn(&window);
    }
    void settle() { tavrin::testing::settle(); }

    std::shared_ptr<tavrin::testing::FakeDio> dio = tavrin::testing::scriptedDio();
    std::shared_ptr<PosSessionRemoteDataSource> remote;
    std::shared_ptr<LoadCloseSessionDataUseCase> figures;
    std::shared_ptr<ClosingEnvironment> env = std::make_shared<ClosingEnvironment>();
    std::shared_ptr<PosSessionGateBloc> gate;
    tavrin::testing::FakeTime time;
    tavrin::testing::ReleaseGate reportGate;
    ShiftReportPdf reportAnswer{QByteArray("%PDF-x-report")};
    std::vector<std::pair<QString, CloseSessionData>> reportRequests;
    std::vector<std::pair<QByteArray, QString>> printedReports;
    bool cardOpen = false;
    int pushes = 0;
    int reconciles = 0;
    int landings = 0;
};

} // namespace tavrin::pos::closing::testing
