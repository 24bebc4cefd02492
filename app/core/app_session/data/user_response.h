#pragma once

#include "features/authenticate/domain/entities/user_entity.h"

#include <QJsonObject>
#include <optional>
#include <vector>

namespace tavrin::session::signin {

// Transport models of the sign-in answer. fromMap throws DecodeError on a missing required key
// or a value that cannot be converted; toEntity throws DecodeError when a company name lacks a
// language.

// Address used when a tenant sends no square logo.
inline constexpr const char* kGenericTenantLogo = "https://assets.tavrin.app/logos/generic-tenant.png";

struct Location {
    qint64 id = 0;
    QString nameAr;
    QString nameEn;
    std::optional<QString> storeCode;
    QString telephone;
    std::optional<qint64> cityId;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<qint64> districtId;
    std::optional<qint64> streetId;
    qint64 isActive = 0; // 1 means active
    std::optional<QString> type;
    QString code;
    std::optional<QString> addressText;

    static Location fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] LocationEntity toEntity() const;
    bool operator==(const Location&) const = default;
};

struct Department {
    qint64 id = 0;
    QString name;
    bool isLeader = false;

    static Department fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] DepartmentEntity toEntity() const;
    bool operator==(const Department&) const = default;
};

struct User {
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;

    static User fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] UserInfo toEntity() const;
    bool operator==(const User&) const = default;
};

struct Tenant {
    QString logoSquarePath;
    QString domain;
    qint64 userId = 0;
    QString id;
    QJsonObject companyName;
    QString companyDomain;
    std::optional<QString> companyTelephone;
    QString secondaryColor;
    QString primaryColor;
    QString gradientStartColor;
    QString gradientEndColor;
    std::optional<QString> role;
    std::optional<QString> employeeIdNumber;
    std::optional<Location> location;
    std::optional<QString> logoArPath;
    std::optional<QString> logoEnPath;
    QStringList permissions;
    std::vector<Department> departments;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;

    static Tenant fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] TenantEntity toEntity() const;
    bool operator==(const Tenant&) const = default;
};

struct UserResponse {
    QString status;
    QJsonObject message;
    User user;
    QString token; // never in the text form
    std::vector<Tenant> tenants;

    static UserResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] UserEntity toEntity() const;
    bool operator==(const UserResponse&) const = default;
};

} // namespace tavrin::session::signin
