#include "core/app_session/data/user_response.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session::signin {

Location Location::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Location"));
    Location l;
    l.id = r.integer("id");
    l.nameAr = r.text("name_ar");
    l.nameEn = r.text("name_en");
    l.storeCode = r.optText("store_code");
    l.telephone = r.text("telephone");
    l.cityId = r.optInteger("city_id");
    l.latitude = r.optReal("latitude");
    l.longitude = r.optReal("longitude");
    l.districtId = r.optInteger("district_id");
    l.streetId = r.optInteger("street_id");
    l.isActive = r.integer("is_active");
    l.type = r.optText("type");
    l.code = r.text("code");
    l.addressText = r.optText("address_text");
    r.check();
    return l;
}

QJsonObject Location::toJson() const
{
    QJsonObject o{{"id", id}, {"name_ar", nameAr}, {"name_en", nameEn}, {"telephone", telephone},
                  {"is_active", isActive}, {"code", code}};
    putOpt(o, "store_code", storeCode);
    putOpt(o, "city_id", cityId);
    putOpt(o, "latitude", latitude);
    putOpt(o, "longitude", longitude);
    putOpt(o, "district_id", districtId);
    putOpt(o, "street_id", streetId);
    putOpt(o, "type", type);
    putOpt(o, "address_text", addressText);
    return o;
}

QString Location::toString() const
{
    return text::Form(QStringLiteral("Location"))
        .f("id", id)
        .f("nameAr", nameAr)
        .f("nameEn", nameEn)
        .f("storeCode", storeCode)
        .f("telephone", telephone)
        .f("cityId", cityId)
        .f("latitude", latitude)
        .f("longitude", longitude)
        .f("districtId", districtId)
        .f("streetId", streetId)
        .f("isActive", isActive)
        .f("type", type)
        .f("code", code)
        .f("addressText", addressText)
        .str();
}

LocationEntity Location::toEntity() const
{
    LocationEntity e;
    e.id = id;
    e.nameAr = nameAr;
    e.nameEn = nameEn;
    e.storeCode = storeCode;
    e.telephone = telephone;
    e.cityId = cityId;
    e.latitude = latitude;
    e.longitude = longitude;
    e.districtId = districtId;
    e.streetId = streetId;
    e.isActive = isActive == 1;
    e.type = type;
    e.code = code;
    e.addressText = addressText;
    return e;
}

Department Department::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Department"));
    Department d;
    d.id = r.integer("id");
    d.name = r.text("name");
    d.isLeader = r.boolean("is_leader");
    r.check();
    return d;
}

QJsonObject Department::toJson() const { return {{"id", id}, {"name", name}, {"is_leader", isLeader}}; }

QString Department::toString() const
{
    return text::Form(QStringLiteral("Department")).f("id", id).f("name", name).f("isLeader", isLeader).str();
}

DepartmentEntity Department::toEntity() const { return {id, name, isLeader}; }

User User::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("User"));
    User u;
    u.id = r.integer("id");
    u.name = r.text("name");
    u.email = r.optText("email");
    u.phoneNumber = r.optText("phone_number");
    r.check();
    return u;
}

QJsonObject User::toJson() const
{
    QJsonObject o{{"id", id}, {"name", name}};
    putOpt(o, "email", email);
    putOpt(o, "phone_number", phoneNumber);
    return o;
}

QString User::toString() const
{
    return text::Form(QStringLiteral("User")).f("id", id).f("name", name).f("email", email).f("phoneNumber", phoneNumber).str();
}

UserInfo User::toEntity() const { return {id, name, email, phoneNumber}; }

Tenant Tenant::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("Tenant"));
    Tenant t;
    t.logoSquarePath = r.optText("logo_square_path").value_or(QString::fromLatin1(kGenericTenantLogo));
    t.domain = r.text("domain");
    t.userId = r.integer("user_id");
    t.id = r.text("id");
    t.companyName = r.obj("company_name");
    t.companyDomain = r.text("company_domain");
    t.companyTelephone = r.optText("company_telephone");
    t.secondaryColor = r.text("secondary_color");
    t.primaryColor = r.text("primary_color");
    t.gradientStartColor = r.text("gradient_start_color");
    t.gradientEndColor = r.text("gradient_end_color");
    t.role = r.optText("role");
    t.employeeIdNumber = r.optText("employee_id_number");
    r.check();
    if (r.has("location"))
        t.location = Location::fromMap(r.object().value(QLatin1String("location")));
    t.logoArPath = r.optText("logo_ar_path");
    t.logoEnPath = r.optText("logo_en_path");
    t.permissions = r.textList("permissions");
    const auto departments = r.optArray("departments");
    t.vatNumber = r.optText("vat_number");
    t.commercialRegistration = r.optText("commercial_registration");
    r.check();
    if (departments)
        for (const auto& d : *departments)
            t.departments.push_back(Department::fromMap(d));
    return t;
}

QJsonObject Tenant::toJson() const
{
    QJsonArray deps;
    for (const auto& d : departments)
        deps.append(d.toJson());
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
        o.insert(QLatin1String("location"), location->toJson());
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

TenantEntity Tenant::toEntity() const
{
    const QJsonValue ar = companyName.value(QLatin1String("ar"));
    const QJsonValue en = companyName.value(QLatin1String("en"));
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
    if (location)
        e.location = location->toEntity();
    e.companyNameAr = ar.toString();
    e.companyNameEn = en.toString();
    for (const auto& d : departments)
        e.departments.push_back(d.toEntity());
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
    r.check();
    u.user = User::fromMap(user);
    for (const auto& t : tenants)
        u.tenants.push_back(Tenant::fromMap(t));
    return u;
}

QJsonObject UserResponse::toJson() const
{
    QJsonArray ts;
    for (const auto& t : tenants)
        ts.append(t.toJson());
    return {{"status", status}, {"message", message}, {"user", user.toJson()}, {"token", token}, {"tenants", ts}};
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
    e.user = user.toEntity();
    for (const auto& t : tenants)
        e.tenants.push_back(t.toEntity());
    return e;
}

} // namespace tavrin::session::signin
