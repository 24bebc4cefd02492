#pragma once

#include "core/app_session/domain/sign_in/user_entity.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavrin::location {

using authenticate::LocationEntity;
using authenticate::UserInfo;

// What the backend hands back when it binds this computer to a location.
struct LocationSetEntity {
    UserInfo user;       // the location's own account
    LocationEntity location;
    QString token;       // the location bearer token; never in the text form
    QJsonObject message; // language code -> text
    QString deviceName;
    QString deviceId;
    [[nodiscard]] QString toString() const;
    bool operator==(const LocationSetEntity&) const = default;
};

// The computer's name after a rename, as the backend stored it.
struct RenameDeviceEntity {
    QString deviceName;
    QString deviceId;
    QJsonObject message;
    bool operator==(const RenameDeviceEntity&) const = default;
};

struct SetLocationParams {
    QString tenant;
    qint64 id = 0;
    bool isNewDevice = true;
    QString deviceName;
    std::optional<QString> deviceId;
    std::optional<QString> token;      // the current location token; never in a text form
    std::optional<QString> adminToken; // never in a text form
    bool operator==(const SetLocationParams& o) const { return tenant == o.tenant && id == o.id && deviceId == o.deviceId; }
};

struct CheckDeviceNameParams {
    qint64 locationId = 0;
    QString deviceName;
    QString tenant;
    std::optional<QString> adminToken;
};

// Which device to look up; the backend has no call for it yet, so it carries only the tenant.
struct GetCurrentDeviceParams {
    QString tenant;
};

} // namespace tavrin::location
