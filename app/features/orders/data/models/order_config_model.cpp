/*
 * Decodes the orders configuration in two steps: the JSON body becomes a response model, and the
 * model becomes an entity with separate filters and status definitions for orders and sub-orders.
 * Structural errors throw DecodeError, and decodeOrderConfig runs both steps inside `decoding` to
 * return a Result. Hidden fields are removed before filters and statuses are derived, so they
 * contribute to neither.
 */
#include "features/orders/data/models/order_config_model.h"

#include "core/utils/json_reader.h"
#include "features/orders/data/models/order_wire_models.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tavrin::orders {

namespace {

// A missing key reads as undefined and an explicit null as null; both count as absent.
bool present(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }

using json::anyText;

using dynamic_form::DynamicFilterFieldModel;

// Any other order type, including an empty one, makes the field an order filter.
bool isSubOrderField(const DynamicFilterFieldModel& field) { return field.orderType == QLatin1String("sub-order"); }

OrderStatusDef statusDefFromOption(const QJsonValue& option)
{
    // An option that is not an object reads as an empty one, so its value and labels become empty
    // strings.
    const QJsonObject o = option.toObject();
    const auto textOr = [&](const char* key, const QString& fallback) {
        const QJsonValue v = o.value(QLatin1String(key));
        return present(v) ? anyText(v) : fallback;
    };
    OrderStatusDef d;
    d.value = textOr("value", QString());
    // A missing name falls back to the value: {"value":"x","name_en":"X"} gives "X" in English and
    // "x" in Arabic. The value must therefore be read first.
    d.labels = Labels{{QStringLiteral("en"), textOr("name_en", d.value)}, {QStringLiteral("ar"), textOr("name_ar", d.value)}};
    d.tabKey = orderTabKeyForStatus(d.value);
    return d;
}

// Uses the first displayed field with this request key; without such a field, or without options
// on it, the list is empty.
QList<OrderStatusDef> statusesOf(const QList<DynamicFilterFieldModel>& displayed, const QString& requestKey)
{
    const auto field = std::find_if(displayed.begin(), displayed.end(),
                                    [&](const DynamicFilterFieldModel& f) { return f.meta.reqKey == requestKey; });
    QList<OrderStatusDef> defs;
    if (field == displayed.end() || !field->options)
        return defs;
    for (const QJsonValue& option : *field->options)
        defs << statusDefFromOption(option);
    return defs;
}

} // namespace

namespace wire {

OrderConfigResponseModel orderConfigResponse(const QJsonValue& body)
{
    if (!body.isObject())
        throw DecodeError(QStringLiteral("OrderConfigResponseModel: expected a JSON object"));
    QJsonObject o = body.toObject();
    // Accepts the model bare or wrapped: when "data" is an object, that object is read instead,
    // but when it is a list, the body already is the model.
    if (const QJsonValue inner = o.value(QLatin1String("data")); inner.isObject())
        o = inner.toObject();

    OrderConfigResponseModel m;
    const QJsonValue status = o.value(QLatin1String("status"));
    if (!present(status))
        throw DecodeError(QStringLiteral("OrderConfigResponseModel \"status\": is required"));
    m.status = anyText(status);

    const QJsonValue data = o.value(QLatin1String("data"));
    // Absent data is a valid configuration without fields, whereas data of another type than a
    // list is an error.
    if (!present(data))
        return m;
    if (!data.isArray())
        throw DecodeError(QStringLiteral("OrderConfigResponseModel \"data\": is not a list"));
    for (const QJsonValue& field : data.toArray()) {
        // One field the app cannot read drops that field, never the whole configuration.
        if (std::optional<DynamicFilterFieldModel> model = DynamicFilterFieldModel::fromJson(field, nullptr))
            m.data << std::move(*model);
    }
    return m;
}

} // namespace wire

OrderConfigEntity toEntity(const OrderConfigResponseModel& model)
{
    QList<DynamicFilterFieldModel> displayed;
    std::copy_if(model.data.begin(), model.data.end(), std::back_inserter(displayed),
                 [](const DynamicFilterFieldModel& f) { return f.isDisplayed; });
    FilterFields orderFilters;
    FilterFields subOrderFilters;
    for (const DynamicFilterFieldModel& f : displayed)
        (isSubOrderField(f) ? subOrderFilters : orderFilters) << dynamic_form::toField(f);
    // The keys must match the fields' request keys exactly, brackets included, or the status lists
    // come out empty.
    return OrderConfigEntity(std::move(orderFilters), std::move(subOrderFilters),
                             statusesOf(displayed, QStringLiteral("filters[order_status]")),
                             statusesOf(displayed, QStringLiteral("filters[sub_order_status]")));
}

Result<OrderConfigEntity> decodeOrderConfig(const QJsonValue& body)
{
    return decoding([&] { return toEntity(wire::orderConfigResponse(body)); });
}

} // namespace tavrin::orders
