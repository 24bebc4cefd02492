#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/failures/api_response.h"
#include "core/networking/dio_delegate.h"

#include <functional>
#include <memory>

namespace tavrin::landing {

class LandingDataSource {
public:
    virtual ~LandingDataSource() = default;
    virtual QCoro::Task<Result<ApiResponse>> updateVersion() = 0;
};

// Posts the version report to the tenant host. A device bound to a location reports with the
// location token; a personal device leaves the token to the client's default (the user's).
class LandingDataSourceImpl final : public LandingDataSource {
public:
    using SnapshotSource = std::function<session::SnapshotPtr()>;
    using VersionSource = std::function<QString()>;
    LandingDataSourceImpl(std::shared_ptr<net::DioDelegate> api, SnapshotSource snapshot, VersionSource version);

    QCoro::Task<Result<ApiResponse>> updateVersion() override;

    // The request for a snapshot (none before a session exists).
    [[nodiscard]] static net::RequestOptions requestFor(const session::AppSessionSnapshot* snapshot, const QString& version);

private:
    std::shared_ptr<net::DioDelegate> m_api;
    SnapshotSource m_snapshot;
    VersionSource m_version;
};

} // namespace tavrin::landing
