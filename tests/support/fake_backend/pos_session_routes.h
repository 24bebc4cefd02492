#pragma once

#include "support/fake_backend/sync_gateway_routes.h"

namespace tavrin::testing {

// The till session's requests on the sync gateway: the push endpoint's "/closeSession" (an
// employee id and PIN close the open session; the closed session also reaches the change feed)
// and the pull endpoint's "/sessionSummary".
struct PosSessionBackend {
    struct Employee {
        qint64 userId = 0;
        QString pin;
    };
    QJsonObject session;              // the till session record; "status" "open" while it runs
    QJsonObject summary;              // what "/sessionSummary" answers under "data"
    bool liveSummary = false;         // when set, the summary adds up the session's pushed orders
    QList<Employee> employees;        // who may close the session
    QString sessionToken;             // when set, both requests must carry it as the bearer
    QList<QJsonObject> closeRequests; // the "data" of every close request, in order
    int closeStatus = 0;              // when set, every close is answered with this status and no change
};

void installPosSessionRoutes(SyncGatewayBackend& gateway, std::shared_ptr<PosSessionBackend> state);

// An open session 31 of store 4, opened this morning with 200 in the drawer, cashier "Huda
// Salem" (employee 42, PIN 1234), a summary of the orders pushed for it, and the feed change
// that brings it to the till.
[[nodiscard]] std::shared_ptr<PosSessionBackend> demoPosSession(SyncGatewayBackend& gateway);

} // namespace tavrin::testing
