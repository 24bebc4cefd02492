#pragma once

#include "core/failures/decode_error.h"

#include <QDateTime>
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
// and "inf" are no amount, and an amount that cannot be read is none, never 0. A flag is a
// boolean, a non-zero number or the text "true". A time is an ISO 8601 text (and, where the
// format allows it, milliseconds since the epoch). A language map is an object of scalars.
namespace json {
[[nodiscard]] bool absent(const QJsonValue& v); // missing or null
[[nodiscard]] std::optional<QString> toText(const QJsonValue& v); // scalars only
[[nodiscard]] QString anyText(const QJsonValue& v); // an object or a list as its compact JSON, null as ""
[[nodiscard]] std::optional<qint64> toInt(const QJsonValue& v);
[[nodiscard]] std::optional<double> toReal(const QJsonValue& v);
[[nodiscard]] std::optional<double> toReal(const QString& text); // an amount kept as text
[[nodiscard]] bool toBool(const QJsonValue& v);

// An amount worked out from finite amounts can still leave the range (1e308 + 1e308): then it
// is no amount, never "inf".
[[nodiscard]] std::optional<double> finiteAmount(double v);

// Where a time written with a zone ("Z", "+03:00") comes out: in UTC, or in the zone as written
// (for the formats whose times are shown without conversion). A time without one is local.
enum class Zone { utc, asWritten };
// An ISO 8601 date-time text: a date, optionally a time after "T" or a blank (seconds and a
// fraction optional) and "Z" or an offset; blanks around it are dropped. None for any other text.
[[nodiscard]] std::optional<QDateTime> isoTime(const QString& text, Zone zone = Zone::utc);
// Which values a time field takes: an ISO 8601 text always; where the format allows it, also a
// number of milliseconds since 1970-01-01T00:00:00Z, as local time.
enum class TimeForms { isoText, isoTextOrMilliseconds };
[[nodiscard]] std::optional<QDateTime> toTime(const QJsonValue& v, TimeForms forms, Zone zone = Zone::utc);
} // namespace json

// Reads one JSON object field by field. A missing or null key is missing. Problems read as
// "<what> "<key>": <problem>". Keeping (the default), the first problem is kept and later reads
// return defaults, so the caller checks ok() (or calls check()) once at the end; throwing, the
// first problem throws a DecodeError at once.
class JsonReader {
public:
    enum class OnProblem { keep, throwAtOnce };
    // Lenient kinds are the rules above. Exact kinds take a value of the field's own kind only:
    // a text is a string, a whole number a number without a fraction, a real a number, a flag a
    // boolean (a numeric text, or the number 1 for a flag, fails).
    enum class Kinds { lenient, exact };
    JsonReader(const QJsonValue& value, QString what, OnProblem mode = OnProblem::keep, Kinds kinds = Kinds::lenient);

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
    // A whole number that an int holds; one past it fails rather than wrapping to another id.
    int int32(const char* key);
    std::optional<int> optInt32(const char* key);
    double real(const char* key);
    std::optional<double> optReal(const char* key);
    QDateTime time(const char* key, json::TimeForms forms, json::Zone zone = json::Zone::utc);
    std::optional<QDateTime> optTime(const char* key, json::TimeForms forms, json::Zone zone = json::Zone::utc);
    // A language map ({"en": …, "ar": …}): every value a scalar, kept as its text; a null, a
    // list or an object under a language fails.
    QJsonObject textMap(const char* key);
    std::optional<QJsonObject> optTextMap(const char* key);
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
    [[nodiscard]] std::optional<QString> textOf(const QJsonValue& v) const;
    [[nodiscard]] std::optional<qint64> wholeOf(const QJsonValue& v) const;
    [[nodiscard]] std::optional<double> realOf(const QJsonValue& v) const;
    [[nodiscard]] std::optional<bool> flagOf(const QJsonValue& v) const;
    std::optional<int> narrowed(const char* key, const QJsonValue& v, std::optional<qint64> whole);

    QJsonObject m_obj;
    QString m_what;
    QString m_error;
    OnProblem m_mode;
    Kinds m_kinds;
};

} // namespace tavrin
