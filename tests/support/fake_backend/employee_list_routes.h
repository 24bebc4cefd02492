#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin::testing {

// One employee of the tenant as the employee search lists them.
struct EmployeeListEntry {
    qint64 userId = 0;
    QString name;
    QString role;
    QString email;
    QString contact;
    QString employeeId;
};

// One search as it reached the backend: the first page's POST body, or a next page's query.
struct EmployeeListCall {
    QByteArray method;
    QString query; // "?search=...": the body's "query", or "?" and the next page's address query
    QJsonObject body;
    QString bearer;
};

struct EmployeeListRoute {
    std::function<QList<EmployeeListEntry>()> directory;
    // Told of every search before it is answered; its answer, when it gives one, stands in.
    std::function<std::optional<FakeResponse>(const EmployeeListCall&)> onCall;
};

// Serves the tenant's employee search on `employee_list` (a POST of {"query": "?search=…"} for
// the first page, a GET of the "next_page_url" it gave for the next). Its two callers read the
// answer in two shapes: the attendance search takes "employees" and "pagination" at the top
// level, the tickets' search takes them under "data"; one answer carries both, so each finds
// its own. Does nothing when the route has no configured path.
void installEmployeeListRoute(FakeBackend& backend, EmployeeListRoute route);

} // namespace tavrin::testing
