#pragma once

#include "core/app_session/support/json_reader.h"
#include "core/constant/enums/api_constants_enum.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavrin::session {

// The permission and solution vocabulary is the app's shared one.
using ::tavrin::KavPermission;
using ::tavrin::KavSolution;
using ::tavrin::permissionKey;
using ::tavrin::solutionId;

// A solution granted to a tenant: {"id", "name"}; a missing name is an empty map.
struct TenantSolution {
    qint64 id = 0;
    QJsonObject name;

    static std::optional<TenantSolution> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const TenantSolution&) const = default;
};

struct ShippingMethodsAvailability {
    bool storePickup = false;
    bool homeDelivery = false;
    bool onSiteDelivery = false;

    static ShippingMethodsAvailability fromJson(const QJsonObject& o);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const ShippingMethodsAvailability&) const = default;
};

// Feature switches of a function type; an absent switch stays absent.
struct FunctionTypeFeatures {
    std::optional<bool> hasPinCode;
    std::optional<bool> allowOrderDelivery;
    std::optional<bool> posEnabled;
    std::optional<QString> inventoryHandling;
    std::optional<bool> allowSourceLocation;
    std::optional<bool> allowFulfillingOrder;
    std::optional<ShippingMethodsAvailability> availableShippingMethods;
    std::optional<QString> onSiteDeliveryVisibility;

    static std::optional<FunctionTypeFeatures> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const FunctionTypeFeatures&) const = default;
};

// The signed-in user's function type in a tenant; "key" is required.
struct FunctionTypeOption {
    QString key;
    QJsonObject label;
    FunctionTypeFeatures features;

    static std::optional<FunctionTypeOption> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toJsonText() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const FunctionTypeOption&) const = default;
};

} // namespace tavrin::session
