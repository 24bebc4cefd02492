#pragma once

#include "core/failures/api_response.h"
#include "core/networking/dio_delegate.h"
#include "core/app_session/domain/sign_in/auth_params.h"
#include "features/authenticate/data/models/otp_response.h"
#include "core/app_session/data/user_response.h"

#include <functional>
#include <memory>

namespace tavrin::authenticate {

// The five central-host calls of sign-in; each answers its model or the call's failure.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;
    virtual QCoro::Task<Result<session::signin::UserResponse>> signIn(LoginParams params) = 0;
    virtual QCoro::Task<Result<signin::OtpResponse>> sendOtpRequest(SendOtpRequestParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> verifyOtp(OtpVerifyParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> setNewPassword(CreatePasswordParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> signOut() = 0;
};

class AuthRemoteDataSourceImpl final : public AuthRemoteDataSource {
public:
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<session::signin::UserResponse>> signIn(LoginParams params) override;
    QCoro::Task<Result<signin::OtpResponse>> sendOtpRequest(SendOtpRequestParams params) override;
    QCoro::Task<Result<ApiResponse>> verifyOtp(OtpVerifyParams params) override;
    QCoro::Task<Result<ApiResponse>> setNewPassword(CreatePasswordParams params) override;
    QCoro::Task<Result<ApiResponse>> signOut() override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

// The sign-in call alone, for a repository that signs in without the rest of the sign-in
// feature (the administrator's access); keeps the data source alive with it.
inline std::function<QCoro::Task<Result<session::signin::UserResponse>>(LoginParams)> signInThrough(std::shared_ptr<AuthRemoteDataSource> remote)
{
    return [remote = std::move(remote)](LoginParams params) { return remote->signIn(std::move(params)); };
}

} // namespace tavrin::authenticate
