/*
 * Decodes JSON descriptions of filter fields into value structs, writes them back as JSON, and
 * gives each struct a printable text and a hash. Decoding runs from the outside in: the field
 * decoder calls the API and meta decoders, and the API decoder calls the one for the response
 * schema. The small readers at the top store through an out pointer and return false on the first
 * bad value, which travels up as an empty optional with one message. Encoding writes unset
 * optionals as JSON null, which the decoders take as unset again, so a model survives the round
 * trip.
 */
#include "core/dynamic_form/dynamic_filter_model.h"

#include <QHash>
#include <QJsonDocument>

namespace tavrin::dynamic_form {
namespace {

// A null error pointer means the caller wants no message. Nothing here clears the text on success,
// so a caller must judge by the returned optional and not by the string.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Optional keys: absent or null gives the default; a value of another type fails the decode.
bool readBool(const QJsonObject& o, const char* key, bool fallback, bool* out, QString* error)
{
    // A missing key yields an undefined value, which is distinct from an explicit null; both lead
    // to the fallback.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        *out = fallback;
        return true;
    }
    // Some backends send flags as 0 and 1.
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1)) {
        *out = v.toDouble() == 1;
        return true;
    }
    // Numbers other than 0 and 1 end up here too: 2 fails the decode, and so does the text "true".
    if (!v.isBool()) {
        setError(error, QStringLiteral("%1 is not a boolean").arg(QLatin1String(key)));
        return false;
    }
    *out = v.toBool();
    return true;
}

// Absent and null both become an empty optional, while "" stays a set, empty text. On a wrong type
// *out is left untouched.
bool readOptString(const QJsonObject& o, const char* key, std::optional<QString>* out, QString* error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        *out = std::nullopt;
        return true;
    }
    if (!v.isString()) {
        setError(error, QStringLiteral("%1 is not a string").arg(QLatin1String(key)));
        return false;
    }
    *out = v.toString();
    return true;
}

// The fallback replaces only an absent or null value. With fallback "data", a missing key gives
// "data", but "" is kept as "" and a number fails.
bool readString(const QJsonObject& o, const char* key, const QString& fallback, QString* out, QString* error)
{
    std::optional<QString> s;
    if (!readOptString(o, key, &s, error))
        return false;
    *out = s.value_or(fallback);
    return true;
}

// Absent, null and wrongly typed values share one message. An empty string passes, since only the
// type is tested.
bool readRequiredString(const QJsonObject& o, const char* key, QString* out, QString* error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) {
        setError(error, QStringLiteral("missing required string %1").arg(QLatin1String(key)));
        return false;
    }
    *out = v.toString();
    return true;
}

