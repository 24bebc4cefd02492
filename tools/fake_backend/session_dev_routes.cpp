/*
 * Sets up the fake sign-in backend with demo branches, registered computers and a second tenant.
 * installSessionDevRoutes creates the state, fills it through addDemoPlaces, grants the landing
 * modules and then installs the routes on it. The returned state is shared with those routes, and
 * grantDemoPermission can extend it afterwards.
 */
#include "session_dev_routes.h"

#include "support/fake_backend/landing_routes.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonArray>

namespace {

QJsonObject place(qint64 id, const char* en, const char* ar, const char* code)
{
    return {{"id", id},         {"name_ar", QString::fromUtf8(ar)}, {"name_en", QString::fromUtf8(en)},
            {"store_code", code}, {"telephone", "0110000000"}, {"is_active", 1}, {"code", code},
            {"address_text", QString::fromUtf8(en) + QStringLiteral(" street")}};
}

// The location must have the name_en and name_ar keys that place() writes, since both names are
// read from it. location_id is saved as text although id is a number.
QJsonObject registered(qint64 n, qint64 locationId, const char* name, const QJsonObject& location)
{
    return {{"id", n},
            {"device_id", QStringLiteral("demo-device-%1").arg(n)},
            {"device_name", QString::fromUtf8(name)},
            {"version", "1.0.0"},
            {"location_id", QString::number(locationId)},
            {"location_name", QJsonObject{{"en", location.value("name_en")}, {"ar", location.value("name_ar")}}}};
}

// Enough branches for the setup wizard to page and search, a few computers already registered,
// and a second tenant so the tenant step has a choice.
void addDemoPlaces(tavrin::testing::SessionBackend& s)
{
    struct Branch {
        const char* en;
        const char* ar;
    };
    static const Branch branches[] = {
        {"Olaya Main Street", "العليا الرئيسي"}, {"Jeddah Corniche", "كورنيش جدة"},   {"Dammam Mall", "مول الدمام"},
        {"Khobar Waterfront", "واجهة الخبر"},    {"Madinah Central", "المدينة المركزي"}, {"Makkah Aziziyah", "العزيزية مكة"},
        {"Taif Market", "سوق الطائف"},           {"Abha Highlands", "مرتفعات أبها"},   {"Tabuk North", "تبوك الشمالي"},
        {"Hail Square", "ساحة حائل"},            {"Jazan Port", "ميناء جازان"},        {"Najran Gate", "بوابة نجران"},
        {"Qassim Farms", "مزارع القصيم"},        {"Yanbu Marina", "مرسى ينبع"},        {"Al Ahsa Oasis", "واحة الأحساء"},
        {"Riyadh Airport", "مطار الرياض"},       {"King Fahd Road", "طريق الملك فهد"}, {"Diriyah Gate", "بوابة الدرعية"},
        {"Malqa Plaza", "ساحة الملقا"},          {"Sulaimaniyah", "السليمانية"},       {"Rawdah Centre", "مركز الروضة"},
        {"Nakheel Mall", "مول النخيل"},          {"Granada Walk", "ممشى غرناطة"}};
    // Ids follow the list order, 100 to 122 for the 23 branches. orders_dev_routes.cpp repeats
    // some of them, for example 118 for Malqa Plaza at position 18, so new branches belong at the
    // end.
    qint64 id = 100;
    qint64 device = 1;
    for (const Branch& b : branches) {
        // The temporary byte array behind constData() lives until the end of this statement, and
        // place() has copied the code by then. Keeping the pointer in a variable would leave it
        // dangling.
        const QJsonObject loc = place(id, b.en, b.ar, QStringLiteral("BR-%1").arg(id).toUtf8().constData());
        QJsonArray devices;
        // Branch 100 gets four computers, and the branches with id % 4 == 1 get one each: 101,
        // 105, 109, 113, 117 and 121. The device counter runs on across branches, so the numbers 1
        // to 10 do not repeat.
        if (id == 100) {
            for (const char* name : {"Front Till", "Back Office", "Drive-through", "Manager PC"})
                devices.append(registered(device++, id, name, loc));
        } else if (id % 4 == 1) {
            devices.append(registered(device++, id, "Till 1", loc));
        }
        s.places.append({QStringLiteral("demo"), loc, devices});
        ++id;
    }
    // The demo user also works for a second tenant with two branches.
    const QJsonObject north = tavrin::testing::demoTenantNamed(QStringLiteral("north"), QStringLiteral("North Traders"));
    for (auto& a : s.accounts)
        if (a.email == QLatin1String("demo@tavrin.test"))
            a.tenants.append(north);
    s.places.append({QStringLiteral("north"), place(200, "North Traders Warehouse", "مستودع تجار الشمال", "NT-1"), QJsonArray{}});
    s.places.append({QStringLiteral("north"), place(201, "North Traders Outlet", "منفذ تجار الشمال", "NT-2"), QJsonArray{}});
}

} // namespace

std::shared_ptr<tavrin::testing::SessionBackend> installSessionDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto state = tavrin::testing::demoSessionBackend();
    // The tenant hosts of the default configuration (config/env.default.json).
    state->tenantHostSuffix = QStringLiteral("tavrin.test");
    addDemoPlaces(*state);
    tavrin::testing::grantLandingDemoModules(*state);
    tavrin::testing::installSessionRoutes(backend, state);
    return state;
}

void grantDemoPermission(tavrin::testing::SessionBackend& session, const QString& permission)
{
    // A holder without a permissions list gets one, and a permission already listed is not added
    // again, so repeated calls change nothing.
    const auto grant = [&permission](QJsonObject& holder) {
        QJsonArray granted = holder.value("permissions").toArray();
        if (!granted.contains(permission))
            granted.append(permission);
        holder.insert("permissions", granted);
    };
    grant(session.permissions);
    for (auto& account : session.accounts) {
        // toObject() returns a copy, so granting on it does not reach the account. The changed
        // tenants are collected in their old order and then replace the array.
        QJsonArray tenants;
        for (const auto& t : account.tenants) {
            QJsonObject tenant = t.toObject();
            grant(tenant);
            tenants.append(tenant);
        }
        account.tenants = tenants;
    }
}
