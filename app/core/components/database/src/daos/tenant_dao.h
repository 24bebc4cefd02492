/*
 * Declares the access classes for the tenant, location and user tables, and the plain structs that
 * carry a tenant update into them. Member functions start work on the database and return a task
 * or a watch handle, while the static overloads do the same work directly on an Executor the
 * caller already holds. The structs keep the session's own entity types out of this layer; their
 * nested parts end up as JSON text in the tenant row.
 */
#pragma once

#include "core/components/database/src/daos/dao_support.h"

namespace tavrin::db {

// What the tenant DAO reads of the session's entities; the session layer fills these from
// its own TenantEntity, LocationEntity and DepartmentEntity.
struct LocationReference {
    // Fields without an optional are written with their defaults when left alone: 0, an empty
    // string or false, not null.
    qint64 id = 0;
    QString nameAr, nameEn;
    std::optional<QString> storeCode, telephone;
    std::optional<qint64> cityId;
    std::optional<double> latitude, longitude;
    std::optional<qint64> districtId, streetId;
    bool isActive = false;
    std::optional<QString> type;
    QString code;
    std::optional<QString> addressText;

    // {"id", "nameAr", ... "addressText"} in this order, nulls kept.
    [[nodiscard]] QString toJsonText() const;
};

// One element of the departments JSON array, stored there as id, name and is_leader.
struct DepartmentFields {
    qint64 id = 0;
    QString name;
    bool isLeader = false;
};

// Input of updateMutableFields. It describes the whole set of fields, not a difference: every
// member except id is written on each call, so a caller must fill in unchanged values too.
struct TenantMutableFields {
    // Selects the row to update and is not itself written.
    QString id; // the tenant id
    QString domain;
    // Stored only inside the user JSON, as user_id.
    qint64 userId = 0;
    QString companyNameAr, companyNameEn, companyDomain;
    std::optional<QString> companyTelephone;
    QString secondaryColor, primaryColor, gradientStartColor, gradientEndColor;
    // Role and employeId are each written twice, to their own field and into the user JSON, where
    // employeId has the key employee_id_number.
    std::optional<QString> role, employeId, logoArPath, logoEnPath;
    QString logoSquarePath;
    std::optional<LocationReference> location;
    QStringList permissions;
    std::vector<DepartmentFields> departments;
    std::optional<QString> vatNumber, commercialRegistration;
};

// Access to the tenant table, which can hold several tenants; the two update methods touch only
// the row with the given tenant id.
class TenantDao {
public:
    explicit TenantDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<std::vector<TenantData>>> list();
    WatchHandle watch(QObject* context, std::function<void(const DbResult<std::vector<TenantData>>&)> onResult);
    QCoro::Task<DbResult<void>> replaceAll(std::vector<TenantCompanion> tenants);
    QCoro::Task<DbResult<int>> clearAll();
    QCoro::Task<DbResult<int>> updateMutableFields(TenantMutableFields tenant);
    // `solutions`: one {"id", "name"} object each; `functionTypeJson`: the function type's JSON
    // text ("key", "label", "features"), stored as given so its keys keep their order, or none.
    QCoro::Task<DbResult<int>> updateAccessProfile(QString tenantId, QStringList permissions, QJsonArray solutions,
                                                   std::optional<QString> functionTypeJson);

    static std::vector<TenantData> list(Executor& ex);
    static void replaceAll(Executor& ex, const std::vector<TenantCompanion>& tenants);
    static int clearAll(Executor& ex);
    static int updateMutableFields(Executor& ex, const TenantMutableFields& tenant);
    static int updateAccessProfile(Executor& ex, const QString& tenantId, const QStringList& permissions,
                                   const QJsonArray& solutions, const std::optional<QString>& functionTypeJson);

private:
    // Held by reference, so the database must outlive this object.
    AppDatabase& m_db;
};

// Access to the current location. Writing without an id replaces row 1, so repeated calls do not
// add rows.
class LocationDao {
public:
    explicit LocationDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<std::optional<LocationData>>> get();
    WatchHandle watch(QObject* context, std::function<void(const DbResult<std::optional<LocationData>>&)> onResult);
    QCoro::Task<DbResult<void>> upsert(LocationCompanion location);
    QCoro::Task<DbResult<int>> clear();

    static std::optional<LocationData> get(Executor& ex);
    static void upsert(Executor& ex, const LocationCompanion& location);
    static int clear(Executor& ex);

private:
    AppDatabase& m_db;
};

// Access to the current user. Unlike the location's, its upsert deletes whatever is stored and
// inserts the new row.
class UserDao {
public:
    explicit UserDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<std::optional<UserData>>> get();
    WatchHandle watch(QObject* context, std::function<void(const DbResult<std::optional<UserData>>&)> onResult);
    QCoro::Task<DbResult<void>> upsert(UserCompanion user);
    QCoro::Task<DbResult<int>> clear();

    static std::optional<UserData> get(Executor& ex);
    static void upsert(Executor& ex, const UserCompanion& user);
    static int clear(Executor& ex);

private:
    AppDatabase& m_db;
};

} // namespace tavrin::db
