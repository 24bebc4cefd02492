/*
 * Answers sign-in, password, permission and store-binding requests from one SessionBackend that
 * the installed handlers share and read anew on each request, so a test can change accounts,
 * places or failures between calls. Signing in and binding a device issue tokens and note in
 * issuedTokens whether they stand for a user or a location; guarded handlers look the request's
 * bearer up there, so the token has to exist first. The location and device lists, the name check
 * and the binding also take the tenant from the Host header, which needs tenantHostSuffix set.
 * Helpers at the end build demo data.
 */
#include "support/fake_backend/session_routes.h"

#include <QDateTime>
#include <QUrlQuery>

namespace tavrin::testing {

namespace {

QJsonObject msg(const char* en, const char* ar) { return {{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}; }

FakeResponse refused(int status, const char* en, const char* ar) { return FakeResponse::json(QJsonObject{{"message", msg(en, ar)}}, status); }

// The page the request asks for ("page", "per_page"), with the link to the next one on the host
// the request came to, as a paginated backend answers.
std::pair<QJsonArray, QJsonObject> pageOf(const RecordedRequest& r, const QJsonArray& all)
{
    const QUrlQuery q = r.query();
    // A missing, non-numeric, zero or negative per_page falls back to 15, and anything above 100
    // is cut to 100.
    const int perPage = std::clamp(q.queryItemValue(QStringLiteral("per_page")).toInt() > 0
                                       ? q.queryItemValue(QStringLiteral("per_page")).toInt() : 15, 1, 100);
    const int page = std::max(1, q.queryItemValue(QStringLiteral("page")).toInt());
    // Widened before multiplying so that a large page number does not overflow int. Page 3 at 15
    // per page starts at index 30; a start past the end gives an empty page, not an error.
    const qsizetype from = qsizetype(page - 1) * perPage;
    QJsonArray items;
    for (qsizetype i = from; i < all.size() && i < from + perPage; ++i)
        items.append(all[i]);
    // Stays JSON null on the last page, which is how a client learns that it can stop.
    QJsonValue next;
    // With 31 entries at 15 per page, page 2 starts at 15 and 30 < 31 gives a link; page 3 starts
    // at 30 and 45 is past the end, so it gives none.
    if (from + perPage < all.size()) {
        const QString host = QString::fromUtf8(r.header("host"));
        const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
        // The link keeps the rest of the query, such as search, per_page or location_id. Without
        // them the next page would be cut from a different list.
        QUrlQuery nq(q);
        nq.removeAllQueryItems(QStringLiteral("page"));
        nq.addQueryItem(QStringLiteral("page"), QString::number(page + 1));
        // The host is used as received, port included, so the link leads back to the same server.
        // Loopback hosts get http and others https.
        QUrl url(QStringLiteral("%1://%2%3").arg(loopback ? QStringLiteral("http") : QStringLiteral("https"), host, r.path));
        url.setQuery(nq);
        next = url.toString(QUrl::FullyEncoded);
    }
    const qsizetype shownTo = from + items.size();
    // "from" and "to" count from 1 and are null on an empty page: page 2 of 31 entries at 15 per
    // page reports 16 to 30.
    QJsonObject meta{{"total", all.size()}, {"per_page", perPage}, {"current_page", page}, {"next_page_url", next},
                     {"from", items.isEmpty() ? QJsonValue() : QJsonValue(from + 1)},
                     {"to", items.isEmpty() ? QJsonValue() : QJsonValue(shownTo)}};
    return {items, meta};
}

// The contains() checks matter: an absent field reads as an empty string and would otherwise match
// an account whose email or phone is empty. Email ignores case, while phone and password must
// match exactly. The result points into s.accounts, so it must not be kept across a change to that
// list.
const SessionBackend::Account* accountFor(const SessionBackend& s, const QJsonObject& body)
{
    for (const auto& a : s.accounts) {
        const bool byMail = body.contains("email") && body.value("email").toString().compare(a.email, Qt::CaseInsensitive) == 0;
        const bool byPhone = body.contains("phone_number") && body.value("phone_number").toString() == a.phone;
        if ((byMail || byPhone) && body.value("password").toString() == a.password)
            return &a;
    }
    return nullptr;
}

// Searches the places of all tenants, so callers must compare the tenant themselves before using
// the result. The pointer is writable and goes stale once s.places itself grows or shrinks; null
// means no such id.
SessionBackend::Place* placeFor(SessionBackend& s, qint64 locationId)
{
    for (auto& p : s.places)
        if (p.location.value("id").toInteger() == locationId)
            return &p;
    return nullptr;
}

// A missing or non-numeric parameter reads as 0.
qint64 queryInt(const RecordedRequest& r, const char* key) { return r.query().queryItemValue(QString::fromLatin1(key)).toLongLong(); }

// The tenant a request is for: the first label of a "<tenant>.<suffix>" host, else empty.
QString tenantOfHost(const SessionBackend& s, const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host")).section(QLatin1Char(':'), 0, 0).toLower();
    // With the suffix "api.test", the host "Demo.api.test:8080" gives "demo", while
    // "a.demo.api.test" leaves "a.demo" and is turned down for its dot. The result is lower case
    // and later compared exactly, so a tenant id with capitals can't be reached.
    const QString tail = QLatin1Char('.') + s.tenantHostSuffix.toLower();
    if (s.tenantHostSuffix.isEmpty() || !host.endsWith(tail))
        return {};
    const QString tenant = host.left(host.size() - tail.size());
    return tenant.contains(QLatin1Char('.')) ? QString() : tenant;
}

// Whether the bearer token is a signed-in user's who belongs to `tenant`.
bool userOfTenant(const SessionBackend& s, const RecordedRequest& r, const QString& tenant)
{
    // An unknown token reads as an empty string, which fails the prefix check below.
    const QString who = s.issuedTokens.value(r.bearer());
    if (tenant.isEmpty() || !who.startsWith(QLatin1String("user:")))
        return false;
    const qint64 id = who.mid(5).toLongLong();
    // Membership is read from the accounts now, not from the time of sign-in, so editing an
    // account's tenants also affects tokens already issued.
    for (const auto& a : s.accounts)
        if (a.user.value("id").toInteger() == id)
            for (const auto& t : a.tenants)
                if (t.toObject().value("id").toString() == tenant)
                    return true;
    return false;
}

// Whether the bearer token is the location token of a computer bound in `tenant`.
bool locationOfTenant(const SessionBackend& s, const RecordedRequest& r, const QString& tenant)
{
    const QString who = s.issuedTokens.value(r.bearer());
    if (tenant.isEmpty() || !who.startsWith(QLatin1String("location:")))
        return false;
    // Skips the nine characters of "location:", the prefix that set_location writes into
    // issuedTokens.
    const qint64 id = who.mid(9).toLongLong();
    for (const auto& p : s.places)
        if (p.location.value("id").toInteger() == id)
            return p.tenant == tenant;
    return false;
}

// A tenant route: the host names a tenant whose user holds the token, or the answer is the refusal.
// Reading routes also take the location token of a computer bound in the tenant (a store
// device lists its tenant's locations and devices under its own identity).
std::optional<FakeResponse> refuseTenantCall(const SessionBackend& s, const RecordedRequest& r, QString* tenant,
                                             bool readsWithLocationToken = false)
{
    *tenant = tenantOfHost(s, r);
    // The host is judged before the token: a host without a tenant gets 404 whatever the bearer,
    // and a token that doesn't fit the tenant gets 401. When nothing is refused, *tenant is not
    // empty.
    if (tenant->isEmpty())
        return refused(404, "Unknown tenant", "شركة غير معروفة");
    if (!userOfTenant(s, r, *tenant) && !(readsWithLocationToken && locationOfTenant(s, r, *tenant)))
        return refused(401, "Unauthenticated", "غير مصرح");
    return std::nullopt;
}

} // namespace

// The keys serve twice: installSessionRoutes looks its paths up by them, and
// SessionBackend::failures is indexed by them rather than by path. A key used in add() but absent
// here would be registered under an empty path.
QHash<QString, QString> sessionRoutePaths()
{
    return {{"SSOLogin", "/api/auth/login"},
            {"sign_out", "/api/auth/logout"},
            {"verify_otp", "/api/auth/verify-otp"},
            {"create_password", "/api/auth/create-password"},
            {"request_password_reset", "/api/auth/request-password-reset"},
            {"user_permissions_v2", "/api/v2/user/permissions"},
            {"location_list", "/api/locations"},
            {"location_devices", "/api/locations/devices"},
            {"check_device_name", "/api/locations/check-device-name"},
            {"set_location", "/api/locations/set"},
            {"device_name_change", "/api/devices/name"}};
}

void installSessionRoutes(FakeBackend& backend, std::shared_ptr<SessionBackend> state)
{
    const auto paths = sessionRoutePaths();
    // This helper captures by reference because it runs only during installation. The handler it
    // registers outlives the function, so that one holds the state, key and callback by value.
    auto add = [&](const QByteArray& method, const char* key, std::function<FakeResponse(const RecordedRequest&)> handler) {
        const QString k = QString::fromLatin1(key);
        backend.route(method, paths.value(k), [state, k, handler](const RecordedRequest& r) {
            // A scripted failure is answered before the real handler runs, so it skips the token
            // checks and changes no state.
            if (state->failures.contains(k))
                return state->failures.value(k);
            return handler(r);
        });
    };
    auto whoIs = [state](const RecordedRequest& r) { return state->issuedTokens.value(r.bearer()); };

    add("POST", "SSOLogin", [state](const RecordedRequest& r) {
        const auto* a = accountFor(*state, r.json());
        if (!a)
            return refused(422, "Invalid credentials", "بيانات الدخول غير صحيحة");
        // The number is the size of the token table plus one, shared by user and location tokens.
        // User 1 signing in first gets "user-1-1", and a second time "user-1-2", so both tokens
        // stay usable as long as nothing is removed from the table.
        const QString token = QStringLiteral("user-%1-%2").arg(a->user.value("id").toInteger()).arg(state->issuedTokens.size() + 1);
        state->issuedTokens.insert(token, QStringLiteral("user:%1").arg(a->user.value("id").toInteger()));
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", msg("Signed in", "تم تسجيل الدخول")},
                                              {"user", a->user}, {"token", token}, {"tenants", a->tenants}});
    });
    // Nothing is remembered about this request. The two handlers below compare with the fixed
    // resetCode, so a test may call them without asking for a code first.
    add("POST", "request_password_reset", [state](const RecordedRequest& r) {
        const QString phone = r.json().value("phone_number").toString();
        for (const auto& a : state->accounts)
            if (a.phone == phone)
                return FakeResponse::json(QJsonObject{
                    {"message", msg("Code sent", "تم إرسال الرمز")},
                    {"is_expired", false},
                    {"otp_expires_at", QDateTime::currentDateTimeUtc().addSecs(state->resetCodeLifetimeSeconds).toString(Qt::ISODate)},
                    {"registered", true}});
        return refused(422, "Unknown phone number", "رقم غير معروف");
    });
    add("POST", "verify_otp", [state](const RecordedRequest& r) {
        if (r.json().value("otp").toString() != state->resetCode)
            return refused(422, "Wrong code", "رمز خاطئ");
        return FakeResponse::json(QJsonObject{{"message", msg("Verified", "تم التحقق")}});
    });
    add("POST", "create_password", [state](const RecordedRequest& r) {
        const QJsonObject b = r.json();
        // The code is checked again because verify_otp leaves no trace. It comes before the phone
        // lookup, so a wrong code is reported even for an unknown number.
        if (b.value("otp").toString() != state->resetCode)
            return refused(422, "Wrong code", "رمز خاطئ");
        for (auto& a : state->accounts)
            if (a.phone == b.value("phone_number").toString()) {
                // Written into the shared account, so the next sign-in needs the new password.
                a.password = b.value("new_password").toString();
                return FakeResponse::json(QJsonObject{{"message", msg("Password changed", "تم تغيير كلمة المرور")}});
            }
        return refused(422, "Unknown phone number", "رقم غير معروف");
    });
    add("POST", "sign_out", [whoIs](const RecordedRequest& r) {
        if (!whoIs(r).startsWith(QLatin1String("user:")))
            return refused(401, "Unauthenticated", "غير مصرح");
        return FakeResponse::json(QJsonObject{{"message", msg("Signed out", "تم تسجيل الخروج")}});
    });
    // Any issued token will do, a user's or a location's, and the host is not looked at.
    add("GET", "user_permissions_v2", [state, whoIs](const RecordedRequest& r) {
        if (whoIs(r).isEmpty())
            return refused(401, "Unauthenticated", "غير مصرح");
        return FakeResponse::json(state->permissions);
    });
    add("GET", "location_list", [state](const RecordedRequest& r) {
        QString tenant;
        if (auto refusal = refuseTenantCall(*state, r, &tenant, true))
            return *refusal;
        // A search of blanks only counts as no search and lists the tenant's locations in full.
        const QString search = r.query().queryItemValue(QStringLiteral("search")).trimmed();
        QJsonArray matching;
        for (const auto& p : state->places) {
            const QString nameEn = p.location.value("name_en").toString();
            const QString nameAr = p.location.value("name_ar").toString();
            const bool found = search.isEmpty() || nameEn.contains(search, Qt::CaseInsensitive) || nameAr.contains(search)
                               || p.location.value("code").toString().contains(search, Qt::CaseInsensitive);
            if (p.tenant == tenant && found)
                matching.append(QJsonObject{{"id", p.location.value("id")},
                                            {"name", QJsonObject{{"en", nameEn}, {"ar", nameAr}}},
                                            {"code", p.location.value("code")}});
        }
        // Paging comes after filtering, so the total and the next link count only the matches.
        const auto [items, meta] = pageOf(r, matching);
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", msg("", "")}, {"locations", items},
                                              {"pagination", meta}});
    });
    add("GET", "location_devices", [state](const RecordedRequest& r) {
        QString tenant;
        if (auto refusal = refuseTenantCall(*state, r, &tenant, true))
            return *refusal;
        const auto* p = placeFor(*state, queryInt(r, "location_id"));
        // An unknown location, or one of another tenant, gives an empty page here, whereas
        // check_device_name refuses it with 422.
        const auto [devices, meta] = pageOf(r, p && p->tenant == tenant ? p->devices : QJsonArray{});
        return FakeResponse::json(QJsonObject{{"location_devices", devices}, {"pagination", meta}});
    });
    add("GET", "check_device_name", [state](const RecordedRequest& r) {
        QString tenant;
        if (auto refusal = refuseTenantCall(*state, r, &tenant, true))
            return *refusal;
        const auto* p = placeFor(*state, queryInt(r, "location_id"));
        if (!p || p->tenant != tenant)
            return refused(422, "Unknown location", "موقع غير معروف");
        const QString name = r.query().queryItemValue(QStringLiteral("device_name"));
        // A taken name is not sent as an HTTP refusal: a client has to read "status" to tell the
        // two outcomes apart. Case is ignored, so "Till 1" blocks "till 1".
        for (const auto& d : p->devices)
            if (d.toObject().value("device_name").toString().compare(name, Qt::CaseInsensitive) == 0)
                return FakeResponse::json(QJsonObject{{"status", "error"}, {"message", msg("Name taken", "الاسم مستخدم")}});
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", msg("Name free", "الاسم متاح")}});
    });
    add("POST", "set_location", [state](const RecordedRequest& r) {
        QString tenant;
        // Called without the location-token option, so binding takes a user of the tenant; a bound
        // computer's own token gets 401.
        if (auto refusal = refuseTenantCall(*state, r, &tenant))
            return *refusal;
        const QJsonObject b = r.json();
        auto* p = placeFor(*state, b.value("id").toInteger());
        // A new computer names its tenant; a known one names itself and moves.
        if (!p || p->tenant != tenant || (b.contains("tenant") && b.value("tenant").toString() != tenant))
            return refused(422, "Unknown location", "موقع غير معروف");
        const qint64 id = p->location.value("id").toInteger();
        // Only a string counts as a known id. A null or numeric device_id is treated as a new
        // computer and gets the next id, starting with "dev-1".
        const bool known = b.contains("device_id") && b.value("device_id").isString();
        const QString deviceId = known ? b.value("device_id").toString() : QStringLiteral("dev-%1").arg(state->nextDevice++);
        const QString name = b.value("device_name").toString();
        // A known computer is first taken out of every place, the target included, so binding it
        // again to the same store does not list it twice. Only the device lists change, not places
        // itself, so p stays valid.
        if (known)
            for (auto& other : state->places)
                for (qsizetype i = other.devices.size() - 1; i >= 0; --i)
                    if (other.devices[i].toObject().value("device_id").toString() == deviceId)
                        other.devices.removeAt(i);
        // The row "id" is just the list position at this moment; "device_id" is what the other
        // handlers match on.
        p->devices.append(QJsonObject{{"id", p->devices.size() + 1}, {"device_id", deviceId}, {"device_name", name},
                                      {"version", b.value("version")}, {"location_id", QString::number(id)},
                                      {"location_name", QJsonObject{{"en", p->location.value("name_en")}, {"ar", p->location.value("name_ar")}}}});
        const QString token = QStringLiteral("loc-%1-%2").arg(id).arg(state->issuedTokens.size() + 1);
        state->issuedTokens.insert(token, QStringLiteral("location:%1").arg(id));
        // device_name_change needs this entry to find which of the location's devices a token
        // belongs to.
        state->tokenDevices.insert(token, deviceId);
        // Made up from the location id, so location 4 gets account id 9004. It is not added to
        // accounts, and nobody can sign in with it.
        const QJsonObject account{{"id", 9000 + id}, {"name", p->location.value("name_en").toString() + " account"},
                                  {"email", QStringLiteral("location%1@tavrin.test").arg(id)}};
        return FakeResponse::json(QJsonObject{{"user", account}, {"location", p->location}, {"token", token},
                                              {"message", msg("Device bound", "تم ربط الجهاز")}, {"device_name", name},
                                              {"device_id", deviceId}});
    });
    // The token alone decides the place, so no tenant host is needed. A location token that was
    // put into issuedTokens without a tokenDevices entry is answered with the id "dev-renamed".
    add("POST", "device_name_change", [state, whoIs](const RecordedRequest& r) {
        const QString who = whoIs(r);
        if (!who.startsWith(QLatin1String("location:")))
            return refused(401, "Unauthenticated", "غير مصرح");
        const QString name = r.json().value("device_name").toString().trimmed();
        if (name.isEmpty())
            return refused(422, "The device name is required", "اسم الجهاز مطلوب");
        // The registration of the computer that holds the token takes the new name.
        const QString deviceId = state->tokenDevices.value(r.bearer(), QStringLiteral("dev-renamed"));
        if (auto* p = placeFor(*state, who.mid(9).toLongLong()))
            for (qsizetype i = 0; i < p->devices.size(); ++i) {
                // Array elements come out as copies, so the changed object has to be stored back.
                QJsonObject d = p->devices[i].toObject();
                if (d.value("device_id").toString() == deviceId) {
                    d.insert("device_name", name);
                    p->devices[i] = d;
                }
            }
        return FakeResponse::json(QJsonObject{{"device_name", name}, {"device_id", deviceId},
                                              {"message", msg("Renamed", "تمت إعادة التسمية")}});
    });
}

