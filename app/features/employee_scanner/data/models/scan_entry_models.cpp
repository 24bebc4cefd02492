#include "features/employee_scanner/data/models/scan_entry_models.h"

#include "core/failures/decode_error.h"
#include "core/utils/json_reader.h"
#include "core/utils/scalar_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace tavrin::employee_scanner {

namespace {

QJsonValue field(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key));
}

QJsonObject objectOf(const QJsonValue& v, const char* what)
{
    if (!v.isObject())
        throw DecodeError(QStringLiteral("%1: expected a JSON object").arg(QLatin1String(what)));
    return v.toObject();
}

// Any value but null in its text form.
std::optional<QString> optString(const QJsonObject& o, const char* key)
{
    const QJsonValue v = field(o, key);
    if (json::absent(v))
        return std::nullopt;
    return scalarText(v, NonScalarText::json);
}

QString stringOr(const QJsonObject& o, const char* key, const QString& otherwise = {})
{
    return optString(o, key).value_or(otherwise);
}

std::optional<qint64> optInt(const QJsonObject& o, const char* key)
{
    const QJsonValue v = field(o, key);
    if (json::absent(v))
        return std::nullopt;
    const auto i = json::toInt(v);
    if (!i)
        throw DecodeError(QStringLiteral("\"%1\" is not a whole number: %2").arg(QLatin1String(key), json::anyText(v)));
    return i;
}

template <class Model>
std::optional<Model> optModel(const QJsonObject& o, const char* key)
{
    const QJsonValue v = field(o, key);
    if (json::absent(v))
        return std::nullopt;
    return Model::fromMap(objectOf(v, key));
}

template <class Model>
QList<Model> modelList(const QJsonObject& o, const char* key)
{
    const QJsonValue v = field(o, key);
    if (json::absent(v))
        return {};
    if (!v.isArray())
        throw DecodeError(QStringLiteral("\"%1\": expected an array").arg(QLatin1String(key)));
    QList<Model> out;
    for (const QJsonValue& item : v.toArray())
        out.push_back(Model::fromMap(objectOf(item, key)));
    return out;
}

void put(QJsonObject& o, const char* key, const std::optional<QString>& v)
{
    o.insert(QLatin1String(key), v ? QJsonValue(*v) : QJsonValue());
}

void put(QJsonObject& o, const char* key, const std::optional<qint64>& v)
{
    o.insert(QLatin1String(key), v ? QJsonValue(*v) : QJsonValue());
}

template <class Model>
void put(QJsonObject& o, const char* key, const std::optional<Model>& v)
{
    o.insert(QLatin1String(key), v ? QJsonValue(v->toJson()) : QJsonValue());
}

template <class Model>
void put(QJsonObject& o, const char* key, const QList<Model>& list)
{
    QJsonArray a;
    for (const Model& m : list)
        a.append(m.toJson());
    o.insert(QLatin1String(key), a);
}

// The text forms: Class(name: value, ...), absent values as null.
QString shown(const QJsonValue& v)
{
    return json::absent(v) ? QStringLiteral("null") : scalarText(v, NonScalarText::json);
}
QString shown(const QString& v) { return v; }
QString shown(qint64 v) { return QString::number(v); }
template <class M>
    requires requires(const M& m) { m.toJson(); }
QString shown(const M& m)
{
    return m.toString();
}
template <class T>
QString shown(const std::optional<T>& v)
{
    return v ? shown(*v) : QStringLiteral("null");
}
template <class M>
QString shown(const QList<M>& list)
{
    QStringList parts;
    for (const M& m : list)
        parts << m.toString();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

struct Form {
    explicit Form(const char* name) : cls(QLatin1String(name)) {}
    QString cls;
    QStringList parts;
    template <class T>
    Form& operator()(const char* name, const T& v)
    {
        parts << QStringLiteral("%1: %2").arg(QLatin1String(name), shown(v));
        return *this;
    }
    [[nodiscard]] QString text() const { return cls + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')'); }
};

