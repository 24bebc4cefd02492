#include "core/app_session/domain/sign_in/user_entity.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::authenticate {

using session::JsonReader;
namespace text = session::text;

std::optional<UserInfo> UserInfo::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<UserInfo>(v, QStringLiteral("UserInfo"), error);
}
QJsonObject UserInfo::toJson() const { return fields::toJson(*this); }
QString UserInfo::toString() const { return fields::textForm(*this, QStringLiteral("UserInfo")); }

std::optional<DepartmentEntity> DepartmentEntity::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<DepartmentEntity>(v, QStringLiteral("DepartmentEntity"), error);
}
QJsonObject DepartmentEntity::toJson() const { return fields::toJson(*this); }
QString DepartmentEntity::toString() const { return fields::textForm(*this, QStringLiteral("DepartmentEntity")); }

std::optional<LocationEntity> LocationEntity::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<LocationEntity>(v, QStringLiteral("LocationEntity"), error);
}
QJsonObject LocationEntity::toJson() const { return fields::toJson(*this); }
QString LocationEntity::toString() const { return fields::textForm(*this, QStringLiteral("LocationEntity")); }

bool TenantEntity::hasPermission(KavPermission permission) const
{
    return permissions.contains(permissionKey(permission), Qt::CaseSensitive);
}

std::optional<TenantEntity> TenantEntity::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<TenantEntity>(v, QStringLiteral("TenantEntity"), error);
}
QJsonObject TenantEntity::toJson() const { return fields::toJson(*this); }
QString TenantEntity::toString() const { return fields::textForm(*this, QStringLiteral("TenantEntity")); }

std::optional<UserEntity> UserEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("UserEntity"));
    UserEntity e;
    e.status = r.text("status");
    e.message = r.obj("message");
    QString inner;
    if (r.ok()) {
        auto u = UserInfo::fromJson(r.object().value(QLatin1String("user")), &inner);
        u ? void(e.user = *u) : r.failWith(inner);
    }
    e.token = r.text("token");
    const QJsonArray tenants = r.array("tenants");
    if (r.ok()) {
        auto t = decodeList<TenantEntity>(tenants, &inner);
        t ? void(e.tenants = std::move(*t)) : r.failWith(inner);
    }
    if (!r.report(error))
        return std::nullopt;
    return e;
}

QJsonObject UserEntity::toJson() const
{
    return {{"status", status}, {"message", message}, {"user", user.toJson()}, {"token", token}, {"tenants", encodeList(tenants)}};
}

QString UserEntity::toString() const
{
    return text::Form(QStringLiteral("UserEntity"))
        .f("status", status)
        .f("message", message)
        .f("user", user)
        .f("tenants", tenants)
        .str();
}

} // namespace tavrin::authenticate
