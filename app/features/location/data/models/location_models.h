#pragma once

#include "core/app_session/data/user_response.h"
#include "features/location/domain/entities/location_binding.h"
#include "features/location/domain/entities/location_entity.h"
#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"
#include "core/networking/paging/pagination_models.h"
#include "core/state/request/paged_async.h"

#include <vector>

namespace tavrin::location::locations {

using authenticate::LocationEntity;
using authenticate::UserInfo;

using net::PaginationModel;

// Transport models of the location endpoints. fromMap throws DecodeError.

struct LocationResponse {
    QString status;
    QJsonObject message;
    std::vector<SelectLocationEntity> locations; // the backend uses the entity's keys
    PaginationModel pagination;
    static LocationResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QString toString() const;
    bool operator==(const LocationResponse&) const = default;
};

// A registration as the backend lists it: the device, and the location it is registered at.
struct DeviceModel {
    Device device;
    QString locationId;
    static DeviceModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] Device toEntity() const { return device; }
    bool operator==(const DeviceModel&) const = default;
};

struct LocationDevicesResponse {
    std::vector<DeviceModel> locationDevices;
    PaginationModel pagination;
    static LocationDevicesResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QString toString() const;
    bool operator==(const LocationDevicesResponse&) const = default;
};

struct CheckDeviceNameResponse {
    QString status;
    QJsonObject message;
    std::optional<QString> type;
    [[nodiscard]] bool isAvailable() const { return status.toLower() == QLatin1String("success"); }
    static CheckDeviceNameResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QString toString() const;
    bool operator==(const CheckDeviceNameResponse&) const = default;
};

// The binding answer; the location token never appears in the text form.
struct LocationSetResponse {
    UserInfo user;
    LocationEntity location;
    QString token;
    QJsonObject message;
    QString deviceName;
    QString deviceId;
    static LocationSetResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QString toString() const;
    [[nodiscard]] LocationSetEntity toEntity() const { return {user, location, token, message, deviceName, deviceId}; }
    bool operator==(const LocationSetResponse&) const = default;
};

// Decoded by hand: missing entries give "" and an empty message.
struct RenameDeviceResponse {
    QString deviceName;
    QString deviceId;
    QJsonObject message;
    static RenameDeviceResponse fromMap(const QJsonValue& v);
    [[nodiscard]] RenameDeviceEntity toEntity() const { return {deviceName, deviceId, message}; }
    bool operator==(const RenameDeviceResponse&) const = default;
};

} // namespace tavrin::location::locations

namespace tavrin::location {

// The bind request's body. A new device names its tenant; a known one names itself and its
// current token so the backend can move it.
[[nodiscard]] QJsonObject setLocationBody(const SetLocationParams& params, const QString& appVersion);
[[nodiscard]] QJsonObject checkDeviceNameQuery(const CheckDeviceNameParams& params);

} // namespace tavrin::location
