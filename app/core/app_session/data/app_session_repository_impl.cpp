#include "core/app_session/data/app_session_repository_impl.h"

#include "core/app_session/support/session_log.h"

namespace tavrin::session {

PermissionsPayload AppSessionRemoteDataSourceImpl::decodePermissions(const QJsonValue& body)
{
    PermissionsPayload p;
    if (!body.isObject()) {
        qCDebug(lcSession) << "unexpected payload type" << body.type() << "→ empty profile";
        return p;
    }
    const QJsonObject o = body.toObject();
    if (const QJsonValue perms = o.value(QLatin1String("permissions")); perms.isArray()) {
        QStringList keys;
        for (const auto& v : perms.toArray())
            if (v.isString())
                keys << v.toString();
        p.permissions = keys;
    }
    if (const QJsonValue sols = o.value(QLatin1String("solutions")); sols.isArray()) {
        for (const auto& v : sols.toArray()) {
            if (!v.isObject())
                continue;
            QString error;
            auto s = TenantSolution::fromJson(v, &error);
            if (!s) {
                qCDebug(lcSession).noquote() << "failed to parse solutions:" << error;
                p.solutions.clear();
                break;
            }
            p.solutions.push_back(*s);
        }
    }
    if (const QJsonValue ft = o.value(QLatin1String("function_type_option")); ft.isObject()) {
        QString error;
        p.functionTypeOption = FunctionTypeOption::fromJson(ft, &error);
        if (!p.functionTypeOption)
            qCDebug(lcSession).noquote() << "failed to parse function_type_option:" << error;
    }
    return p;
}

QCoro::Task<PermissionsPayload> AppSessionRemoteDataSourceImpl::getUserPermissions()
{
    SessionRequest request;
    request.routeKey = QStringLiteral("user_permissions_v2");
    request.injectLocationId = false;
    const QJsonValue body = co_await m_client->get(std::move(request));
    co_return decodePermissions(body);
}

QCoro::Task<> AppSessionRepositoryImpl::switchActiveTenant(QString tenantId)
{
    const std::vector<TenantEntity> tenants = co_await m_local->listTenants();
    const bool stored = std::ranges::any_of(tenants, [&](const TenantEntity& t) { return t.id == tenantId; });
    if (stored) {
        m_local->setActiveTenantId(tenantId);
        co_return;
    }
    throw SessionError(QStringLiteral("switchActiveTenant: tenant %1 is not in local storage").arg(tenantId));
}

QCoro::Task<> AppSessionRepositoryImpl::refreshUserPermissions()
{
    PermissionsPayload payload = co_await m_remote->getUserPermissions();
    co_await m_local->persistActiveTenantAccessProfile(std::move(payload));
}

} // namespace tavrin::session
