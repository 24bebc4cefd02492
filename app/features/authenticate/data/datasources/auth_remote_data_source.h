#pragma once

#include "core/app_session/domain/session_rest_client.h"
#include "core/failures/api_response.h"
#include "features/authenticate/domain/entities/auth_params.h"
#include "features/authenticate/data/models/otp_response.h"
#include "core/app_session/data/user_response.h"

#include <functional>
#include <memory>

namespace tavrin::session {

// The five central-host calls of sign-in. Answers that are not the expected JSON object throw
// DecodeError; transport errors come through as RestClientException.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;
    virtual QCoro::Task<signin::UserResponse> signIn(LoginParams params) = 0;
    virtual QCoro::Task<signin::OtpResponse> sendOtpRequest(SendOtpRequestParams params) = 0;
    virtual QCoro::Task<ApiResponse> verifyOtp(OtpVerifyParams params) = 0;
    virtual QCoro::Task<ApiResponse> setNewPassword(CreatePasswordParams params) = 0;
    virtual QCoro::Task<ApiResponse> signOut() = 0;
};

class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
public:
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<SessionRestClient> client) : m_client(std::move(client)) {}
    QCoro::Task<signin::UserResponse> signIn(LoginParams params) override;
    QCoro::Task<signin::OtpResponse> sendOtpRequest(SendOtpRequestParams params) override;
    QCoro::Task<ApiResponse> verifyOtp(OtpVerifyParams params) override;
    QCoro::Task<ApiResponse> setNewPassword(CreatePasswordParams params) override;
    QCoro::Task<ApiResponse> signOut() override;

private:
    std::shared_ptr<SessionRestClient> m_client;
};

// The sign-in call alone, for a repository that signs in without the rest of the sign-in
// feature (the administrator's access); keeps the data source alive with it.
inline std::function<QCoro::Task<signin::UserResponse>(LoginParams)> signInThrough(std::shared_ptr<AuthRemoteDataSource> remote)
{
    return [remote = std::move(remote)](LoginParams params) { return remote->signIn(std::move(params)); };
}

} // namespace tavrin::session
