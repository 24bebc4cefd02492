#include "features/location/data/models/location_models.h"

namespace tavrin::location::locations {

using session::JsonReader;
namespace fields = session::fields;
namespace text = session::text;

namespace {
PaginationModel readPagination(JsonReader& r)
{
    QString error;
    auto p = PaginationModel::fromJson(r.obj("pagination"), &error);
    r.check();
    if (!p)
        throw DecodeError(error);
    return *p;
}
} // namespace

LocationResponse LocationResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("LocationResponse"));
    LocationResponse l;
    l.status = r.text("status");
    l.message = r.obj("message");
    const QJsonArray items = r.array("locations");
    l.pagination = readPagination(r);
    for (const auto& i : items)
        l.locations.push_back(fields::fromWire<SelectLocationEntity>(i, QStringLiteral("Location")));
    return l;
}

QString LocationResponse::toString() const
{
    return text::Form(QStringLiteral("LocationResponse"))
        .f("status", status)
        .f("message", message)
        .f("locations", locations)
        .f("pagination", pagination)
        .str();
}

DeviceModel DeviceModel::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("DeviceModel"));
    DeviceModel d;
    fields::readAll(r, d.device, fields::Keys::wire);
    d.locationId = r.text("location_id");
    r.check();
    return d;
}

QJsonObject DeviceModel::toJson() const
{
    QJsonObject o = fields::toWire(device);
    o.insert(QLatin1String("location_id"), locationId);
    return o;
}

QString DeviceModel::toString() const
{
    return text::Form(QStringLiteral("DeviceModel")).f("device", device).f("locationId", locationId).str();
}

LocationDevicesResponse LocationDevicesResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("LocationDevicesResponse"));
    LocationDevicesResponse l;
    const QJsonArray items = r.array("location_devices");
    l.pagination = readPagination(r);
    for (const auto& i : items)
        l.locationDevices.push_back(DeviceModel::fromMap(i));
    return l;
}

QString LocationDevicesResponse::toString() const
{
    return text::Form(QStringLiteral("LocationDevicesResponse")).f("locationDevices", locationDevices).f("pagination", pagination).str();
}

CheckDeviceNameResponse CheckDeviceNameResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("CheckDeviceNameResponse"));
    CheckDeviceNameResponse c;
    c.status = r.text("status");
    c.message = r.obj("message");
    c.type = r.optText("type");
    r.check();
    return c;
}

QString CheckDeviceNameResponse::toString() const
{
    return text::Form(QStringLiteral("CheckDeviceNameResponse")).f("status", status).f("message", message).f("type", type).str();
}

LocationSetResponse LocationSetResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("LocationSetResponse"));
    LocationSetResponse l;
    const QJsonObject user = r.obj("user");
    const QJsonObject location = r.obj("location");
    l.token = r.text("token");
    l.message = r.obj("message");
    l.deviceName = r.text("device_name");
    l.deviceId = r.text("device_id");
    r.check();
    l.user = session::signin::userFromMap(user);
    l.location = session::signin::locationFromMap(location);
    return l;
}

QString LocationSetResponse::toString() const
{
    return text::Form(QStringLiteral("LocationSetResponse"))
        .f("user", user)
        .f("location", location)
        .f("message", message)
        .f("deviceName", deviceName)
        .f("deviceId", deviceId)
        .str();
}

RenameDeviceResponse RenameDeviceResponse::fromMap(const QJsonValue& v)
{
    if (!v.isObject())
        throw DecodeError(QStringLiteral("RenameDeviceResponse: expected a JSON object"));
    const QJsonObject o = v.toObject();
    auto text = [&](const char* key) {
        const QJsonValue x = o.value(QLatin1String(key));
        if (x.isUndefined() || x.isNull())
            return QString();
        if (!x.isString())
            throw DecodeError(QStringLiteral("RenameDeviceResponse: \"%1\" is not a text").arg(QLatin1String(key)));
        return x.toString();
    };
    RenameDeviceResponse r;
    r.deviceName = text("device_name");
    r.deviceId = text("device_id");
    const QJsonValue m = o.value(QLatin1String("message"));
    if (m.isObject())
        r.message = m.toObject();
    else if (!m.isUndefined() && !m.isNull())
        throw DecodeError(QStringLiteral("RenameDeviceResponse: \"message\" is not an object"));
    return r;
}

} // namespace tavrin::location::locations

namespace tavrin::location {

QJsonObject setLocationBody(const SetLocationParams& p, const QString& appVersion)
{
    QJsonObject o{{"id", p.id}, {"version", appVersion}, {"device_name", p.deviceName}};
    if (p.isNewDevice) {
        o.insert(QLatin1String("tenant"), p.tenant);
    } else {
        o.insert(QLatin1String("device_id"), p.deviceId ? QJsonValue(*p.deviceId) : QJsonValue());
        o.insert(QLatin1String("token"), p.token ? QJsonValue(*p.token) : QJsonValue());
    }
    return o;
}

QJsonObject checkDeviceNameQuery(const CheckDeviceNameParams& p)
{
    return {{"location_id", p.locationId}, {"device_name", p.deviceName}};
}

} // namespace tavrin::location
