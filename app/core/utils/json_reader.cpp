/*
 * Converts single JSON values under the lenient reading rules, and builds on that a reader that
 * takes an object's fields one by one. Required fields go through need(), which reports a missing
 * key, while optional ones ask has() first and treat absence as no problem. The value then passes
 * to textOf, wholeOf, realOf or flagOf, which choose between exact and lenient reading. A problem
 * ends in fail() or failWith(), where the first one is stored or thrown. In keeping mode the
 * caller must look at ok(), check() or report() before using what was read.
 */
#include "core/utils/json_reader.h"

#include "core/utils/json_number.h"
#include "core/utils/scalar_text.h"

#include <cmath>
#include <limits>

namespace tavrin {

namespace json {

namespace {

std::optional<double> finite(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? finite(d) : std::nullopt;
}

} // namespace

bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

std::optional<QString> toText(const QJsonValue& v)
{
    if (v.isString() || v.isDouble() || v.isBool())
        return scalarText(v);
    return std::nullopt;
}

QString anyText(const QJsonValue& v) { return v.isNull() ? QString() : scalarText(v, NonScalarText::json); }

std::optional<qint64> toInt(const QJsonValue& v)
{
    std::optional<double> d;
    if (v.isDouble()) {
        d = finite(v.toDouble());
    } else if (v.isString()) {
        bool whole = false;
        // Tried before the double, which holds whole numbers exactly only up to 2^53:
        // "9007199254740993" would come back ending in 2. Text such as "12.5" fails here and is
        // rounded below to 13.
        const qint64 exact = v.toString().trimmed().toLongLong(&whole);
        if (whole)
            return exact;
        d = numberIn(v.toString());
    }
    if (!d)
        return std::nullopt;
    // Past the qint64 range the field does not decode; rounding first could cross 2^63.
    const double rounded = std::round(*d); // halves away from zero
    if (!fitsInt64(rounded))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

std::optional<double> toReal(const QJsonValue& v)
{
    if (v.isDouble())
        return finite(v.toDouble());
    if (v.isString())
        return numberIn(v.toString());
    return std::nullopt;
}

std::optional<double> toReal(const QString& text) { return numberIn(text); }

// Has no failure result: a missing value, an object or the texts "1" and "TRUE" all read as false.
bool toBool(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    return v.isString() && v.toString() == QLatin1String("true");
}

std::optional<double> finiteAmount(double v) { return finite(v); }

std::optional<QDateTime> isoTime(const QString& text, Zone zone)
{
    // Qt's ISO reading takes a date alone (midnight) and a blank in place of the "T".
    const QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    // A time without a zone stays local. With Zone::utc, "2024-01-01T12:00:00+03:00" comes out as
    // 09:00 UTC; with asWritten it keeps 12:00 and its offset.
    return at.timeSpec() == Qt::LocalTime || zone == Zone::asWritten ? at : at.toUTC();
}

std::optional<QDateTime> toTime(const QJsonValue& v, TimeForms forms, Zone zone)
{
    if (v.isString())
        return isoTime(v.toString(), zone);
    if (v.isDouble() && forms == TimeForms::isoTextOrMilliseconds) {
        // Past ±8.64e15 ms (about 273,000 years) a QDateTime holds no time.
        const double ms = v.toDouble();
        // Checked before llround, whose result is unspecified for a value that does not fit.
        if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(std::llround(ms));
    }
    return std::nullopt;
}

} // namespace json

JsonReader::JsonReader(const QJsonValue& value, QString what, OnProblem mode, Kinds kinds)
    : m_what(std::move(what)), m_mode(mode), m_kinds(kinds)
{
    // Any other kind leaves m_obj empty and records a problem, or throws out of the constructor in
    // throwing mode.
    if (value.isObject())
        m_obj = value.toObject();
    else
        failWith(QStringLiteral("expected a JSON object"));
}

void JsonReader::failWith(const QString& error)
{
    // The first problem is kept, since later ones are often only its consequences. An empty
    // m_error is what ok() tests, so the text stored here must not be empty.
    if (!m_error.isEmpty())
        return;
    m_error = m_what + QStringLiteral(": ") + error;
    if (m_mode == OnProblem::throwAtOnce)
        throw DecodeError(m_error);
}

void JsonReader::fail(const char* key, const QString& problem)
{
    if (!m_error.isEmpty())
        return;
    // The three-argument arg() fills all places in one pass, so a "%1" inside the problem, which
    // may quote backend data, is not replaced again.
    m_error = QStringLiteral("%1 \"%2\": %3").arg(m_what, QLatin1String(key), problem);
    if (m_mode == OnProblem::throwAtOnce)
        throw DecodeError(m_error);
}

void JsonReader::check() const
{
    if (!ok())
        throw DecodeError(m_error);
}

bool JsonReader::report(QString* error) const
{
    // On success the caller's string is left untouched; a null pointer is allowed.
    if (!ok() && error)
        *error = m_error;
    return ok();
}

std::optional<QString> JsonReader::textOf(const QJsonValue& v) const
{
    if (m_kinds == Kinds::exact)
        return v.isString() ? std::optional(v.toString()) : std::nullopt;
    return json::toText(v);
}

std::optional<qint64> JsonReader::wholeOf(const QJsonValue& v) const
{
    // Exact reading takes 3.0 as 3 and refuses 3.5 and "3"; lenient reading gives 3, 4 and 3.
    if (m_kinds == Kinds::exact)
        return v.isDouble() ? exactInt64(v.toDouble()) : std::nullopt;
    return json::toInt(v);
}

std::optional<double> JsonReader::realOf(const QJsonValue& v) const
{
    if (m_kinds == Kinds::exact)
        return v.isDouble() ? json::finiteAmount(v.toDouble()) : std::nullopt;
    return json::toReal(v);
}

std::optional<bool> JsonReader::flagOf(const QJsonValue& v) const
{
    if (m_kinds == Kinds::exact)
        return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
    // Lenient reading yields a flag for any value, so optBool can report a problem only with exact
    // kinds.
    return json::toBool(v);
}

bool JsonReader::has(const char* key) const { return !json::absent(m_obj.value(QLatin1String(key))); }

// In keeping mode a missing key still returns its null or undefined value, so callers test ok()
// before decoding it. That test also covers problems of earlier fields.
QJsonValue JsonReader::need(const char* key)
{
    const QJsonValue v = m_obj.value(QLatin1String(key));
    if (json::absent(v))
        fail(key, QStringLiteral("is required"));
    return v;
}

QString JsonReader::text(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    const auto t = textOf(v);
    if (!t)
        fail(key, QStringLiteral("is not a text"));
    return t.value_or(QString());
}

// Nothing comes back both for an absent key and for a value that cannot be read; only the second
// records a problem, so ok() tells them apart.
std::optional<QString> JsonReader::optText(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const auto t = textOf(m_obj.value(QLatin1String(key)));
    if (!t)
        fail(key, QStringLiteral("is not a text"));
    return t;
}

QString JsonReader::anyText(const char* key)
{
    const QJsonValue v = need(key);
    return ok() ? json::anyText(v) : QString();
}

std::optional<QString> JsonReader::optAnyText(const char* key)
{
    if (!has(key))
        return std::nullopt;
    return json::anyText(m_obj.value(QLatin1String(key)));
}

qint64 JsonReader::integer(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return 0;
    const auto i = wholeOf(v);
    // anyText lets the message quote any kind of value, an object or list as compact JSON.
    if (!i)
        fail(key, QStringLiteral("is not a whole number: %1").arg(json::anyText(v)));
    return i.value_or(0);
}

std::optional<qint64> JsonReader::optInteger(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    const auto i = wholeOf(v);
    if (!i)
        fail(key, QStringLiteral("is not a whole number: %1").arg(json::anyText(v)));
    return i;
}

// Range-checks a number already read by integer() or optInteger(). 4294967297 would wrap to 1 in a
// plain cast; here it fails. An empty `whole` passes through without a new problem, because the
// key was absent or its problem is already recorded. `v` serves only to quote the value in the
// message.
std::optional<int> JsonReader::narrowed(const char* key, const QJsonValue& v, std::optional<qint64> whole)
{
    if (!whole)
        return std::nullopt;
    if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
        fail(key, QStringLiteral("is past a 32-bit whole number: %1").arg(json::anyText(v)));
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

int JsonReader::int32(const char* key)
{
    const qint64 whole = integer(key);
    if (!ok())
        return 0;
    return narrowed(key, m_obj.value(QLatin1String(key)), whole).value_or(0);
}

std::optional<int> JsonReader::optInt32(const char* key)
{
    const auto whole = optInteger(key);
    return narrowed(key, m_obj.value(QLatin1String(key)), whole);
}

double JsonReader::real(const char* key)
{
    (void)need(key);
    // need() has reported a missing key by now, so optReal finds a value and has only its kind
    // left to judge. A 0.0 can thus be a real zero or a failed read, which ok() tells apart.
    return ok() ? optReal(key).value_or(0.0) : 0.0;
}

std::optional<double> JsonReader::optReal(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    const auto d = realOf(v);
    if (!d)
        fail(key, QStringLiteral("is not a number: %1").arg(json::anyText(v)));
    return d;
}

QDateTime JsonReader::time(const char* key, json::TimeForms forms, json::Zone zone)
{
    (void)need(key);
    // A failed read gives an invalid QDateTime.
    return ok() ? optTime(key, forms, zone).value_or(QDateTime()) : QDateTime();
}

std::optional<QDateTime> JsonReader::optTime(const char* key, json::TimeForms forms, json::Zone zone)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    const auto t = json::toTime(v, forms, zone);
    if (!t)
        fail(key, QStringLiteral("is not a time: %1").arg(json::anyText(v)));
    return t;
}

// Rewrites each value as its text in a copy, so {"en": 5} gives {"en": "5"} while m_obj keeps the
// number. Scalars are accepted with exact kinds too, since this calls json::toText directly. An
// empty object is accepted.
QJsonObject JsonReader::textMap(const char* key)
{
    QJsonObject o = obj(key);
    for (auto it = o.begin(); it != o.end() && ok(); ++it) {
        const auto t = json::toText(it.value());
        if (!t) {
            fail(key, QStringLiteral("holds a value that is not a text under \"%1\"").arg(it.key()));
            return {};
        }
        it.value() = *t;
    }
    return o;
}

std::optional<QJsonObject> JsonReader::optTextMap(const char* key)
{
    if (!has(key))
        return std::nullopt;
    QJsonObject o = textMap(key);
    // After an earlier problem textMap returns an empty map, which would look like a present but
    // empty field.
    if (!ok())
        return std::nullopt;
    return o;
}

bool JsonReader::boolean(const char* key)
{
    (void)need(key);
    return ok() && optBool(key).value_or(false);
}

std::optional<bool> JsonReader::optBool(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    const auto b = flagOf(v);
    if (!b)
        fail(key, QStringLiteral("is not a flag: %1").arg(json::anyText(v)));
    return b;
}

QJsonObject JsonReader::obj(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    if (!v.isObject())
        fail(key, QStringLiteral("is not an object"));
    // toObject() gives an empty object for any other kind, so a failed read needs no separate
    // return.
    return v.toObject();
}

std::optional<QJsonObject> JsonReader::optObj(const char* key)
{
    if (!has(key))
        return std::nullopt;
    // The key is present, so obj() can only complain about its kind; the check below also returns
    // nothing after an earlier problem.
    QJsonObject o = obj(key);
    if (!ok())
        return std::nullopt;
    return o;
}

QJsonArray JsonReader::array(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    if (!v.isArray())
        fail(key, QStringLiteral("is not a list"));
    return v.toArray();
}

std::optional<QJsonArray> JsonReader::optArray(const char* key)
{
    if (!has(key))
        return std::nullopt;
    QJsonArray a = array(key);
    if (!ok())
        return std::nullopt;
    return a;
}

// Elements follow the reader's kinds: with lenient ones [1, "a"] gives "1" and "a", with exact
// ones the 1 fails. A null element fails with both. On failure the elements before the bad one are
// still returned.
QStringList JsonReader::textList(const char* key)
{
    QStringList out;
    for (const auto& item : array(key)) {
        const auto t = textOf(item);
        if (!t) {
            fail(key, QStringLiteral("holds a value that is not a text"));
            break;
        }
        out << *t;
    }
    return out;
}

// Takes only a JSON string whatever the reader's kinds, so the number 5 fails here though text()
// may read it as "5".
QString JsonReader::strictText(const char* key)
{
    const QJsonValue v = need(key);
    if (ok() && !v.isString())
        fail(key, QStringLiteral("is not a text"));
    return v.toString();
}

bool JsonReader::strictBool(const char* key)
{
    const QJsonValue v = need(key);
    if (ok() && !v.isBool())
        fail(key, QStringLiteral("is not a bool"));
    // Gives false for anything but a JSON boolean, so false alone does not mean the field was
    // read.
    return v.toBool();
}

} // namespace tavrin
