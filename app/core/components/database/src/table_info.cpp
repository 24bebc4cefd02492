/*
 * Turns table descriptions into SQL and converts single values between SQLite, Qt types, JSON and
 * display text. Column definitions produce the CREATE TABLE statement and the prefixed select
 * list, and the same definitions check a row's values before a write. On the way back, a reader
 * looks up a column under the same prefixed name, and the read functions interpret whatever type
 * SQLite stored. Date-times are stored as whole seconds since the epoch and read back in the
 * system's zone. The remaining helpers compare, hash and print values.
 */
#include "core/components/database/src/table_info.h"

#include "core/utils/json_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>

#include <cmath>
#include <functional>

namespace tavrin::db {

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// SQLite has no boolean or date type of its own, so both are stored as integers: 0 or 1, and
// seconds since the epoch.
QString kindSql(ColumnKind k)
{
    switch (k) {
    case ColumnKind::Integer:
    case ColumnKind::Boolean:
    case ColumnKind::DateTime:
        return QStringLiteral("INTEGER");
    case ColumnKind::Real:
        return QStringLiteral("REAL");
    case ColumnKind::Text:
        return QStringLiteral("TEXT");
    }
    return {};
}

// Limit for readDateTime on both sides of the epoch; the two end values themselves are accepted.
constexpr qint64 kMaxSeconds = 8'640'000'000'000LL;

} // namespace

TableInfo::TableInfo(QString name, std::vector<ColumnDef> columns, QStringList primaryKey,
                     std::vector<QStringList> uniqueKeys)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_primaryKey(std::move(primaryKey)),
      m_uniqueKeys(std::move(uniqueKeys))
{
}

// Works on a copy, so the shared description keeps its own name. The alias shows up in the select
// list, while createStatement goes on using the real table name.
TableInfo TableInfo::createAlias(const QString& alias) const
{
    TableInfo copy = *this;
    copy.m_alias = alias;
    return copy;
}

// The pointer leads into this object's own column list and is valid only as long as the object
// lives. An unknown name gives nullptr; the comparison is case-sensitive.
const ColumnDef* TableInfo::column(const QString& sqlName) const
{
    for (const auto& c : m_columns)
        if (c.sqlName == sqlName)
            return &c;
    return nullptr;
}

