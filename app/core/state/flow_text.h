#pragma once

#include "core/state/text_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <type_traits>

namespace tavrin {

// Text form of a value carried by a flow: its own toString(), numbers and texts as such,
// lists as "[a, b]" and maps as "{k: v}".
template <class T>
QString valueText(const T& v);

inline QString valueText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const auto m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            parts << it.key() + QStringLiteral(": ") + valueText(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
        QStringList parts;
        for (const auto& item : v.toList())
            parts << valueText(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (!v.isValid())
        return QStringLiteral("null");
    return v.toString();
}

template <class T>
QString valueText(const T& v)
{
    if constexpr (HasTextForm<T>) {
        return v.toString();
    } else if constexpr (std::is_same_v<T, QString>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(v);
    } else if constexpr (std::is_same_v<T, QVariantMap>) {
        return valueText(QVariant(v));
    } else if constexpr (requires { v.begin(); v.end(); typename T::value_type; }) {
        QStringList parts;
        for (const auto& item : v)
            parts << valueText(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
        return describe(v);
    }
}

// The name a flow prints for its value type; specialise for a shorter one.
template <class T>
struct FlowTypeName {
    static QString get() { return typeName(typeid(T)); }
};
template <>
struct FlowTypeName<QString> {
    static QString get() { return QStringLiteral("String"); }
};
template <>
struct FlowTypeName<int> {
    static QString get() { return QStringLiteral("int"); }
};

} // namespace tavrin
