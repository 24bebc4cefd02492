/*
 * Gives the location entities their JSON and text forms by passing each type's field table to
 * shared helpers, so one table drives them.
 */
#include "features/location/domain/entities/location_entity.h"

#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"

namespace tavrin::location {

namespace text = session::text;

// A missing key reads as undefined and fails isString(), so "ar" on {"en": "Main"} gives "Main".
// An empty string under the requested code is returned as it is.
QString SelectLocationEntity::getLocalizedName(const QString& languageCode) const
{
    const QJsonValue local = name.value(languageCode);
    if (local.isString())
        return local.toString();
    const QJsonValue en = name.value(QLatin1String("en"));
    return en.isString() ? en.toString() : QString();
}

std::optional<SelectLocationEntity> SelectLocationEntity::fromJson(const QJsonValue& v, QString* error)
{
    return fields::fromJson<SelectLocationEntity>(v, QStringLiteral("SelectLocationEntity"), error);
}
QJsonObject SelectLocationEntity::toJson() const { return fields::toJson(*this); }
QString SelectLocationEntity::toString() const { return fields::textForm(*this, QStringLiteral("SelectLocationEntity")); }

QString Device::toString() const { return fields::textForm(*this, QStringLiteral("Device")); }

} // namespace tavrin::location
