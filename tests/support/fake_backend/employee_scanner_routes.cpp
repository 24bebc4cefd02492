/*
 * Serves two POST routes for a scanner: one looks a value up in a table of codes and plays the
 * outcome stored with it, the other builds a numbered web address for a target and id. Both turn
 * away and count requests without a bearer, then record what was asked before they answer. The
 * handlers hold the state by reference, so it must outlive the routes.
 */
#include "support/fake_backend/employee_scanner_routes.h"

#include "core/networking/api_routes.h"

#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;
using Answer = EmployeeScannerBackendState::Answer;

// Throws while the routes are being installed, so a missing path shows at setup and not as an
// unanswered request later.
QString requirePath(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("scanner routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

FakeResponse refusal(int status, const char* en, const char* ar)
{
    return FakeResponse::json(QJsonObject{{"status", "error"}, {"message", QJsonObject{{"en", en}, {"ar", ar}}}}, status);
}

FakeResponse resolve(EmployeeScannerBackendState& state, const RecordedRequest& r)
{
    if (r.bearer().isEmpty()) {
        ++state.unauthorised;
        return refusal(401, "Unauthenticated", "غير مصرح");
    }
    const QString value = r.json().value(QStringLiteral("value")).toString();
    // Recorded before the lookup, so unknown values are listed too, and a body without "value"
    // adds an empty string.
    state.resolved.push_back(value);
    const auto it = state.codes.constFind(value);
    if (it == state.codes.constEnd())
        return refusal(404, "No pass or request has this code", "لا توجد بطاقة أو طلب بهذا الرمز");
    switch (it->answer) {
    // The same entry comes in two shapes, at the top level here and under "data" in the next case.
    case Answer::bare:
        return FakeResponse::json(it->entry);
    case Answer::enveloped:
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", it->entry}});
    case Answer::slow: {
        FakeResponse slow = FakeResponse::json(it->entry);
        // The delay is read at request time, so a change to it applies from the next slow code on.
        slow.delayMs = state.slowMs;
        return slow;
    }
    case Answer::notFoundJson:
        return refusal(404, "No pass or request has this code", "لا توجد بطاقة أو طلب بهذا الرمز");
    // The body is not JSON, so a caller gets the 404 without a message it can parse.
    case Answer::notFoundHtml:
        return FakeResponse::text("<html><body><h1>404 Not Found</h1></body></html>", 404);
    case Answer::conflict:
        return refusal(409, "This code was already used", "تم استخدام هذا الرمز مسبقاً");
    case Answer::unprocessable:
        return refusal(422, "This is not a code we know", "هذا ليس رمزاً معروفاً");
    case Answer::serverError:
        return refusal(500, "Server error", "خطأ في الخادم");
    }
    // Reached only when the stored answer matches no case above.
    return refusal(500, "Server error", "خطأ في الخادم");
}

FakeResponse actionUrl(EmployeeScannerBackendState& state, const RecordedRequest& r)
{
    if (r.bearer().isEmpty()) {
        ++state.unauthorised;
        return refusal(401, "Unauthenticated", "غير مصرح");
    }
    const QJsonObject body = r.json();
    const QString target = body.value(QStringLiteral("target")).toString();
    // A missing id, or one sent as a string, reads as 0.
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    state.actionUrls.push_back({target, id});
    // The counter makes each address differ: target "pass", id 42 and counter 7 end in
    // "/records/pass/42?signature=s7", and the same request again ends in "s8".
    const QString url = QStringLiteral("%1://%2/records/%3/%4?signature=s%5")
                            .arg(state.malformedSignedUrls ? QStringLiteral("http") : QStringLiteral("https"),
                                 state.signedHost, target, QString::number(id), QString::number(state.nextSignature++));
    return FakeResponse::json(QJsonObject{{"status", "success"},
                                          {"data", QJsonObject{{"web_url", url}, {"expires_at", "2030-01-01T00:05:00Z"}}}});
}

} // namespace

void installEmployeeScannerRoutes(FakeBackend& backend, EmployeeScannerBackendState& state)
{
    backend.route("POST", requirePath(ApiRoute::scanner_resolve), [&state](const RecordedRequest& r) { return resolve(state, r); });
    backend.route("POST", requirePath(ApiRoute::code_action_url), [&state](const RecordedRequest& r) { return actionUrl(state, r); });
}

} // namespace tavrin::testing
