#pragma once

#include "core/utils/json_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tavrin {

// What a value that is not a scalar (null, an object, an array) becomes as text.
enum class NonScalarText {
    empty, // the empty text
    json,  // "null", or the compact JSON of the object or array
};

// A backend value as text: a string as it is, a number as jsonNumberText writes it (a whole number
// without ".0", anything else as the shortest text that reads back the same), a boolean as
// "true" / "false"; the rest as `rest` says.
[[nodiscard]] inline QString scalarText(const QJsonValue& v, NonScalarText rest = NonScalarText::empty)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return jsonNumberText(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return rest == NonScalarText::json ? QStringLiteral("null") : QString();
    case QJsonValue::Array:
        return rest == NonScalarText::json ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                                           : QString();
    case QJsonValue::Object:
        return rest == NonScalarText::json ? QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))
                                           : QString();
    }
    return {};
}

} // namespace tavrin
