/*
 * Turns each sign-in operation into one POST through the shared delegate and hands the delegate's
 * result back untouched. The request options come from central(), which fixes the host and takes
 * the JSON of the parameters as the body; the template argument of postRequest names the type of
 * the answer.
 */
#include "features/authenticate/data/datasources/auth_remote_data_source.h"

namespace tavrin::authenticate {

using net::ApiRoute;

namespace {
// Sign-in calls go to the central host, which takes neither "tenant" nor "location_id".
net::RequestOptions central(QJsonObject body)
{
    net::RequestOptions o;
    o.isCentral = true;
    o.injectLocationId = false;
    // The body is taken by value and moved, so callers can pass the temporary that toJson()
    // returns.
    o.body = std::move(body);
    return o;
}
} // namespace

QCoro::Task<Result<session::signin::UserResponse>> AuthRemoteDataSourceImpl::signIn(LoginParams params)
{
    return m_api->postRequest<session::signin::UserResponse>(ApiRoute::SSOLogin, central(params.toJson()));
}

QCoro::Task<Result<signin::OtpResponse>> AuthRemoteDataSourceImpl::sendOtpRequest(SendOtpRequestParams params)
{
    return m_api->postRequest<signin::OtpResponse>(ApiRoute::request_password_reset, central(params.toJson()));
}

QCoro::Task<Result<ApiResponse>> AuthRemoteDataSourceImpl::verifyOtp(OtpVerifyParams params)
{
    return m_api->postRequest<ApiResponse>(ApiRoute::verify_otp, central(params.toJson()));
}

QCoro::Task<Result<ApiResponse>> AuthRemoteDataSourceImpl::setNewPassword(CreatePasswordParams params)
{
    return m_api->postRequest<ApiResponse>(ApiRoute::create_password, central(params.toJson()));
}

QCoro::Task<Result<ApiResponse>> AuthRemoteDataSourceImpl::signOut()
{
    // There are no parameters to send, so the body is an empty object. The token choice has to be
    // set before the options are moved into the call.
    net::RequestOptions o = central(QJsonObject{});
    o.useUserToken = true; // also on a store computer, where the default is the location token
    return m_api->postRequest<ApiResponse>(ApiRoute::sign_out, std::move(o));
}

} // namespace tavrin::authenticate
