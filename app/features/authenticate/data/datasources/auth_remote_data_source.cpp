#include "features/authenticate/data/datasources/auth_remote_data_source.h"

namespace tavrin::session {

namespace {
SessionRequest central(const char* route, QJsonObject body)
{
    SessionRequest r;
    r.routeKey = QString::fromLatin1(route);
    r.isCentral = true;
    r.injectLocationId = false;
    r.body = std::move(body);
    return r;
}

ApiResponse apiResponse(const QJsonValue& body)
{
    QString error;
    if (!body.isObject())
        throw DecodeError(QStringLiteral("ApiResponse: expected a JSON object"));
    auto r = ApiResponse::fromMap(body, &error);
    if (!r)
        throw DecodeError(error);
    return *r;
}
} // namespace

QCoro::Task<signin::UserResponse> AuthRemoteDataSourceImpl::signIn(LoginParams params)
{
    SessionRequest request = central("SSOLogin", params.toJson());
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_return signin::UserResponse::fromMap(body);
}

QCoro::Task<signin::OtpResponse> AuthRemoteDataSourceImpl::sendOtpRequest(SendOtpRequestParams params)
{
    SessionRequest request = central("request_password_reset", params.toJson());
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_return signin::OtpResponse::fromMap(body);
}

QCoro::Task<ApiResponse> AuthRemoteDataSourceImpl::verifyOtp(OtpVerifyParams params)
{
    SessionRequest request = central("verify_otp", params.toJson());
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_return apiResponse(body);
}

QCoro::Task<ApiResponse> AuthRemoteDataSourceImpl::setNewPassword(CreatePasswordParams params)
{
    SessionRequest request = central("create_password", params.toJson());
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_return apiResponse(body);
}

QCoro::Task<ApiResponse> AuthRemoteDataSourceImpl::signOut()
{
    SessionRequest request = central("sign_out", QJsonObject{});
    request.useUserToken = true; // also on a store computer, where the default is the location token
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_return apiResponse(body);
}

} // namespace tavrin::session
