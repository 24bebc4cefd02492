#pragma once

#include "core/app_session/support/subscription.h"
#include "core/app_session/domain/sign_in_entities.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin::session {

// The session's three tables as the local data source sees them. The user and location rows
// are the entities themselves; the tenant row keeps its lists and objects as JSON texts.
struct TenantRow {
    QString tenantId;
    QString domain;
    QString companyNameAr;
    QString companyNameEn;
    QString companyDomain;
    std::optional<QString> companyTelephone;
    QString secondaryColor;
    QString primaryColor;
    QString gradientStartColor;
    QString gradientEndColor;
    std::optional<QString> role;
    std::optional<QString> employeId;
    QString permissionJson;
    std::optional<QString> logoArPath;
    QString logoSquarePath;
    std::optional<QString> logoEnPath;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;
    std::optional<QString> locationJson;
    std::optional<QString> userJson;
    QString departmentsJson;
    QString solutionsJson;
    std::optional<QString> functionTypeJson;
    bool operator==(const TenantRow&) const = default;
};

struct AccessProfileUpdate {
    QString tenantId;
    QStringList permissions;
    QJsonArray solutions;
    std::optional<QString> functionTypeJson; // stored as given, keys in their order
};

// One write of the session tables, applied in one transaction in this order: user, tenants,
// the changeable columns of one tenant, the location, an access profile.
struct SessionRowChange {
    bool clearUser = false;
    std::optional<UserInfo> user; // replaces the user row
    bool clearTenants = false;
    std::optional<std::vector<TenantRow>> tenants; // replace every tenant row
    std::optional<TenantRow> mutableTenant;        // names, colours, role, permissions, departments, location...
    bool clearLocation = false;
    std::optional<LocationEntity> location; // inserted, or updated on conflict
    std::optional<AccessProfileUpdate> accessProfile;
};

class SessionRows {
public:
    virtual ~SessionRows() = default;
    virtual QCoro::Task<std::optional<UserInfo>> user() = 0;
    virtual QCoro::Task<std::vector<TenantRow>> tenants() = 0;
    virtual QCoro::Task<std::optional<LocationEntity>> location() = 0;
    // Throws on a database failure; nothing of the change is kept then.
    virtual QCoro::Task<> write(SessionRowChange change) = 0;

    // Each emits at subscription and after every change of its table.
    virtual Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue) = 0;
    virtual Subscription watchTenants(std::function<void(const std::vector<TenantRow>&)> onValue) = 0;
    virtual Subscription watchLocation(std::function<void(const std::optional<LocationEntity>&)> onValue) = 0;
};

// Rows kept in memory; for tests and for running without a database file.
class InMemorySessionRows final : public SessionRows {
public:
    std::optional<UserInfo> userRow;
    std::vector<TenantRow> tenantRows;
    std::optional<LocationEntity> locationRow;
    std::optional<QString> failWrites; // test hook: every write throws this

    // Copies on purpose: QCoro moves from an lvalue given to co_return.

    QCoro::Task<std::optional<UserInfo>> user() override { co_return std::optional<UserInfo>(userRow); }
    QCoro::Task<std::vector<TenantRow>> tenants() override { co_return std::vector<TenantRow>(tenantRows); }
    QCoro::Task<std::optional<LocationEntity>> location() override { co_return std::optional<LocationEntity>(locationRow); }
    QCoro::Task<> write(SessionRowChange change) override;

    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue) override;
    Subscription watchTenants(std::function<void(const std::vector<TenantRow>&)> onValue) override;
    Subscription watchLocation(std::function<void(const std::optional<LocationEntity>&)> onValue) override;

private:
    std::vector<std::pair<int, std::function<void(const std::optional<UserInfo>&)>>> m_userWatchers;
    std::vector<std::pair<int, std::function<void(const std::vector<TenantRow>&)>>> m_tenantWatchers;
    std::vector<std::pair<int, std::function<void(const std::optional<LocationEntity>&)>>> m_locationWatchers;
    int m_nextId = 0;
};

// Applies a change to plain rows; shared by the in-memory rows and the database adapter's checks.
void applyRowChange(SessionRowChange change, std::optional<UserInfo>& user, std::vector<TenantRow>& tenants,
                    std::optional<LocationEntity>& location, bool* userTouched, bool* tenantsTouched, bool* locationTouched);

} // namespace tavrin::session
