/*
 * Runs the sign-in calls through the remote data source and turns the answers into domain results.
 * Login does more than convert: it works out how this computer is bound, refuses users from other
 * tenants on a location-bound one, and then hands over the token.
 */
#include "features/authenticate/data/repositories/auth_repository_impl.h"

namespace tavrin::authenticate {

namespace {
// An answer without a message becomes an empty object, so callers need no separate case for it.
QJsonObject messageOf(const ApiResponse& r) { return r.message ? r.message->toJson() : QJsonObject{}; }

Result<QJsonObject> messageOf(const Result<ApiResponse>& r)
{
    if (!r)
        return fail(r.error());
    return messageOf(*r);
}
} // namespace

QCoro::Task<Result<UserEntity>> AuthRepositoryImpl::signIn(LoginParams params)
{
    const Result<session::signin::UserResponse> answer = co_await m_remote->signIn(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    // toEntity() can throw DecodeError; decoding() is what turns this step into a Result.
    Result<UserEntity> entity = decoding([&] { return answer->toEntity(); });
    if (!entity)
        co_return entity;
    const SnapshotPtr snap = m_snapshot ? m_snapshot() : nullptr;
    // Signed out, the computer has no snapshot but is still bound: its binding is in storage.
    DeviceBinding binding;
    if (snap)
        binding = DeviceBinding{snap->deviceMode, snap->activeTenant};
    else if (m_storedBinding) {
        const Result<DeviceBinding> stored = co_await m_storedBinding();
        // An unreadable binding stops the login. Going on would treat the computer as unbound and
        // skip the tenant check below.
        if (!stored)
            co_return fail(stored.error());
        binding = *stored;
    }
    if (binding.mode == DeviceMode::locationPersonal) {
        // A location-bound computer takes only users of its own tenant.
        const std::optional<QString> activeId = binding.tenant ? std::optional(binding.tenant->id) : std::nullopt;
        // With a binding to tenant "t1", a user with "t2" and "t3" is refused and one with "t2"
        // and "t1" is let in. A binding without a tenant leaves activeId empty, so nobody matches.
        bool member = false;
        for (const auto& t : entity->tenants)
            member = member || (activeId && t.id == *activeId);
        if (!member) {
            const QString name = binding.tenant ? binding.tenant->companyNameEn : QStringLiteral("this");
            co_return fail(Failure::ofRemoteCall(RestClientException(
                RestClientException::Kind::CustomBackend,
                L10nText{QStringLiteral("Don't have ") + name + QStringLiteral(" tenant"), QStringLiteral("لايوجد لديك هذه الشركة")},
                std::nullopt, QJsonObject{{"en", "Don't have this tenant"}, {"ar", "لايوجد لديك هذه الشركة"}})));
        }
        // Set after the membership check, so a refused user's token never reaches the token link.
        // In other modes the token is just returned inside the entity.
        co_await m_tokens->setUserToken(entity->token);
    }
    co_return entity;
}

QCoro::Task<Result<OtpEntity>> AuthRepositoryImpl::otpRequest(SendOtpRequestParams params)
{
    const Result<signin::OtpResponse> answer = co_await m_remote->sendOtpRequest(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    // No decoding() is needed: this toEntity() copies fields and makes no check.
    co_return answer->toEntity();
}

QCoro::Task<Result<QJsonObject>> AuthRepositoryImpl::verifyOtp(OtpVerifyParams params)
{
    co_return messageOf(co_await m_remote->verifyOtp(std::move(params)));
}

QCoro::Task<Result<QJsonObject>> AuthRepositoryImpl::setNewPassword(CreatePasswordParams params)
{
    co_return messageOf(co_await m_remote->setNewPassword(std::move(params)));
}

// Makes the backend call alone; the user token set by signIn is not touched here.
QCoro::Task<Result<ApiResponse>> AuthRepositoryImpl::signOut() { return m_remote->signOut(); }

} // namespace tavrin::authenticate