// QJsonObject keeps its keys sorted, so the text does not depend on the order in which members
// were inserted. The field's qHash relies on this.
QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
QString compact(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }
// An unset optional prints as the word null, so in the printed text it looks the same as a set
// string "null".
QString opt(const std::optional<QString>& s) { return s ? *s : QStringLiteral("null"); }
QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// No key is required here: an empty object {} decodes to no pagination, items path "data", no
// pagination path and value path "id".
std::optional<DynamicFilterRespSchemaModel> DynamicFilterRespSchemaModel::fromJson(const QJsonValue& v, QString* error)
{
    if (!v.isObject()) {
        setError(error, QStringLiteral("response_schema is not an object"));
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    DynamicFilterRespSchemaModel m;
    // The chain stops at the first reader that returns false, so the message belongs to the first
    // bad key in this order and later keys are not read.
    if (!readBool(o, "supports_pagination", false, &m.supportsPagination, error)
        || !readString(o, "items_path", QStringLiteral("data"), &m.itemsPath, error)
        || !readOptString(o, "pagination_path", &m.paginationPath, error)
        || !readString(o, "value_path", QStringLiteral("id"), &m.valuePath, error))
        return std::nullopt;
    return m;
}

QJsonObject DynamicFilterRespSchemaModel::toJson() const
{
    QJsonObject o{{"supports_pagination", supportsPagination}, {"items_path", itemsPath}, {"value_path", valuePath}};
    // The key is written even when unset, as null, which readOptString turns back into an empty
    // optional.
    o.insert(QStringLiteral("pagination_path"), paginationPath ? QJsonValue(*paginationPath) : QJsonValue());
    return o;
}

QString DynamicFilterRespSchemaModel::toString() const
{
    // The multi-argument arg() fills the placeholders in one pass. Chained single calls would
    // treat a "%2" inside a path as a further placeholder.
    return QStringLiteral("DynamicFilterRespSchemaModel(supportsPagination: %1, itemsPath: %2, paginationPath: %3, valuePath: %4)")
        .arg(b(supportsPagination), itemsPath, opt(paginationPath), valuePath);
}

// Only full_url is required. The method is taken as any text, with "get" as default, and neither
// it nor the address is checked for its content.
std::optional<DynamicFilterApiModel> DynamicFilterApiModel::fromJson(const QJsonValue& v, QString* error)
{
    if (!v.isObject()) {
        setError(error, QStringLiteral("api is not an object"));
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    DynamicFilterApiModel m;
    if (!readRequiredString(o, "full_url", &m.fullUrl, error)
        || !readString(o, "method", QStringLiteral("get"), &m.method, error)
        || !readBool(o, "allow_search", false, &m.allowSearch, error))
        return std::nullopt;
    // An absent or null schema leaves the optional empty, whereas {} gives a schema full of
    // defaults. The two results compare unequal. Any other non-object value, such as a string,
    // fails the whole API object.
    const QJsonValue schema = o.value(QLatin1String("response_schema"));
    if (!schema.isUndefined() && !schema.isNull()) {
        auto s = DynamicFilterRespSchemaModel::fromJson(schema, error);
        if (!s)
            return std::nullopt;
        m.responseSchema = *s;
    }
    return m;
}

QJsonObject DynamicFilterApiModel::toJson() const
{
    QJsonObject o{{"full_url", fullUrl}, {"method", method}, {"allow_search", allowSearch}};
    o.insert(QStringLiteral("response_schema"), responseSchema ? QJsonValue(responseSchema->toJson()) : QJsonValue());
    return o;
}

QString DynamicFilterApiModel::toString() const
{
    return QStringLiteral("DynamicFilterApiModel(fullUrl: %1, method: %2, allowSearch: %3, responseSchema: %4)")
        .arg(fullUrl, method, b(allowSearch), responseSchema ? responseSchema->toString() : QStringLiteral("null"));
}

// A missing meta arrives as an undefined value and fails the object test, which is what makes the
// key mandatory for a field. The datatype and input_type texts are stored as sent, without a check
// against known names.
std::optional<DynamicFilterMetaModel> DynamicFilterMetaModel::fromJson(const QJsonValue& v, QString* error)
{
    if (!v.isObject()) {
        setError(error, QStringLiteral("meta is missing or not an object"));
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    DynamicFilterMetaModel m;
    if (!readRequiredString(o, "req_key", &m.reqKey, error)
        || !readString(o, "datatype", QStringLiteral("array"), &m.datatype, error)
        || !readString(o, "input_type", QStringLiteral("select"), &m.inputType, error)
        || !readBool(o, "supports_multiple", false, &m.supportsMultiple, error)
        || !readOptString(o, "format", &m.format, error))
        return std::nullopt;
    return m;
}

QJsonObject DynamicFilterMetaModel::toJson() const
{
    QJsonObject o{{"req_key", reqKey}, {"datatype", datatype}, {"input_type", inputType},
                  {"supports_multiple", supportsMultiple}};
    o.insert(QStringLiteral("format"), format ? QJsonValue(*format) : QJsonValue());
    return o;
}

QString DynamicFilterMetaModel::toString() const
{
    return QStringLiteral("DynamicFilterMetaModel(reqKey: %1, datatype: %2, inputType: %3, supportsMultiple: %4, format: %5)")
        .arg(reqKey, datatype, inputType, b(supportsMultiple), opt(format));
}

// Fails as a whole on the first bad part. The model is built in a local variable and returned only
// at the end, so a caller gets either a complete field or nothing. The has_ flags are read on
// their own and are not compared with the presence of options or api.
std::optional<DynamicFilterFieldModel> DynamicFilterFieldModel::fromJson(const QJsonValue& v, QString* error)
{
    if (!v.isObject()) {
        setError(error, QStringLiteral("filter field is not an object"));
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    DynamicFilterFieldModel m;
    if (!readOptString(o, "order-type", &m.orderType, error))
        return std::nullopt;
    // Absent or null leaves an empty object, so display needs no optional. An array or a text is
    // an error.
    const QJsonValue display = o.value(QLatin1String("display"));
    if (display.isObject())
        m.display = display.toObject();
    else if (!display.isUndefined() && !display.isNull()) {
        setError(error, QStringLiteral("display is not an object"));
        return std::nullopt;
    }
    // is_displayed is the one flag that defaults to true: a field that does not mention it is
    // marked as displayed.
    if (!readBool(o, "has_options", false, &m.hasOptions, error)
        || !readBool(o, "has_more_options", false, &m.hasMoreOptions, error)
        || !readBool(o, "has_api", false, &m.hasApi, error)
        || !readBool(o, "is_displayed", true, &m.isDisplayed, error))
        return std::nullopt;
    // Absent or null options stay unset, while [] is stored as a set, empty array; equality,
    // toJson and toString keep the two apart.
    const QJsonValue options = o.value(QLatin1String("options"));
    if (options.isArray()) {
        // One item that is not an object rejects the field: [{"id":1}, 5] fails at the 5. The
        // members of an item are not looked at here.
        for (const QJsonValue& item : options.toArray())
            if (!item.isObject()) {
                setError(error, QStringLiteral("an option is not an object"));
                return std::nullopt;
            }
        m.options = options.toArray();
    } else if (!options.isUndefined() && !options.isNull()) {
        setError(error, QStringLiteral("options is not an array"));
        return std::nullopt;
    }
    const QJsonValue api = o.value(QLatin1String("api"));
    if (!api.isUndefined() && !api.isNull()) {
        auto a = DynamicFilterApiModel::fromJson(api, error);
        if (!a)
            return std::nullopt;
        m.api = *a;
    }
    // The value is passed on without a presence test because the meta decoder itself rejects an
    // undefined one.
    auto meta = DynamicFilterMetaModel::fromJson(o.value(QLatin1String("meta")), error);
    if (!meta)
        return std::nullopt;
    m.meta = *meta;
    return m;
}

// Writes all nine keys whatever their state, so the output has a fixed shape and fromJson reads
// back an equal model.
QJsonObject DynamicFilterFieldModel::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("order-type"), orderType ? QJsonValue(*orderType) : QJsonValue());
    o.insert(QStringLiteral("display"), display);
    o.insert(QStringLiteral("has_options"), hasOptions);
    o.insert(QStringLiteral("has_more_options"), hasMoreOptions);
    o.insert(QStringLiteral("options"), options ? QJsonValue(*options) : QJsonValue());
    o.insert(QStringLiteral("has_api"), hasApi);
    o.insert(QStringLiteral("api"), api ? QJsonValue(api->toJson()) : QJsonValue());
    o.insert(QStringLiteral("meta"), meta.toJson());
    o.insert(QStringLiteral("is_displayed"), isDisplayed);
    return o;
}

QString DynamicFilterFieldModel::toString() const
{
    return QStringLiteral("DynamicFilterFieldModel(orderType: %1, display: %2, hasOptions: %3, hasMoreOptions: %4, "
                          "options: %5, hasApi: %6, api: %7, meta: %8, isDisplayed: %9)")
        .arg(opt(orderType), compact(display), b(hasOptions), b(hasMoreOptions),
             options ? compact(*options) : QStringLiteral("null"), b(hasApi),
             api ? api->toString() : QStringLiteral("null"), meta.toString(), b(isDisplayed));
}

// value_or makes an unset path look like "", so has_value is hashed beside it to tell them apart,
// as operator== does.
size_t qHash(const DynamicFilterRespSchemaModel& m, size_t seed)
{
    return qHashMulti(seed, m.supportsPagination, m.itemsPath, m.paginationPath.value_or(QString()),
                      m.paginationPath.has_value(), m.valuePath);
}

// An unset schema contributes 0. Should a real schema hash to 0 as well, that is only a collision,
// which operator== resolves.
size_t qHash(const DynamicFilterApiModel& m, size_t seed)
{
    return qHashMulti(seed, m.fullUrl, m.method, m.allowSearch,
                      m.responseSchema ? qHash(*m.responseSchema) : size_t(0));
}

size_t qHash(const DynamicFilterMetaModel& m, size_t seed)
{
    return qHashMulti(seed, m.reqKey, m.datatype, m.inputType, m.supportsMultiple, m.format.value_or(QString()),
                      m.format.has_value());
}

// The JSON parts have no direct hash here and go in as compact text. Unset and empty order types
// give the same hash although the models differ, which a hash may do; the reverse, equal models
// with different hashes, would break lookups. A new struct member joins the defaulted operator==
// by itself but has to be added here by hand to affect the hash.
size_t qHash(const DynamicFilterFieldModel& m, size_t seed)
{
    return qHashMulti(seed, m.orderType.value_or(QString()), compact(m.display), m.hasOptions, m.hasMoreOptions,
                      m.options ? compact(*m.options) : QString(), m.hasApi, m.api ? qHash(*m.api) : size_t(0),
                      qHash(m.meta), m.isDisplayed);
}

} // namespace tavrin::dynamic_form
