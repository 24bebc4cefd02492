/*
 * Converts the login answer between the backend's snake_case JSON, the models that mirror it, and
 * the domain entities. UserResponse::fromMap reads the outer object first, then the user and each
 * tenant; a tenant in turn reads its location and departments. toEntity() walks the same tree
 * afterwards and adds a check of its own on the company name. Users, locations and departments
 * have no separate model: they are read straight into domain types through the fields helpers,
 * with hand-written code just where the wire form differs.
 */
#include "features/authenticate/data/models/user_response.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session::signin {

// Reads most of the location through the fields helpers, then telephone and is_active by hand,
// because the wire form of these two differs from the entity. The telephone is read as a required
// text here, although the entity's field is optional.
LocationEntity locationFromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Location"));
    LocationEntity l = fields::fromWire<LocationEntity>(r);
    l.telephone = r.text("telephone");
    // The backend sends a number, the entity holds a bool: 1 gives true, while 0 or 2 gives false.
    l.isActive = r.integer("is_active") == 1;
    r.check();
    return l;
}

QJsonObject locationToMap(const LocationEntity& l)
{
    QJsonObject o = fields::toWire(l);
    // The key is written even without a telephone, as an empty text. Reading the object back
    // therefore gives an empty telephone rather than an absent one.
    o.insert(QLatin1String("telephone"), l.telephone.value_or(QString()));
    // Writes the number form that locationFromMap compares with 1.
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
    // A tenant without a logo gets the generic one here, so later code can rely on a path being
    // set. toJson() then writes that path as if the backend had sent it.
    t.logoSquarePath = r.optText("logo_square_path").value_or(QString::fromLatin1(kGenericTenantLogo));
    t.domain = r.text("domain");
    t.userId = r.integer("user_id");
    t.id = r.text("id");
    // Kept as the raw object of names by language; toEntity() is what demands the "ar" and "en"
    // texts.
    t.companyName = r.obj("company_name");
    t.companyDomain = r.text("company_domain");
    t.companyTelephone = r.optText("company_telephone");
    t.secondaryColor = r.text("secondary_color");
    t.primaryColor = r.text("primary_color");
    t.gradientStartColor = r.text("gradient_start_color");
    t.gradientEndColor = r.text("gradient_end_color");
    t.role = r.optText("role");
    t.employeeIdNumber = r.optText("employee_id_number");
    // The fields read so far are checked before the nested location is decoded, so a fault in the
    // tenant itself is reported ahead of one inside its location.
    r.check();
    if (r.has("location"))
        t.location = locationFromMap(r.object().value(QLatin1String("location")));
    t.logoArPath = r.optText("logo_ar_path");
    t.logoEnPath = r.optText("logo_en_path");
    t.permissions = r.textList("permissions");
    // Fetched here but decoded after the second check, so the remaining fields are known to be
    // good before the list is walked. Without the key the tenant simply has no departments.
    const auto departments = r.optArray("departments");
    t.vatNumber = r.optText("vat_number");
    t.commercialRegistration = r.optText("commercial_registration");
    r.check();
    if (departments)
        for (const auto& d : *departments)
            t.departments.push_back(departmentFromMap(d));
    return t;
}

QJsonObject Tenant::toJson() const
{
    QJsonArray deps;
    for (const auto& d : departments)
        deps.append(fields::toWire(d));
    // These keys are written in each case, with an empty array when there are no permissions or
    // departments. The optional values follow below and leave no key behind when unset.
    QJsonObject o{{"logo_square_path", logoSquarePath},
                  {"domain", domain},
                  {"user_id", userId},
                  {"id", id},
                  {"company_name", companyName},
                  {"company_domain", companyDomain},
                  {"secondary_color", secondaryColor},
                  {"primary_color", primaryColor},
                  {"gradient_start_color", gradientStartColor},
                  {"gradient_end_color", gradientEndColor},
                  {"permissions", QJsonArray::fromStringList(permissions)},
                  {"departments", deps}};
    putOpt(o, "company_telephone", companyTelephone);
    putOpt(o, "role", role);
    putOpt(o, "employee_id_number", employeeIdNumber);
    if (location)
        o.insert(QLatin1String("location"), locationToMap(*location));
    putOpt(o, "logo_ar_path", logoArPath);
    putOpt(o, "logo_en_path", logoEnPath);
    putOpt(o, "vat_number", vatNumber);
    putOpt(o, "commercial_registration", commercialRegistration);
    return o;
}

