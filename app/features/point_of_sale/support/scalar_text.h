#pragma once

#include <QJsonValue>
#include <QString>

namespace tavrin::pos {

// A backend scalar as text: strings as they are, numbers without a trailing ".0" or exponent up to
// 15 digits, booleans as "true"/"false"; anything else (null, objects, arrays) as the empty text.
[[nodiscard]] inline QString scalarText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace tavrin::pos
