#pragma once

#include "core/app_session/data/user_response.h"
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
    bool operator==(const LocationSetResponse&) const = default;
};

// Decoded by hand: missing entries give "" and an empty message.
struct RenameDeviceResponse {
    QString deviceName;
    QString deviceId;
    QJsonObject message;
    static RenameDeviceResponse fromMap(const QJsonValue& v);
    bool operator==(const RenameDeviceResponse&) const = default;
};

} // namespace tavrin::location::locations

namespace tavrin::location {

struct SetLocationParams {
    QString tenant;
    qint64 id = 0;
    bool isNewDevice = true;
    QString deviceName;
    std::optional<QString> deviceId;
    std::optional<QString> token;      // the current location token; never in a text form
    std::optional<QString> adminToken; // never in a text form

    // A new device names its tenant; a known one names itself and its current token so the
    // backend can move it.
    [[nodiscard]] QJsonObject toJson(const QString& appVersion) const;
    bool operator==(const SetLocationParams& o) const { return tenant == o.tenant && id == o.id && deviceId == o.deviceId; }
};

struct CheckDeviceNameParams {
    qint64 locationId = 0;
    QString deviceName;
    QString tenant;
    std::optional<QString> adminToken;
    [[nodiscard]] QJsonObject toQuery() const { return {{"location_id", locationId}, {"device_name", deviceName}}; }
};

// Which device to look up; the backend has no call for it yet, so it carries only the tenant.
struct GetCurrentDeviceParams {
    QString tenant;
};

} // namespace tavrin::location
