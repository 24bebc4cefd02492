/*
 * Moves session data between the database tables and the types the session code uses. Reads run a
 * query on the database, convert the records there and hand back plain values; a write gathers all
 * the parts of a change into one transaction. Watches convert each new result before passing it to
 * the subscriber. A failed read or write surfaces as an exception in the awaiting coroutine, while
 * a failed watch result is dropped. Tenant JSON columns travel as text, except in an update of the
 * mutable fields, which needs them decoded.
 */
#include "core/app_session/data/db_session_rows.h"

#include "core/app_session/data/session_mappers.h"
#include "core/components/database/database.h"

#include <stdexcept>

namespace tavrin::session {

namespace {

// The braces fill UserInfo by position, so the order here must follow its declaration: id, name,
// email, phone number.
UserInfo toEntity(const db::UserData& d) { return {d.userId, d.name, d.email, d.phoneNumber}; }

// JSON columns are copied as raw text and not checked; tenantRowToEntity decodes them later and
// deals with malformed ones.
TenantRow toRow(const db::TenantData& d)
{
    TenantRow r;
    r.tenantId = d.tenantId;
    r.domain = d.domain;
    r.companyNameAr = d.companyNameAr;
    r.companyNameEn = d.companyNameEn;
    r.companyDomain = d.companyDomain;
    r.companyTelephone = d.companyTelephone;
    r.secondaryColor = d.secondaryColor;
    r.primaryColor = d.primaryColor;
    r.gradientStartColor = d.gradientStartColor;
    r.gradientEndColor = d.gradientEndColor;
    r.role = d.role;
    r.employeId = d.employeId;
    r.permissionJson = d.permissionJson;
    r.logoArPath = d.logoArPath;
    r.logoSquarePath = d.logoSquarePath;
    r.logoEnPath = d.logoEnPath;
    r.vatNumber = d.vatNumber;
    r.commercialRegistration = d.commercialRegistration;
    r.locationJson = d.locationJson;
    r.userJson = d.userJson;
    r.departmentsJson = d.departmentsJson;
    r.solutionsJson = d.solutionsJson;
    r.functionTypeJson = d.functionTypeJson;
    return r;
}

// Unlike the JSON form of a location inside a tenant row, this table also carries the account
// fields, email and locationUserId.
LocationEntity toEntity(const db::LocationData& d)
{
    LocationEntity r;
    r.id = d.locationId;
    r.nameAr = d.nameAr;
    r.nameEn = d.nameEn;
    r.storeCode = d.storeCode;
    r.telephone = d.telephone;
    r.cityId = d.cityId;
    r.latitude = d.latitude;
    r.longitude = d.longitude;
    r.districtId = d.districtId;
    r.streetId = d.streetId;
    r.isActive = d.isActive;
    r.type = d.type;
    r.code = d.code;
    r.locationUserId = d.locationUserId;
    r.email = d.email;
    r.addressText = d.addressText;
    return r;
}

// insert takes the id and name; the two remaining columns are assigned afterwards. The other
// toCompanion overloads follow the same split.
db::UserCompanion toCompanion(const UserInfo& r)
{
    auto c = db::UserCompanion::insert(r.id, r.name);
    c.email = r.email;
    c.phoneNumber = r.phoneNumber;
    return c;
}

db::TenantCompanion toCompanion(const TenantRow& r)
{
    // These arguments are matched by position and several are alike in kind, so swapping two, such
    // as the secondary and primary colours, could compile and store them in each other's column.
    auto c = db::TenantCompanion::insert(r.tenantId, r.domain, r.companyNameAr, r.companyNameEn, r.companyDomain,
                                         r.secondaryColor, r.primaryColor, r.gradientStartColor, r.gradientEndColor,
                                         r.logoSquarePath);
    c.companyTelephone = r.companyTelephone;
    c.role = r.role;
    c.employeId = r.employeId;
    c.permissionJson = r.permissionJson;
    c.logoArPath = r.logoArPath;
    c.logoEnPath = r.logoEnPath;
    c.vatNumber = r.vatNumber;
    c.commercialRegistration = r.commercialRegistration;
    c.locationJson = r.locationJson;
    c.userJson = r.userJson;
    c.departmentsJson = r.departmentsJson;
    c.solutionsJson = r.solutionsJson;
    c.functionTypeJson = r.functionTypeJson;
    return c;
}

db::LocationCompanion toCompanion(const LocationEntity& r)
{
    auto c = db::LocationCompanion::insert(r.id, r.nameAr, r.nameEn, r.isActive, r.code);
    c.storeCode = r.storeCode;
    c.telephone = r.telephone;
    c.cityId = r.cityId;
    c.latitude = r.latitude;
    c.longitude = r.longitude;
    c.districtId = r.districtId;
    c.streetId = r.streetId;
    c.type = r.type;
    c.locationUserId = r.locationUserId;
    c.email = r.email;
    c.addressText = r.addressText;
    return c;
}

// Goes through the entity so that the JSON columns arrive decoded and the per-tenant user fields
// take effect. With a role column of "a" and a userJson role of "b", the update carries "b". A
// column that does not decode contributes its default. Solutions and the function type are not
// copied here; write passes those through the access profile.
db::TenantMutableFields toMutable(const TenantRow& row)
{
    const TenantEntity t = tenantRowToEntity(row);
    db::TenantMutableFields m;
    m.id = t.id;
    m.domain = t.domain;
    m.userId = t.userId;
    m.companyNameAr = t.companyNameAr;
    m.companyNameEn = t.companyNameEn;
    m.companyDomain = t.companyDomain;
    m.companyTelephone = t.companyTelephone;
    m.secondaryColor = t.secondaryColor;
    m.primaryColor = t.primaryColor;
    m.gradientStartColor = t.gradientStartColor;
    m.gradientEndColor = t.gradientEndColor;
    m.role = t.role;
    m.employeId = t.employeId;
    m.logoArPath = t.logoArPath;
    m.logoEnPath = t.logoEnPath;
    m.logoSquarePath = t.logoSquarePath;
    // The reference is filled by position and leaves out email and locationUserId. Without a
    // decoded location, m.location keeps its default.
    if (t.location) {
        const auto& l = *t.location;
        m.location = db::LocationReference{l.id,       l.nameAr,   l.nameEn,     l.storeCode, l.telephone, l.cityId, l.latitude,
                                           l.longitude, l.districtId, l.streetId, l.isActive,  l.type,      l.code,   l.addressText};
    }
    m.permissions = t.permissions;
    for (const auto& d : t.departments)
        m.departments.push_back({d.id, d.name, d.isLeader});
    m.vatNumber = t.vatNumber;
    m.commercialRegistration = t.commercialRegistration;
    return m;
}

// Bridges the database's result type and the exceptions used by the session code. It takes the
// result by value so that the content can be moved out rather than copied.
template <class T>
T valueOrThrow(db::DbResult<T> r)
{
    if (!r)
        throw std::runtime_error(r.error().message.toStdString());
    return std::move(*r);
}

} // namespace

DbSessionRows::DbSessionRows(std::shared_ptr<db::AppDatabase> database) : m_db(std::move(database)) {}
DbSessionRows::~DbSessionRows() = default;

QCoro::Task<std::optional<UserInfo>> DbSessionRows::user()
{
    // Named first: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<std::optional<UserInfo>(db::Executor&)> work = [](db::Executor& ex) -> std::optional<UserInfo> {
        // An empty table is not an error: it yields nullopt, while a failed query throws from
        // valueOrThrow.
        const auto d = db::UserDao::get(ex);
        if (!d)
            return std::nullopt;
        return toEntity(*d);
    };
    auto r = co_await m_db->run<std::optional<UserInfo>>(std::move(work));
    co_return valueOrThrow(std::move(r));
}