std::optional<L10nText> optText(const QJsonValue& raw)
{
    if (json::absent(raw))
        return std::nullopt;
    return l10nTextFromRaw(raw);
}

std::optional<ScanBadge> badgeOf(const std::optional<ScanBadgeModel>& m)
{
    return m ? m->toEntity() : std::nullopt;
}

} // namespace

QJsonValue ResponseDataResolver::beforeDecode(const QJsonValue& raw)
{
    if (!raw.isObject())
        return raw;
    const QJsonObject o = raw.toObject();
    if (!o.contains(QLatin1String("status")))
        return raw;
    const QJsonValue data = o.value(QLatin1String("data"));
    if (o.value(QLatin1String("status")) == QJsonValue(QStringLiteral("success")) && data.isObject())
        return data;
    throw DecodeError(QStringLiteral("scan response not successful (status: %1)").arg(shown(o.value(QLatin1String("status")))));
}

ScanBadgeModel ScanBadgeModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "badge");
    return {field(o, "label"), optString(o, "color")};
}

QJsonObject ScanBadgeModel::toJson() const
{
    QJsonObject o{{"label", label}};
    put(o, "color", color);
    return o;
}

QString ScanBadgeModel::toString() const
{
    return Form{"ScanBadgeModel"}("label", label)("color", color).text();
}

std::optional<ScanBadge> ScanBadgeModel::toEntity() const
{
    L10nText text = l10nTextFromRaw(label);
    if (text.en.isEmpty() && text.ar.isEmpty())
        return std::nullopt;
    return ScanBadge{std::move(text), color};
}

ScanHeaderModel ScanHeaderModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "header");
    return {optModel<ScanBadgeModel>(o, "badge"), optString(o, "title"), optModel<ScanBadgeModel>(o, "status")};
}

QJsonObject ScanHeaderModel::toJson() const
{
    QJsonObject o;
    put(o, "badge", badge);
    put(o, "title", title);
    put(o, "status", status);
    return o;
}

QString ScanHeaderModel::toString() const
{
    return Form{"ScanHeaderModel"}("badge", badge)("title", title)("status", status).text();
}

ScanRowModel ScanRowModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "fields");
    return {field(o, "label"), field(o, "value")};
}

QJsonObject ScanRowModel::toJson() const
{
    return {{"label", label}, {"value", value}};
}

QString ScanRowModel::toString() const
{
    return Form{"ScanRowModel"}("label", label)("value", value).text();
}

ScanIntentModel ScanIntentModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "intents");
    return {stringOr(o, "intent"), field(o, "label"), optString(o, "uri"), optString(o, "value")};
}

QJsonObject ScanIntentModel::toJson() const
{
    QJsonObject o{{"intent", intent}, {"label", label}};
    put(o, "uri", uri);
    put(o, "value", value);
    return o;
}

QString ScanIntentModel::toString() const
{
    return Form{"ScanIntentModel"}("intent", intent)("label", label)("uri", uri)("value", value).text();
}

ScanBlockModel ScanBlockModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "blocks");
    return {stringOr(o, "kind"),
            field(o, "title"),
            optString(o, "value"),
            field(o, "metric"),
            optModel<ScanBadgeModel>(o, "badge"),
            modelList<ScanRowModel>(o, "fields"),
            modelList<ScanIntentModel>(o, "intents")};
}

QJsonObject ScanBlockModel::toJson() const
{
    QJsonObject o{{"kind", kind}, {"title", title}, {"metric", metric}};
    put(o, "value", value);
    put(o, "badge", badge);
    put(o, "fields", fields);
    put(o, "intents", intents);
    return o;
}

QString ScanBlockModel::toString() const
{
    return Form{"ScanBlockModel"}("kind", kind)("title", title)("value", value)("metric", metric)("badge", badge)(
               "fields", fields)("intents", intents)
        .text();
}

