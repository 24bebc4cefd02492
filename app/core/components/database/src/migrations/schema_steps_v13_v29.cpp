// Upgrade steps for versions 13 to 29.
#include "core/components/database/src/migrations/migration_steps.h"
#include "core/components/database/src/migrations/migration_utils.h"
#include "core/components/database/src/tables/all_tables.h"

#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::db::migration {

namespace {

// Tells NULL apart from stored values before any reader is called, because the readers treat it
// differently: readText gives an empty string for NULL, while readInteger and readReal throw.
bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

// Text columns: the stored value's text form, NULL stays NULL.
SqlValue text(const ResultRow& r, const char* column)
{
    const SqlValue v = r.value(QString::fromLatin1(column));
    return isNull(v) ? SqlValue{} : SqlValue{readText(v)};
}

// The fallback replaces NULL only; a stored empty string counts as a value and is kept.
SqlValue textOr(const ResultRow& r, const char* column, const QString& fallback)
{
    const SqlValue v = text(r, column);
    return isNull(v) ? SqlValue{fallback} : v;
}

// Integer columns: NULL, or a value the integer rule cannot read, gives NULL.
SqlValue integer(const ResultRow& r, const char* column)
{
    const SqlValue v = r.value(QString::fromLatin1(column));
    // NULL has to be caught before readInteger, which would run into a std::get on the wrong
    // alternative and throw std::bad_variant_access, not the DbException handled below.
    if (isNull(v))
        return {};
    try {
        return readInteger(v);
    } catch (const DbException&) {
        return {};
    }
}

// Integers are widened to double, but readReal refuses text, so a latitude stored as the text
// '24.7' comes out as NULL and the upgrade goes on.
SqlValue real(const ResultRow& r, const char* column)
{
    const SqlValue v = r.value(QString::fromLatin1(column));
    if (isNull(v))
        return {};
    try {
        return readReal(v);
    } catch (const DbException&) {
        return {};
    }
}

// 1 is true; anything else, NULL included, is false.
SqlValue flag(const ResultRow& r, const char* column)
{
    const SqlValue v = r.value(QString::fromLatin1(column));
    const auto* i = std::get_if<qint64>(&v);
    // The result always holds a qint64, so callers can take it out with std::get<qint64>. A real
    // 1.0 or the text 'true' gives 0, since neither is stored as an integer.
    return qint64(i && *i == 1 ? 1 : 0);
}

// Writes one column value as JSON according to its stored type: the integer 5 gives 5, the real
// 24.0 gives 24.0, and a text gets quotes and escapes. NULL and blobs both end up as null.
QString jsonOf(const SqlValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v))
        return valueText(*d);
    if (const auto* s = std::get_if<QString>(&v)) {
        const QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{*s}).toJson(QJsonDocument::Compact));
        return wrapped.mid(1, wrapped.size() - 2);
    }
    return QStringLiteral("null");
}

