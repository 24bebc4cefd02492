#pragma once

#include "core/app_session/data/session_rows.h"

#include <QObject>
#include <memory>

namespace tavrin::db {
class AppDatabase;
}

namespace tavrin::session {

// The session rows in the local database: the user, tenant and location tables through their
// data-access objects, each change in one transaction on the database worker.
class DbSessionRows final : public SessionRows {
public:
    explicit DbSessionRows(std::shared_ptr<db::AppDatabase> database);
    ~DbSessionRows() override;

    QCoro::Task<std::optional<UserInfo>> user() override;
    QCoro::Task<std::vector<TenantRow>> tenants() override;
    QCoro::Task<std::optional<LocationEntity>> location() override;
    QCoro::Task<> write(SessionRowChange change) override;

    Subscription watchUser(std::function<void(const std::optional<UserInfo>&)> onValue) override;
    Subscription watchTenants(std::function<void(const std::vector<TenantRow>&)> onValue) override;
    Subscription watchLocation(std::function<void(const std::optional<LocationEntity>&)> onValue) override;

private:
    std::shared_ptr<db::AppDatabase> m_db;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>(); // results arrive on this thread
};

} // namespace tavrin::session
