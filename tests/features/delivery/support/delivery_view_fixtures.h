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

// A sub-order of that status under the reference "R1", the driver's own unless told.
inline SubOrder plainSubOrder(qint64 id, const QString& status, bool mine = true)
{
    SubOrder s;
    s.id = id;
    s.orderReferenceNumber = QStringLiteral("R1");
    s.localizedStatus = {{"en", status}, {"ar", status}};
    s.isAssignedToYou = mine;
    return s;
}

// A shipping point with its names and city in both languages.
inline ShippingLocation samplePlace(const char* en, const char* ar, const char* cityEn, const char* cityAr)
{
    ShippingLocation l;
    l.name = {{"en", en}, {"ar", QString::fromUtf8(ar)}};
    l.address.city = {QString::fromUtf8(cityAr), QString::fromLatin1(cityEn)};
    return l;
}

inline QJsonObject sampleStatus(const char* en, const char* ar) { return {{"en", en}, {"ar", QString::fromUtf8(ar)}}; }

} // namespace tavrin::delivery::testing
