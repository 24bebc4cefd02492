#pragma once

#include "core/failures/decode_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The reading rules of backend values, in one place. A text is a string as it is, a number as
// scalarText writes it (0.1 → "0.1", 1e16 → "10000000000000000"), a boolean as "true"/"false".
// A whole number is a number or a numeric text, rounded half away from zero; a whole text reads
// exactly (a 16-digit id keeps its last digit). A real is a finite number or numeric text: "nan"
// and "inf" are no amount. A flag is a boolean, a non-zero number or the text "true".
namespace json {
[[nodiscard]] bool absent(const QJsonValue& v); // missing or null
[[nodiscard]] std::optional<QString> toText(const QJsonValue& v); // scalars only
[[nodiscard]] QString anyText(const QJsonValue& v); // an object or a list as its compact JSON, null as ""
[[nodiscard]] std::optional<qint64> toInt(const QJsonValue& v);
[[nodiscard]] std::optional<double> toReal(const QJsonValue& v);
[[nodiscard]] bool toBool(const QJsonValue& v);
// An amount: the real, or 0 when it cannot be read.
[[nodiscard]] double amountOf(const QJsonValue& v);
[[nodiscard]] double amountOf(const QString& text);
} // namespace json

// Reads one JSON object field by field. A missing or null key is missing. Problems read as
// "<what> "<key>": <problem>". Keeping (the default), the first problem is kept and later reads
// return defaults, so the caller checks ok() (or calls check()) once at the end; throwing, the
// first problem throws a DecodeError at once.
class JsonReader {
public:
    enum class OnProblem { keep, throwAtOnce };
    JsonReader(const QJsonValue& value, QString what, OnProblem mode = OnProblem::keep);

    [[nodiscard]] bool ok() const { return m_error.isEmpty(); }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QJsonObject& object() const { return m_obj; }
    void failWith(const QString& error);
    void fail(const char* key, const QString& problem);
    // Throws DecodeError when a read failed.
    void check() const;
    // Copies the error out for fromJson-style callers; returns ok().
    bool report(QString* error) const;

    [[nodiscard]] bool has(const char* key) const; // present and not null
    QJsonValue need(const char* key);               // a missing key is a problem

    QString text(const char* key);
    std::optional<QString> optText(const char* key);
    // The text form of any value (an object or a list as compact JSON).
    QString anyText(const char* key);
    std::optional<QString> optAnyText(const char* key);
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
    QJsonObject m_obj;
    QString m_what;
    QString m_error;
    OnProblem m_mode;
};

} // namespace tavrin
