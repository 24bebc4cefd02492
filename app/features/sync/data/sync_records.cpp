#include "features/sync/data/sync_records.h"

#include "core/utils/json_reader.h"
#include "features/sync/data/sync_dtos.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace tavrin::sync {

namespace {

QString keyName(const char* key) { return QString::fromLatin1(key); }

[[noreturn]] void failKey(const QString& key, const QString& why)
{
    throw RecordError{QStringLiteral("Invalid value for key \"%1\": %2").arg(key, why)};
}

QString textForm(const QJsonValue& v) { return json::anyText(v); }

std::optional<QJsonValue> present(const QJsonObject& map, const char* key, bool required)
{
    const QJsonValue v = map.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        if (required)
            failKey(keyName(key), QStringLiteral("required"));
        return std::nullopt;
    }
    return v;
}

template <class F>
auto guarded(F&& f) -> Result<decltype(f())>
{
    try {
        return f();
    } catch (const RecordError& e) {
        return syncError(e.message);
    }
}

} // namespace

std::optional<QString> RecordReader::text(const char* key, bool required) const
{
    auto v = present(m_map, key, required);
    return v ? std::optional<QString>(textForm(*v)) : std::nullopt;
}

std::optional<qint64> RecordReader::coerceInteger(const QJsonValue& v, const QString& key)
{
    if (const auto n = json::toInt(v))
        return n;
    failKey(key, json::toReal(v) ? QStringLiteral("out of range") : QStringLiteral("not a number"));
}

std::optional<qint64> RecordReader::integer(const char* key, bool required) const
{
    auto v = present(m_map, key, required);
    return v ? coerceInteger(*v, keyName(key)) : std::nullopt;
}

std::optional<double> RecordReader::real(const char* key, bool nonNegative) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    const auto d = json::toReal(*v);
    if (!d)
        failKey(keyName(key), QStringLiteral("not a number"));
    if (nonNegative && *d < 0)
        failKey(keyName(key), QStringLiteral("negative"));
    return d;
}

std::optional<bool> RecordReader::boolean(const char* key) const
{
    auto v = present(m_map, key, false);
    return v ? std::optional(json::toBool(*v)) : std::nullopt;
}

std::optional<QJsonObject> RecordReader::object(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (!v->isObject())
        failKey(keyName(key), QStringLiteral("not an object"));
    return v->toObject();
}

std::optional<std::vector<qint64>> RecordReader::integerList(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (!v->isArray())
        failKey(keyName(key), QStringLiteral("not a list"));
    std::vector<qint64> out;
    for (const QJsonValue& e : v->toArray())
        out.push_back(*coerceInteger(e, keyName(key)));
    return out;
}

