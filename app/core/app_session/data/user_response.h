#pragma once

#include "core/app_session/domain/sign_in_entities.h"

#include <QJsonObject>
#include <optional>
#include <vector>

namespace tavrin::session::signin {

// Transport models of the sign-in answer. fromMap throws DecodeError on a missing required key
// or a value that cannot be converted; toEntity throws DecodeError when a company name lacks a
// language.

// Address used when a tenant sends no square logo.
inline constexpr const char* kGenericTenantLogo = "https://assets.tavrin.app/logos/generic-tenant.png";

// The backend's location, user and department are the entities under the backend's keys
// (declared with the entities' fields). A location also needs a telephone text, and its active
// flag comes as a number (1 means active).
[[nodiscard]] LocationEntity locationFromMap(const QJsonValue& v);
[[nodiscard]] QJsonObject locationToMap(const LocationEntity& location);
[[nodiscard]] UserInfo userFromMap(const QJsonValue& v);
[[nodiscard]] QJsonObject userToMap(const UserInfo& user);
[[nodiscard]] DepartmentEntity departmentFromMap(const QJsonValue& v);

// The backend's tenant: the entity's fields under the backend's keys (the square logo defaults
// to the generic one), with the company's name as one object by language.
struct Tenant {
    TenantEntity entity; // all but the company names
    QJsonObject companyName;

    static Tenant fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] TenantEntity toEntity() const;
    bool operator==(const Tenant&) const = default;
};

struct UserResponse {
    QString status;
    QJsonObject message;
    UserInfo user;
    QString token; // never in the text form
    std::vector<Tenant> tenants;

    static UserResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] UserEntity toEntity() const;
    bool operator==(const UserResponse&) const = default;
};

} // namespace tavrin::session::signin