// A required text column "name" with no extras becomes "name" TEXT NOT NULL. An auto-increment
// column carries its primary key here, which createStatement has to take into account.
QString TableInfo::columnDefinition(const ColumnDef& c) const
{
    QString s = quoted(c.sqlName) + QLatin1Char(' ') + kindSql(c.kind)
        + (c.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (c.defaultSql)
        s += QStringLiteral(" DEFAULT ") + *c.defaultSql;
    if (!c.constraints.isEmpty())
        s += QLatin1Char(' ') + c.constraints;
    if (c.unique)
        s += QStringLiteral(" UNIQUE");
    if (c.autoIncrement)
        s += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    return s;
}

QString TableInfo::createStatement() const
{
    QStringList parts;
    bool hasAutoIncrement = false;
    for (const auto& c : m_columns) {
        parts << columnDefinition(c);
        hasAutoIncrement = hasAutoIncrement || c.autoIncrement;
    }
    QString s = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(m_name) + QStringLiteral(" (")
        + parts.join(QStringLiteral(", "));
    auto quotedList = [](const QStringList& names) {
        QStringList q;
        for (const auto& n : names)
            q << quoted(n);
        return q.join(QStringLiteral(", "));
    };
    // A table can have only one primary key, so the table-level clause is left out when a column
    // already declares it. Otherwise the key list must not be empty, because "PRIMARY KEY ()" is
    // not valid SQL.
    if (!hasAutoIncrement)
        s += QStringLiteral(", PRIMARY KEY (") + quotedList(m_primaryKey) + QLatin1Char(')');
    for (const auto& key : m_uniqueKeys)
        s += QStringLiteral(", UNIQUE (") + quotedList(key) + QLatin1Char(')');
    return s + QStringLiteral(");");
}

// For the alias "o" and the column "uuid" this gives "o"."uuid" AS "o.uuid". The dotted name keeps
// equal column names of joined tables apart, and anyColumnPresent looks columns up by the same
// pattern.
QString TableInfo::prefixedColumns() const
{
    QStringList parts;
    const QString& table = aliasedName();
    for (const auto& c : m_columns)
        parts << quoted(table) + QLatin1Char('.') + quoted(c.sqlName) + QStringLiteral(" AS ")
                + quoted(table + QLatin1Char('.') + c.sqlName);
    return parts.join(QStringLiteral(", "));
}

void TableInfo::validateInsert(const ColumnValues& values, const std::function<QString()>& companionText) const
{
    validate(values, companionText, true);
}

void TableInfo::validateUpdate(const ColumnValues& values, const std::function<QString()>& companionText) const
{
    validate(values, companionText, false);
}

// Gathers every problem before throwing, so one exception names all the bad columns. An explicit
// NULL in a non-nullable column is refused for inserts and updates alike, while a missing value
// matters only on insert, since an update may name just some columns. companionText is called only
// when there is something to report.
void TableInfo::validate(const ColumnValues& values, const std::function<QString()>& companionText, bool isInsert) const
{
    QString lines;
    for (const auto& c : m_columns) {
        const SqlValue* value = nullptr;
        for (const auto& [name, v] : values)
            if (name == c.sqlName) {
                value = &v;
                break;
            }
        if (value) {
            if (!c.nullable && std::holds_alternative<std::monostate>(*value))
                lines += QStringLiteral("• ") + c.getter
                    + QStringLiteral(": This column is not nullable and doesn't have a default value. Null fields "
                                     "thus can't be inserted.\n");
        } else if (isInsert && c.requiredOnInsert) {
            lines += QStringLiteral("• ") + c.getter + QStringLiteral(": This value was required, but isn't present\n");
        }
    }
    if (!lines.isEmpty())
        throw DbException(DbError::Kind::InvalidData,
                          QStringLiteral("Sorry, ") + (companionText ? companionText() : QString())
                              + QStringLiteral(" cannot be used for that because: \n") + lines);
}

const SqlValue& ColumnReader::lookup(const QString& column) const
{
    // Gives a missing column something permanent to refer to, so it reads just like a NULL.
    static const SqlValue null;
    const SqlValue* v = m_prefix ? m_row.find(key(column)) : m_row.find(column);
    return v ? *v : null;
}

// Tells whether a joined table supplied a row: an outer join without a match fills its columns
// with NULL, and the answer is then false.
bool anyColumnPresent(const ResultRow& row, const QString& prefix, const TableInfo& table)
{
    for (const auto& c : table.columns()) {
        const SqlValue* v = row.find(prefix + QLatin1Char('.') + c.sqlName);
        if (v && !std::holds_alternative<std::monostate>(*v))
            return true;
    }
    return false;
}

// Reals lose their fraction towards zero, so 3.9 gives 3 and -3.9 gives -3. Text has to be a whole
// decimal number: " 42 " gives 42, but "3.9" throws. Callers must rule out NULL first, because it
// ends in the std::get for a blob and throws std::bad_variant_access.
qint64 readInteger(const SqlValue& v)
{
    if (auto i = std::get_if<qint64>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v))
    {
        if (!fitsInt64(std::trunc(*d)))
            throw DbException(DbError::Kind::Format, QStringLiteral("Integer out of range: ") + QString::number(*d));
        return static_cast<qint64>(std::trunc(*d));
    }
    const QString text = std::holds_alternative<QString>(v) ? std::get<QString>(v)
                                                             : QString::fromUtf8(std::get<QByteArray>(v));
    bool ok = false;
    const qint64 parsed = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw DbException(DbError::Kind::Format, QStringLiteral("Not a decimal integer: ") + text);
    return parsed;
}

// Text, blobs and NULL all throw; unlike readInteger, this does not try to parse a text.
double readReal(const SqlValue& v)
{
    if (auto i = std::get_if<qint64>(&v))
        return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v))
        return *d;
    throw DbException(DbError::Kind::Type, QStringLiteral("A text where a real number was expected"));
}

