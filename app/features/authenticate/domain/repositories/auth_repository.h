#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "features/authenticate/domain/entities/auth_params.h"
#include "features/authenticate/domain/entities/otp_entity.h"
#include "features/authenticate/domain/entities/user_entity.h"

#include <qcoro/qcorotask.h>

namespace tavrin::authenticate {

// The sign-in feature's way to the backend; every call goes to the central host.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<Result<UserEntity>> signIn(LoginParams params) = 0;
    virtual QCoro::Task<Result<OtpEntity>> otpRequest(SendOtpRequestParams params) = 0;
    virtual QCoro::Task<Result<QJsonObject>> verifyOtp(OtpVerifyParams params) = 0;
    virtual QCoro::Task<Result<QJsonObject>> setNewPassword(CreatePasswordParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> signOut() = 0;
};

} // namespace tavrin::authenticate