QCoro::Task<std::vector<TenantRow>> DbSessionRows::tenants()
{
    std::function<std::vector<TenantRow>(db::Executor&)> work = [](db::Executor& ex) {
        std::vector<TenantRow> out;
        // The conversion happens inside the work, so only finished rows leave it, in the order the
        // DAO lists them.
        for (const auto& d : db::TenantDao::list(ex))
            out.push_back(toRow(d));
        return out;
    };
    auto r = co_await m_db->run<std::vector<TenantRow>>(std::move(work));
    co_return valueOrThrow(std::move(r));
}

QCoro::Task<std::optional<LocationEntity>> DbSessionRows::location()
{
    // The explicit return type is required: one branch returns nullopt and the other an entity,
    // from which no common type could be deduced.
    std::function<std::optional<LocationEntity>(db::Executor&)> work = [](db::Executor& ex) -> std::optional<LocationEntity> {
        const auto d = db::LocationDao::get(ex);
        if (!d)
            return std::nullopt;
        return toEntity(*d);
    };
    auto r = co_await m_db->run<std::optional<LocationEntity>>(std::move(work));
    co_return valueOrThrow(std::move(r));
}

// The steps run in a fixed order within one transaction. Tenants are replaced before the mutable
// fields and the access profile are applied, so a change holding all three updates the new rows;
// the other way round, the replacement would discard those updates.
QCoro::Task<> DbSessionRows::write(SessionRowChange change)
{
    // The change is captured by copy because the work outlives this statement and std::function
    // needs a copyable callable.
    std::function<bool(db::Executor&)> work = [change](db::Executor& ex) {
        // A new value wins over the clear flag: with both set, the table is cleared and then
        // filled. With neither set, the table is left alone. Clearing first means no earlier user
        // remains beside the new one.
        if (change.clearUser || change.user) {
            db::UserDao::clear(ex);
            if (change.user)
                db::UserDao::upsert(ex, toCompanion(*change.user));
        }
        // With only clearTenants set, value_or supplies an empty list, so replaceAll leaves no
        // tenants. An empty tenants list has the same effect, whereas an unset one without the
        // flag skips the step.
        if (change.clearTenants || change.tenants) {
            std::vector<db::TenantCompanion> rows;
            for (const auto& t : change.tenants.value_or(std::vector<TenantRow>{}))
                rows.push_back(toCompanion(t));
            db::TenantDao::replaceAll(ex, rows);
        }
        if (change.mutableTenant)
            db::TenantDao::updateMutableFields(ex, toMutable(*change.mutableTenant));
        // Same rule as for the user: clear first, then store the new location if one was given.
        if (change.clearLocation || change.location) {
            db::LocationDao::clear(ex);
            if (change.location)
                db::LocationDao::upsert(ex, toCompanion(*change.location));
        }
        if (change.accessProfile)
            db::TenantDao::updateAccessProfile(ex, change.accessProfile->tenantId, change.accessProfile->permissions,
                                               change.accessProfile->solutions, change.accessProfile->functionTypeJson);
        // The value carries no meaning; transaction is instantiated for bool and needs something
        // to return.
        return true;
    };
    // Nothing is read from the result, but it must still pass through valueOrThrow, or a failed
    // transaction would look like success.
    auto r = co_await m_db->transaction<bool>(std::move(work));
    (void)valueOrThrow(std::move(r));
}