// NULL gives an empty string here, so a caller that must tell the two apart has to test for NULL
// beforehand.
QString readText(const SqlValue& v)
{
    if (auto s = std::get_if<QString>(&v))
        return *s;
    if (auto i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (auto d = std::get_if<double>(&v))
        return valueText(*d);
    if (auto b = std::get_if<QByteArray>(&v))
        return QString::fromUtf8(*b);
    return {};
}

// nullopt means that the value cannot be decided, which leaves the choice to the caller. " TRUE "
// and "2" give true, "0.0" gives false, and "yes", NaN and NULL give nullopt.
std::optional<bool> readBoolean(const SqlValue& v)
{
    if (auto i = std::get_if<qint64>(&v))
        return *i != 0;
    if (auto d = std::get_if<double>(&v))
        return std::isnan(*d) ? std::nullopt : std::optional<bool>(*d != 0.0);
    // Texts an older file or a raw write may hold: the words, or a number read as a number is.
    const QString text = readText(v).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (!isNumber || std::isnan(number))
        return std::nullopt;
    return number != 0.0;
}

// NULL is an error here, whereas a value that is present but unreadable, such as "yes", gives the
// fallback.
bool ColumnReader::boolean(const QString& column, bool fallback) const
{
    const SqlValue& v = lookup(column);
    if (std::holds_alternative<std::monostate>(v))
        throw DbException(DbError::Kind::NullValue, QStringLiteral("NULL in the required column %1").arg(key(column)));
    return readBoolean(v).value_or(fallback);
}

QDateTime readDateTime(const SqlValue& v)
{
    const qint64 secs = readInteger(v);
    if (secs < -kMaxSeconds || secs > kMaxSeconds)
        throw DbException(DbError::Kind::Range, QStringLiteral("Date-time out of range: %1").arg(secs));
    // The system zone, loaded once: converting through Qt::LocalTime asks the C library, which
    // re-checks the zone file on every call and made reading a few thousand rows slow.
    static const QTimeZone local = QTimeZone::systemTimeZone();
    return QDateTime::fromSecsSinceEpoch(secs, local);
}

SqlValue toSql(const QDateTime& v)
{
    // A local time costs the C library's time-zone lookup to place; a write's rows mostly carry
    // the same instant, and two equal date-times are the same instant.
    thread_local struct {
        QDateTime at;
        qint64 ms = 0;
    } last;
    qint64 ms;
    // Only local times go through the remembered value, which is kept per thread and so needs no
    // lock. The validity test keeps the initial empty date-time from matching.
    if (v.timeSpec() != Qt::LocalTime) {
        ms = v.toMSecsSinceEpoch();
    } else if (last.at.isValid() && v == last.at) {
        ms = last.ms;
    } else {
        ms = v.toMSecsSinceEpoch();
        last.at = v;
        last.ms = ms;
    }
    // Division cuts towards zero, so -1500 ms gives -1 with a remainder of -500, and the step down
    // makes it -2. For 1500 ms the remainder is positive and the result stays 1.
    qint64 secs = ms / 1000;
    if (ms % 1000 < 0)
        --secs; // rounds towards the past for instants before 1970
    return secs;
}

// Replacing a value keeps the key's place in the order, and no key ever appears twice.
void OrderedJsonObject::insert(const QString& key, const QJsonValue& value)
{
    for (auto& [k, v] : m_fields)
        if (k == key) {
            v = value;
            return;
        }
    m_fields.emplace_back(key, value);
}

QJsonValue OrderedJsonObject::value(const QString& key) const
{
    for (const auto& [k, v] : m_fields)
        if (k == key)
            return v;
    // Undefined marks a missing key, which a caller can tell from a key stored with a JSON null.
    return QJsonValue(QJsonValue::Undefined);
}

bool OrderedJsonObject::contains(const QString& key) const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [&](const auto& f) { return f.first == key; });
}

QStringList OrderedJsonObject::keys() const
{
    QStringList out;
    for (const auto& f : m_fields)
        out << f.first;
    return out;
}

QString OrderedJsonObject::toJsonText() const
{
    QString out = QStringLiteral("{");
    for (const auto& [k, v] : m_fields) {
        // The length is 1 only while nothing but the opening brace has been written, so the first
        // field gets no comma.
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += jsonText(k) + QLatin1Char(':') + jsonText(v);
    }
    return out + QLatin1Char('}');
}