// Builds the text that step 19 stores in the tenant's location_json. The pairs are joined by hand,
// so the keys keep the order of the list, where a QJsonObject would sort them. isActive becomes a
// JSON boolean; the other fields follow their stored type through jsonOf.
QString locationReference(const ResultRow& r)
{
    const std::vector<std::pair<const char*, const char*>> fields{
        {"id", "location_id"},       {"nameAr", "name_ar"},       {"nameEn", "name_en"},         {"storeCode", "store_code"},
        {"telephone", "telephone"},  {"cityId", "city_id"},       {"latitude", "latitude"},      {"longitude", "longitude"},
        {"districtId", "district_id"}, {"streetId", "street_id"}, {"isActive", "is_active"},     {"type", "type"},
        {"code", "code"},            {"addressText", "address_text"}};
    QStringList parts;
    for (const auto& [key, column] : fields) {
        QString value;
        if (QLatin1String(key) == QLatin1String("isActive"))
            value = std::get<qint64>(flag(r, column)) == 1 ? QStringLiteral("true") : QStringLiteral("false");
        else
            value = jsonOf(r.value(QString::fromLatin1(column)));
        // The two-argument arg() fills both places in a single pass, so a "%1" that happens to
        // stand inside an address is left as it is.
        parts << QStringLiteral("\"%1\":%2").arg(QString::fromLatin1(key), value);
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

void put(ColumnValues& v, const char* column, SqlValue value) { v.emplace_back(QString::fromLatin1(column), std::move(value)); }

// A required value missing leaves the column out, so validation leaves the row behind.
void putRequired(ColumnValues& v, const char* column, SqlValue value)
{
    if (!isNull(value))
        put(v, column, std::move(value));
}

// Copies the columns that both ways of rebuilding the tenant table share. The telephone number is
// left to the callers, because step 19 finds it in telephone_no and the later steps in
// company_telephone. A missing logo_square_path becomes an empty text, so it does not cost the
// tenant its row.
void tenantIdentity(ColumnValues& v, const ResultRow& r)
{
    for (const char* column : {"tenant_id", "domain", "company_domain", "company_name_ar", "company_name_en", "primary_color",
                               "secondary_color", "gradient_start_color", "gradient_end_color"})
        putRequired(v, column, text(r, column));
    put(v, "logo_square_path", textOr(r, "logo_square_path", QString()));
}

// Gives nullopt when the query finds nothing. Without an ORDER BY or a filter on id, the first row
// is simply the one SQLite returns first.
std::optional<ResultRow> firstRow(Executor& ex, const QString& sql)
{
    auto rows = guardedSelect(ex, sql);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Collects the whole table in memory before rebuildTable is called, so no read depends on the
// table while it is being replaced. The switch is false for step 20, which comes before step 26
// makes sure departments_json exists, and true for step 27, where leaving out the two columns
// would lose their content.
void rebuildAllTenants(Executor& ex, bool carryDepartmentsAndUser)
{
    std::vector<ColumnValues> rows;
    for (const auto& r : guardedSelect(ex, QStringLiteral("SELECT * FROM tenant"))) {
        ColumnValues v;
        tenantIdentity(v, r);
        for (const char* column : {"company_telephone", "role", "employe_id", "logo_ar_path", "logo_en_path", "device_id",
                                   "device_name", "vat_number", "commercial_registration", "location_json"})
            put(v, column, text(r, column));
        put(v, "permission_json", textOr(r, "permission_json", QStringLiteral("[]")));
        put(v, "is_user_device", flag(r, "is_user_device"));
        if (carryDepartmentsAndUser) {
            put(v, "departments_json", textOr(r, "departments_json", QStringLiteral("[]")));
            put(v, "user_json", text(r, "user_json"));
        }
        rows.push_back(std::move(v));
    }
    rebuildTable(ex, TenantTable::info(), rows);
}

// Carries over one user at most: only the first row of the select is passed on, and an empty
// result rebuilds the table with no rows. The row's old id is not copied.
void rebuildUserFrom(Executor& ex, const QString& select)
{
    std::vector<ColumnValues> rows;
    if (auto r = firstRow(ex, select)) {
        ColumnValues v;
        putRequired(v, "user_id", integer(*r, "user_id"));
        putRequired(v, "name", text(*r, "name"));
        put(v, "email", text(*r, "email"));
        put(v, "phone_number", text(*r, "phone_number"));
        rows.push_back(std::move(v));
    }
    rebuildTable(ex, UserTable::info(), rows);
}

struct Stores {
    std::shared_ptr<PreferencesDao> prefs;
    std::shared_ptr<SecureStore> secure;
};

// Both stores or neither: if one is absent, the steps that move session values return without
// touching the other, so a value is never half moved between the two.
std::optional<Stores> stores(MigrationContext& c)
{
    const auto& s = c.db.services();
    if (!s.preferences || !s.secureStore)
        return std::nullopt;
    return Stores{s.preferences, s.secureStore};
}

// Turns a failed store call into an exception, so the remaining lines of a step do not run after a
// failure. In the steps below this keeps an old key from being deleted when the copy of its value
// could not be written.
template <class R>
void check(const R& result)
{
    if (!result)
        throw DbException(DbError::Kind::SecureStore, result.error());
}

// Separates failure from absence: a failed read throws in check, while a key that holds nothing
// comes back as an empty result for the caller to test.
template <class T>
T value(SecureResult<T> result)
{
    check(result);
    return std::move(*result);
}

} // namespace

void migrateToV16(MigrationContext& c)
{
    // Step 11 adds qr_code_data only to an orders table that has neither name. A table already
    // carrying pos_order_qr_code has nothing to rename, and the ALTER would fail on the missing
    // column.
    if (c.ex.tableColumns(QStringLiteral("orders")).contains(QStringLiteral("qr_code_data")))
        c.ex.executeScript(QStringLiteral("ALTER TABLE orders RENAME COLUMN qr_code_data TO pos_order_qr_code"));
}

void migrateToV19(MigrationContext& c)
{
    auto& ex = c.ex;
    {
        // The tenant comes before the location because its location_json is made from the location
        // row in the old layout, which the last block of this step replaces. Only the rows with id
        // 1 are carried over; without a location row, location_json is NULL.
        const auto tenant = firstRow(ex, QStringLiteral("SELECT * FROM tenant WHERE id = 1"));
        const auto location = firstRow(ex, QStringLiteral("SELECT * FROM location WHERE id = 1"));
        std::vector<ColumnValues> rows;
        if (tenant) {
            ColumnValues v;
            tenantIdentity(v, *tenant);
            put(v, "company_telephone", text(*tenant, "telephone_no"));
            for (const char* column : {"logo_ar_path", "logo_en_path", "device_id", "device_name", "vat_number", "commercial_registration"})
                put(v, column, text(*tenant, column));
            put(v, "is_user_device", flag(*tenant, "is_user_device"));
            put(v, "location_json", location ? SqlValue{locationReference(*location)} : SqlValue{});
            rows.push_back(std::move(v));
        }
        rebuildTable(ex, TenantTable::info(), rows);
    }
    rebuildUserFrom(ex, QStringLiteral("SELECT * FROM user WHERE id = 1"));
    {
        std::vector<ColumnValues> rows;
        if (const auto r = firstRow(ex, QStringLiteral("SELECT * FROM location WHERE id = 1"))) {
            ColumnValues v;
            // A location without a readable location_id, or without either name or the code, is
            // not carried over. The columns in the loops after these may be NULL.
            putRequired(v, "location_id", integer(*r, "location_id"));
            for (const char* column : {"name_ar", "name_en", "code"})
                putRequired(v, column, text(*r, column));
            for (const char* column : {"store_code", "telephone", "type", "email", "address_text"})
                put(v, column, text(*r, column));
            for (const char* column : {"city_id", "district_id", "street_id", "location_user_id"})
                put(v, column, integer(*r, column));
            put(v, "latitude", real(*r, "latitude"));
            put(v, "longitude", real(*r, "longitude"));
            put(v, "is_active", flag(*r, "is_active"));
            rows.push_back(std::move(v));
        }
        rebuildTable(ex, LocationTable::info(), rows);
    }
}

void migrateToV20(MigrationContext& c) { rebuildAllTenants(c.ex, false); }
// Unlike step 20 this carries departments_json and user_json, which may hold data by now.
void v27DropCanChangeLocation(MigrationContext& c) { rebuildAllTenants(c.ex, true); }
// Step 19 picks the user with id 1; here there is no filter, so the first row counts whatever its
// id is.
void v28DropCanSetLocation(MigrationContext& c) { rebuildUserFrom(c.ex, QStringLiteral("SELECT * FROM user")); }

void migrateToV21(MigrationContext& c)
{
    const auto s = stores(c);
    if (!s)
        return;
    struct Tenant {
        QString tenantId, deviceId;
        std::optional<QString> deviceName;
        bool userDevice;
    };
    // The tenant table is read only for a session that names neither a tenant nor a mode.
    auto named = std::make_shared<bool>(false);
    // The answer leaves the task through a shared flag that is read right after the call, so this
    // relies on callHome finishing the task before it returns.
    c.db.callHome([s = *s, named]() -> QCoro::Task<void> {
        *named = s.prefs->stringEntry(keys::activeTenantId).read() || s.prefs->stringEntry(keys::deviceMode).read();
        co_return;
    });
    const bool sessionNamesTenantOrMode = *named;
    std::optional<Tenant> withDevice;
    // The rows are read here, outside the task, and only the extracted values are handed to it.
    // The first tenant with a device_id wins.
    const auto tenantRows = sessionNamesTenantOrMode ? std::vector<ResultRow>{} : guardedSelect(c.ex, QStringLiteral("SELECT * FROM tenant"));
    for (const auto& r : tenantRows) {
        const SqlValue deviceId = r.value(QStringLiteral("device_id"));
        if (isNull(deviceId))
            continue;
        const SqlValue name = text(r, "device_name");
        withDevice = Tenant{readText(r.value(QStringLiteral("tenant_id"))), readText(deviceId),
                            isNull(name) ? std::nullopt : std::optional<QString>(std::get<QString>(name)),
                            std::get<qint64>(flag(r, "is_user_device")) == 1};
        break;
    }
    c.db.callHome([s = *s, withDevice]() -> QCoro::Task<void> {
        auto& prefs = *s.prefs;
        auto& secure = *s.secure;
        // In each of these blocks a value already stored under the new key wins over the legacy
        // one. An empty legacy token is not copied, whereas email and password are copied even
        // when empty.
        if (!value(co_await secure.read(keys::token))) {
            const auto legacy = value(co_await CacheManager::getString(secure, QStringLiteral("token")));
            if (legacy && !legacy->isEmpty())
                check(co_await secure.write(keys::token, *legacy));
        }
        if (!prefs.boolEntry(keys::isLoggedIn).read()) {
            if (const auto login = value(co_await CacheManager::getBool(secure, QStringLiteral("login"))))
                check(prefs.boolEntry(keys::isLoggedIn).set(*login));
        }
        if (!prefs.stringEntry(keys::savedEmail).read()) {
            if (const auto email = value(co_await CacheManager::getString(secure, QStringLiteral("email"))))
                check(prefs.stringEntry(keys::savedEmail).set(*email));
        }
        if (!value(co_await secure.read(keys::savedPass))) {
            if (const auto pass = value(co_await CacheManager::getString(secure, QStringLiteral("pass"))))
                check(co_await secure.write(keys::savedPass, *pass));
        }
        if (!prefs.stringEntry(keys::activeTenantId).read() && !prefs.stringEntry(keys::deviceMode).read() && withDevice) {
            check(prefs.stringEntry(keys::activeTenantId).set(withDevice->tenantId));
            // A tenant with is_user_device 1 gives "locationPersonal"; 0 or NULL gives "store".
            // Step 23 compares against these same two words, so they have to stay identical in
            // both places.
            check(prefs.stringEntry(keys::deviceMode)
                      .set(withDevice->userDevice ? QStringLiteral("locationPersonal") : QStringLiteral("store")));
            check(prefs.stringEntry(keys::deviceId).set(withDevice->deviceId));
            if (withDevice->deviceName)
                check(prefs.stringEntry(keys::deviceName).set(*withDevice->deviceName));
        }
    });
}

void migrateToV22(MigrationContext& c)
{
    const auto s = stores(c);
    if (!s)
        return;
    c.db.callHome([s = *s]() -> QCoro::Task<void> {
        // The device id has to be copied before the loop below deletes its legacy key. Token,
        // login, email and pass were taken over in step 21, which is why the two steps cannot
        // trade places.
        if (!s.prefs->stringEntry(keys::deviceUuid).read()) {
            const auto uuid = value(co_await CacheManager::getString(*s.secure, QStringLiteral("device_uuid")));
            if (uuid && !uuid->isEmpty())
                check(s.prefs->stringEntry(keys::deviceUuid).set(*uuid));
        }
        for (const char* key : {"token", "login", "introOff", "email", "pass", "userToken", "device_uuid", "user", "role", "employeeID"}) {
            const QString k = QString::fromLatin1(key);
            if (value(co_await CacheManager::containsKey(*s.secure, k)))
                check(co_await CacheManager::remove(*s.secure, k));
        }
    });
}

void migrateToV23(MigrationContext& c)
{
    const auto s = stores(c);
    if (!s)
        return;
    c.db.callHome([s = *s]() -> QCoro::Task<void> {
        // Without a stored token nothing is changed, not even the logged-in flag. With one, the
        // two device modes lose the token and are marked as logged out; another mode, or none,
        // keeps its session.
        if (!value(co_await s.secure->read(keys::token)))
            co_return;
        const QString mode = s.prefs->stringEntry(keys::deviceMode).read().value_or(QString());
        if (mode == QLatin1String("store") || mode == QLatin1String("locationPersonal")) {
            check(co_await s.secure->remove(keys::token));
            check(s.prefs->boolEntry(keys::isLoggedIn).set(false));
        }
    });
}

void migrateToV25(MigrationContext& c)
{
    const auto s = stores(c);
    if (!s)
        return;
    c.db.callHome([s = *s]() -> QCoro::Task<void> {
        const QString key = QStringLiteral("session.first_entry");
        if (value(co_await CacheManager::containsKey(*s.secure, key)))
            check(co_await CacheManager::remove(*s.secure, key));
    });
}

void v26TenantDepartments(MigrationContext& c)
{
    // Steps 19 and 20 build tenant from the current definition, so on a longer upgrade the column
    // can already be there.
    addColumnIfMissing(c.ex, TenantTable::info(), QStringLiteral("departments_json"));
    // Step 27 replaces only NULL with an empty list, so empty texts have to be turned into '[]'
    // here.
    c.ex.execute(QStringLiteral("UPDATE tenant SET departments_json = '[]' WHERE departments_json IS NULL OR departments_json = ''"));
}

void v29TenantAccessProfile(MigrationContext& c)
{
    // Rows that exist already get no value for either column from this step.
    addColumnIfMissing(c.ex, TenantTable::info(), QStringLiteral("solutions_json"));
    addColumnIfMissing(c.ex, TenantTable::info(), QStringLiteral("function_type_json"));
}

} // namespace tavrin::db::migration
