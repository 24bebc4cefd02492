#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tavrin::db {

// A value as SQLite stores it: NULL, integer, real, text or bytes.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// Column name to value, in column order: what one statement writes.
using ColumnValues = std::vector<std::pair<QString, SqlValue>>;

// One result row: result column name to raw value. A name it does not hold reads as NULL.
// The name index is shared by every row of a statement, so reading a row costs no hashing of
// its own.
class ResultRow {
public:
    using Index = QHash<QString, int>;
    ResultRow() = default;
    ResultRow(std::initializer_list<std::pair<QString, SqlValue>> values)
    {
        for (const auto& [name, v] : values)
            insert(name, v);
    }
    ResultRow(std::shared_ptr<const Index> index, std::vector<SqlValue> values)
        : m_index(std::move(index)), m_values(std::move(values))
    {
    }

    [[nodiscard]] const SqlValue* find(const QString& name) const
    {
        if (!m_index)
            return nullptr;
        auto it = m_index->constFind(name);
        return it == m_index->constEnd() ? nullptr : &m_values[size_t(it.value())];
    }
    [[nodiscard]] SqlValue value(const QString& name) const
    {
        const SqlValue* v = find(name);
        return v ? *v : SqlValue{};
    }
    [[nodiscard]] const SqlValue& first() const { return m_values.front(); }
    [[nodiscard]] const SqlValue& at(size_t column) const { return m_values[column]; }
    [[nodiscard]] size_t size() const { return m_values.size(); }
    void insert(const QString& name, SqlValue v)
    {
        if (const SqlValue* existing = find(name)) {
            m_values[size_t(existing - m_values.data())] = std::move(v);
            return;
        }
        auto index = m_index ? std::make_shared<Index>(*m_index) : std::make_shared<Index>();
        index->insert(name, int(m_values.size()));
        m_index = std::move(index);
        m_values.push_back(std::move(v));
    }

private:
    std::shared_ptr<const Index> m_index;
    std::vector<SqlValue> m_values;
};

struct DbError {
    enum class Kind {
        Engine,      // SQLite refused a statement (constraint, busy, I/O)
        InvalidData, // insert validation failed before anything was sent
        NullValue,   // a required column read NULL
        Format,      // an integer column held text that is not a decimal integer
        Type,        // a real column held text
        Range,       // a date-time outside the representable range
        NotFound,    // a single-row read found no row where one is required
        TooManyRows, // a single-row read found several rows
        Open,        // the file could not be opened or upgraded
        SecureStore, // the credential store failed
        Closed,      // the database is shutting down
        NewerFile,   // the file comes from a newer version of the app and is left as it is
    };
    Kind kind = Kind::Engine;
    QString message;
    int code = 0; // SQLite's extended result code for engine errors

    [[nodiscard]] QString toString() const { return message; }
    bool operator==(const DbError&) const = default;
};

// Thrown on the database worker; turned into a DbResult before it reaches a caller.
class DbException : public std::exception {
public:
    explicit DbException(DbError error) : m_error(std::move(error)), m_what(m_error.message.toUtf8()) {}
    DbException(DbError::Kind kind, const QString& message, int code = 0) : DbException(DbError{kind, message, code}) {}
    [[nodiscard]] const DbError& error() const { return m_error; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    DbError m_error;
    QByteArray m_what;
};

// A companion slot: absent, or present with a value, or (nullable columns only) present NULL.
template <class T>
struct Value {
    bool present = false;
    std::optional<T> value;

    Value() = default;
    Value(T v) : present(true), value(std::move(v)) {} // NOLINT: a plain value makes the slot present
    Value(std::optional<T> v) : present(true), value(std::move(v)) {} // NOLINT: present, NULL when empty
    static Value absent() { return {}; }
    static Value null()
    {
        Value v;
        v.present = true;
        return v;
    }
    bool operator==(const Value&) const = default;
};

enum class ColumnKind { Integer, Real, Text, Boolean, DateTime };

struct ColumnDef {
    QString sqlName;
    QString getter;
    ColumnKind kind;
    bool nullable;
    std::optional<QString> defaultSql;
    QString constraints; // CHECK / REFERENCES text, empty when none
    bool autoIncrement;
    bool unique;
    bool requiredOnInsert;
};

class TableInfo {
public:
    TableInfo(QString name, std::vector<ColumnDef> columns, QStringList primaryKey, std::vector<QStringList> uniqueKeys);

    [[nodiscard]] const QString& actualTableName() const { return m_name; }
    [[nodiscard]] const QString& aliasedName() const { return m_alias.isEmpty() ? m_name : m_alias; }
    // A copy of this table under another name, as the conflict clause of an upsert names the proposed row.
    [[nodiscard]] TableInfo createAlias(const QString& alias) const;
    [[nodiscard]] const std::vector<ColumnDef>& columns() const { return m_columns; }
    [[nodiscard]] const QStringList& primaryKey() const { return m_primaryKey; }
    [[nodiscard]] const std::vector<QStringList>& uniqueKeys() const { return m_uniqueKeys; }
    [[nodiscard]] const ColumnDef* column(const QString& sqlName) const;

    // CREATE TABLE IF NOT EXISTS ... in the form every table of the schema is created with.
    [[nodiscard]] QString createStatement() const;
    // The definition of one column as ALTER TABLE ... ADD COLUMN writes it.
    [[nodiscard]] QString columnDefinition(const ColumnDef& c) const;
    // `"t"."a" AS "t.a", ...` for reading this table out of a joined select.
    [[nodiscard]] QString prefixedColumns() const;