// QJsonObject sorts its keys, so the insertion order is lost here; toJsonText keeps it.
QJsonObject OrderedJsonObject::toObject() const
{
    QJsonObject o;
    for (const auto& [k, v] : m_fields)
        o.insert(k, v);
    return o;
}

QString jsonText(const QJsonValue& v)
{
    // QJsonDocument writes only objects and arrays: write the value as a one-element array.
    const QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    // For the number 12 the wrapped text is [12], four characters long; two characters from
    // position 1 give 12.
    return wrapped.mid(1, wrapped.size() - 2);
}

namespace {
// What a date-time's zone is for row equality: UTC, the device's local zone, a fixed offset
// or a named zone.
QString zoneIdentity(const QDateTime& v)
{
    switch (v.timeSpec()) {
    case Qt::UTC:
        return QStringLiteral("utc");
    case Qt::LocalTime:
        return QStringLiteral("local");
    case Qt::OffsetFromUTC:
        return v.offsetFromUtc() == 0 ? QStringLiteral("utc") : QStringLiteral("offset:%1").arg(v.offsetFromUtc());
    case Qt::TimeZone: {
        const QTimeZone zone = v.timeZone();
        // readDateTime returns values in the system's zone as a named zone, and they have to count
        // as equal to a Qt::LocalTime value for the same instant.
        if (zone == QTimeZone::systemTimeZone())
            return QStringLiteral("local");
        if (zone == QTimeZone::utc())
            return QStringLiteral("utc");
        return QString::fromUtf8(zone.id());
    }
    }
    return {};
}
} // namespace

// Stricter than operator==, which compares instants only: 12:00 UTC and 15:00 at +03:00 are the
// same instant but not the same here. Two invalid values count as the same.
bool sameDateTime(const QDateTime& a, const QDateTime& b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    return a == b && zoneIdentity(a) == zoneIdentity(b);
}

// Gives milliseconds, but goes through the stored seconds, so 1500 ms comes out as 1000, just as
// it would after a trip through the database.
QJsonValue jsonValue(const QDateTime& v) { return QJsonValue(std::get<qint64>(toSql(v)) * 1000); }

QString valueText(qint64 v) { return QString::number(v); }

QString valueText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // Keeps a real recognisable as one: 3 prints as 3.0, while 0.1 and 1e+20 already show it and
    // stay unchanged.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QString valueText(const QString& v) { return v; }
QString valueText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
// Converts to local time first, so a UTC value prints the device's clock time, without naming a
// zone.
QString valueText(const QDateTime& v) { return v.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// The mask has a fixed length, so the text shows whether a value exists but not how long it is.
QString maskedText(const std::optional<QString>& v) { return v ? QStringLiteral("••••") : QStringLiteral("null"); }

QString maskedSlotText(const Value<QString>& v)
{
    if (!v.present)
        return QStringLiteral("Value.absent()");
    return QStringLiteral("Value(") + maskedText(v.value) + QLatin1Char(')');
}

QString sqlValueText(const SqlValue& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return QStringLiteral("null");
    return readText(v);
}

// The seed is shifted into the sum, so the result depends on the order of the fields; callers have
// to combine them in the same order to get equal hashes.
size_t hashCombine(size_t seed, qint64 v) { return seed ^ (std::hash<qint64>{}(v) + 0x9e3779b9 + (seed << 6) + (seed >> 2)); }
size_t hashCombine(size_t seed, double v) { return seed ^ (std::hash<double>{}(v) + 0x9e3779b9 + (seed << 6) + (seed >> 2)); }
size_t hashCombine(size_t seed, const QString& v) { return seed ^ (qHash(v) + 0x9e3779b9 + (seed << 6) + (seed >> 2)); }
size_t hashCombine(size_t seed, bool v) { return hashCombine(seed, qint64(v ? 1231 : 1237)); }
// Only the instant is hashed, not the zone. Values that sameDateTime calls equal therefore hash
// alike, while equal instants in different zones merely collide.
size_t hashCombine(size_t seed, const QDateTime& v) { return hashCombine(seed, v.toMSecsSinceEpoch()); }

} // namespace tavrin::db
