/*
 * Gives an order status its English and Arabic names from a fixed table, for orders built by the
 * fixtures.
 */
#pragma once

#include "features/orders/domain/entities/order_entities.h"

#include <QHash>

#include <utility>

namespace tavrin::orders::testing {

// The status names the backend sends with an order, in both languages.
inline Labels statusLabelsOf(const QString& status)
{
    static const QHash<QString, std::pair<const char*, const char*>> names{
        {QStringLiteral("pending"), {"Pending", "قيد الانتظار"}},
        {QStringLiteral("processing"), {"Processing", "قيد التجهيز"}},
        {QStringLiteral("ready for pickup"), {"Ready For Pickup", "جاهز للاستلام"}},
        {QStringLiteral("sub processing"), {"Sub Processing", "قيد التجهيز الفرعي"}},
        {QStringLiteral("complete"), {"Complete", "مكتمل"}},
    };
    const auto it = names.constFind(status);
    // The lookup is an exact, case-sensitive match. An unlisted status serves as its own name in
    // both languages, so "cancelled" gives "cancelled" twice instead of empty labels.
    if (it == names.constEnd())
        return Labels{{"en", status}, {"ar", status}};
    return Labels{{"en", QString::fromUtf8(it->first)}, {"ar", QString::fromUtf8(it->second)}};
}

} // namespace tavrin::orders::testing
