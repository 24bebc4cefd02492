/*
 * Serves the version report from shared state, answering with the set failure, a 401 or a recorded
 * success, and extends a session's permissions with the landing's solutions.
 */
#include "support/fake_backend/landing_routes.h"

#include <QJsonArray>

namespace tavrin::testing {

void installLandingRoutes(FakeBackend& backend, std::shared_ptr<LandingBackend> state)
{
    // The captured pointer keeps the state alive with the route. A set failure wins over the token
    // check, and neither refusal records a report.
    backend.route("POST", state->versionPath, [state](const RecordedRequest& r) {
        if (state->failure)
            return *state->failure;
        if (r.bearer().isEmpty())
            return FakeResponse::json(QJsonObject{{"message", QJsonObject{{"en", "Unauthenticated"}, {"ar", "غير مصرح"}}}}, 401);
        state->reports.append({r.json(), r.bearer(), QString::fromUtf8(r.header("host"))});
        return FakeResponse::json(QJsonObject{{"message", QJsonObject{{"en", "Version recorded"}, {"ar", "تم تسجيل الإصدار"}}}});
    });
}

void grantLandingDemoModules(SessionBackend& session)
{
    QJsonArray solutions = session.permissions.value("solutions").toArray();
    auto add = [&solutions](int id, const char* en, const char* ar) {
        // An id already granted keeps its entry, so repeated calls add nothing.
        for (const auto& s : solutions)
            if (s.toObject().value("id").toInt() == id)
                return;
        solutions.append(QJsonObject{{"id", id}, {"name", QJsonObject{{"en", en}, {"ar", QString::fromUtf8(ar)}}}});
    };
    add(1, "Orders", "الطلبات");
    add(8, "Inventory Sync", "مزامنة المخزون");
    // toArray() gave a copy, so it must be put back.
    session.permissions.insert("solutions", solutions);
}

} // namespace tavrin::testing