Subscription DbSessionRows::watchUser(std::function<void(const std::optional<UserInfo>&)> onValue)
{
    // The DAO is a temporary and only the handle is kept, shared with the closure that resets it
    // to end the watch. m_context is the receiver, so results are delivered on its thread.
    auto handle = std::make_shared<db::WatchHandle>(db::UserDao(*m_db).watch(
        m_context.get(), [onValue](const db::DbResult<std::optional<db::UserData>>& r) {
            if (r)
                onValue(*r ? std::optional(toEntity(**r)) : std::nullopt);
        }));
    return Subscription([handle] { handle->reset(); });
}

Subscription DbSessionRows::watchTenants(std::function<void(const std::vector<TenantRow>&)> onValue)
{
    auto handle = std::make_shared<db::WatchHandle>(
        db::TenantDao(*m_db).watch(m_context.get(), [onValue](const db::DbResult<std::vector<db::TenantData>>& r) {
            // An error leaves the subscriber with its last list, rather than an empty one that
            // would read as having no tenants.
            if (!r)
                return;
            std::vector<TenantRow> out;
            for (const auto& d : *r)
                out.push_back(toRow(d));
            onValue(out);
        }));
    return Subscription([handle] { handle->reset(); });
}

Subscription DbSessionRows::watchLocation(std::function<void(const std::optional<LocationEntity>&)> onValue)
{
    // The outer result tells success from failure and the inner optional tells whether a row
    // exists, so a missing location is reported as nullopt and an error is not reported.
    auto handle = std::make_shared<db::WatchHandle>(db::LocationDao(*m_db).watch(
        m_context.get(), [onValue](const db::DbResult<std::optional<db::LocationData>>& r) {
            if (r)
                onValue(*r ? std::optional(toEntity(**r)) : std::nullopt);
        }));
    return Subscription([handle] { handle->reset(); });
}

} // namespace tavrin::session
