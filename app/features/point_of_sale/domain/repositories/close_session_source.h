#pragma once

#include "core/failures/failure.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::pos {

// The open session as the close-session flow needs it.
struct OpenSessionRecord {
    qint64 id = 0;
    QDateTime openedAt;
    std::optional<qint64> openingCashAmount;
    std::optional<QString> accessToken; // the session's personal access token
    std::optional<QString> cashierInfo; // the cashier's JSON as stored
};

// The session's figures as the local database holds them.
struct LocalSessionTotals {
    double cashPaymentsTotal = 0;
    double cardPaymentsTotal = 0;
    int salesCount = 0;
    double grossSales = 0;
};

// Where the figures of the session to close come from: the open session and its totals on this
// device, and the backend's summary of it.
class CloseSessionSource {
public:
    virtual ~CloseSessionSource() = default;
    // None when no session is open.
    virtual QCoro::Task<Result<std::optional<OpenSessionRecord>>> openSession() = 0;
    virtual QCoro::Task<Result<LocalSessionTotals>> localTotals(qint64 sessionId) = 0;
    // The summary answer's "data" object.
    virtual QCoro::Task<Result<QJsonObject>> backendSummary(std::optional<QString> accessToken) = 0;
};

} // namespace tavrin::pos
