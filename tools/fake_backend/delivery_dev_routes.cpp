/*
 * Builds a delivery driver's demo day, serves it on the delivery routes, saves and restores it as
 * JSON, and moves single orders or sub-orders on request. One DeliveryBackendState carries it all:
 * demoDeliveryDay fills it, installDeliveryDevRoutes passes it to the routes and returns it, and
 * the save and trigger functions then work on the state the caller hands them. A restored day
 * replaces the seeded lists instead of adding to them. A trigger changes the stored entry first
 * and builds the pushed payload afterwards, so the payload is drawn from the changed state.
 */
#include "delivery_dev_routes.h"
#include "demo_people.h"

#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/route_file.h"

#include <QDateTime>
#include <QJsonArray>

using tavrin::testing::DeliveryBackendState;

namespace {

// An absent id becomes JSON null, not 0: deliveryDayFromJson takes only a number as an order id,
// so null comes back as absent.
QJsonValue optId(const std::optional<qint64>& id) { return id ? QJsonValue(*id) : QJsonValue::Null; }

} // namespace

std::shared_ptr<DeliveryBackendState> demoDeliveryDay()
{
    auto s = std::make_shared<DeliveryBackendState>();
    // The times below count back from this one reading, so the gaps between entries are exact.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    struct Seed {
        const char* status;
        const char* payment;
        const char* shipping;
        const char* total;
        const char* customer;
    };
    // The row order matters: the fourth row is the on-site order, picked below by index 3, and the
    // 6 in the time formula is the number of rows. Adding or moving rows can mean changing both.
    const Seed seeds[] = {
        {"ready for pickup", "Cash On Delivery", "Home Delivery", "86.50", "Sara Al-Harbi"},
        {"picked up", "Cash On Delivery", "Home Delivery", "142.00", "Fahad Al-Qahtani"},
        {"on the way", "Online Payment", "Home Delivery", "58.25", "Noura Al-Otaibi"},
        {"ready for pickup", "Pay At Location", "On Site Delivery", "210.00", "Omar Al-Shehri"},
        {"complete", "Cash On Delivery", "Home Delivery", "39.95", "Lama Al-Dosari"},
        {"canceled", "Online Payment", "Home Delivery", "24.00", "Khalid Al-Mutairi"},
    };
    int n = 0;
    for (const Seed& seed : seeds) {
        DeliveryBackendState::Order o;
        o.status = QString::fromLatin1(seed.status);
        o.paymentMethod = QString::fromLatin1(seed.payment);
        o.shippingMethod = QString::fromLatin1(seed.shipping);
        o.total = QString::fromLatin1(seed.total);
        o.customerName = QString::fromUtf8(seed.customer);
        // Two digits, padded with a zero, number the phones by row: the first ends in 01, the
        // sixth in 06.
        o.customerPhone = QStringLiteral("05512300%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        o.otp = QStringLiteral("4321");
        // The same rule as in triggerDeliveryChange, so a seeded order and one moved to that
        // status later get the same flag.
        o.withAction = !tavrin::testing::isFinishedDriverStatus(o.status);
        o.paid = o.paymentMethod == QLatin1String("Online Payment");
        // Rows run from oldest to newest: the first changed 90 minutes ago (6 * 15), the sixth 15
        // minutes ago.
        o.updatedAtMs = now - (6 - n) * 15 * 60 * 1000;
        // The seed carries no id; the on-site order's is read back from the stored list
        // afterwards.
        s->addOrder(o);
        ++n;
    }
    // The on-site order: two sub-orders for this driver, one for another.
    const qint64 onSite = s->orders.at(3).id;
    for (bool mine : {true, true, false}) {
        DeliveryBackendState::SubOrder sub;
        sub.assignedToYou = mine;
        // Later than the on-site order itself, which as the fourth row last changed 45 minutes ago
        // ((6 - 3) * 15).
        sub.updatedAtMs = now - 20 * 60 * 1000;
        s->addSubOrder(onSite, sub);
    }
    // A part of another branch's order that this driver carries.
    DeliveryBackendState::SubOrder part;
    part.updatedAtMs = now - 10 * 60 * 1000;
    // The parent is given by number alone, with no order added for it here. The reference is set
    // through the returned sub-order, since `part` has already been handed over.
    auto& added = s->addSubOrder(9101, part);
    added.reference = QStringLiteral("DLV-9101");
    // The wallet: credits for past deliveries and the cash now held.
    for (int i = 0; i < 45; ++i) {
        DeliveryBackendState::Transaction t;
        // i = 0, 4, ... 44 give 12 debits; the other 33 are credits.
        t.type = i % 4 == 0 ? QStringLiteral("debit") : QStringLiteral("credit");
        // % and * bind alike from the left, so this is 10 + (i % 7) * 2.5: from 10.00 to 25.00 in
        // steps of 2.50, then again from 10.00. For i = 10 it is 17.50.
        t.amount = QString::number(10 + i % 7 * 2.5, 'f', 2);
        t.orderId = 2000 + i;
        // One an hour, oldest first: the first lies 45 hours back, the last one hour.
        t.atMs = now - qint64(45 - i) * 3600 * 1000;
        s->addTransaction(t);
    }
    // Set by hand, not summed from the transactions, so changing those leaves the balances as they
    // are.
    s->cash = 142.5;
    s->credit = 35;
    s->collectToken = QStringLiteral("COLLECT-2024");
    return s;
}

