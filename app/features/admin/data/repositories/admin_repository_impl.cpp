#include "features/admin/data/repositories/admin_repository_impl.h"

#include "core/app_session/support/rest_failures.h"

namespace tavrin::session {

namespace {
RestClientException refusal(const char* en, const char* ar)
{
    return RestClientException::client(L10nText{QString::fromUtf8(en), QString::fromUtf8(ar)}, QString::fromUtf8(en),
                                       QJsonObject{});
}
} // namespace

QCoro::Task<Result<UserEntity>> AdminAccessRepositoryImpl::adminLogin(LoginParams params)
{
    try {
        const signin::UserResponse answer = co_await m_signIn(std::move(params));
        const UserEntity entity = answer.toEntity();
        const SnapshotPtr snap = m_snapshot ? m_snapshot() : nullptr;
        if (!snap || !snap->activeTenant)
            throw refusal("Device has no bound tenant", "الجهاز غير مرتبط بشركة");
        const TenantEntity* match = nullptr;
        for (const auto& t : entity.tenants)
            if (t.id == snap->activeTenant->id) {
                match = &t;
                break;
            }
        if (!match)
            throw refusal("Don't have this tenant", "لاتوجد لديك هذه الشركة");
        if (!match->hasPermission(KavPermission::changeDeviceLocation))
            throw refusal("Don't have the permission to change location", "ليس لديك الصلاحية لتغيير الموقع");
        co_return entity;
    } catch (const RestClientException& e) {
        co_return fail(failureFromException(e));
    } catch (const DecodeError& e) {
        // An answer that does not decode must not leave the modal spinning.
        co_return fail(undecodableAnswerFailure(e.message()));
    }
}

} // namespace tavrin::session
