/*
 * Turns calls on the local and remote session data sources into results a caller can test,
 * reporting storage exceptions as local failures. Bootstrap reads the stored snapshot, a tenant
 * switch checks the stored listing before it changes the active id, and a permissions refresh
 * fetches a payload, decodes it leniently and hands it to the local source. The last two copy the
 * local source's shared_ptr before they first suspend.
 */
#include "core/app_session/data/app_session_repository_impl.h"

#include "core/app_session/support/session_log.h"

namespace tavrin::session {

// The three keys are read independently, so a bad one leaves the others intact. A key that is
// missing or of the wrong kind keeps the default of PermissionsPayload.
PermissionsPayload AppSessionRemoteDataSourceImpl::decodePermissions(const QJsonValue& body)
{
    PermissionsPayload p;
    if (!body.isObject()) {
        qCDebug(lcSession) << "unexpected payload type" << body.type() << "→ empty profile";
        return p;
    }
    const QJsonObject o = body.toObject();
    if (const QJsonValue perms = o.value(QLatin1String("permissions")); perms.isArray()) {
        // Items that are not strings are skipped: ["a", 3, "b"] gives a and b.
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
                // One malformed object discards the whole list, including the solutions already
                // parsed, whereas an item that is not an object is merely skipped.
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

QCoro::Task<Result<PermissionsPayload>> AppSessionRemoteDataSourceImpl::getUserPermissions()
{
    // This method is not a coroutine: it returns the request's task, and the decoder is static, so
    // the data source itself is not used after the return.
    net::RequestOptions o;
    o.injectLocationId = false;
    // Any shape of answer is read: one that is not an object is an empty profile.
    return m_api->getRequest<PermissionsPayload>(net::ApiRoute::user_permissions_v2, std::move(o), &decodePermissions);
}

QCoro::Task<Result<StoredSession>> AppSessionRepositoryImpl::bootstrap()
{
    std::optional<QString> error;
    try {
        SnapshotPtr read = co_await m_local->readSnapshot(); // named: g++ 12 mishandles a brace list around co_await
        co_return StoredSession{std::move(read)};
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Control gets here only through the handler above, so error holds a message.
    co_return fail(Failure::local(*error));
}

QCoro::Task<Result<void>> AppSessionRepositoryImpl::switchActiveTenant(QString tenantId)
{
    // The repository may be gone when the listing comes back; the data source stays with this call.
    const std::shared_ptr<AppSessionLocalDataSource> local = m_local;
    auto listing = guarded(local->listTenants());
    const Result<std::vector<TenantEntity>> tenants = co_await std::move(listing);
    if (!tenants)
        co_return fail(tenants.error());
    // An unknown id must stop here, before the active id is changed to a tenant with no stored
    // row.
    const bool stored = std::ranges::any_of(*tenants, [&](const TenantEntity& t) { return t.id == tenantId; });
    if (!stored)
        co_return fail(Failure::local(QStringLiteral("switchActiveTenant: tenant %1 is not in local storage").arg(tenantId)));
    try {
        local->setActiveTenantId(tenantId);
    } catch (const std::exception& e) {
        co_return fail(Failure::local(QString::fromUtf8(e.what())));
    }
    co_return Result<void>{};
}

QCoro::Task<Result<void>> AppSessionRepositoryImpl::refreshUserPermissions()
{
    const std::shared_ptr<AppSessionLocalDataSource> local = m_local; // outlives a torn-down repository
    Result<PermissionsPayload> payload = co_await m_remote->getUserPermissions();
    // A failed request returns before anything is written, so the stored profile stays as it was.
    if (!payload)
        co_return fail(payload.error());
    auto persisting = guarded(local->persistActiveTenantAccessProfile(std::move(*payload)));
    co_return co_await std::move(persisting);
}

} // namespace tavrin::session
