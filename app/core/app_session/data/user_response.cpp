/*
 * Turns the backend's sign-in answer into transport models, and these into the domain's entities.
 * UserResponse::fromMap reads its own keys first, then decodes the user and the tenants, and each
 * tenant decodes its location and departments in turn. The toJson methods write the models back
 * under the backend's keys. Company names stay one object by language until toEntity splits them
 * into two texts.
 */
#include "core/app_session/data/user_response.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session::signin {

LocationEntity locationFromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Location"));
    LocationEntity l = fields::fromWire<LocationEntity>(r);
    l.telephone = r.text("telephone");
    l.isActive = r.integer("is_active") == 1;
    // The two reads above come after fromWire, so they need their own check before the location is
    // returned.
    r.check();
    return l;
}

QJsonObject locationToMap(const LocationEntity& l)
{
    QJsonObject o = fields::toWire(l);
    // Reading needs a telephone text, so an absent one is written as an empty text and comes back
    // as that, not as absent.
    o.insert(QLatin1String("telephone"), l.telephone.value_or(QString()));
    o.insert(QLatin1String("is_active"), l.isActive ? 1 : 0);
    return o;
}

UserInfo userFromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("User"));
    return fields::fromWire<UserInfo>(r);
}

QJsonObject userToMap(const UserInfo& user) { return fields::toWire(user); }

DepartmentEntity departmentFromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Department"));
    return fields::fromWire<DepartmentEntity>(r);
}

Tenant Tenant::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Tenant"));
    Tenant t;
    fields::readAll(r, t.entity, fields::Keys::wire);
    // The default is stored in the entity, so toJson later writes it out like an address the
    // tenant sent.
    t.entity.logoSquarePath = r.optText("logo_square_path").value_or(QString::fromLatin1(kGenericTenantLogo));
    t.companyName = r.obj("company_name");
    const auto departments = r.optArray("departments");
    // Checks the tenant's own keys before the nested ones are decoded, so an error here is thrown
    // ahead of one in the location or a department.
    r.check();
    if (r.has("location"))
        t.entity.location = locationFromMap(r.object().value(QLatin1String("location")));
    if (departments)
        for (const auto& d : *departments)
            t.entity.departments.push_back(departmentFromMap(d));
    return t;
}

QJsonObject Tenant::toJson() const
{
    QJsonObject o = fields::toWire(entity);
    o.insert(QLatin1String("logo_square_path"), entity.logoSquarePath);
    o.insert(QLatin1String("company_name"), companyName);
    if (entity.location)
        o.insert(QLatin1String("location"), locationToMap(*entity.location));
    // Written even when empty, as [], while a missing location leaves its key out.
    QJsonArray deps;
    for (const auto& d : entity.departments)
        deps.append(fields::toWire(d));
    o.insert(QLatin1String("departments"), deps);
    return o;
}

QString Tenant::toString() const
{
    return text::Form(QStringLiteral("Tenant")).f("companyName", companyName).f("entity", entity).str();
}

TenantEntity Tenant::toEntity() const
{
    const QJsonValue ar = companyName.value(QLatin1String("ar"));
    const QJsonValue en = companyName.value(QLatin1String("en"));
    // Only the type is checked: an empty text passes, while a missing key, a null or a number
    // throws.
    if (!ar.isString() || !en.isString())
        throw DecodeError(QStringLiteral("Tenant %1: company_name needs texts under \"ar\" and \"en\"").arg(entity.id));
    TenantEntity e = entity;
    e.companyNameAr = ar.toString();
    e.companyNameEn = en.toString();
    return e;
}

UserResponse UserResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("UserResponse"));
    UserResponse u;
    u.status = r.text("status");
    u.message = r.obj("message");
    const QJsonObject user = r.obj("user");
    u.token = r.text("token");
    const QJsonArray tenants = r.array("tenants");
    r.check();
    u.user = userFromMap(user);
    // One tenant that cannot be decoded throws and fails the whole answer.
    for (const auto& t : tenants)
        u.tenants.push_back(Tenant::fromMap(t));
    return u;
}

QJsonObject UserResponse::toJson() const
{
    QJsonArray ts;
    for (const auto& t : tenants)
        ts.append(t.toJson());
    // Unlike toString, this includes the token, since fromMap requires it.
    return {{"status", status}, {"message", message}, {"user", userToMap(user)}, {"token", token}, {"tenants", ts}};
}

QString UserResponse::toString() const
{
    return text::Form(QStringLiteral("UserResponse"))
        .f("status", status)
        .f("message", message)
        .f("user", user)
        .f("tenants", tenants)
        .str();
}

UserEntity UserResponse::toEntity() const
{
    UserEntity e;
    e.status = status;
    e.message = message;
    e.token = token;
    e.user = user;
    for (const auto& t : tenants)
        e.tenants.push_back(t.toEntity());
    return e;
}

} // namespace tavrin::session::signin
