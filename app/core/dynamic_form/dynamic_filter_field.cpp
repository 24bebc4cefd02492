/*
 * Turns a filter description into the field a form works with, and wraps the fetcher that loads
 * its remote options. toField chooses the input kind, copies labels and settings, builds inline
 * options through DynamicFilterOption::fromRaw and fills the remote part when an API is described.
 * guardedFetcher puts a URL check before each page request, and selectedValues brings a value of
 * varying shape to one list.
 */
#include "core/dynamic_form/dynamic_filter_field.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>
#include <QUrl>

namespace tavrin::dynamic_form {

QString toString(DynamicFilterInput input)
{
    switch (input) {
    case DynamicFilterInput::select:
        return QStringLiteral("DynamicFilterInput.select");
    case DynamicFilterInput::dateRange:
        return QStringLiteral("DynamicFilterInput.dateRange");
    case DynamicFilterInput::text:
        return QStringLiteral("DynamicFilterInput.text");
    }
    return {};
}

// Whole numbers become integers, so an option's value compares equal to a stored integer.
static QVariant jsonToValue(const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isDouble()) {
        const double d = v.toDouble();
        // 3.0 is stored as the integer 3, while 2.5 stays a double.
        if (const auto i = exactInt64(d))
            return QVariant::fromValue<qint64>(*i);
        return d;
    }
    return v.toVariant();
}

// A missing key and a JSON null count as the same; an empty string, 0 or false still counts as
// present.
static bool present(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

DynamicFilterOption DynamicFilterOption::fromRaw(const QJsonObject& raw, const QString& valueKey)
{
    DynamicFilterOption o;
    // A usable "value" entry wins over the configured key, which is only the fallback.
    const QJsonValue valueJson = present(raw, "value") ? raw.value(QLatin1String("value")) : raw.value(valueKey);
    o.value = jsonToValue(valueJson);
    // The value's own text is the label until a name key below replaces it.
    o.label = scalarText(valueJson, NonScalarText::json);
    // The order is the priority, and the first key present ends the search. With valueKey "id",
    // {"id": 7, "name": "North"} gets the value 7 and the label "North".
    for (const char* key : {"name_en", "display_name", "full_name", "name"}) {
        if (present(raw, key)) {
            o.label = scalarText(raw.value(QLatin1String(key)), NonScalarText::json);
            break;
        }
    }
    // The Arabic label comes from "name_ar", else from "ar" inside a "first_name" object; with
    // neither it keeps its default.
    if (present(raw, "name_ar"))
        o.labelAr = scalarText(raw.value(QLatin1String("name_ar")), NonScalarText::json);
    else if (raw.value(QLatin1String("first_name")).isObject()) {
        const QJsonValue ar = raw.value(QLatin1String("first_name")).toObject().value(QLatin1String("ar"));
        if (!ar.isUndefined() && !ar.isNull())
            o.labelAr = scalarText(ar, NonScalarText::json);
    }
    o.raw = raw;
    return o;
}

DynamicFilterField toField(const DynamicFilterFieldModel& m)
{
    DynamicFilterField f;
    // One key serves both the inline options and the remote part, so values from either source are
    // read from the same place.
    const QString valueKey = (m.api && m.api->responseSchema) ? m.api->responseSchema->valuePath : QStringLiteral("id");
    // The named types decide the input directly. Any other type becomes a select if it has options
    // or an API, and a text input if it has neither, since there would be nothing to choose from.
    const QString& t = m.meta.inputType;
    if (t == QLatin1String("date_range"))
        f.input = DynamicFilterInput::dateRange;
    else if (t == QLatin1String("text") || t == QLatin1String("input") || t == QLatin1String("input_field"))
        f.input = DynamicFilterInput::text;
    else
        f.input = (!m.hasOptions && !m.hasApi) ? DynamicFilterInput::text : DynamicFilterInput::select;
    for (auto it = m.display.begin(); it != m.display.end(); ++it)
        f.labels.insert(it.key(), it.value().isNull() ? QString() : scalarText(it.value(), NonScalarText::json));
    f.key = m.meta.reqKey;
    f.multiple = m.meta.supportsMultiple;
    f.datatype = m.meta.datatype;
    f.format = m.meta.format;
    if (m.options)
        for (const QJsonValue& item : *m.options)
            f.options.append(DynamicFilterOption::fromRaw(item.toObject(), valueKey));
    // The flag alone is not enough, because m.api is dereferenced below.
    if (m.hasApi && m.api) {
        DynamicFilterRemote r;
        r.url = m.api->fullUrl;
        r.allowSearch = m.api->allowSearch;
        // Without a response schema the items are looked up under "data" and there is no
        // pagination path.
        r.itemsPath = m.api->responseSchema ? m.api->responseSchema->itemsPath : QStringLiteral("data");
        r.paginationPath = m.api->responseSchema ? m.api->responseSchema->paginationPath : std::nullopt;
        r.valueKey = valueKey;
        r.hasMore = m.hasMoreOptions;
        f.remote = r;
    }
    return f;
}

// A free coroutine: its arguments live in the frame, not in a lambda that may be gone.
static QCoro::Task<Result<RemoteOptionsPage>> guardedFetch(OptionsFetcher fetcher, bool allowed,
                                                           DynamicFilterRemote remote, QString search, int page)
{
    // A refused URL ends as an ordinary failure result, and the fetcher is not called.
    if (!allowed)
        co_return fail(Failure::serverError());
    co_return co_await fetcher(std::move(remote), std::move(search), page);
}

OptionsFetcher guardedFetcher(OptionsFetcher fetcher, std::function<bool(const QUrl&)> allowed)
{
    return [fetcher = std::move(fetcher), allowed = std::move(allowed)](DynamicFilterRemote remote, QString search,
                                                                         int page) {
        // An unset check refuses every URL; testing it first also avoids calling an empty
        // std::function, which throws. The URL must be read here, before the next line moves
        // remote away.
        const bool ok = allowed && allowed(QUrl(remote.url));
        return guardedFetch(fetcher, ok, std::move(remote), std::move(search), page);
    };
}

QVariantList selectedValues(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    // Each string becomes its own element; without this branch the whole list would be wrapped
    // below as a single value.
    if (value.typeId() == QMetaType::QStringList) {
        QVariantList out;
        for (const QString& s : value.toStringList())
            out.append(s);
        return out;
    }
    // A single value becomes a list of one, so 5 gives [5].
    return {value};
}

} // namespace tavrin::dynamic_form