    // Throws the invalid-data error when an insert of `values` lacks a required column or
    // puts NULL into a NOT NULL one. `companionText` is the companion's text form.
    void validateInsert(const ColumnValues& values, const std::function<QString()>& companionText) const;
    // Updates check only the present values.
    void validateUpdate(const ColumnValues& values, const std::function<QString()>& companionText) const;

private:
    void validate(const ColumnValues& values, const std::function<QString()>& companionText, bool isInsert) const;

    QString m_name;
    QString m_alias;
    std::vector<ColumnDef> m_columns;
    QStringList m_primaryKey;
    std::vector<QStringList> m_uniqueKeys;
};

// Conversions on reading (throw DbException).
qint64 readInteger(const SqlValue& v);
double readReal(const SqlValue& v);
QString readText(const SqlValue& v);
// 0 is false and any other number true; "true" and "false" as words. Anything else is no boolean.
std::optional<bool> readBoolean(const SqlValue& v);
QDateTime readDateTime(const SqlValue& v);

class ColumnReader {
public:
    ColumnReader(const ResultRow& row, const QString* prefix) : m_row(row), m_prefix(prefix) {}

    template <class T>
    T required(T (*read)(const SqlValue&), const QString& column) const
    {
        const SqlValue& v = lookup(column);
        if (std::holds_alternative<std::monostate>(v))
            throw DbException(DbError::Kind::NullValue,
                              QStringLiteral("NULL in the required column %1").arg(key(column)));
        return read(v);
    }
    template <class T>
    std::optional<T> optional(T (*read)(const SqlValue&), const QString& column) const
    {
        const SqlValue& v = lookup(column);
        if (std::holds_alternative<std::monostate>(v))
            return std::nullopt;
        return read(v);
    }

    // A required boolean column: a stored value that is no boolean reads as `fallback`, the column's default.
    [[nodiscard]] bool boolean(const QString& column, bool fallback) const;

private:
    [[nodiscard]] QString key(const QString& column) const
    {
        return m_prefix ? *m_prefix + QLatin1Char('.') + column : column;
    }
    [[nodiscard]] const SqlValue& lookup(const QString& column) const;

    const ResultRow& m_row;
    const QString* m_prefix;
};

bool anyColumnPresent(const ResultRow& row, const QString& prefix, const TableInfo& table);

// Conversions on writing.
inline SqlValue toSql(qint64 v) { return v; }
inline SqlValue toSql(double v) { return v; }
inline SqlValue toSql(const QString& v) { return v; }
inline SqlValue toSql(bool v) { return qint64(v ? 1 : 0); }
SqlValue toSql(const QDateTime& v); // whole seconds, rounded towards the past
template <class T>
SqlValue toSql(const std::optional<T>& v)
{
    return v ? toSql(*v) : SqlValue{};
}
template <class T>
SqlValue toSql(const Value<T>& v)
{
    return toSql(v.value);
}

// A JSON object that keeps its keys in the order they were inserted (QJsonObject sorts them).
class OrderedJsonObject {
public:
    // Replaces the value of a key already there, in its place.
    void insert(const QString& key, const QJsonValue& value);
    [[nodiscard]] QJsonValue value(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const;
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] qsizetype size() const { return qsizetype(m_fields.size()); }
    // Compact JSON text, keys in their order.
    [[nodiscard]] QString toJsonText() const;
    [[nodiscard]] QJsonObject toObject() const;
    bool operator==(const OrderedJsonObject&) const = default;

private:
    std::vector<std::pair<QString, QJsonValue>> m_fields;
};

// Compact JSON text of one value.
QString jsonText(const QJsonValue& v);

// Row equality of one field: a date-time equals another of the same instant in the same zone
// (a UTC time and the local time of the same instant differ); other kinds compare by value.
bool sameDateTime(const QDateTime& a, const QDateTime& b);
template <class T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}
inline bool sameValue(const QDateTime& a, const QDateTime& b) { return sameDateTime(a, b); }
inline bool sameValue(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    return a.has_value() == b.has_value() && (!a || sameDateTime(*a, *b));
}

// JSON form of a field: date-times as epoch milliseconds.
inline QJsonValue jsonValue(qint64 v) { return QJsonValue(v); }
inline QJsonValue jsonValue(double v) { return QJsonValue(v); }
inline QJsonValue jsonValue(const QString& v) { return QJsonValue(v); }
inline QJsonValue jsonValue(bool v) { return QJsonValue(v); }
QJsonValue jsonValue(const QDateTime& v);
template <class T>
QJsonValue jsonValue(const std::optional<T>& v)
{
    return v ? jsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Text form of a field.
QString valueText(qint64 v);
QString valueText(double v);
QString valueText(const QString& v);
QString valueText(bool v);
QString valueText(const QDateTime& v);
template <class T>
QString valueText(const std::optional<T>& v)
{
    return v ? valueText(*v) : QStringLiteral("null");
}
// Secrets print a fixed mask when set.
QString maskedText(const std::optional<QString>& v);
template <class T>
QString slotText(const Value<T>& v)
{
    if (!v.present)
        return QStringLiteral("Value.absent()");
    return QStringLiteral("Value(") + valueText(v.value) + QLatin1Char(')');
}
QString maskedSlotText(const Value<QString>& v);

QString sqlValueText(const SqlValue& v);

size_t hashCombine(size_t seed, qint64 v);
size_t hashCombine(size_t seed, double v);
size_t hashCombine(size_t seed, const QString& v);
size_t hashCombine(size_t seed, bool v);
size_t hashCombine(size_t seed, const QDateTime& v);
template <class T>
size_t hashCombine(size_t seed, const std::optional<T>& v)
{
    return v ? hashCombine(seed ^ 0x9e37, *v) : hashCombine(seed, qint64(0x51ed));
}

} // namespace tavrin::db
