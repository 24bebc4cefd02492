#pragma once

#include "core/components/database/database.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace tavrin::testing {

// Sales of a chosen shape for the sync tests: the reference names how many lines and tenders
// were sold ("…-L<lines>-P<tenders>"), so what reached the backend can be checked against it.
inline db::OrdersCompanion soldOrder(const QString& reference)
{
    auto o = db::OrdersCompanion::insert(QString(), QStringLiteral("completed"));
    o.uuid = db::Value<QString>::absent();
    o.referenceNumber = reference;
    o.paymentMethod = QStringLiteral("mixed");
    o.totalPrice = 11.5;
    o.totalDue = 11.5;
    return o;
}
inline std::vector<db::OrderItemsCompanion> soldLines(int count)
{
    std::vector<db::OrderItemsCompanion> out;
    for (int i = 0; i < count; ++i) {
        db::OrderItemsCompanion l;
        l.itemId = qint64(101 + i);
        l.name = QStringLiteral("Line %1").arg(i + 1);
        l.price = 10.0;
        l.quantity = qint64(1);
        out.push_back(l);
    }
    return out;
}
inline std::vector<db::OrderTendersCompanion> soldTenders(int count)
{
    std::vector<db::OrderTendersCompanion> out;
    for (int i = 0; i < count; ++i) {
        db::OrderTendersCompanion t;
        t.method = i == 0 ? QStringLiteral("cash") : QStringLiteral("card");
        t.amount = 11.5 / count;
        t.status = QStringLiteral("approved");
        out.push_back(t);
    }
    return out;
}

// The lines and tenders the reference of a sale says were sold; none for another reference.
inline std::optional<std::pair<int, int>> soldShape(const QString& reference)
{
    const qsizetype l = reference.lastIndexOf(QLatin1String("-L"));
    const qsizetype p = reference.lastIndexOf(QLatin1String("-P"));
    if (l < 0 || p < l)
        return std::nullopt;
    return std::make_pair(reference.mid(l + 2, p - l - 2).toInt(), reference.mid(p + 2).toInt());
}

// Every order the backend holds has the lines and payments its sale had: the orders that do not.
inline QStringList ordersNotWhole(const QList<QJsonObject>& orders)
{
    QStringList bad;
    for (const auto& o : orders) {
        const QString ref = o.value(QLatin1String("reference_number")).toString();
        const auto shape = soldShape(ref);
        const int lines = int(o.value(QLatin1String("order_items")).toArray().size());
        const int payments = int(o.value(QLatin1String("payments")).toArray().size());
        if (!shape || shape->first != lines || shape->second != payments)
            bad << QStringLiteral("%1: %2 lines, %3 payments").arg(ref).arg(lines).arg(payments);
    }
    return bad;
}

} // namespace tavrin::testing
