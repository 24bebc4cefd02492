#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/data/user_response.h"
#include "features/admin/domain/repositories/admin_repository.h"

#include <functional>

namespace tavrin::admin {

using session::SnapshotPtr;

class AdminAccessRepositoryImpl final : public AdminAccessRepository {
public:
    using SnapshotSource = std::function<SnapshotPtr()>;
    // The sign-in call (the sign-in feature's remote data source, wired in the composition):
    // the answer's model or the call's failure.
    using SignIn = std::function<QCoro::Task<Result<session::signin::UserResponse>>(LoginParams)>;
    AdminAccessRepositoryImpl(SignIn signIn, SnapshotSource snapshot)
        : m_signIn(std::move(signIn)), m_snapshot(std::move(snapshot))
    {
    }
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams params) override;

private:
    SignIn m_signIn;
    SnapshotSource m_snapshot;
};

} // namespace tavrin::admin
