/*
 * Converts the session's domain types to and from their own JSON, whose camelCase keys differ from
 * the backend's snake_case ones, and to a text form. Reading goes from the user entity down to its
 * tenants and their nested parts. A failure is returned as an empty optional with a text in the
 * error argument, and an inner failure is passed up to the outer reader. TenantEntity and
 * UserEntity list their fields by hand, so a new field has to be added to fromJson, toJson and,
 * unless it is secret, toString.
 */
#include "features/authenticate/domain/entities/user_entity.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session {

// UserInfo, DepartmentEntity and LocationEntity go through the shared fields helpers. Their field
// names do not appear here, so these methods stay as they are when a field is added.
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

// Unlike the backend's locationFromMap, this has no special handling of the telephone or the
// active flag, so the two JSON forms must not be mixed.
std::optional<LocationEntity> LocationEntity::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<LocationEntity>(v, QStringLiteral("LocationEntity"), error);
}
QJsonObject LocationEntity::toJson() const { return fields::toJson(*this); }
QString LocationEntity::toString() const { return fields::textForm(*this, QStringLiteral("LocationEntity")); }

bool TenantEntity::hasPermission(KavPermission permission) const
{
    // The whole key must match, including case: a granted "a.view" does not satisfy "A.view". A
    // tenant with no permissions answers false to any question.
    return permissions.contains(permissionKey(permission), Qt::CaseSensitive);
}

// Collects problems in one reader and decides at the end, so nothing is returned unless the whole
// tenant could be read.
std::optional<TenantEntity> TenantEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("TenantEntity"));
    TenantEntity t;
    t.permissions = r.textList("permissions");
    // Required here, with no generic logo as a fallback: Tenant::fromMap has already put one in
    // for tenants that came from the backend.
    t.logoSquarePath = r.text("logoSquarePath");
    t.domain = r.text("domain");
    t.id = r.text("id");
    t.userId = r.integer("userId");
    t.companyDomain = r.text("companyDomain");
    t.companyTelephone = r.optText("companyTelephone");
    t.secondaryColor = r.text("secondaryColor");
    t.primaryColor = r.text("primaryColor");
    t.gradientStartColor = r.text("gradientStartColor");
    t.gradientEndColor = r.text("gradientEndColor");
    t.role = r.optText("role");
    t.employeId = r.optText("employeId");
    t.logoArPath = r.optText("logoArPath");
    t.logoEnPath = r.optText("logoEnPath");
    // No location is fine and leaves the field empty. One that is present but cannot be read must
    // fail the tenant, or it would pass for a tenant without a location.
    if (r.has("location")) {
        QString inner;
        t.location = LocationEntity::fromJson(r.object().value(QLatin1String("location")), &inner);
        if (!t.location)
            r.failWith(inner);
    }
    t.companyNameAr = r.text("companyNameAr");
    t.companyNameEn = r.text("companyNameEn");
    QString inner;
    // A missing list leaves the tenant with an empty one, while a list that cannot be decoded
    // fails the tenant with the inner error.
    if (auto a = r.optArray("departments")) {
        auto d = decodeList<DepartmentEntity>(*a, &inner);
        // The void cast gives both arms of the conditional the same type, since it is used as a
        // statement and not for a value.
        d ? void(t.departments = std::move(*d)) : r.failWith(inner);
    }
    if (auto a = r.optArray("solutions")) {
        auto s = decodeList<TenantSolution>(*a, &inner);
        s ? void(t.solutions = std::move(*s)) : r.failWith(inner);
    }
    // Follows the same rule as the location: absent is allowed, unreadable is an error.
    if (r.has("functionType")) {
        t.functionType = FunctionTypeOption::fromJson(r.object().value(QLatin1String("functionType")), &inner);
        if (!t.functionType)
            r.failWith(inner);
    }
    t.vatNumber = r.optText("vatNumber");
    t.commercialRegistration = r.optText("commercialRegistration");
    // The one point where the collected problems decide the outcome. Fields must be read above it,
    // or their faults go unnoticed.
    if (!r.report(error))
        return std::nullopt;
    return t;
}

