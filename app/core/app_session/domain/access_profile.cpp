/*
 * Converts a tenant's granted solutions and the user's function type between JSON and values. The
 * fromJson methods that can fail return nullopt and pass the reason on through error. Decoding
 * nests from the option to its features to the shipping methods. The toJson methods give objects,
 * while toJsonText builds the option's text by hand to fix the order of its keys.
 */
#include "core/app_session/domain/access_profile.h"
#include "core/constant/enums/device_mode.h"
#include "core/app_session/support/value_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::session {

std::optional<TenantSolution> TenantSolution::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("TenantSolution"));
    TenantSolution s;
    s.id = r.integer("id");
    s.name = r.optObj("name").value_or(QJsonObject{});
    // The reads above do not stop at a bad value. The reader holds the failure until report, so a
    // partly filled solution is not returned.
    if (!r.report(error))
        return std::nullopt;
    return s;
}

QJsonObject TenantSolution::toJson() const { return {{"id", id}, {"name", name}}; }

QString TenantSolution::toString() const { return text::Form(QStringLiteral("TenantSolution")).f("id", id).f("name", name).str(); }

ShippingMethodsAvailability ShippingMethodsAvailability::fromJson(const QJsonObject& o)
{
    // Has no way to report an error: a missing key arrives as an undefined value and goes through
    // the same lenient conversion as a value of another type.
    ShippingMethodsAvailability s;
    s.storePickup = lenient::toBool(o.value(QLatin1String("store_pickup")));
    s.homeDelivery = lenient::toBool(o.value(QLatin1String("home_delivery")));
    s.onSiteDelivery = lenient::toBool(o.value(QLatin1String("on_site_delivery")));
    return s;
}

QJsonObject ShippingMethodsAvailability::toJson() const
{
    return {{"store_pickup", storePickup}, {"home_delivery", homeDelivery}, {"on_site_delivery", onSiteDelivery}};
}

QString ShippingMethodsAvailability::toString() const
{
    return text::Form(QStringLiteral("ShippingMethodsAvailability"))
        .f("storePickup", storePickup)
        .f("homeDelivery", homeDelivery)
        .f("onSiteDelivery", onSiteDelivery)
        .str();
}

std::optional<FunctionTypeFeatures> FunctionTypeFeatures::fromJson(const QJsonValue& v, QString* error)
{
    // A missing or null object means that no switch is set. It is not an error, so an option
    // without "features" still decodes.
    if (v.isUndefined() || v.isNull())
        return FunctionTypeFeatures{};
    JsonReader r(v, QStringLiteral("FunctionTypeFeatures"));
    FunctionTypeFeatures f;
    f.hasPinCode = r.optBool("has_pin_code");
    f.allowOrderDelivery = r.optBool("allow_order_delivery");
    f.posEnabled = r.optBool("pos_enabled");
    f.inventoryHandling = r.optText("inventory_handling");
    f.allowSourceLocation = r.optBool("allow_source_location");
    f.allowFulfillingOrder = r.optBool("allow_fulfilling_order");
    // Keeps "no methods sent", which stays nullopt, apart from an object sent with its flags off.
    if (auto m = r.optObj("available_shipping_methods"))
        f.availableShippingMethods = ShippingMethodsAvailability::fromJson(*m);
    f.onSiteDeliveryVisibility = r.optText("on_site_delivery_visibility");
    if (!r.report(error))
        return std::nullopt;
    return f;
}

QJsonObject FunctionTypeFeatures::toJson() const
{
    QJsonObject o;
    putOpt(o, "has_pin_code", hasPinCode);
    putOpt(o, "allow_order_delivery", allowOrderDelivery);
    putOpt(o, "pos_enabled", posEnabled);
    putOpt(o, "inventory_handling", inventoryHandling);
    putOpt(o, "allow_source_location", allowSourceLocation);
    putOpt(o, "allow_fulfilling_order", allowFulfillingOrder);
    if (availableShippingMethods)
        o.insert(QLatin1String("available_shipping_methods"), availableShippingMethods->toJson());
    putOpt(o, "on_site_delivery_visibility", onSiteDeliveryVisibility);
    return o;
}

QString FunctionTypeFeatures::toString() const
{
    return text::Form(QStringLiteral("FunctionTypeFeatures"))
        .f("hasPinCode", hasPinCode)
        .f("allowOrderDelivery", allowOrderDelivery)
        .f("posEnabled", posEnabled)
        .f("inventoryHandling", inventoryHandling)
        .f("allowSourceLocation", allowSourceLocation)
        .f("allowFulfillingOrder", allowFulfillingOrder)
        .f("availableShippingMethods", availableShippingMethods)
        .f("onSiteDeliveryVisibility", onSiteDeliveryVisibility)
        .str();
}

std::optional<FunctionTypeOption> FunctionTypeOption::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("FunctionTypeOption"));
    FunctionTypeOption o;
    o.key = r.text("key");
    o.label = r.optObj("label").value_or(QJsonObject{});
    // Skipped once the key or label has failed, so that failure is the one reported. A failure
    // inside the features is handed to this reader, and report then treats both kinds alike.
    if (r.ok()) {
        QString inner;
        auto f = FunctionTypeFeatures::fromJson(r.object().value(QLatin1String("features")), &inner);
        if (!f)
            r.failWith(inner);
        else
            o.features = *f;
    }
    if (!r.report(error))
        return std::nullopt;
    return o;
}

QJsonObject FunctionTypeOption::toJson() const { return {{"key", key}, {"label", label}, {"features", features.toJson()}}; }

namespace {
QString compactValue(const QJsonValue& v)
{
    // QJsonDocument takes only an array or an object at the top, so a bare value is wrapped in an
    // array and the brackets are cut off. The text pin gives ["pin"], 7 characters, and mid(1, 5)
    // leaves "pin" with its quotes.
    const QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    return wrapped.mid(1, wrapped.size() - 2);
}
} // namespace

QString FunctionTypeOption::toJsonText() const
{
    // QJsonObject sorts its keys; the stored text keeps the order of the fields.
    const QJsonObject switches = features.toJson();
    QStringList parts;
    // This list sets the order and must name each key that toJson can write; one missing here
    // would be dropped from the text without an error. Sorted keys would put allow_order_delivery
    // ahead of has_pin_code.
    for (const char* key : {"has_pin_code", "allow_order_delivery", "pos_enabled", "inventory_handling", "allow_source_location",
                            "allow_fulfilling_order", "available_shipping_methods", "on_site_delivery_visibility"})
        if (switches.contains(QLatin1String(key)))
            parts << compactValue(QString::fromLatin1(key)) + QLatin1Char(':') + compactValue(switches.value(QLatin1String(key)));
    // With key driver, an empty label, hasPinCode true and posEnabled false this gives
    // {"key":"driver","label":{},"features":{"has_pin_code":true,"pos_enabled":false}}. Inside the
    // label and the shipping methods the keys stay sorted.
    return QStringLiteral("{\"key\":") + compactValue(key) + QStringLiteral(",\"label\":") + compactValue(label)
        + QStringLiteral(",\"features\":{") + parts.join(QLatin1Char(',')) + QStringLiteral("}}");
}

QString FunctionTypeOption::toString() const
{
    return text::Form(QStringLiteral("FunctionTypeOption")).f("key", key).f("label", label).f("features", features).str();
}

} // namespace tavrin::session
