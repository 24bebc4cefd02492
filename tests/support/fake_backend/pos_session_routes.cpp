/*
 * Answers a till's request to close its session and its request for the session's sales figures,
 * on top of a fake sync gateway. Both handlers share one state object: closing rewrites the
 * session held there and publishes it as a "pos" change, while the summary is either the stored
 * one or is recomputed from the orders the gateway holds. The two routes are hooked into the
 * gateway's push and read tables, so the gateway must exist first and outlive them. A ready-made
 * open session can be built for demos; its state still has to be passed to the installer before
 * the routes answer.
 */
#include "support/fake_backend/pos_session_routes.h"

#include <QDateTime>
#include <QJsonDocument>

namespace tavrin::testing {

namespace {

QJsonObject bilingual(const QString& en, const QString& ar)
{
    return QJsonObject{{QStringLiteral("message"), QJsonObject{{QStringLiteral("en"), en}, {QStringLiteral("ar"), ar}}}};
}

// An empty session token in the state turns the check off, so a test that sets none is served
// whatever bearer it sends.
bool tokenRefused(const PosSessionBackend& s, const SyncGatewayBackend::Call& call)
{
    return !s.sessionToken.isEmpty() && call.bearer != s.sessionToken;
}

FakeResponse closeSession(SyncGatewayBackend& gateway, PosSessionBackend& s, const SyncGatewayBackend::Call& call)
{
    // Recorded before any check, so refused attempts show up in closeRequests too.
    s.closeRequests.append(call.data);
    if (tokenRefused(s, call))
        return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unauthenticated.")}}, 401);
    // A non-zero closeStatus forces this answer whatever the id and PIN are, but a wrong bearer
    // still gets 401 first.
    if (s.closeStatus)
        return FakeResponse::json(bilingual(QStringLiteral("The session cannot be closed now"),
                                            QStringLiteral("لا يمكن إغلاق الجلسة الآن")),
                                  s.closeStatus);
    // A missing or non-numeric id reads as 0. The status test also means a second close of the
    // same session gets 422, because the first one left it "closed".
    const qint64 sessionId = call.data.value(QLatin1String("pos_session_id")).toInteger();
    if (sessionId != s.session.value(QLatin1String("id")).toInteger()
        || s.session.value(QLatin1String("status")).toString() != QLatin1String("open"))
        return FakeResponse::json(bilingual(QStringLiteral("No open session with this id"),
                                            QStringLiteral("لا توجد جلسة مفتوحة بهذا الرقم")),
                                  422);
    const qint64 userId = call.data.value(QLatin1String("user_id")).toInteger();
    const QString pin = call.data.value(QLatin1String("pin")).toString();
    // The user id and PIN must match on the same employee entry; one person's id with another's
    // PIN is refused. Nothing in the session has changed up to this point.
    const bool known = std::any_of(s.employees.begin(), s.employees.end(),
                                   [&](const auto& e) { return e.userId == userId && e.pin == pin; });
    if (!known)
        return FakeResponse::json(bilingual(QStringLiteral("Invalid employee ID or PIN"),
                                            QStringLiteral("رقم الموظف أو الرمز السري غير صحيح")),
                                  422);
    s.session.insert(QStringLiteral("status"), QStringLiteral("closed"));
    s.session.insert(QStringLiteral("closed_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // A field missing from the request comes back as Undefined, and inserting that removes the key
    // from the session instead of storing null.
    s.session.insert(QStringLiteral("actual_cash_amount"), call.data.value(QLatin1String("closing_cash_amount")));
    s.session.insert(QStringLiteral("reason_of_cash_difference"), call.data.value(QLatin1String("reason_of_cash_difference")));
    // Published only after all the closing fields are in, so the change carries the complete
    // closed session.
    gateway.addChange(QStringLiteral("pos"), s.session);
    return FakeResponse::json(QJsonObject{{QStringLiteral("session"), s.session}});
}

// The session's figures from the orders the till pushed for it.
QJsonObject liveSummary(const SyncGatewayBackend& gateway, const PosSessionBackend& s)
{
    const qint64 id = s.session.value(QLatin1String("id")).toInteger();
    int count = 0;
    double gross = 0, cash = 0, card = 0;
    for (const QJsonObject& order : gateway.orders) {
        if (order.value(QLatin1String("pos_session_id")).toInteger() != id)
            continue;
        ++count;
        gross += order.value(QLatin1String("total_price")).toDouble();
        // An order can be split over several payments. A total of 50 paid as 30 "Cash" and 20 by
        // another method adds 1 to the count, 50 to gross, 30 to cash and 20 to card. The match on
        // "Cash" is exact, and amounts must be JSON numbers, as text reads as 0.
        for (const QJsonValue& p : order.value(QLatin1String("payments")).toArray()) {
            const QJsonObject payment = p.toObject();
            const QString method = payment.value(QLatin1String("payment_method")).toString();
            (method == QLatin1String("Cash") ? cash : card) += payment.value(QLatin1String("amount")).toDouble();
        }
    }
    // Works on a copy, so other figures such as the opening cash pass through and the stored
    // summary keeps its own values.
    QJsonObject summary = s.summary;
    summary.insert(QStringLiteral("cash_payments_total"), cash);
    summary.insert(QStringLiteral("card_payments_total"), card);
    summary.insert(QStringLiteral("total_sales_count"), count);
    summary.insert(QStringLiteral("gross_sales_amount"), gross);
    return summary;
}

} // namespace

void installPosSessionRoutes(SyncGatewayBackend& gateway, std::shared_ptr<PosSessionBackend> state)
{
    // The handlers hold the gateway by plain pointer but share ownership of the state, so the
    // caller may drop its own pointer to the state.
    auto* g = &gateway;
    gateway.extraPushes.insert(QStringLiteral("/closeSession"),
                               [g, state](const SyncGatewayBackend::Call& call) { return closeSession(*g, *state, call); });
    gateway.extraReads.insert(QStringLiteral("/sessionSummary"), [g, state](const SyncGatewayBackend::Call& call) {
        if (tokenRefused(*state, call))
            return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unauthenticated.")}}, 401);
        // Decided on each request, so a test can flip liveSummary after installing the routes.
        const QJsonObject summary = state->liveSummary ? liveSummary(*g, *state) : state->summary;
        return FakeResponse::json(QJsonObject{{QStringLiteral("data"), summary}});
    });
}

std::shared_ptr<PosSessionBackend> demoPosSession(SyncGatewayBackend& gateway)
{
    auto s = std::make_shared<PosSessionBackend>();
    const QDateTime opened(QDate::currentDate(), QTime(8, 0));
    const QJsonObject cashier{{QStringLiteral("id"), 42}, {QStringLiteral("name"), QStringLiteral("Huda Salem")},
                              {QStringLiteral("employee_id"), 42}};
    const QJsonObject configuration{{QStringLiteral("id"), 3},
                                    {QStringLiteral("payment_methods"), QJsonArray{QStringLiteral("cash"), QStringLiteral("credit card")}}};
    // The cashier and the configuration go in as compact JSON text, not nested objects, so a
    // reader has to parse those two fields a second time.
    s->session = QJsonObject{
        {QStringLiteral("id"), 31},
        {QStringLiteral("status"), QStringLiteral("open")},
        {QStringLiteral("opened_at"), opened.toString(Qt::ISODate)},
        {QStringLiteral("opening_cash_amount"), 200},
        {QStringLiteral("cashier_id"), 42},
        {QStringLiteral("location_device_id"), 4},
        {QStringLiteral("token"), QStringLiteral("demo-session-token")},
        {QStringLiteral("cashier_info"), QString::fromUtf8(QJsonDocument(cashier).toJson(QJsonDocument::Compact))},
        {QStringLiteral("pos_configuration"), QString::fromUtf8(QJsonDocument(configuration).toJson(QJsonDocument::Compact))},
    };
    s->summary = QJsonObject{{QStringLiteral("opening_cash_amount"), 200},
                             {QStringLiteral("cash_payments_total"), 0},
                             {QStringLiteral("card_payments_total"), 0},
                             {QStringLiteral("total_sales_count"), 0},
                             {QStringLiteral("gross_sales_amount"), 0}};
    s->liveSummary = true;
    s->employees.append({42, QStringLiteral("1234")});
    // The session is a change after the catalogue's snapshot, as on the backend: a till that has
    // just downloaded the catalogue pulls it from the feed. (Moving the snapshot past it would
    // leave a freshly loaded till without its session.)
    const qint64 snapshot = gateway.latestSyncId;
    gateway.addChange(QStringLiteral("pos"), s->session);
    gateway.latestSyncId = snapshot;
    return s;
}

} // namespace tavrin::testing
