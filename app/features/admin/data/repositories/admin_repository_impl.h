#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/admin/domain/repositories/admin_repository.h"
#include "features/authenticate/data/datasources/auth_remote_data_source.h"

#include <functional>

namespace tavrin::session {

class AdminAccessRepositoryImpl final : public AdminAccessRepository {
public:
    using SnapshotSource = std::function<SnapshotPtr()>;
    AdminAccessRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, SnapshotSource snapshot)
        : m_remote(std::move(remote)), m_snapshot(std::move(snapshot))
    {
    }
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams params) override;

private:
    std::shared_ptr<AuthRemoteDataSource> m_remote;
    SnapshotSource m_snapshot;
};

} // namespace tavrin::session