QString Tenant::toString() const
{
    return text::Form(QStringLiteral("Tenant"))
        .f("logoSquarePath", logoSquarePath)
        .f("domain", domain)
        .f("userId", userId)
        .f("id", id)
        .f("companyName", companyName)
        .f("companyDomain", companyDomain)
        .f("companyTelephone", companyTelephone)
        .f("secondaryColor", secondaryColor)
        .f("primaryColor", primaryColor)
        .f("gradientStartColor", gradientStartColor)
        .f("gradientEndColor", gradientEndColor)
        .f("role", role)
        .f("employeeIdNumber", employeeIdNumber)
        .f("location", location)
        .f("logoArPath", logoArPath)
        .f("logoEnPath", logoEnPath)
        .f("permissions", permissions)
        .f("departments", departments)
        .f("vatNumber", vatNumber)
        .f("commercialRegistration", commercialRegistration)
        .str();
}

// Flattens the company name into two plain texts and copies the rest. The entity's solutions and
// functionType have no counterpart in this model, so they keep their defaults.
TenantEntity Tenant::toEntity() const
{
    const QJsonValue ar = companyName.value(QLatin1String("ar"));
    const QJsonValue en = companyName.value(QLatin1String("en"));
    // Tests the type, not the content: {"en": "A"} fails because "ar" is missing, while an empty
    // text under "ar" passes. The tenant's id goes into the error, to show which entry of the list
    // was at fault.
    if (!ar.isString() || !en.isString())
        throw DecodeError(QStringLiteral("Tenant %1: company_name needs texts under \"ar\" and \"en\"").arg(id));
    TenantEntity e;
    e.permissions = permissions;
    e.logoSquarePath = logoSquarePath;
    e.domain = domain;
    e.id = id;
    e.userId = userId;
    e.companyDomain = companyDomain;
    e.companyTelephone = companyTelephone;
    e.secondaryColor = secondaryColor;
    e.primaryColor = primaryColor;
    e.gradientStartColor = gradientStartColor;
    e.gradientEndColor = gradientEndColor;
    e.role = role;
    e.employeId = employeeIdNumber;
    e.logoArPath = logoArPath;
    e.logoEnPath = logoEnPath;
    e.location = location;
    e.companyNameAr = ar.toString();
    e.companyNameEn = en.toString();
    e.departments = departments;
    e.vatNumber = vatNumber;
    e.commercialRegistration = commercialRegistration;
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
    // The outer object is checked before the user and the tenants are decoded from the copies
    // taken above.
    r.check();
    u.user = userFromMap(user);
    for (const auto& t : tenants)
        u.tenants.push_back(Tenant::fromMap(t));
    return u;
}

QJsonObject UserResponse::toJson() const
{
    QJsonArray ts;
    for (const auto& t : tenants)
        ts.append(t.toJson());
    return {{"status", status}, {"message", message}, {"user", userToMap(user)}, {"token", token}, {"tenants", ts}};
}

QString UserResponse::toString() const
{
    // The token is left out of this text, but toJson() does write it, so the two forms are not
    // interchangeable for logging.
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
    // A DecodeError from one tenant ends the loop, so a single tenant without both names costs the
    // user the whole login. Callers must be ready for the exception; AuthRepositoryImpl::signIn
    // makes this call inside decoding().
    for (const auto& t : tenants)
        e.tenants.push_back(t.toEntity());
    return e;
}

} // namespace tavrin::session::signin
