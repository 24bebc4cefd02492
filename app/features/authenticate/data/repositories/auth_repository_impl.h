/*
 * Declares the backend repository for sign-in, together with the two sources from which login
 * learns how this computer is bound. The live snapshot is asked first, and the stored binding is
 * read when there is none.
 */
#pragma once

#include "core/app_session/domain/app_session_repository.h"
#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/domain/session_token_link.h"
#include "features/authenticate/data/datasources/auth_remote_data_source.h"
#include "features/authenticate/domain/repositories/auth_repository.h"

#include <functional>

namespace tavrin::authenticate {

using session::DeviceBinding;
using session::SessionTokenLink;
using session::SnapshotPtr;

class AuthRepositoryImpl final : public AuthRepository {
public:
    using SnapshotSource = std::function<SnapshotPtr()>;
    // The stored binding, read when there is no snapshot (nobody signed in).
    using BindingSource = std::function<QCoro::Task<Result<DeviceBinding>>()>;
    // The remote source must not be null, nor the token link where a location-bound login can
    // happen. The binding source may be left out; a login without a snapshot then goes by a
    // default DeviceBinding.
    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<SessionTokenLink> tokens,
                       SnapshotSource snapshot, BindingSource storedBinding = {})
        : m_remote(std::move(remote)), m_tokens(std::move(tokens)), m_snapshot(std::move(snapshot)),
          m_storedBinding(std::move(storedBinding))
    {
    }

    QCoro::Task<Result<UserEntity>> signIn(LoginParams params) override;
    QCoro::Task<Result<OtpEntity>> otpRequest(SendOtpRequestParams params) override;
    QCoro::Task<Result<QJsonObject>> verifyOtp(OtpVerifyParams params) override;
    QCoro::Task<Result<QJsonObject>> setNewPassword(CreatePasswordParams params) override;
    QCoro::Task<Result<ApiResponse>> signOut() override;

private:
    std::shared_ptr<AuthRemoteDataSource> m_remote;
    std::shared_ptr<SessionTokenLink> m_tokens;
    // A function rather than a fixed snapshot, so each login sees the session state of that
    // moment.
    SnapshotSource m_snapshot;
    BindingSource m_storedBinding;
};

} // namespace tavrin::authenticate
