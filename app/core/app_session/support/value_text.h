/*
 * Turns field values into text through one overload set, of(), and joins them with Form into a
 * single line. Containers and optionals call of() again on what they hold, so nested values print
 * by the same rules.
 */
#pragma once

#include "core/state/text_form.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin::session::text {

// Field values as the value classes print them: absent is "null", bools are words, maps and
// lists print compactly, nested values use their own text form.
inline QString of(const QString& s) { return s; }
// Without this overload a C string would pick the bool one, as pointer to bool is a built-in
// conversion, and print "true".
inline QString of(const char* s) { return QString::fromUtf8(s); }
inline QString of(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString of(int v) { return QString::number(v); }
inline QString of(qint64 v) { return QString::number(v); }
// Fifteen digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3".
inline QString of(double v) { return QString::number(v, 'g', 15); }
inline QString of(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
inline QString of(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }
inline QString of(const QStringList& l) { return QLatin1Char('[') + l.join(QStringLiteral(", ")) + QLatin1Char(']'); }

template <HasTextForm T>
QString of(const T& v)
{
    return v.toString();
}

template <class T>
QString of(const std::optional<T>& v)
{
    return v ? of(*v) : QStringLiteral("null");
}

template <class T>
QString of(const std::shared_ptr<T>& v)
{
    return v ? of(*v) : QStringLiteral("null");
}

template <class T>
QString of(const std::vector<T>& items)
{
    QStringList parts;
    for (const auto& i : items)
        parts << of(i);
    // Goes to the string list overload, so two items print as "[a, b]" and an empty vector as
    // "[]".
    return of(parts);
}

// "Name(field: value, field: value)"
class Form {
public:
    explicit Form(QString name) : m_name(std::move(name)) {}
    template <class T>
    Form& f(const char* field, const T& value)
    {
        // Returns the form itself so calls chain; fields print in call order.
        m_parts << QString::fromLatin1(field) + QStringLiteral(": ") + of(value);
        return *this;
    }
    [[nodiscard]] QString str() const { return m_name + QLatin1Char('(') + m_parts.join(QStringLiteral(", ")) + QLatin1Char(')'); }

private:
    QString m_name;
    QStringList m_parts;
};

} // namespace tavrin::session::text
