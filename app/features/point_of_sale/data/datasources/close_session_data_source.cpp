/*
 * Serves the session record, its local totals and the backend summary. Database errors are
 * rewrapped as local failures that keep just the message, while the summary's result is returned
 * as the gateway gave it.
 */
#include "features/point_of_sale/data/datasources/close_session_data_source.h"

#include "core/components/database/src/daos/orders_dao.h"
#include "core/components/database/src/daos/session_dao.h"

namespace tavrin::pos {

namespace {

// The method name must match exactly, case included; a method without tenders totals 0.
double tenderTotal(const db::TenderTotals& totals, const QString& method)
{
    for (const auto& [m, total] : totals)
        if (m == method)
            return total;
    return 0;
}

} // namespace

QCoro::Task<Result<std::optional<OpenSessionRecord>>> CloseSessionDataSource::openSession()
{
    auto sessionTask = m_db.sessionDao().getActiveSession();
    const auto open = co_await std::move(sessionTask);
    if (!open)
        co_return fail(Failure::local(open.error().message));
    if (!*open)
        co_return std::optional<OpenSessionRecord>();
    // Refers into `open`, which lives in the coroutine frame until the record has been built from
    // it.
    const db::PosSession& s = **open;
    co_return std::optional<OpenSessionRecord>(
        OpenSessionRecord{s.id, s.openedAt, s.openingCashAmount, s.personalAccessToken, s.cashierInfo});
}

QCoro::Task<Result<LocalSessionTotals>> CloseSessionDataSource::localTotals(qint64 sessionId)
{
    // Both queries run in one function on the same executor. sessionId is captured by value, so
    // the function does not depend on this frame.
    std::function<LocalSessionTotals(db::Executor&)> read = [sessionId](db::Executor& ex) {
        const auto summary = db::SessionDao::sessionSummary(ex, sessionId);
        const db::TenderTotals tenders = db::OrdersDao::getTenderTotalsByMethod(ex, sessionId);
        LocalSessionTotals t;
        // Other methods enter neither figure: Cash 50, Card 30 and a third method's 20 give 50 and
        // 30.
        t.cashPaymentsTotal = tenderTotal(tenders, QStringLiteral("Cash"));
        t.cardPaymentsTotal = tenderTotal(tenders, QStringLiteral("Card"));
        // Without a summary for the session, count and gross are 0 and not an error.
        t.salesCount = summary ? static_cast<int>(summary->orderCount) : 0;
        t.grossSales = summary ? summary->totalSales : 0.0;
        return t;
    };
    auto localTask = m_db.run<LocalSessionTotals>(std::move(read));
    const auto local = co_await std::move(localTask);
    if (!local)
        co_return fail(Failure::local(local.error().message));
    co_return *local;
}

QCoro::Task<Result<QJsonObject>> CloseSessionDataSource::backendSummary(std::optional<QString> accessToken)
{
    auto task = m_remote->fetchSessionSummary(std::move(accessToken));
    co_return co_await std::move(task);
}

} // namespace tavrin::pos
