/*
 * Reads fields out of a JSON object and turns loosely typed values into the type the caller wants.
 * The conversions in lenient hold no state; the reader runs them on its one stored object and
 * keeps one error text, the first problem met. Required reads go through need(), which fails on a
 * missing key, while optional reads test has() first and return none. Nothing throws during the
 * reads, so the caller must finish with check() or report() before using the results.
 */
#include "core/app_session/support/json_reader.h"

#include "core/utils/json_number.h"

#include <cmath>

namespace tavrin::session {

namespace lenient {

// Strings, bools and numbers have a text; null, arrays and objects give none, which the readers
// report as a failure.
std::optional<QString> toText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 9.0e15 a whole double is exact, so the cast loses nothing and 5.0 prints as "5"
        // with no exponent. Other numbers use 17 digits, enough to read the same double back, so
        // 0.1 prints as "0.10000000000000001".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    return std::nullopt;
}

// Accepts numbers and numeric strings and rounds fractions: " 12.5 " is trimmed, parsed and gives
// 13, and -2.5 gives -3. An empty string does not parse and gives none, as does a bool.
std::optional<qint64> toInt(const QJsonValue& v)
{
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Past the qint64 range the field does not decode; rounding first could cross 2^63.
    const double rounded = std::round(d); // halves away from zero
    if (!fitsInt64(rounded))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

std::optional<double> toReal(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Cannot fail: what is not recognised is false. Any non-zero number is true, but among strings
// only the exact "true" is, so "1" and "TRUE" both give false.
bool toBool(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    const auto t = toText(v);
    return t && *t == QLatin1String("true");
}

} // namespace lenient

// For a value that is not an object the stored object stays empty, so later reads find no keys and
// this first error stands.
JsonReader::JsonReader(const QJsonValue& value, QString what) : m_what(std::move(what))
{
    if (value.isObject())
        m_obj = value.toObject();
    else
        m_error = m_what + QStringLiteral(": expected a JSON object");
}

// The first error wins, since later ones often only follow from it. The prefix stacks when a
// nested entity's error is passed in, as the field table does, giving "outer: inner: problem".
void JsonReader::failWith(const QString& error)
{
    if (m_error.isEmpty())
        m_error = m_what + QStringLiteral(": ") + error;
}

void JsonReader::check() const
{
    if (!ok())
        throw DecodeError(m_error);
}

// Writes to the caller's text only on failure, so an earlier content survives success; a null
// pointer just drops the message.
bool JsonReader::report(QString* error) const
{
    if (!ok() && error)
        *error = m_error;
    return ok();
}

// An explicit null counts as absent, the same as a missing key.
bool JsonReader::has(const char* key) const
{
    const QJsonValue v = m_obj.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

// Records the failure but still returns the undefined or null value, so callers test ok() before
// converting. That test also sees earlier failures: after the first one, required reads return
// empty defaults.
QJsonValue JsonReader::need(const char* key)
{
    const QJsonValue v = m_obj.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        failWith(QStringLiteral("\"%1\" is required").arg(QLatin1String(key)));
    return v;
}

QString JsonReader::text(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    const auto t = lenient::toText(v);
    if (!t)
        failWith(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return t.value_or(QString());
}

// None can mean two things here: the key is absent, which is fine, or the value did not convert,
// which is also recorded as an error.
std::optional<QString> JsonReader::optText(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const auto t = lenient::toText(m_obj.value(QLatin1String(key)));
    if (!t)
        failWith(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return t;
}

qint64 JsonReader::integer(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return 0;
    const auto i = lenient::toInt(v);
    if (!i)
        failWith(QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key)));
    return i.value_or(0);
}

std::optional<qint64> JsonReader::optInteger(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const auto i = lenient::toInt(m_obj.value(QLatin1String(key)));
    if (!i)
        failWith(QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key)));
    return i;
}

std::optional<double> JsonReader::optReal(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const auto d = lenient::toReal(m_obj.value(QLatin1String(key)));
    if (!d)
        failWith(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return d;
}

// Only a missing key fails; a present value of an odd type reads as false.
bool JsonReader::boolean(const char* key)
{
    const QJsonValue v = need(key);
    return ok() && lenient::toBool(v);
}

std::optional<bool> JsonReader::optBool(const char* key)
{
    if (!has(key))
        return std::nullopt;
    return lenient::toBool(m_obj.value(QLatin1String(key)));
}

QJsonObject JsonReader::obj(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    if (!v.isObject())
        failWith(QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key)));
    // For a value of another type this is an empty object, with the error already recorded.
    return v.toObject();
}

std::optional<QJsonObject> JsonReader::optObj(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    if (!v.isObject()) {
        failWith(QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return v.toObject();
}

QJsonArray JsonReader::array(const char* key)
{
    const QJsonValue v = need(key);
    if (!ok())
        return {};
    if (!v.isArray())
        failWith(QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key)));
    return v.toArray();
}

std::optional<QJsonArray> JsonReader::optArray(const char* key)
{
    if (!has(key))
        return std::nullopt;
    const QJsonValue v = m_obj.value(QLatin1String(key));
    if (!v.isArray()) {
        failWith(QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key)));
        return std::nullopt;
    }
    return v.toArray();
}

// The list itself is required, since it is read through array(). Items convert one by one, so [1,
// "a", true] gives "1", "a", "true"; the first null, array or object stops the loop and leaves the
// items before it in the result.
QStringList JsonReader::textList(const char* key)
{
    QStringList out;
    for (const auto& item : array(key)) {
        const auto t = lenient::toText(item);
        if (!t) {
            failWith(QStringLiteral("\"%1\" holds a value that is not a text").arg(QLatin1String(key)));
            break;
        }
        out << *t;
    }
    return out;
}

// Takes JSON strings only: a number 5, which text() would return as "5", is a failure here.
QString JsonReader::strictText(const char* key)
{
    const QJsonValue v = need(key);
    if (ok() && !v.isString())
        failWith(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

bool JsonReader::strictBool(const char* key)
{
    const QJsonValue v = need(key);
    if (ok() && !v.isBool())
        failWith(QStringLiteral("\"%1\" is not a bool").arg(QLatin1String(key)));
    return v.toBool();
}

} // namespace tavrin::session
