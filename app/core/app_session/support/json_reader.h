#pragma once

#include "core/failures/decode_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tavrin::session {

using tavrin::DecodeError;

// Lenient conversions shared by the wire models: a text field takes the text form of a number
// or bool, an integer field a number (rounded half away from zero) or a numeric text, a real
// field a number or numeric text, a bool field is true for a non-zero number or "true".
namespace lenient {
std::optional<QString> toText(const QJsonValue& v);
std::optional<qint64> toInt(const QJsonValue& v);
std::optional<double> toReal(const QJsonValue& v);
bool toBool(const QJsonValue& v);
} // namespace lenient

// Reads one JSON object field by field. The first problem is kept; later reads return defaults,
// and the caller checks ok() (or calls check()) once at the end.
class JsonReader {
public:
    JsonReader(const QJsonValue& value, QString what);

    [[nodiscard]] bool ok() const { return m_error.isEmpty(); }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QJsonObject& object() const { return m_obj; }
    void failWith(const QString& error);
    // Throws DecodeError when a read failed.
    void check() const;
    // Copies the error out for fromJson-style callers; returns ok().
    bool report(QString* error) const;

    [[nodiscard]] bool has(const char* key) const; // present and not null

    QString text(const char* key);
    std::optional<QString> optText(const char* key);
    qint64 integer(const char* key);
    std::optional<qint64> optInteger(const char* key);
    std::optional<double> optReal(const char* key);
    bool boolean(const char* key);
    std::optional<bool> optBool(const char* key);
    QJsonObject obj(const char* key);
    std::optional<QJsonObject> optObj(const char* key);
    QJsonArray array(const char* key);
    std::optional<QJsonArray> optArray(const char* key);
    QStringList textList(const char* key); // required array, each element as text

    // Strict kinds, for the stored records whose writer is this application.
    QString strictText(const char* key);
    bool strictBool(const char* key);

private:
    QJsonValue need(const char* key);
    QJsonObject m_obj;
    QString m_what;
    QString m_error;
};

// Puts an optional value under `key` only when present.
template <class T>
void putOpt(QJsonObject& o, const char* key, const std::optional<T>& v)
{
    if (v)
        o.insert(QLatin1String(key), *v);
}

} // namespace tavrin::session
