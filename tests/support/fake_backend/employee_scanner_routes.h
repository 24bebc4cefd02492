#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::testing {

// The employee scanner's backend: each known code answers as its row says; an unknown code is
// 404 with a JSON message. Signed addresses are numbered from one sequence, never reused.
struct EmployeeScannerBackendState {
    enum class Answer { bare, enveloped, notFoundJson, notFoundHtml, conflict, unprocessable, serverError, slow };
    struct Code {
        Answer answer = Answer::bare;
        QJsonObject entry; // the card, for bare, enveloped and slow answers
    };
    QHash<QString, Code> codes;
    int slowMs = 3000;
    // The host signed addresses are on; "https" unless malformed is set.
    QString signedHost = QStringLiteral("tenant.test");
    bool malformedSignedUrls = false;
    qint64 nextSignature = 1;
    QList<QString> resolved;                      // the values asked for, in order
    QList<std::pair<QString, qint64>> actionUrls; // the records signed addresses were asked for
    int unauthorised = 0;                         // requests refused for want of a token
};

// Serves scanner_resolve and code_action_url on the paths net::ApiRoutes holds; throws
// std::logic_error naming a key without a path.
void installEmployeeScannerRoutes(FakeBackend& backend, EmployeeScannerBackendState& state);

} // namespace tavrin::testing
