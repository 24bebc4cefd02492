#pragma once

#include "core/app_session/support/field_table.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavrin::location {

namespace fields = session::fields;

// A location the binding wizard can choose.
struct SelectLocationEntity {
    qint64 id = 0;
    QJsonObject name; // language code -> name
    std::optional<QString> code;

    // The backend uses the same keys.
    static constexpr auto fields()
    {
        using fields::field;
        using L = SelectLocationEntity;
        return std::tuple{field("id", "id", &L::id), field("name", "name", &L::name), field("code", "code", &L::code)};
    }

    // The name in `languageCode`, else English, else "".
    [[nodiscard]] QString getLocalizedName(const QString& languageCode) const;

    static std::optional<SelectLocationEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const SelectLocationEntity&) const = default;
};

// A device registered at a location.
struct Device {
    qint64 id = 0;
    QString deviceId;
    QString deviceName;
    QString version;
    QJsonObject locationName;

    // Entity key (its text form), then the backend's key.
    static constexpr auto fields()
    {
        using fields::field;
        return std::tuple{field("id", "id", &Device::id), field("deviceId", "device_id", &Device::deviceId),
                          field("deviceName", "device_name", &Device::deviceName),
                          field("version", "version", &Device::version),
                          field("locationName", "location_name", &Device::locationName)};
    }

    [[nodiscard]] QString toString() const;
    bool operator==(const Device&) const = default;
};

} // namespace tavrin::location
