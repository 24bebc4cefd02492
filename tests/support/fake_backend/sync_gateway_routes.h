#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <memory>

namespace tavrin::testing {

// The sync gateway over a small in-memory backend: the push endpoint's "/syncOrders" and
// "/syncCustomers" (a repeated Idempotency-Key answers with the first result and creates
// nothing; an order whose uuid the backend already holds is refused with 422, as a real
// backend's unique rule refuses it), the pull endpoint's change feed "/sync" and the bootstrap
// batches "/categories", "/items" and "/customers" (also the customer search), with scripted faults.
struct SyncGatewayBackend {
    enum class Fault {
        none,                 // answers normally (to script a fault for a later request)
        serverError,          // 500 before anything is done
        timeout,              // no answer within any sane time-out; nothing is done
        closedAfterCommit,    // done, then the connection closes inside the answer
        malformedJson,        // 200 with a body that is not JSON
        hasMoreWithoutCursor, // bootstrap: a page that announces more pages but has no cursor
        refused,              // 422 with the backend's message in English and Arabic; nothing is done
    };
    struct Change {
        qint64 syncId;
        QString list; // "items", "customers" or "pos"
        QJsonObject record;
    };
    struct Call {
        QString method;   // envelope "method"
        QString path;     // the query's path
        QUrlQuery query;  // the query's parameters, decoded
        QString rawQuery; // the envelope's "query" text as sent
        QJsonObject data;
        QJsonObject envelope;
        QByteArray idempotencyKey;
        QString bearer;
    };

    QString pushPath = QStringLiteral("/api/pos-sync/push");
    QString pullPath = QStringLiteral("/api/pos-sync/pull");

    QJsonArray categories, items, customers; // what the bootstrap serves, in order
    qint64 latestSyncId = 100;
    QList<Change> changes;                    // the feed in ascending sync id
    QList<QJsonObject> orders;                // orders the pushes created
    QStringList refusedUuids;                 // order uuids refused as taken, one per refusal
    QList<QJsonObject> createdCustomers;      // customers the pushes created
    QHash<QByteArray, QJsonObject> answers;   // idempotency key -> first answer
    // One sequence per kind, shared by every order and every till on this gateway, as a real
    // backend's: a line or payment id is never handed out twice.
    qint64 nextOrderId = 9001;
    qint64 nextCustomerId = 7001;
    qint64 nextLineId = 1;
    qint64 nextPaymentId = 1;
    bool echoTenderDetails = false;           // answers leave out transaction ids unless set
    int pushDelayMs = 0;                      // every push answer is held back this long
    int pullDelayMs = 0;                      // and every read's
    QHash<QString, QList<Fault>> faults;      // query path -> faults, one per request, in order
    QList<Call> calls;
    // Further gateway requests other areas answer, by the query's path (the till session's
    // "/closeSession" push and "/sessionSummary" read among them).
    using Handler = std::function<FakeResponse(const Call&)>;
    QHash<QString, Handler> extraPushes, extraReads;

    // Adds a change at the next sync id (after every change so far and the latest id).
    void addChange(const QString& list, const QJsonObject& record)
    {
        latestSyncId = qMax(latestSyncId, changes.isEmpty() ? 0 : changes.last().syncId) + 1;
        changes.append({latestSyncId, list, record});
    }
    [[nodiscard]] QList<Call> callsTo(const QString& path) const;
};

void installSyncGatewayRoutes(FakeBackend& backend, std::shared_ptr<SyncGatewayBackend> state);

// A demo catalogue: a few categories, items in each and some customers, with a change feed.
[[nodiscard]] std::shared_ptr<SyncGatewayBackend> demoSyncGateway();

} // namespace tavrin::testing
