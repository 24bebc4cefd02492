/*
 * Gathers the figures of an open session and turns such figures into a report. Loading runs in a
 * fixed order: the open session first, then the backend summary under that session's token, then
 * the local totals under its id. A failed summary only switches the source to the local totals,
 * while a failed session or local read ends the call. The report step takes its figures from the
 * caller, adds location, device and logo, and returns the report source's result as it comes.
 */
#include "features/point_of_sale/application/close_session_use_cases.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace tavrin::pos {

namespace {

// The whole part of a figure when an int holds it; casting a larger or non-finite double is undefined.
std::optional<int> wholeInt(double d)
{
    // Truncating before the range check lets a fraction above the limit through: 2147483647.9
    // becomes 2147483647 and fits, while 2147483648.0 gives none. NaN compares false with both
    // limits, so only isfinite stops it.
    const double whole = std::trunc(d);
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

std::pair<QString, QString> LoadCloseSessionDataUseCase::cashierOf(const std::optional<QString>& cashierInfo)
{
    if (!cashierInfo)
        return {};
    // Malformed text parses to a null document, which fails the isObject test and so ends as two
    // empty strings.
    const QJsonDocument doc = QJsonDocument::fromJson(cashierInfo->toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonObject o = doc.object();
    const QString name = scalarText(o.value(QLatin1String("name")));
    // The key's presence decides, not its value: with {"employee_id": null, "id": 7} the id is not
    // consulted.
    const QString id = o.contains(QLatin1String("employee_id")) ? scalarText(o.value(QLatin1String("employee_id")))
                                                                : scalarText(o.value(QLatin1String("id")));
    return {name, id};
}

QCoro::Task<Result<std::optional<CloseSessionData>>> LoadCloseSessionDataUseCase::call()
{
    auto sessionTask = m_source->openSession();
    const auto open = co_await std::move(sessionTask);
    if (!open)
        co_return fail(open.error());
    if (!*open)
        co_return std::optional<CloseSessionData>();
    const OpenSessionRecord session = **open;

    auto summaryTask = m_source->backendSummary(session.accessToken);
    const auto remote = co_await std::move(summaryTask);

    // Awaited even when the summary arrived, so a failed local read ends the call in either case.
    auto localTask = m_source->localTotals(session.id);
    const auto local = co_await std::move(localTask);
    if (!local)
        co_return fail(local.error());

    CloseSessionData d;
    d.sessionId = session.id;
    d.openedAt = session.openedAt;
    std::tie(d.cashierName, d.cashierEmployeeId) = cashierOf(session.cashierInfo);
    if (remote) {
        const QJsonObject& m = *remote;
        for (const char* key : {"opening_cash_amount", "cash_payments_total", "card_payments_total", "total_sales_count",
                                "gross_sales_amount"})
            if (!m.value(QLatin1String(key)).isDouble())
                co_return fail(Failure::undecodable(
                    QStringLiteral("The session summary has no number under \"%1\"").arg(QLatin1String(key))));
        // The two wholeInt results dereferenced below rely on this check having passed.
        for (const char* key : {"opening_cash_amount", "total_sales_count"})
            if (!wholeInt(m.value(QLatin1String(key)).toDouble()))
                co_return fail(Failure::undecodable(
                    QStringLiteral("The session summary's \"%1\" is out of range").arg(QLatin1String(key))));
        d.openingCashAmount = *wholeInt(m.value(QLatin1String("opening_cash_amount")).toDouble());
        d.cashPaymentsTotal = m.value(QLatin1String("cash_payments_total")).toDouble();
        d.cardPaymentsTotal = m.value(QLatin1String("card_payments_total")).toDouble();
        d.totalSalesCount = *wholeInt(m.value(QLatin1String("total_sales_count")).toDouble());
        d.grossSalesAmount = m.value(QLatin1String("gross_sales_amount")).toDouble();
    } else {
        // A session without a recorded opening amount counts as opened with 0.
        const auto opening = wholeInt(double(session.openingCashAmount.value_or(0)));
        if (!opening)
            co_return fail(Failure::local(QStringLiteral("The session's opening cash amount is out of range")));
        d.openingCashAmount = *opening;
        d.cashPaymentsTotal = local->cashPaymentsTotal;
        d.cardPaymentsTotal = local->cardPaymentsTotal;
        d.totalSalesCount = local->salesCount;
        d.grossSalesAmount = local->grossSales;
    }
    co_return std::optional<CloseSessionData>(d);
}

QCoro::Task<ShiftReportPdf> BuildShiftReportUseCase::call(QString languageCode, CloseSessionData figures)
{
    const PosSessionContext session = m_session ? m_session() : PosSessionContext{};
    XReportContext context{session.locationNameEn, session.deviceName, std::nullopt};
    // The logo is optional: without a loader or a path, logoBytes stays empty and the report is
    // still requested.
    if (m_logo && session.logoSquarePath && !session.logoSquarePath->isEmpty()) {
        auto logoTask = m_logo(*session.logoSquarePath);
        context.logoBytes = co_await std::move(logoTask);
    }
    // Read after the wait for the logo, so the report carries the time of the request to draw it.
    // m_now must hold a function, whereas an empty m_session just gives a default context.
    const QDateTime now = m_now();
    if (!m_report)
        co_return ShiftReportPdf{fail(Failure::local(QStringLiteral("no report renderer")))};
    auto reportTask = m_report->report(std::move(languageCode), std::move(figures), std::move(context), now);
    co_return co_await std::move(reportTask);
}

} // namespace tavrin::pos
