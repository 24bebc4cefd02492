/*
 * Signs an admin in and passes the user on only if the account includes the tenant this device is
 * bound to and may change the device's location there. Each check that fails ends the login with a
 * Failure.
 */
#include "features/admin/data/repositories/admin_repository_impl.h"

#include "core/failures/decode_error.h"

namespace tavrin::admin {

using authenticate::TenantEntity;

namespace {
// Shapes a local refusal like a remote call's error, so callers handle both alike.
Failure refusal(const char* en, const char* ar)
{
    return Failure::ofRemoteCall(RestClientException::client(L10nText{QString::fromUtf8(en), QString::fromUtf8(ar)},
                                                             QString::fromUtf8(en), QJsonObject{}));
}
} // namespace

QCoro::Task<Result<UserEntity>> AdminAccessRepositoryImpl::adminLogin(LoginParams params)
{
    const Result<session::signin::UserResponse> answer = co_await m_signIn(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    // An answer that does not decode must not leave the modal spinning.
    Result<UserEntity> entity = decoding([&] { return answer->toEntity(); });
    if (!entity)
        co_return entity;
    // A missing snapshot source, an empty snapshot and no active tenant all count as an unbound
    // device.
    const SnapshotPtr snap = m_snapshot ? m_snapshot() : nullptr;
    if (!snap || !snap->activeTenant)
        co_return fail(refusal("Device has no bound tenant", "الجهاز غير مرتبط بشركة"));
    // Points into entity->tenants, so `entity` must stay unchanged while it is used.
    const TenantEntity* match = nullptr;
    for (const auto& t : entity->tenants)
        if (t.id == snap->activeTenant->id) {
            match = &t;
            break;
        }
    if (!match)
        co_return fail(refusal("Don't have this tenant", "لاتوجد لديك هذه الشركة"));
    if (!match->hasPermission(KavPermission::changeDeviceLocation))
        co_return fail(refusal("Don't have the permission to change location", "ليس لديك الصلاحية لتغيير الموقع"));
    co_return entity;
}

} // namespace tavrin::admin
