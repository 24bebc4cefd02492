#include "features/authenticate/domain/entities/user_entity.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session {

std::optional<UserInfo> UserInfo::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("UserInfo"));
    UserInfo u;
    u.id = r.integer("id");
    u.name = r.text("name");
    u.email = r.optText("email");
    u.phoneNumber = r.optText("phoneNumber");
    if (!r.report(error))
        return std::nullopt;
    return u;
}

QJsonObject UserInfo::toJson() const
{
    QJsonObject o{{"id", id}, {"name", name}};
    putOpt(o, "email", email);
    putOpt(o, "phoneNumber", phoneNumber);
    return o;
}

QString UserInfo::toString() const
{
    return text::Form(QStringLiteral("UserInfo")).f("id", id).f("name", name).f("email", email).f("phoneNumber", phoneNumber).str();
}

std::optional<DepartmentEntity> DepartmentEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("DepartmentEntity"));
    DepartmentEntity d;
    d.id = r.integer("id");
    d.name = r.text("name");
    d.isLeader = r.boolean("isLeader");
    if (!r.report(error))
        return std::nullopt;
    return d;
}

QJsonObject DepartmentEntity::toJson() const { return {{"id", id}, {"name", name}, {"isLeader", isLeader}}; }

QString DepartmentEntity::toString() const
{
    return text::Form(QStringLiteral("DepartmentEntity")).f("id", id).f("name", name).f("isLeader", isLeader).str();
}

std::optional<LocationEntity> LocationEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("LocationEntity"));
    LocationEntity l;
    l.id = r.integer("id");
    l.nameAr = r.text("nameAr");
    l.nameEn = r.text("nameEn");
    l.storeCode = r.optText("storeCode");
    l.telephone = r.optText("telephone");
    l.cityId = r.optInteger("cityId");
    l.latitude = r.optReal("latitude");
    l.longitude = r.optReal("longitude");
    l.districtId = r.optInteger("districtId");
    l.streetId = r.optInteger("streetId");
    l.isActive = r.boolean("isActive");
    l.type = r.optText("type");
    l.code = r.text("code");
    l.addressText = r.optText("addressText");
    l.locationUserId = r.optInteger("locationUserId");
    l.email = r.optText("email");
    if (!r.report(error))
        return std::nullopt;
    return l;
}

QJsonObject LocationEntity::toJson() const
{
    QJsonObject o{{"id", id}, {"nameAr", nameAr}, {"nameEn", nameEn}, {"isActive", isActive}, {"code", code}};
    putOpt(o, "storeCode", storeCode);
    putOpt(o, "telephone", telephone);
    putOpt(o, "cityId", cityId);
    putOpt(o, "latitude", latitude);
    putOpt(o, "longitude", longitude);
    putOpt(o, "districtId", districtId);
    putOpt(o, "streetId", streetId);
    putOpt(o, "type", type);
    putOpt(o, "addressText", addressText);
    putOpt(o, "locationUserId", locationUserId);
    putOpt(o, "email", email);
    return o;
}

QString LocationEntity::toString() const
{
    return text::Form(QStringLiteral("LocationEntity"))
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
        .f("locationUserId", locationUserId)
        .f("email", email)
        .str();
}

bool TenantEntity::hasPermission(KavPermission permission) const
{
    return permissions.contains(permissionKey(permission), Qt::CaseSensitive);
}

std::optional<TenantEntity> TenantEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("TenantEntity"));
    TenantEntity t;
    t.permissions = r.textList("permissions");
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
    if (r.has("location")) {
        QString inner;
        t.location = LocationEntity::fromJson(r.object().value(QLatin1String("location")), &inner);
        if (!t.location)
            r.failWith(inner);
    }
    t.companyNameAr = r.text("companyNameAr");
    t.companyNameEn = r.text("companyNameEn");
    QString inner;
    if (auto a = r.optArray("departments")) {
        auto d = decodeList<DepartmentEntity>(*a, &inner);
        d ? void(t.departments = std::move(*d)) : r.failWith(inner);
    }
    if (auto a = r.optArray("solutions")) {
        auto s = decodeList<TenantSolution>(*a, &inner);
        s ? void(t.solutions = std::move(*s)) : r.failWith(inner);
    }
    if (r.has("functionType")) {
        t.functionType = FunctionTypeOption::fromJson(r.object().value(QLatin1String("functionType")), &inner);
        if (!t.functionType)
            r.failWith(inner);
    }
    t.vatNumber = r.optText("vatNumber");
    t.commercialRegistration = r.optText("commercialRegistration");
    if (!r.report(error))
        return std::nullopt;
    return t;
}

QJsonObject TenantEntity::toJson() const
{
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

} // namespace tavrin::session