ScanBlock ScanBlockModel::toEntity() const
{
    if (kind == QLatin1String("metric"))
        return ScanMetricBlock{optText(title), value.value_or(QString()), optText(metric), badgeOf(badge)};
    if (kind == QLatin1String("fields")) {
        ScanFieldsBlock block{optText(title), {}, {}};
        for (const ScanRowModel& row : fields)
            block.fields.push_back(ScanRow{l10nTextFromRaw(row.label), l10nTextFromRaw(row.value)});
        for (const ScanIntentModel& i : intents)
            block.intents.push_back(
                ScanIntentRow{l10nTextFromRaw(i.label), i.value.value_or(QString()), scanIntentOf(i.intent), i.uri});
        return block;
    }
    return ScanUnknownBlock{};
}

ScanActionModel ScanActionModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "actions");
    return {stringOr(o, "kind"),      field(o, "label"),    optString(o, "style"),
            optString(o, "target"),   optInt(o, "id"),      optString(o, "web_url")};
}

QJsonObject ScanActionModel::toJson() const
{
    QJsonObject o{{"kind", kind}, {"label", label}};
    put(o, "style", style);
    put(o, "target", target);
    put(o, "id", id);
    put(o, "web_url", webUrl);
    return o;
}

QString ScanActionModel::toString() const
{
    return Form{"ScanActionModel"}("kind", kind)("label", label)("style", style)("target", target)("id", id)(
               "webUrl", webUrl)
        .text();
}

ScanAction ScanActionModel::toEntity() const
{
    const ScanActionStyle s = style == QStringLiteral("primary") ? ScanActionStyle::primary : ScanActionStyle::secondary;
    if (kind == QLatin1String("open_record"))
        return ScanOpenRecordAction{l10nTextFromRaw(label), s, target.value_or(QString()), id, webUrl};
    return ScanUnknownAction{l10nTextFromRaw(label), s, webUrl};
}

ScanEntryModel ScanEntryModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(ResponseDataResolver::beforeDecode(v), "entry");
    return {optInt(o, "version").value_or(1),      stringOr(o, "type"),
            optInt(o, "id"),                       optModel<ScanHeaderModel>(o, "header"),
            modelList<ScanBlockModel>(o, "blocks"), modelList<ScanActionModel>(o, "actions")};
}

QJsonObject ScanEntryModel::toJson() const
{
    QJsonObject o{{"version", version}, {"type", type}};
    put(o, "id", id);
    put(o, "header", header);
    put(o, "blocks", blocks);
    put(o, "actions", actions);
    return o;
}

QString ScanEntryModel::toString() const
{
    return Form{"ScanEntryModel"}("version", version)("type", type)("id", id)("header", header)("blocks", blocks)(
               "actions", actions)
        .text();
}

ScanEntry ScanEntryModel::toEntity() const
{
    ScanHeader head;
    if (header) {
        head.title = header->title.value_or(QString());
        head.badge = badgeOf(header->badge);
        head.status = badgeOf(header->status);
    }
    ScanEntry entry{version, type, id, std::make_shared<const ScanHeader>(std::move(head)), {}, {}};
    for (const ScanBlockModel& b : blocks)
        entry.blocks.push_back(b.toEntity());
    for (const ScanActionModel& a : actions)
        entry.actions.push_back(a.toEntity());
    return entry;
}

SignedUrlModel SignedUrlModel::fromMap(const QJsonValue& v)
{
    const QJsonObject o = objectOf(ResponseDataResolver::beforeDecode(v), "signed url");
    return {stringOr(o, "web_url"), optString(o, "expires_at")};
}

QJsonObject SignedUrlModel::toJson() const
{
    QJsonObject o{{"web_url", web_url}};
    put(o, "expires_at", expiresAt);
    return o;
}

QString SignedUrlModel::toString() const
{
    return Form{"SignedUrlModel"}("web_url", web_url)("expiresAt", expiresAt).text();
}

} // namespace tavrin::employee_scanner