QJsonObject TenantEntity::toJson() const
{
    // Both lists are written even when empty, although fromJson would accept their absence.
    QJsonObject o{{"permissions", QJsonArray::fromStringList(permissions)},
                  {"logoSquarePath", logoSquarePath},
                  {"domain", domain},
                  {"id", id},
                  {"userId", userId},
                  {"companyDomain", companyDomain},
                  {"secondaryColor", secondaryColor},
                  {"primaryColor", primaryColor},
                  {"gradientStartColor", gradientStartColor},
                  {"gradientEndColor", gradientEndColor},
                  {"companyNameAr", companyNameAr},
                  {"companyNameEn", companyNameEn},
                  {"departments", encodeList(departments)},
                  {"solutions", encodeList(solutions)}};
    // Unset optional values leave no key behind, which fromJson reads back as unset.
    putOpt(o, "companyTelephone", companyTelephone);
    putOpt(o, "role", role);
    putOpt(o, "employeId", employeId);
    putOpt(o, "logoArPath", logoArPath);
    putOpt(o, "logoEnPath", logoEnPath);
    if (location)
        o.insert(QLatin1String("location"), location->toJson());
    if (functionType)
        o.insert(QLatin1String("functionType"), functionType->toJson());
    putOpt(o, "vatNumber", vatNumber);
    putOpt(o, "commercialRegistration", commercialRegistration);
    return o;
}

QString TenantEntity::toString() const
{
    // Shows the same set of fields as toJson(), with nothing held back.
    return text::Form(QStringLiteral("TenantEntity"))
        .f("permissions", permissions)
        .f("logoSquarePath", logoSquarePath)
        .f("domain", domain)
        .f("id", id)
        .f("userId", userId)
        .f("companyDomain", companyDomain)
        .f("companyTelephone", companyTelephone)
        .f("secondaryColor", secondaryColor)
        .f("primaryColor", primaryColor)
        .f("gradientStartColor", gradientStartColor)
        .f("gradientEndColor", gradientEndColor)
        .f("role", role)
        .f("employeId", employeId)
        .f("logoArPath", logoArPath)
        .f("logoEnPath", logoEnPath)
        .f("location", location)
        .f("companyNameAr", companyNameAr)
        .f("companyNameEn", companyNameEn)
        .f("departments", departments)
        .f("solutions", solutions)
        .f("functionType", functionType)
        .f("vatNumber", vatNumber)
        .f("commercialRegistration", commercialRegistration)
        .str();
}

std::optional<UserEntity> UserEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("UserEntity"));
    UserEntity e;
    e.status = r.text("status");
    e.message = r.obj("message");
    QString inner;
    // The nested user is decoded only while the reader has no error, since an input that already
    // failed may not hold a usable object. A missing user reaches UserInfo::fromJson as an
    // undefined value, and that method judges it.
    if (r.ok()) {
        auto u = UserInfo::fromJson(r.object().value(QLatin1String("user")), &inner);
        u ? void(e.user = *u) : r.failWith(inner);
    }
    e.token = r.text("token");
    const QJsonArray tenants = r.array("tenants");
    // Asked again because the token and the tenants array were read in between; a wrong type there
    // must not be decoded as a list.
    if (r.ok()) {
        auto t = decodeList<TenantEntity>(tenants, &inner);
        // A tenant list that fails to decode fails the whole user; there is no partial result with
        // the good tenants.
        t ? void(e.tenants = std::move(*t)) : r.failWith(inner);
    }
    if (!r.report(error))
        return std::nullopt;
    return e;
}

QJsonObject UserEntity::toJson() const
{
    // The token is part of this JSON, so whatever keeps the output keeps a credential.
    return {{"status", status}, {"message", message}, {"user", user.toJson()}, {"token", token}, {"tenants", encodeList(tenants)}};
}

QString UserEntity::toString() const
{
    // The token is missing here on purpose of secrecy alone: toJson() carries it, this text does
    // not.
    return text::Form(QStringLiteral("UserEntity"))
        .f("status", status)
        .f("message", message)
        .f("user", user)
        .f("tenants", tenants)
        .str();
}

} // namespace tavrin::session
