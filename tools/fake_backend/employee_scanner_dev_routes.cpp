/*
 * Pairs each demo code with an answer kind and a JSON document, then serves the table through the
 * shared scanner routes. The documents come from two builders, a pass and a request, and some
 * codes reuse the request with another answer kind or version. The install function builds the
 * state, hands it to the routes by reference, adds a page under /records/ and returns the owning
 * pointer to its caller.
 */
#include "employee_scanner_dev_routes.h"

#include "support/fake_backend/route_file.h"

#include <QJsonArray>

using tavrin::testing::EmployeeScannerBackendState;
using Answer = EmployeeScannerBackendState::Answer;

namespace {

// One value in both languages. QJsonValue reads a const char* as UTF-8, so this source has to stay
// UTF-8 for the Arabic to survive.
QJsonObject text(const char* en, const char* ar) { return QJsonObject{{"en", en}, {"ar", ar}}; }

// The label is a QJsonValue so that it can hold the two-language object from text() as well as a
// plain string.
QJsonObject badge(const QJsonValue& label, const char* color) { return QJsonObject{{"label", label}, {"color", color}}; }

QJsonObject customerPass()
{
    // Field values come in several shapes here: strings, a number (37 visits) and a note with
    // markup characters in it. The timeline block has an empty items array. The id 1001 stands
    // both at the top and in the open_record action, so change the two together.
    return QJsonObject{
        {"version", 1},
        {"type", "loyalty_pass"},
        {"id", 1001},
        {"header", QJsonObject{{"title", "Mona Saleh"},
                               {"badge", badge(text("Gold", "ذهبي"), "#B8860B")},
                               {"status", badge(text("Active", "فعّال"), "#2E7D32")}}},
        {"blocks",
         QJsonArray{
             QJsonObject{{"kind", "metric"}, {"title", text("Points balance", "رصيد النقاط")}, {"value", "1,240"},
                         {"metric", text("pts", "نقطة")}, {"badge", badge(text("+120 this month", "+120 هذا الشهر"), "#1E88E5")}},
             QJsonObject{{"kind", "fields"},
                         {"title", text("Customer", "العميل")},
                         {"fields", QJsonArray{QJsonObject{{"label", text("Member since", "عضو منذ")}, {"value", "2023-04-12"}},
                                               QJsonObject{{"label", text("Visits", "الزيارات")}, {"value", 37}},
                                               QJsonObject{{"label", text("Note", "ملاحظة")},
                                                           {"value", "<b>Prefers</b> oat milk"}}}},
                         {"intents", QJsonArray{QJsonObject{{"intent", "call"}, {"label", text("Phone", "الهاتف")},
                                                            {"value", "+971500000101"}},
                                                QJsonObject{{"intent", "email"}, {"label", text("Email", "البريد")},
                                                            {"value", "mona@example.test"}},
                                                QJsonObject{{"intent", "view_map"}, {"label", text("Address", "العنوان")},
                                                            {"value", "12 Palm Street, Dubai"}}}}},
             QJsonObject{{"kind", "timeline"}, {"items", QJsonArray{}}}}},
        {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", text("Open pass", "فتح البطاقة")},
                                           {"style", "primary"}, {"target", "loyalty_pass"}, {"id", 1001}},
                               QJsonObject{{"kind", "share"}, {"label", text("Help", "مساعدة")},
                                           {"web_url", "https://help.example.test/passes"}}}}};
}

// Built anew on each call and used for three codes: KAV-REQ-2001, KAV-NEW-2 and KAV-SLOW-1. A
// change here shows in all of them.
QJsonObject requestCode()
{
    // The amount is a string, which keeps "250.00" with its two decimals; a JSON number would lose
    // them. The kind's value is a two-language object, so a field's value is not always plain
    // text.
    return QJsonObject{
        {"version", 1},
        {"type", "request"},
        {"id", 2001},
        {"header", QJsonObject{{"title", "Request #2001"}, {"status", badge(text("Pending", "قيد الانتظار"), "#EF6C00")}}},
        {"blocks", QJsonArray{QJsonObject{{"kind", "fields"},
                                          {"title", text("Request", "الطلب")},
                                          {"fields", QJsonArray{QJsonObject{{"label", text("Kind", "النوع")},
                                                                            {"value", text("Gift card", "بطاقة هدية")}},
                                                                QJsonObject{{"label", text("Amount", "المبلغ")}, {"value", "250.00"}}}}}}},
        {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", text("Review request", "مراجعة الطلب")},
                                           {"style", "primary"}, {"target", "request"}, {"id", 2001}}}}};
}

} // namespace

std::shared_ptr<EmployeeScannerBackendState> demoScannerCodes(const QString& tenantHost)
{
    auto state = std::make_shared<EmployeeScannerBackendState>();
    state->signedHost = tenantHost;
    state->codes.insert(QStringLiteral("KAV-PASS-1001"), {Answer::bare, customerPass()});
    state->codes.insert(QStringLiteral("KAV-REQ-2001"), {Answer::enveloped, requestCode()});
    // Inserting an existing key replaces its value, so this is the same request with version 2 in
    // place of 1 and nothing else changed.
    QJsonObject future = requestCode();
    future.insert(QStringLiteral("version"), 2);
    state->codes.insert(QStringLiteral("KAV-NEW-2"), {Answer::bare, future});
    state->codes.insert(QStringLiteral("KAV-SLOW-1"), {Answer::slow, requestCode()});
    // From here on the document is empty and the answer kind alone sets the codes apart.
    state->codes.insert(QStringLiteral("KAV-GONE-404"), {Answer::notFoundJson, {}});
    state->codes.insert(QStringLiteral("KAV-HTML-404"), {Answer::notFoundHtml, {}});
    state->codes.insert(QStringLiteral("KAV-USED-409"), {Answer::conflict, {}});
    state->codes.insert(QStringLiteral("KAV-ODD-422"), {Answer::unprocessable, {}});
    state->codes.insert(QStringLiteral("KAV-FAIL-500"), {Answer::serverError, {}});
    return state;
}

std::shared_ptr<EmployeeScannerBackendState> installEmployeeScannerDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                             const QString& tenantHost)
{
    tavrin::testing::installRouteFilePaths();
    auto state = demoScannerCodes(tenantHost);
    tavrin::testing::installEmployeeScannerRoutes(backend, *state);
    // What a signed address opens: a plain page naming the record.
    backend.routePrefix("GET", QStringLiteral("/records/"), [](const tavrin::testing::RecordedRequest& r) {
        // Cuts the route prefix off: /records/request/2001 leaves request/2001. The rest comes
        // from the request and goes into HTML, so it is escaped; otherwise a "<" in the path would
        // turn into markup.
        const QString record = r.path.mid(QStringLiteral("/records/").size()).toHtmlEscaped();
        return tavrin::testing::FakeResponse::text(
            QStringLiteral("<!doctype html><html><body><h1>Record %1</h1><p>Demo record page.</p></body></html>").arg(record).toUtf8());
    });
    // The routes were given a plain reference and take no share in the ownership, so a caller that
    // drops this pointer destroys the state they were installed with.
    return state;
}