namespace {
// Shared by the tenant object and the place, so the sign-in and binding answers describe the same
// store.
QJsonObject demoLocation()
{
    return {{"id", 1},         {"name_ar", "متجر العرض"}, {"name_en", "Demo Store"}, {"store_code", "DS1"},
            {"telephone", "0110000000"}, {"is_active", 1},  {"code", "DEMO-1"},   {"address_text", "1 Demo Street"}};
}
} // namespace

// The id must be lower case and free of dots, because it is compared with the host label from
// tenantOfHost. Only the English company name follows the argument.
QJsonObject demoTenantNamed(const QString& id, const QString& nameEn)
{
    return {{"logo_square_path", QJsonValue()},
            {"domain", id + ".tavrin.test"},
            {"user_id", 11},
            {"id", id},
            {"company_name", QJsonObject{{"en", nameEn}, {"ar", "ديمو للتجزئة"}}},
            {"company_domain", id + ".tavrin.test"},
            {"company_telephone", "0110000000"},
            {"secondary_color", "#1F2937"},
            {"primary_color", "#2A82D5"},
            {"gradient_start_color", "#2A82D5"},
            {"gradient_end_color", "#1F2937"},
            {"role", "Manager"},
            {"employee_id_number", "EMP-1"},
            {"location", demoLocation()},
            {"permissions", QJsonArray{"change device location", "view tasks", "scan codes", "view location stock"}},
            {"departments", QJsonArray{QJsonObject{{"id", 1}, {"name", "Operations"}, {"is_leader", true}}}},
            {"vat_number", "300000000000003"},
            {"commercial_registration", "1010000000"}};
}