std::optional<QDateTime> parseDateTime(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // One per thread: pages are decoded on pool threads.
    thread_local const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const auto m = re.match(text->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    // The instant is what is stored; converting it to local time would only cost a zone lookup.
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QString newUuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

namespace {

QString jsonText(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

} // namespace

namespace {

template <class Dto>
auto rowOf(const Result<Dto>& dto) -> Result<decltype(dto->toCompanion())>
{
    if (!dto)
        return fail(dto.error());
    return dto->toCompanion();
}

} // namespace

Result<db::OrdersCompanion> orderRow(const QJsonObject& map) { return rowOf(OrderDtoMapper::fromMap(map)); }
Result<db::ItemsCompanion> itemRow(const QJsonObject& map) { return rowOf(ItemDtoMapper::fromMap(map)); }
Result<db::CategoriesCompanion> categoryRow(const QJsonObject& map) { return rowOf(CategoryDtoMapper::fromMap(map)); }
Result<db::CustomersCompanion> customerRow(const QJsonObject& map) { return rowOf(CustomerDtoMapper::fromMap(map)); }

QJsonObject posSessionFromBackend(const QJsonObject& map)
{
    QJsonObject copy = map;
    if (copy.contains(QLatin1String("token"))) {
        const QJsonValue token = copy.value(QLatin1String("token"));
        copy.insert(QStringLiteral("personal_access_token"), token.isNull() ? QJsonValue() : QJsonValue(textForm(token)));
    }
    return copy;
}

Result<db::PosSessionsCompanion> posSessionRow(const QJsonObject& map)
{
    const auto dto = PosSessionDtoMapper::fromMap(map);
    if (!dto)
        return fail(dto.error());
    return dto->toCompanion();
}

Result<db::ItemWithCategories> preparedItem(const QJsonObject& raw, bool fromFeed)
{
    auto prepared = guarded([&] {
        QJsonObject copy = raw;
        std::vector<qint64> ids;
        const QJsonValue categories = raw.value(QLatin1String("categories"));
        if (categories.isArray()) {
            for (const QJsonValue& c : categories.toArray()) {
                const QJsonValue id = c.toObject().value(QLatin1String("id"));
                if (!c.isObject() || !id.isDouble() || std::floor(id.toDouble()) != id.toDouble())
                    failKey(QStringLiteral("categories"), QStringLiteral("an element without an integer id"));
                ids.push_back(qint64(id.toDouble()));
            }
        } else if (raw.value(QLatin1String("category_ids")).isArray()) {
            for (const QJsonValue& id : raw.value(QLatin1String("category_ids")).toArray()) {
                if (!id.isDouble() || std::floor(id.toDouble()) != id.toDouble())
                    failKey(QStringLiteral("category_ids"), QStringLiteral("an element that is not an integer"));
                ids.push_back(qint64(id.toDouble()));
            }
        }
        const QJsonValue imageUrl = raw.value(QLatin1String("image_view_url"));
        if (!imageUrl.isUndefined() && !imageUrl.isNull() && !imageUrl.isString())
            failKey(QStringLiteral("image_view_url"), QStringLiteral("not a text"));
        copy.remove(QStringLiteral("categories"));
        copy.remove(QStringLiteral("image_view_url"));
        QJsonArray idList;
        for (qint64 id : ids)
            idList.append(id);
        copy.insert(QStringLiteral("category_ids"), idList);
        if (imageUrl.isString() && !imageUrl.toString().isEmpty())
            copy.insert(QStringLiteral("image"), imageUrl.toString());
        for (const char* key : {"name", "description"}) {
            const QJsonValue v = copy.value(QLatin1String(key));
            if (v.isObject())
                copy.insert(QLatin1String(key), jsonText(v.toObject()));
        }
        if (fromFeed) {
            const QJsonValue active = copy.value(QLatin1String("is_active"));
            if (active.isDouble())
                copy.insert(QStringLiteral("is_active"), active.toDouble() != 0.0);
        }
        qint64 quantity = 0;
        const QJsonValue q = raw.value(QLatin1String("quantity"));
        if (!q.isUndefined() && !q.isNull()) {
            if (!q.isDouble() || std::floor(q.toDouble()) != q.toDouble())
                failKey(QStringLiteral("quantity"), QStringLiteral("not an integer"));
            quantity = qint64(q.toDouble());
        }
        return std::make_tuple(copy, ids, quantity);
    });
    if (!prepared)
        return fail(prepared.error());
    auto& [copy, ids, quantity] = *prepared;
    const auto dto = ItemDtoMapper::fromMap(copy);
    if (!dto)
        return fail(dto.error());
    db::ItemWithCategories out{dto->toCompanion(), dto->categoryIds.value_or(std::vector<qint64>())};
    out.item.quantity = quantity;
    return out;
}

QJsonObject preparedFeedCustomer(const QJsonObject& raw)
{
    QJsonObject copy = raw;
    copy.remove(QStringLiteral("is_deleted"));
    const QJsonValue active = copy.value(QLatin1String("is_active"));
    if (active.isDouble())
        copy.insert(QStringLiteral("is_active"), active.toDouble() != 0.0);
    const QJsonValue global = copy.value(QLatin1String("global_id"));
    if (global.isUndefined() || global.isNull())
        copy.insert(QStringLiteral("global_id"), textForm(copy.value(QLatin1String("id"))));
    for (const char* key : {"full_name", "phone_number"}) {
        const QJsonValue v = copy.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            copy.insert(QLatin1String(key), QString());
    }
    return copy;
}

QString ChangeEntry::toString() const
{
    return QStringLiteral("ChangeEntry(entityType: %1, operation: %2, entityId: %3, data: %4, timestamp: %5)")
        .arg(entityType, operation)
        .arg(entityId)
        .arg(data ? jsonText(*data) : QStringLiteral("null"), timestamp);
}

std::optional<ChangeEntry> ChangeEntry::fromMap(const QJsonObject& map, QString* error)
{
    auto entry = guarded([&] {
        RecordReader r(map);
        ChangeEntry e;
        e.entityType = *r.text("entity_type", true);
        e.operation = *r.text("operation", true);
        e.entityId = *r.integer("entity_id", true);
        e.data = r.object("data");
        e.timestamp = *r.text("timestamp", true);
        return e;
    });
    if (!entry) {
        if (error)
            *error = failureText(entry.error());
        return std::nullopt;
    }
    return *entry;
}

} // namespace tavrin::sync
