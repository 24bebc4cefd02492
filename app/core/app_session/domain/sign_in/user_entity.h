#pragma once

#include "core/app_session/domain/access_profile.h"
#include "core/app_session/support/field_table.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavrin::authenticate {

using session::FunctionTypeOption;
using session::TenantSolution;
namespace fields = session::fields;

struct UserInfo {
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;

    // Entity key, then the backend's key.
    static constexpr auto fields()
    {
        using fields::field;
        return std::tuple{field("id", "id", &UserInfo::id), field("name", "name", &UserInfo::name),
                          field("email", "email", &UserInfo::email),
                          field("phoneNumber", "phone_number", &UserInfo::phoneNumber)};
    }

    static std::optional<UserInfo> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const UserInfo&) const = default;
};

struct DepartmentEntity {
    qint64 id = 0;
    QString name;
    bool isLeader = false;

    static constexpr auto fields()
    {
        using fields::field;
        return std::tuple{field("id", "id", &DepartmentEntity::id), field("name", "name", &DepartmentEntity::name),
                          field("isLeader", "is_leader", &DepartmentEntity::isLeader)};
    }

    static std::optional<DepartmentEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const DepartmentEntity&) const = default;
};

struct LocationEntity {
    qint64 id = 0;
    QString nameAr;
    QString nameEn;
    std::optional<QString> storeCode;
    std::optional<QString> telephone;
    std::optional<qint64> cityId;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<qint64> districtId;
    std::optional<qint64> streetId;
    bool isActive = true;
    std::optional<QString> type;
    QString code;
    std::optional<QString> addressText;
    std::optional<qint64> locationUserId; // set when the device is bound
    std::optional<QString> email;         // set with locationUserId

    // The backend sends the telephone as a required text and the active flag as a number; the
    // sign-in model reads those two itself. The binding fields are ours alone.
    static constexpr auto fields()
    {
        using fields::field;
        using L = LocationEntity;
        return std::tuple{field("id", "id", &L::id),
                          field("nameAr", "name_ar", &L::nameAr),
                          field("nameEn", "name_en", &L::nameEn),
                          field("storeCode", "store_code", &L::storeCode),
                          field("telephone", nullptr, &L::telephone),
                          field("cityId", "city_id", &L::cityId),
                          field("latitude", "latitude", &L::latitude),
                          field("longitude", "longitude", &L::longitude),
                          field("districtId", "district_id", &L::districtId),
                          field("streetId", "street_id", &L::streetId),
                          field("isActive", nullptr, &L::isActive),
                          field("type", "type", &L::type),
                          field("code", "code", &L::code),
                          field("addressText", "address_text", &L::addressText),
                          field("locationUserId", nullptr, &L::locationUserId),
                          field("email", nullptr, &L::email)};
    }

    static std::optional<LocationEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const LocationEntity&) const = default;
};

struct TenantEntity {
    QStringList permissions;
    QString logoSquarePath;
    QString domain;
    QString id;
    qint64 userId = 0;
    QString companyDomain;
    std::optional<QString> companyTelephone;
    QString secondaryColor;
    QString primaryColor;
    QString gradientStartColor;
    QString gradientEndColor;
    std::optional<QString> role;
    std::optional<QString> employeId;
    std::optional<QString> logoArPath;
    std::optional<QString> logoEnPath;
    std::optional<LocationEntity> location;
    QString companyNameAr;
    QString companyNameEn;
    std::vector<DepartmentEntity> departments;
    std::vector<TenantSolution> solutions;
    std::optional<FunctionTypeOption> functionType;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;

    // Exact, case-sensitive key match.
    [[nodiscard]] bool hasPermission(KavPermission permission) const;

    // The backend names the company in one object and sends the location and departments in
    // its own shapes (the sign-in model reads those); a missing square logo has a default there.
    // Solutions and the function type come from the access profile, never with the sign-in.
    static constexpr auto fields()
    {
        using fields::field;
        using T = TenantEntity;
        return std::tuple{field("permissions", "permissions", &T::permissions),
                          field("logoSquarePath", nullptr, &T::logoSquarePath),
                          field("domain", "domain", &T::domain),
                          field("id", "id", &T::id),
                          field("userId", "user_id", &T::userId),
                          field("companyDomain", "company_domain", &T::companyDomain),
                          field("companyTelephone", "company_telephone", &T::companyTelephone),
                          field("secondaryColor", "secondary_color", &T::secondaryColor),
                          field("primaryColor", "primary_color", &T::primaryColor),
                          field("gradientStartColor", "gradient_start_color", &T::gradientStartColor),
                          field("gradientEndColor", "gradient_end_color", &T::gradientEndColor),
                          field("role", "role", &T::role),
                          field("employeId", "employee_id_number", &T::employeId),
                          field("logoArPath", "logo_ar_path", &T::logoArPath),
                          field("logoEnPath", "logo_en_path", &T::logoEnPath),
                          field("location", nullptr, &T::location),
                          field("companyNameAr", nullptr, &T::companyNameAr),
                          field("companyNameEn", nullptr, &T::companyNameEn),
                          field("departments", nullptr, &T::departments),
                          field("solutions", nullptr, &T::solutions),
                          field("functionType", nullptr, &T::functionType),
                          field("vatNumber", "vat_number", &T::vatNumber),
                          field("commercialRegistration", "commercial_registration", &T::commercialRegistration)};
    }

    static std::optional<TenantEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const TenantEntity&) const = default;
};

// The outcome of a successful sign-in. The token never appears in the text form.
struct UserEntity {
    QString status;
    QJsonObject message;
    UserInfo user;
    QString token;
    std::vector<TenantEntity> tenants;

    static std::optional<UserEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const UserEntity&) const = default;
};

// Decodes each element of an array with T::fromJson; the first failure stops and is reported.
template <class T>
std::optional<std::vector<T>> decodeList(const QJsonArray& array, QString* error)
{
    std::vector<T> out;
    out.reserve(array.size());
    for (const auto& item : array) {
        auto v = T::fromJson(item, error);
        if (!v)
            return std::nullopt;
        out.push_back(std::move(*v));
    }
    return out;
}

template <class T>
QJsonArray encodeList(const std::vector<T>& items)
{
    QJsonArray a;
    for (const auto& i : items)
        a.append(i.toJson());
    return a;
}

} // namespace tavrin::authenticate