std::shared_ptr<SessionBackend> demoSessionBackend()
{
    auto s = std::make_shared<SessionBackend>();
    const QJsonObject location = demoLocation();
    const QJsonObject tenant = demoTenantNamed(QStringLiteral("demo"), QStringLiteral("Demo Retail"));
    s->accounts.append({QStringLiteral("demo@tavrin.test"), QStringLiteral("+966500000001"), QStringLiteral("demo1234"),
                        QJsonObject{{"id", 1}, {"name", "Demo User"}, {"email", "demo@tavrin.test"}, {"phone_number", "+966500000001"}},
                        QJsonArray{tenant}});
    // The tenant string has to equal the "id" of the account's tenant object, or the demo user
    // could not bind to this place. tenantHostSuffix is left empty, so the caller sets it before
    // using the location routes.
    s->places.append({QStringLiteral("demo"), location, QJsonArray{}});
    // This is a separate copy of the tenant's permissions; later edits to one do not reach the
    // other, which is why grantPermission changes both.
    s->permissions = QJsonObject{{"permissions", tenant.value("permissions")},
                                 {"solutions", QJsonArray{QJsonObject{{"id", 65}, {"name", QJsonObject{{"en", "POS"}, {"ar", "نقاط البيع"}}}},
                                                          QJsonObject{{"id", 208}, {"name", QJsonObject{{"en", "Tasks"}, {"ar", "المهام"}}}}}},
                                 {"function_type_option", QJsonObject{{"key", "cashier"},
                                                                      {"label", QJsonObject{{"en", "Cashier"}, {"ar", "كاشير"}}},
                                                                      {"features", QJsonObject{{"pos_enabled", true}, {"allow_fulfilling_order", true}}}}}};
    return s;
}

