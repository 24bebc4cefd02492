#include "features/location/domain/entities/location_entity.h"

#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"

namespace tavrin::session {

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
    JsonReader r(v, QStringLiteral("SelectLocationEntity"));
    SelectLocationEntity e;
    e.id = r.integer("id");
    e.name = r.obj("name");
    e.code = r.optText("code");
    if (!r.report(error))
        return std::nullopt;
    return e;
}

QJsonObject SelectLocationEntity::toJson() const
{
    QJsonObject o{{"id", id}, {"name", name}};
    putOpt(o, "code", code);
    return o;
}

QString SelectLocationEntity::toString() const
{
    return text::Form(QStringLiteral("SelectLocationEntity")).f("id", id).f("name", name).f("code", code).str();
}

QString Device::toString() const
{
    return text::Form(QStringLiteral("Device"))
        .f("id", id)
        .f("deviceId", deviceId)
        .f("deviceName", deviceName)
        .f("version", version)
        .f("locationName", locationName)
        .str();
}

} // namespace tavrin::session