std::shared_ptr<DeliveryBackendState> installDeliveryDevRoutes(tavrin::testing::FakeBackend& backend,
                                                              tavrin::testing::OrdersBackendState* orders)
{
    tavrin::testing::installRouteFilePaths();
    auto state = demoDeliveryDay();
    tavrin::testing::installDeliveryRoutes(backend, *state, orders);
    // The caller keeps this pointer to save the day and to run triggers against the state the
    // routes were given.
    return state;
}

// The keys here and in deliveryDayFromJson must stay in step: a field written under a name the
// reader does not look for is lost on the next start, without an error.
QJsonObject deliveryDayToJson(const DeliveryBackendState& s)
{
    QJsonArray orders, subs, transactions;
    for (const auto& o : s.orders)
        orders.append(QJsonObject{{"id", o.id}, {"reference", o.reference}, {"status", o.status}, {"payment_method", o.paymentMethod},
                                  {"shipping_method", o.shippingMethod}, {"total", o.total}, {"customer_name", o.customerName},
                                  {"customer_phone", o.customerPhone}, {"otp", o.otp}, {"with_action", o.withAction},
                                  {"paid", o.paid}, {"created_at_ms", o.createdAtMs}, {"updated_at_ms", o.updatedAtMs}});
    for (const auto& sub : s.subOrders)
        subs.append(QJsonObject{{"id", sub.id}, {"order_id", sub.orderId}, {"reference", sub.reference}, {"status", sub.status},
                                {"assigned_to_you", sub.assignedToYou}, {"with_action", sub.withAction},
                                {"created_at_ms", sub.createdAtMs}, {"updated_at_ms", sub.updatedAtMs}});
    for (const auto& t : s.transactions)
        transactions.append(QJsonObject{{"id", t.id}, {"type", t.type}, {"amount", t.amount}, {"order_id", optId(t.orderId)}, {"at_ms", t.atMs}});
    return {{"orders", orders}, {"sub_orders", subs}, {"transactions", transactions}, {"cash", s.cash}, {"credit", s.credit},
            {"collect_token", s.collectToken}, {"next_order_id", s.nextOrderId}, {"next_sub_order_id", s.nextSubOrderId},
            {"next_transaction_id", s.nextTransactionId}};
}

// Entries go straight into the lists with their saved ids, not through addOrder and its siblings.
// The three lists are emptied first, so a list missing from the saved day ends up empty.
void deliveryDayFromJson(const QJsonObject& saved, DeliveryBackendState& s)
{
    s.orders.clear();
    s.subOrders.clear();
    s.transactions.clear();
    for (const QJsonValue& v : saved.value("orders").toArray()) {
        const QJsonObject o = v.toObject();
        DeliveryBackendState::Order order;
        order.id = o.value("id").toInteger();
        order.reference = o.value("reference").toString();
        order.status = o.value("status").toString();
        order.paymentMethod = o.value("payment_method").toString();
        order.shippingMethod = o.value("shipping_method").toString();
        order.total = o.value("total").toString();
        order.customerName = o.value("customer_name").toString();
        order.customerPhone = o.value("customer_phone").toString();
        order.otp = o.value("otp").toString();
        order.withAction = o.value("with_action").toBool();
        order.paid = o.value("paid").toBool();
        // Read before the creation time, which uses it as its fallback.
        order.updatedAtMs = o.value("updated_at_ms").toInteger();
        // A day saved before creation times were kept: the last change stands in.
        order.createdAtMs = o.value("created_at_ms").toInteger(order.updatedAtMs);
        s.orders.append(order);
    }
    for (const QJsonValue& v : saved.value("sub_orders").toArray()) {
        const QJsonObject o = v.toObject();
        DeliveryBackendState::SubOrder sub;
        sub.id = o.value("id").toInteger();
        sub.orderId = o.value("order_id").toInteger();
        sub.reference = o.value("reference").toString();
        sub.status = o.value("status").toString();
        sub.assignedToYou = o.value("assigned_to_you").toBool();
        sub.withAction = o.value("with_action").toBool();
        sub.updatedAtMs = o.value("updated_at_ms").toInteger();
        sub.createdAtMs = o.value("created_at_ms").toInteger(sub.updatedAtMs);
        s.subOrders.append(sub);
    }
    for (const QJsonValue& v : saved.value("transactions").toArray()) {
        const QJsonObject o = v.toObject();
        DeliveryBackendState::Transaction t;
        t.id = o.value("id").toInteger();
        t.type = o.value("type").toString();
        t.amount = o.value("amount").toString();
        // toInteger would turn null into 0, a value that looks like an id, so orderId is left
        // unset unless a number was saved.
        if (o.value("order_id").isDouble())
            t.orderId = o.value("order_id").toInteger();
        t.atMs = o.value("at_ms").toInteger();
        s.transactions.append(t);
    }
    s.cash = saved.value("cash").toDouble();
    s.credit = saved.value("credit").toDouble();
    s.collectToken = saved.value("collect_token").toString();
    // A missing sequence keeps its present value, unlike cash and credit, which read as 0 when
    // missing.
    s.nextOrderId = saved.value("next_order_id").toInteger(s.nextOrderId);
    s.nextSubOrderId = saved.value("next_sub_order_id").toInteger(s.nextSubOrderId);
    s.nextTransactionId = saved.value("next_transaction_id").toInteger(s.nextTransactionId);
}