// Only builds the object, with a code taken from the id (7 gives "B-7"). The caller adds it to
// places under a tenant to make it selectable.
QJsonObject extraBranch(qint64 id, const QString& nameEn, const QString& nameAr)
{
    return {{"id", id}, {"name_ar", nameAr}, {"name_en", nameEn}, {"store_code", "B"}, {"telephone", "0"}, {"is_active", 1},
            {"code", QStringLiteral("B-%1").arg(id)}};
}

QStringList deviceNamesAt(const SessionBackend& s, qint64 locationId)
{
    QStringList out;
    for (const auto& p : s.places)
        if (p.location.value("id").toInteger() == locationId)
            for (const auto& d : p.devices)
                out << d.toObject().value("device_name").toString();
    return out;
}

// Affects answers given from now on; a sign-in answer already sent keeps the old list. Granting
// the same permission twice lists it twice.
void grantPermission(SessionBackend& s, const QString& permission)
{
    for (auto& account : s.accounts) {
        QJsonArray tenants;
        for (const auto& t : account.tenants) {
            // Nested JSON values are copies, so the permission array, the tenant and the tenant
            // list are each rebuilt and stored back.
            QJsonObject tenant = t.toObject();
            QJsonArray permissions = tenant.value("permissions").toArray();
            permissions.append(permission);
            tenant.insert("permissions", permissions);
            tenants.append(tenant);
        }
        account.tenants = tenants;
    }
    QJsonArray permissions = s.permissions.value("permissions").toArray();
    permissions.append(permission);
    s.permissions.insert("permissions", permissions);
}

} // namespace tavrin::testing
