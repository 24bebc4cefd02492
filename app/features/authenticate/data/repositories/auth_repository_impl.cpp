#include "features/authenticate/data/repositories/auth_repository_impl.h"

namespace tavrin::session {

namespace {
QJsonObject messageOf(const ApiResponse& r) { return r.message ? r.message->toJson() : QJsonObject{}; }
} // namespace

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::signIn(LoginParams params)
{
    try {
        const signin::UserResponse answer = co_await m_remote->signIn(std::move(params));
        UserEntity entity = answer.toEntity();
        const SnapshotPtr snap = m_snapshot ? m_snapshot() : nullptr;
        if (snap && snap->deviceMode == DeviceMode::locationPersonal) {
            // A location-bound computer takes only users of its own tenant.
            const std::optional<QString> activeId = snap->activeTenant ? std::optional(snap->activeTenant->id) : std::nullopt;
            bool member = false;
            for (const auto& t : entity.tenants)
                member = member || (activeId && t.id == *activeId);
            if (!member) {
                const QString name = snap->activeTenant ? snap->activeTenant->companyNameEn : QStringLiteral("this");
                RestClientException e(RestClientException::Kind::CustomBackend,
                                      L10nText{QStringLiteral("Don't have ") + name + QStringLiteral(" tenant"),
                                               QStringLiteral("لايوجد لديك هذه الشركة")},
                                      std::nullopt,
                                      QJsonObject{{"en", "Don't have this tenant"}, {"ar", "لايوجد لديك هذه الشركة"}});
                throw e;
            }
            co_await m_tokens->setUserToken(entity.token);
        }
        co_return entity;
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

QCoro::Task<Result<OtpEntity>> AuthRepositoryImpl::otpRequest(SendOtpRequestParams params)
{
    try {
        const signin::OtpResponse answer = co_await m_remote->sendOtpRequest(std::move(params));
        co_return answer.toEntity();
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

QCoro::Task<Result<QJsonObject>> AuthRepositoryImpl::verifyOtp(OtpVerifyParams params)
{
    try {
        const ApiResponse answer = co_await m_remote->verifyOtp(std::move(params));
        co_return messageOf(answer);
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

QCoro::Task<Result<QJsonObject>> AuthRepositoryImpl::setNewPassword(CreatePasswordParams params)
{
    try {
        const ApiResponse answer = co_await m_remote->setNewPassword(std::move(params));
        co_return messageOf(answer);
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

QCoro::Task<Result<ApiResponse>> AuthRepositoryImpl::signOut()
{
    try {
        const ApiResponse answer = co_await m_remote->signOut();
        co_return answer;
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

} // namespace tavrin::session