// Works in three steps: find the entry, change it in the state, push the payload to each channel.
// An unknown id returns an error before anything is changed or pushed. Without a "status" the
// entry keeps its status and flag but still gets a new update time, and the event still goes out.
DeliveryTriggerResult triggerDeliveryChange(DeliveryBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                            const QJsonObject& request)
{
    const QStringList channels = demoPersonalChannels(request);
    tavrin::testing::DriverChange change;
    // A missing "sub_order" reads as false, so the id is looked up among the orders; a missing id
    // reads as 0.
    change.subOrder = request.value(QLatin1String("sub_order")).toBool();
    change.id = request.value(QLatin1String("id")).toInteger();
    const QString status = request.value(QLatin1String("status")).toString();
    if (change.subOrder) {
        auto* sub = state.subOrder(change.id);
        if (!sub)
            return {QStringLiteral("no sub-order %1").arg(change.id), {}};
        // Taken before the status is overwritten; afterwards the old value is gone.
        change.oldStatus = sub->status;
        if (!status.isEmpty()) {
            sub->status = status;
            sub->withAction = !tavrin::testing::isFinishedDriverStatus(status);
        }
        sub->updatedAtMs = QDateTime::currentMSecsSinceEpoch();
    } else {
        auto* o = state.order(change.id);
        if (!o)
            return {QStringLiteral("no order %1").arg(change.id), {}};
        change.oldStatus = o->status;
        if (!status.isEmpty()) {
            o->status = status;
            o->withAction = !tavrin::testing::isFinishedDriverStatus(status);
        }
        o->updatedAtMs = QDateTime::currentMSecsSinceEpoch();
    }
    // The request may name another event type; otherwise it follows from the kind of entry moved.
    change.type = request.value(QLatin1String("type")).toString(change.subOrder ? QStringLiteral("flutter-driver-sub-order-updated")
                                                                               : QStringLiteral("flutter-driver-order-updated"));
    // Built once, after the change, and sent unchanged to each channel. By default there are two,
    // presence-users.demo and presence-demo.
    const QJsonObject payload = tavrin::testing::driverChangePayload(state, change);
    for (const QString& channel : channels)
        tavrin::testing::pushOrderChange(pusher, channel, payload);
    return {std::nullopt, QJsonObject{{"ok", true}, {"type", change.type}, {"id", change.id},
                                      {"channels", QJsonArray::fromStringList(channels)}}};
}

// Call it once the session exists. QJsonObject holds values, so `features` and `option` are
// copies: each has to be put back into its parent, innermost first, or the change is lost. Other
// features already there stay; key and label are replaced.
void allowDemoOrderDelivery(tavrin::testing::SessionBackend& session)
{
    QJsonObject option = session.permissions.value("function_type_option").toObject();
    QJsonObject features = option.value("features").toObject();
    features.insert("allow_order_delivery", true);
    option.insert("features", features);
    option.insert("key", "driver");
    option.insert("label", QJsonObject{{"en", "Driver"}, {"ar", "سائق"}});
    session.permissions.insert("function_type_option", option);
}
