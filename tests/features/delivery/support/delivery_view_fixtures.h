#pragma once
// What the delivery screen tests share: the events the container received, and a plain order.

#include "core/state/bloc_observer.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavrin::delivery::testing {

class EventLog final : public BlocObserver {
public:
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
    // Events of that name, with or without fields.
    [[nodiscard]] int count(const char* name) const
    {
        return int(events.filter(QString::fromLatin1(name) + QLatin1Char('(')).size()
                   + events.filter(QRegularExpression(QStringLiteral("\\.%1$").arg(QLatin1String(name)))).size());
    }
};

// A home delivery order of that status and customer, its reference "R" and the id.
inline Order plainOrder(qint64 id, const QString& status, const QString& customer)
{
    Order o;
    o.id = id;
    o.referenceNumber = QStringLiteral("R%1").arg(id);
    o.localizedStatus = {{"en", status}, {"ar", status}};
    o.shippingMethod = QStringLiteral("Home Delivery");
    o.customer.name = customer;
    return o;
}

} // namespace tavrin::delivery::testing
