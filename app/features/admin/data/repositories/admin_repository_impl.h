#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/admin/domain/repositories/admin_repository.h"
#include "core/app_session/data/user_response.h"

#include <functional>

namespace tavrin::session {

class AdminAccessRepositoryImpl final : public AdminAccessRepository {
public:
    using SnapshotSource = std::function<SnapshotPtr()>;
    // The sign-in call (the sign-in feature's remote data source, wired in the composition); it
    // throws RestClientException or DecodeError.
    using SignIn = std::function<QCoro::Task<signin::UserResponse>(LoginParams)>;
    AdminAccessRepositoryImpl(SignIn signIn, SnapshotSource snapshot)
        : m_signIn(std::move(signIn)), m_snapshot(std::move(snapshot))
    {
    }
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams params) override;

private:
    SignIn m_signIn;
    SnapshotSource m_snapshot;
};

} // namespace tavrin::session
