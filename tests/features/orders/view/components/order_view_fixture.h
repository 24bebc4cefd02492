/*
 * Builds immutable orders and a themed window for tests that draw order views. A test fills or
 * adjusts a small struct of defaults, and a builder turns it into a shared const order whose
 * details object is moved in. The sample list is made by the same builders, with most creation
 * times counted back from a moment the caller passes. The window starts from the same January 2026
 * day at noon, so a test that hands both the same moment gets ages that do not depend on the real
 * clock.
 */
#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/orders/domain/entities/order_entities.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/look_window.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

namespace tavrin::orders::testing {

// The defaults describe a complete card, so a test sets just the fields it is about. statusLabels
// is not derived from status: whoever changes one has to change the other, as the sample list
// does.
struct CardOrder {
    qint64 id = 1;
    QString status = QStringLiteral("pending");
    QDateTime createdAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
    int items = 2;
    QString payment = QStringLiteral("Cash On Delivery");
    std::optional<QString> shipping = QStringLiteral("Home Delivery");
    QString total = QStringLiteral("125.50");
    Labels statusLabels{{QStringLiteral("en"), QStringLiteral("Pending")}, {QStringLiteral("ar"), QStringLiteral("قيد الانتظار")}};
};

inline OrderPtr cardOrder(const CardOrder& c)
{
    auto details = std::make_unique<MainOrderDetails>();
    details->paymentMethod = c.payment;
    details->shippingMethod = c.shipping;
    details->totalPrice = c.total;
    details->customer.fullName = QStringLiteral("Noura Al-Harbi");
    QList<OrderItemEntity> items;
    // The items are default-constructed, so only their number means anything: items = 5 gives a
    // list of five blank entries, and 0 an empty list.
    for (int i = 0; i < c.items; ++i)
        items.append(OrderItemEntity{});
    return std::make_shared<const OrderEntity>(c.id, std::nullopt, c.status, c.statusLabels, c.createdAt, items,
                                               std::move(details), std::nullopt, false);
}

inline OrderPtr cardSubOrder(qint64 id, std::optional<qint64> parentId, const QString& status = QStringLiteral("sub processing"),
                             QDateTime createdAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0)), int items = 1)
{
    auto details = std::make_unique<SubOrderDetails>();
    // Without a parent id the summary stays unset, which is a different case from a summary whose
    // id is zero.
    if (parentId) {
        ParentOrderSummary p;
        p.id = *parentId;
        details->parentSummary = p;
    }
    QList<OrderItemEntity> list;
    for (int i = 0; i < items; ++i)
        list.append(OrderItemEntity{});
    const Labels labels{{QStringLiteral("en"), QStringLiteral("Sub Processing")}, {QStringLiteral("ar"), QStringLiteral("قيد التجهيز الفرعي")}};
    return std::make_shared<const OrderEntity>(id, std::nullopt, status, labels, createdAt, list, std::move(details),
                                               std::nullopt, false);
}

// A list of four as the backend sends it, aged against `now`: a new online order, its sub-order,
// yesterday's pickup and an older complete one, each status named in both languages.
inline QList<OrderPtr> sampleCardOrders(const QDateTime& now)
{
    QList<OrderPtr> out;
    CardOrder a;
    a.id = 1042;
    // With now at 12:00 this order dates from 11:35 and the sub-order below from 11:20. A now
    // shortly after midnight would push both into the previous day and change how they are
    // grouped.
    a.createdAt = now.addSecs(-25 * 60);
    a.payment = QStringLiteral("Online Payment");
    a.total = QStringLiteral("349.00");
    out << cardOrder(a);
    out << cardSubOrder(2077, 1042, QStringLiteral("sub processing"), now.addSecs(-40 * 60), 3);
    CardOrder b;
    b.id = 1039;
    b.status = QStringLiteral("ready for pickup");
    b.statusLabels = {{QStringLiteral("en"), QStringLiteral("Ready For Pickup")}, {QStringLiteral("ar"), QStringLiteral("جاهز للاستلام")}};
    b.shipping = QStringLiteral("Store Pickup");
    b.createdAt = now.addDays(-1);
    b.items = 5;
    out << cardOrder(b);
    CardOrder c;
    c.id = 1001;
    c.status = QStringLiteral("complete");
    c.statusLabels = {{QStringLiteral("en"), QStringLiteral("Complete")}, {QStringLiteral("ar"), QStringLiteral("مكتمل")}};
    // This date is fixed and does not move with now, so its age depends on the moment passed in:
    // from 15 January it lies five days back.
    c.createdAt = QDateTime(QDate(2026, 1, 10), QTime(16, 30));
    c.items = 0;
    c.shipping = std::nullopt;
    out << cardOrder(c);
    return out;
}

// A window dressed for a look, on its own kit environment and fake time.
struct LookWindow {
    ui::KitEnvironment env;
    tavrin::testing::FakeTime time;
    // The lease is built from env and time, so both must be declared above it. Members are
    // destroyed in reverse order: the window goes first, then the lease, then what the lease
    // refers to.
    ui::KitTimeLease timeLease{env, time, time};
    QWidget window;
    explicit LookWindow(bool dark = false, const char* lang = "en", QDateTime now = QDateTime(QDate(2026, 1, 15), QTime(12, 0)))
    {
        // The clock is set before the window is dressed, so nothing built from here on reads
        // another time.
        time.setNow(now);
        tavrin::testing::dressForLook(window, env, dark, QString::fromLatin1(lang));
    }
};

} // namespace tavrin::orders::testing
