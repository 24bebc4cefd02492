/*
 * Defines the backend operations of sign-in as asynchronous calls on domain types, so that the use
 * cases need no data-layer class.
 */
#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/app_session/domain/sign_in/auth_params.h"
#include "core/app_session/domain/sign_in/otp_entity.h"
#include "core/app_session/domain/sign_in/user_entity.h"

#include <qcoro/qcorotask.h>

namespace tavrin::authenticate {

// The sign-in feature's way to the backend; every call goes to the central host.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    // A correct login can still come back as a failure: the implementation refuses users who do
    // not belong to a location-bound computer's tenant.
    virtual QCoro::Task<Result<UserEntity>> signIn(LoginParams params) = 0;
    virtual QCoro::Task<Result<OtpEntity>> otpRequest(SendOtpRequestParams params) = 0;
    // Gives just the answer's message, empty if there was none.
    virtual QCoro::Task<Result<QJsonObject>> verifyOtp(OtpVerifyParams params) = 0;
    virtual QCoro::Task<Result<QJsonObject>> setNewPassword(CreatePasswordParams params) = 0;
    virtual QCoro::Task<Result<ApiResponse>> signOut() = 0;
};

} // namespace tavrin::authenticate
