/*
 * Reads and writes the tenant, location and user tables. Each operation has a static function that
 * runs the SQL on an Executor, and a member function that hands the database a lambda calling it:
 * through run for a task, or through watch for a callback that receives results. The lambdas own
 * their arguments and hold no pointer to the DAO. Nested tenant values are stored as JSON text,
 * partly built by hand so that the keys keep a fixed order. Location and user are each read as one
 * optional row.
 */
#include "core/components/database/src/daos/tenant_dao.h"

namespace tavrin::db {

namespace {
// An empty optional becomes JSON null instead of a missing key, so the location text has the same
// keys whether or not a field is set.
template <class T>
QJsonValue orNull(const std::optional<T>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
} // namespace

QString LocationReference::toJsonText() const
{
    // QJsonObject sorts its keys; the stored form keeps this order, so write it by hand.
    const std::vector<std::pair<QString, QJsonValue>> fields{
        {QStringLiteral("id"), QJsonValue(id)},
        {QStringLiteral("nameAr"), nameAr},
        {QStringLiteral("nameEn"), nameEn},
        {QStringLiteral("storeCode"), orNull(storeCode)},
        {QStringLiteral("telephone"), orNull(telephone)},
        {QStringLiteral("cityId"), orNull(cityId)},
        {QStringLiteral("latitude"), orNull(latitude)},
        {QStringLiteral("longitude"), orNull(longitude)},
        {QStringLiteral("districtId"), orNull(districtId)},
        {QStringLiteral("streetId"), orNull(streetId)},
        {QStringLiteral("isActive"), isActive},
        {QStringLiteral("type"), orNull(type)},
        {QStringLiteral("code"), code},
        {QStringLiteral("addressText"), orNull(addressText)},
    };
    QStringList parts;
    for (const auto& [key, value] : fields) {
        // A lone value is serialized inside an array and the brackets are cut off again: the code
        // A1 gives ["A1"], six characters, and mid(1, 4) leaves "A1" with its quotes and any
        // escapes.
        QJsonArray wrapper{value};
        QString v = compactJson(wrapper);
        // Keys are written without escaping, which holds only while the names listed above are
        // plain letters.
        parts << QLatin1Char('"') + key + QStringLiteral("\":") + v.mid(1, v.size() - 2);
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

std::vector<TenantData> TenantDao::list(Executor& ex)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM tenant"), {}, &TenantTable::map);
}

void TenantDao::replaceAll(Executor& ex, const std::vector<TenantCompanion>& tenants)
{
    // The delete and the inserts share one transaction, so a failing insert brings the earlier
    // tenants back. An empty list just empties the table. With OrReplace, a later entry with an
    // equal key takes the place of an earlier one instead of failing the batch.
    ex.transaction([&] {
        ex.execute(QStringLiteral("DELETE FROM tenant"));
        for (const auto& t : tenants)
            ex.insert(TenantTable::info(), t, InsertMode::OrReplace);
    });
}

int TenantDao::clearAll(Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM tenant")); }

// Fills one companion from the flat fields, turns the nested ones into JSON text and updates the
// row whose tenant_id is t.id. Solutions and function type stay unset here because
// updateAccessProfile writes them; the permissions are written by both methods.
int TenantDao::updateMutableFields(Executor& ex, const TenantMutableFields& t)
{
    TenantCompanion c;
    c.domain = t.domain;
    c.companyNameAr = t.companyNameAr;
    c.companyNameEn = t.companyNameEn;
    c.companyDomain = t.companyDomain;
    c.companyTelephone = t.companyTelephone;
    c.secondaryColor = t.secondaryColor;
    c.primaryColor = t.primaryColor;
    c.gradientStartColor = t.gradientStartColor;
    c.gradientEndColor = t.gradientEndColor;
    c.role = t.role;
    c.employeId = t.employeId;
    c.permissionJson = compactJson(QJsonArray::fromStringList(t.permissions));
    c.logoArPath = t.logoArPath;
    c.logoSquarePath = t.logoSquarePath;
    c.logoEnPath = t.logoEnPath;
    c.vatNumber = t.vatNumber;
    c.commercialRegistration = t.commercialRegistration;
    // A tenant without a location passes an empty optional, not a JSON text full of nulls.
    c.locationJson = t.location ? std::optional<QString>(t.location->toJsonText()) : std::nullopt;
    // user_id first, then the optional keys, in this order.
    QString user = QStringLiteral("{\"user_id\":%1").arg(t.userId);
    // Uses the array wrapping of toJsonText, so quotes and backslashes in the text come out
    // escaped.
    auto jsonString = [](const QString& s) {
        const QString wrapped = compactJson(QJsonArray{s});
        return wrapped.mid(1, wrapped.size() - 2);
    };
    // An absent employeId or role drops its key, unlike the nulls kept in the location text:
    // userId 5 with role cashier and no employeId gives {"user_id":5,"role":"cashier"}.
    if (t.employeId)
        user += QStringLiteral(",\"employee_id_number\":") + jsonString(*t.employeId);
    if (t.role)
        user += QStringLiteral(",\"role\":") + jsonString(*t.role);
    c.userJson = user + QLatin1Char('}');
    QStringList departments;
    // The id goes in first, then name and flag in a single two-argument arg call. Chained calls
    // would let a name containing %3 be filled with the flag. Id 3, Sales, leader gives
    // {"id":3,"name":"Sales","is_leader":true}; no departments give [].
    for (const auto& d : t.departments)
        departments << QStringLiteral("{\"id\":%1,\"name\":%2,\"is_leader\":%3}")
                           .arg(d.id)
                           .arg(jsonString(d.name), d.isLeader ? QStringLiteral("true") : QStringLiteral("false"));
    c.departmentsJson = QLatin1Char('[') + departments.join(QLatin1Char(',')) + QLatin1Char(']');
    c.updatedAt = ex.now();
    return ex.update(TenantTable::info(), c, QStringLiteral("tenant_id = ?"), {t.id});
}

int TenantDao::updateAccessProfile(Executor& ex, const QString& tenantId, const QStringList& permissions,
                                   const QJsonArray& solutions, const std::optional<QString>& functionTypeJson)
{
    TenantCompanion c;
    // Permissions take the same array form as in updateMutableFields, so a reader need not know
    // which of the two wrote last.
    c.permissionJson = compactJson(QJsonArray::fromStringList(permissions));
    c.solutionsJson = compactJson(solutions);
    c.functionTypeJson = functionTypeJson;
    c.updatedAt = ex.now();
    return ex.update(TenantTable::info(), c, QStringLiteral("tenant_id = ?"), {tenantId});
}

QCoro::Task<DbResult<std::vector<TenantData>>> TenantDao::list()
{
    // The Executor argument selects the static overload, so the lambda needs no capture.
    return m_db.run<std::vector<TenantData>>([](Executor& ex) { return list(ex); });
}
WatchHandle TenantDao::watch(QObject* context, std::function<void(const DbResult<std::vector<TenantData>>&)> onResult)
{
    // The table name here must be the one the query reads, since it is what ties the watch to that
    // table.
    return m_db.watch<std::vector<TenantData>>({QStringLiteral("tenant")}, [](Executor& ex) { return list(ex); }, context,
                                               std::move(onResult));
}
QCoro::Task<DbResult<void>> TenantDao::replaceAll(std::vector<TenantCompanion> tenants)
{
    // The list is moved into the lambda, so the returned task does not depend on the caller's
    // vector.
    return m_db.run<void>([t = std::move(tenants)](Executor& ex) { replaceAll(ex, t); });
}
QCoro::Task<DbResult<int>> TenantDao::clearAll()
{
    return m_db.run<int>([](Executor& ex) { return clearAll(ex); });
}
QCoro::Task<DbResult<int>> TenantDao::updateMutableFields(TenantMutableFields tenant)
{
    return m_db.run<int>([t = std::move(tenant)](Executor& ex) { return updateMutableFields(ex, t); });
}
QCoro::Task<DbResult<int>> TenantDao::updateAccessProfile(QString tenantId, QStringList permissions, QJsonArray solutions,
                                                          std::optional<QString> functionTypeJson)
{
    // Capturing by value gives the lambda its own copies of the four arguments, which end with
    // this call.
    return m_db.run<int>([=](Executor& ex) { return updateAccessProfile(ex, tenantId, permissions, solutions, functionTypeJson); });
}

std::optional<LocationData> LocationDao::get(Executor& ex)
{
    // The query has no LIMIT; it relies on upsert keeping the location in row 1.
    return singleOrNone(ex.selectRows(QStringLiteral("SELECT * FROM location"), {}, &LocationTable::map));
}
void LocationDao::upsert(Executor& ex, const LocationCompanion& location)
{
    // The key is SQLite's row id, whose column default is never used: without an explicit 1 a
    // second binding would add row 2 instead of replacing row 1.
    LocationCompanion c = location;
    // An id set by the caller is kept, so a value other than 1 addresses another row.
    if (!c.id.present)
        c.id = qint64(1);
    ex.upsert(LocationTable::info(), c);
}
int LocationDao::clear(Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM location")); }

QCoro::Task<DbResult<std::optional<LocationData>>> LocationDao::get()
{
    return m_db.run<std::optional<LocationData>>([](Executor& ex) { return get(ex); });
}
WatchHandle LocationDao::watch(QObject* context, std::function<void(const DbResult<std::optional<LocationData>>&)> onResult)
{
    return m_db.watch<std::optional<LocationData>>({QStringLiteral("location")}, [](Executor& ex) { return get(ex); }, context,
                                                   std::move(onResult));
}
QCoro::Task<DbResult<void>> LocationDao::upsert(LocationCompanion location)
{
    return m_db.run<void>([l = std::move(location)](Executor& ex) { upsert(ex, l); });
}
QCoro::Task<DbResult<int>> LocationDao::clear()
{
    return m_db.run<int>([](Executor& ex) { return clear(ex); });
}

std::optional<UserData> UserDao::get(Executor& ex)
{
    // LIMIT 1 means that at most one row is mapped, however many the table holds.
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM \"user\" LIMIT 1"), {}, &UserTable::map);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}
void UserDao::upsert(Executor& ex, const UserCompanion& user)
{
    // The table is emptied before the insert, so one user remains whatever key the new row has.
    // The transaction restores the previous user if the insert fails.
    ex.transaction([&] {
        ex.execute(QStringLiteral("DELETE FROM \"user\""));
        ex.insert(UserTable::info(), user);
    });
}
int UserDao::clear(Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM \"user\"")); }

QCoro::Task<DbResult<std::optional<UserData>>> UserDao::get()
{
    return m_db.run<std::optional<UserData>>([](Executor& ex) { return get(ex); });
}
WatchHandle UserDao::watch(QObject* context, std::function<void(const DbResult<std::optional<UserData>>&)> onResult)
{
    // The watch takes the bare table name, without the quotes used in the SQL.
    return m_db.watch<std::optional<UserData>>({QStringLiteral("user")}, [](Executor& ex) { return get(ex); }, context,
                                               std::move(onResult));
}
QCoro::Task<DbResult<void>> UserDao::upsert(UserCompanion user)
{
    return m_db.run<void>([u = std::move(user)](Executor& ex) { upsert(ex, u); });
}
QCoro::Task<DbResult<int>> UserDao::clear()
{
    return m_db.run<int>([](Executor& ex) { return clear(ex); });
}

} // namespace tavrin::db
