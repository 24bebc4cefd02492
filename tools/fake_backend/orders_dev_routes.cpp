/*
 * Builds a day of demo orders in memory, hands it to the fake order routes, changes it on request,
 * and saves and restores it as JSON. demoOrdersDay fills an OrdersBackendState;
 * installOrdersDevRoutes registers the routes on that same object and returns it.
 * triggerOrderChange edits such a state first and then pushes a payload made from it to a Pusher
 * channel. ordersDayToJson and ordersDayFromJson are a pair resting on the small converters before
 * them, so a key renamed on one side must be renamed on the other.
 */
#include "orders_dev_routes.h"

#include "support/fake_backend/route_file.h"

#include <QDateTime>
#include <QJsonArray>

using tavrin::testing::OrdersBackendState;

namespace {

// Sets just the texts, quantity and price; id and sku keep what a new Item starts with. The price
// stays text from here through the saved JSON, so "6.50" keeps its last zero. The names need
// fromUtf8, because fromLatin1 would garble the Arabic.
OrdersBackendState::Item item(const char* en, const char* ar, int quantity, const char* price)
{
    OrdersBackendState::Item i;
    i.en = QString::fromUtf8(en);
    i.ar = QString::fromUtf8(ar);
    i.quantity = quantity;
    i.price = QString::fromLatin1(price);
    return i;
}

struct Customer {
    const char* name;
    const char* phone;
    const char* address;
};

constexpr Customer kCustomers[] = {
    {"Sara Al-Harbi", "0551230001", "Olaya, Riyadh"},       {"Fahad Al-Qahtani", "0551230002", "Malqa, Riyadh"},
    {"Noura Al-Otaibi", "0551230003", "Sulaimaniyah, Riyadh"}, {"Omar Al-Shehri", "0551230004", "Nakheel, Riyadh"},
    {"Lama Al-Dosari", "0551230005", "Rawdah, Riyadh"},     {"Khalid Al-Mutairi", "0551230006", "Granada, Riyadh"},
};

// Picks 2 to 4 neighbouring products, starting at n % 6 and wrapping at the end of the list. For n
// = 5 that is 2 + 5 % 3 = 4 items: labneh, milk, bread and dates. The count stays below the six
// products, so a basket never repeats one. n must not be negative, or the index could be too.
QList<OrdersBackendState::Item> basket(int n)
{
    const QList<OrdersBackendState::Item> all{
        item("Fresh Milk 1L", "حليب طازج ١ لتر", 2, "6.50"),   item("Arabic Bread", "خبز عربي", 3, "2.00"),
        item("Dates 500g", "تمر ٥٠٠ غ", 1, "24.00"),          item("Olive Oil 750ml", "زيت زيتون ٧٥٠ مل", 1, "39.95"),
        item("Basmati Rice 5kg", "أرز بسمتي ٥ كغ", 1, "54.00"), item("Labneh 400g", "لبنة ٤٠٠ غ", 2, "11.25"),
    };
    QList<OrdersBackendState::Item> picked;
    for (int i = 0; i < 2 + n % 3; ++i)
        picked << all[(n + i) % all.size()];
    return picked;
}

} // namespace

// Orders go in before sub-orders, because a sub-order finds its parent by position in s->orders.
// Times count back from the moment of the call, so they differ from run to run.
std::shared_ptr<OrdersBackendState> demoOrdersDay()
{
    auto s = std::make_shared<OrdersBackendState>();
    // The demo tenant's branches (see the session's demo places).
    s->store = {100, QStringLiteral("Olaya Main Street"), QStringLiteral("العليا الرئيسي"), QStringLiteral("BR-100")};
    // The sub-order table further down refers to these branches, and to the drivers, by position:
    // 0 is Jeddah Corniche, 3 is Malqa Plaza. Reordering either list silently moves sub-orders to
    // another branch or driver. Ids, names and codes repeat those that session_dev_routes.cpp
    // gives the same branches.
    s->fulfillmentLocations = {{101, QStringLiteral("Jeddah Corniche"), QStringLiteral("كورنيش جدة"), QStringLiteral("BR-101")},
                               {102, QStringLiteral("Dammam Mall"), QStringLiteral("مول الدمام"), QStringLiteral("BR-102")},
                               {103, QStringLiteral("Khobar Waterfront"), QStringLiteral("واجهة الخبر"), QStringLiteral("BR-103")},
                               {118, QStringLiteral("Malqa Plaza"), QStringLiteral("ساحة الملقا"), QStringLiteral("BR-118")}};
    s->drivers = {{201, 4201, QStringLiteral("Yousef Al-Amri"), QStringLiteral("0560000001")},
                  {202, 4202, QStringLiteral("Majed Al-Ghamdi"), QStringLiteral("0560000002")},
                  {203, 4203, QStringLiteral("Hassan Al-Zahrani"), QStringLiteral("0560000003")},
                  {204, 4204, QStringLiteral("Turki Al-Subaie"), QStringLiteral("0560000004")}};

    // The day began this morning; orders came in every quarter of an hour or so. Every status the
    // order actions act on is here: the checks (one on-site, which splits), ready for pickup, a
    // driver to assign, a store pickup to complete and a completed order to return.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The position in this list is n in the loop and also the order number in the sub-order table:
    // 4 and 5 are "processing", 13 is "canceled". Add a status at the end; anywhere else it shifts
    // the shipping, payment, waybill and sub-orders of those after it.
    const char* statuses[] = {"pending", "pending", "placed", "waiting for assignment", "processing", "processing",
                              "Partial N/A", "Full N/A", "ready for pickup", "ready for pickup", "complete",
                              "complete", "return", "canceled", "pending_payment", "assignment", "ready for pickup"};
    const char* shipping[] = {"Home Delivery", "Store Pickup", "On Site Delivery"};
    int n = 0;
    for (const char* status : statuses) {
        OrdersBackendState::Order o;
        o.status = QString::fromLatin1(status);
        const Customer& c = kCustomers[n % std::size(kCustomers)];
        o.customerName = QString::fromUtf8(c.name);
        o.customerPhone = QString::fromLatin1(c.phone);
        o.customerAddress = QString::fromUtf8(c.address);
        // Shipping repeats every three orders and payment every two, so six orders in a row cover
        // each pairing. Order 8 (8 % 3 = 2) is the on-site one that is ready for pickup, and order
        // 16 (16 % 3 = 1) is the store pickup.
        o.shippingMethod = QString::fromLatin1(shipping[n % 3]);
        o.paymentMethod = n % 2 ? QStringLiteral("Online Payment") : QStringLiteral("Cash On Delivery");
        o.otp = QStringLiteral("4321");
        o.items = basket(n);
        // Orders lie 17 minutes apart, oldest first: with 17 statuses, order 0 is 17 * 17 = 289
        // minutes old and the last one 17 minutes. Even the last order's update, five minutes
        // after its creation, is therefore in the past.
        o.createdAtMs = now - qint64(std::size(statuses) - n) * 17 * 60 * 1000;
        o.updatedAtMs = o.createdAtMs + 5 * 60 * 1000;
        if (n == 1)
            o.note = QStringLiteral("Please ring the bell twice");
        // Orders 0, 4, 8, 12 and 16 get a default waybill, and order 9 one with a single paper
        // option. The rest have none, so both cases are present.
        if (n % 4 == 0)
            o.waybill = OrdersBackendState::Waybill{};
        if (n == 9)
            o.waybill = OrdersBackendState::Waybill{QStringLiteral("receipt_80mm"), {QStringLiteral("receipt_80mm")}};
        s->addOrder(o);
        ++n;
    }

    // Sub-orders: the store prepares parts of its processing orders for other branches, and one
    // branch prepares a part for the store.
    struct Sub {
        // A position in s->orders, not an order id.
        int order;
        const char* status;
        int source;      // -1: the store
        int destination; // -1: the store
        int driver;      // -1: none
    };
    // The sub-orders the actions take: "pending" and "processing" to make ready, "waiting for
    // assignment" and "assignment" for the driver drawer.
    const Sub subs[] = {{4, "sub-pending", -1, 0, -1},          {4, "sub processing", -1, 1, -1},
                        {5, "ready for pickup", -1, 2, 1},      {5, "picked up", -1, 0, 0},
                        {6, "on the way", -1, 3, 2},            {10, "complete", -1, 1, 3},
                        {13, "canceled", -1, 2, -1},            {5, "sub-pending", 0, -1, -1},
                        {4, "pending", -1, 2, -1},              {5, "processing", -1, 3, -1},
                        {6, "waiting for assignment", -1, 0, -1}, {4, "assignment", -1, 1, -1}};
    for (const Sub& sub : subs) {
        // The position is not checked, so a row's order must be lower than the number of statuses.
        // The reference holds only while nothing is added to s->orders in this loop.
        const OrdersBackendState::Order& parent = s->orders[sub.order];
        OrdersBackendState::SubOrder so;
        so.status = QString::fromLatin1(sub.status);
        // A negative index picks the store. The row {5, "sub-pending", 0, -1, -1} goes from Jeddah
        // Corniche to the store; the other rows go from the store to a branch.
        so.source = sub.source < 0 ? s->store : s->fulfillmentLocations[sub.source];
        so.destination = sub.destination < 0 ? s->store : s->fulfillmentLocations[sub.destination];
        // Copies the parent's first item. A basket has at least two, so first() has something to
        // return.
        so.items = {parent.items.first()};
        if (sub.driver >= 0)
            so.driver = s->drivers[sub.driver];
        so.createdAtMs = parent.createdAtMs + 10 * 60 * 1000;
        so.waybill = OrdersBackendState::Waybill{};
        s->addSubOrder(parent.id, so);
    }
    // The command palette's late answer: a search for this number takes longer than its 12 s limit.
    s->lateSearchMs.insert(QStringLiteral("99999"), 13'000);
    return s;
}

// The routes are given the object itself, not the shared pointer, so the returned pointer is what
// owns the state. Hold it for as long as the backend may answer order requests.
std::shared_ptr<OrdersBackendState> installOrdersDevRoutes(tavrin::testing::FakeBackend& backend)
{
    tavrin::testing::installRouteFilePaths();
    auto state = demoOrdersDay();
    tavrin::testing::installOrdersRoutes(backend, *state);
    return state;
}

// An id that matches nothing returns an error before the state is touched or anything is pushed. A
// missing id reads as 0 and is looked up like any other.
OrdersTriggerResult triggerOrderChange(OrdersBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                       const QJsonObject& request, const QString& host)
{
    const QString channel = request.value(QLatin1String("channel")).toString(QStringLiteral("presence-demo"));
    tavrin::testing::OrderChange change;
    change.subOrder = request.value(QLatin1String("sub_order")).toBool();
    if (request.value(QLatin1String("new")).toBool()) {
        // Read before the order is added, so it is the new order's position. On the untouched demo
        // day n is 17: 17 % 6 = 5 gives the last customer, and the basket has 2 + 17 % 3 = 4
        // items.
        const int n = int(state.orders.size());
        OrdersBackendState::Order o;
        const Customer& c = kCustomers[n % std::size(kCustomers)];
        o.customerName = QString::fromUtf8(c.name);
        o.customerPhone = QString::fromLatin1(c.phone);
        o.customerAddress = QString::fromUtf8(c.address);
        o.otp = QStringLiteral("4321");
        o.items = basket(n);
        // Replacing the whole change resets subOrder to false, so "sub_order" has no effect
        // together with "new". The last value is empty because a new order has no earlier status.
        change = {QStringLiteral("flutter-order-created"), false, state.addOrder(o).id, QString()};
    } else {
        change.id = request.value(QLatin1String("id")).toInteger();
        const QString status = request.value(QLatin1String("status")).toString();
        // Pointers to the two fields let the code below serve orders and sub-orders alike. They
        // point into the state's own entries, so nothing may be added or removed until they have
        // been used.
        QString* current = nullptr;
        qint64* updated = nullptr;
        if (change.subOrder) {
            if (auto* s = state.subOrder(change.id)) {
                current = &s->status;
                updated = &s->updatedAtMs;
            }
        } else if (auto* o = state.order(change.id)) {
            current = &o->status;
            updated = &o->updatedAtMs;
        }
        if (!current)
            return {QStringLiteral("no such %1 %2").arg(change.subOrder ? QStringLiteral("sub-order") : QStringLiteral("order")).arg(change.id), {}};
        // Must be read before the assignment below, or the old status would equal the new one.
        change.oldStatus = *current;
        // Without a status the entry and its update time stay as they are, yet the change is still
        // pushed.
        if (!status.isEmpty()) {
            *current = status;
            *updated = state.nowMs();
        }
        change.type = change.subOrder ? QStringLiteral("flutter-suborder-updated") : QStringLiteral("flutter-order-updated");
    }
    // Comes after both branches, so it overrides the type of a new order as well.
    const QString type = request.value(QLatin1String("type")).toString();
    if (!type.isEmpty())
        change.type = type;
    const QJsonObject payload = tavrin::testing::orderChangePayload(state, change, host);
    tavrin::testing::pushOrderChange(pusher, channel, payload);
    return {std::nullopt, QJsonObject{{"ok", true}, {"channel", channel}, {"type", change.type}, {"id", change.id}}};
}

namespace {

QJsonObject placeToJson(const OrdersBackendState::Place& p)
{
    return {{"id", p.id}, {"en", p.en}, {"ar", p.ar}, {"code", p.code}};
}

// The values are positional and must follow the field order of Place. A missing key gives 0 or an
// empty text, not an error.
OrdersBackendState::Place placeFromJson(const QJsonObject& o)
{
    return {o.value("id").toInteger(), o.value("en").toString(), o.value("ar").toString(), o.value("code").toString()};
}

QJsonArray itemsToJson(const QList<OrdersBackendState::Item>& items)
{
    QJsonArray a;
    for (const auto& i : items)
        a.append(QJsonObject{{"id", i.id}, {"en", i.en}, {"ar", i.ar}, {"quantity", i.quantity}, {"price", i.price}, {"sku", i.sku}});
    return a;
}

QList<OrdersBackendState::Item> itemsFromJson(const QJsonArray& a)
{
    QList<OrdersBackendState::Item> items;
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        items.append({o.value("id").toInteger(), o.value("en").toString(), o.value("ar").toString(), o.value("quantity").toInt(),
                      o.value("price").toString(), o.value("sku").toString()});
    }
    return items;
}

// No waybill is saved as null, which keeps it distinct from a waybill with empty fields.
// waybillFromJson turns anything but an object back into no waybill.
QJsonValue waybillToJson(const std::optional<OrdersBackendState::Waybill>& w)
{
    if (!w)
        return QJsonValue();
    return QJsonObject{{"paper", w->paper}, {"paper_options", QJsonArray::fromStringList(w->paperOptions)}};
}

std::optional<OrdersBackendState::Waybill> waybillFromJson(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    OrdersBackendState::Waybill w;
    w.paper = v.toObject().value("paper").toString();
    // The loop below only appends, so whatever options a new Waybill starts with must go first.
    w.paperOptions.clear();
    for (const QJsonValue& p : v.toObject().value("paper_options").toArray())
        w.paperOptions << p.toString();
    return w;
}

QJsonObject driverToJson(const OrdersBackendState::Driver& d)
{
    return {{"id", d.id}, {"employee", d.employeeId}, {"name", d.name}, {"phone", d.phone}};
}

// Accepts null and a missing key alike, which both writers need: orders save null for no driver,
// while sub-orders leave the key out.
std::optional<OrdersBackendState::Driver> driverFromJson(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject d = v.toObject();
    return OrdersBackendState::Driver{d.value("id").toInteger(), d.value("employee").toInteger(), d.value("name").toString(),
                                      d.value("phone").toString()};
}

} // namespace

QJsonObject ordersDayToJson(const OrdersBackendState& s)
{
    QJsonArray orders, subs;
    for (const auto& o : s.orders)
        orders.append(QJsonObject{{"id", o.id}, {"reference", o.reference}, {"status", o.status}, {"shipping", o.shippingMethod},
                                  {"payment", o.paymentMethod}, {"customer", o.customerName}, {"phone", o.customerPhone},
                                  {"address", o.customerAddress}, {"otp", o.otp}, {"note", o.note},
                                  {"items", itemsToJson(o.items)}, {"created", o.createdAtMs}, {"updated", o.updatedAtMs},
                                  {"waybill", waybillToJson(o.waybill)}, {"slot_end", o.slotEnd},
                                  {"driver", o.driver ? driverToJson(*o.driver) : QJsonValue()}});
    for (const auto& o : s.subOrders) {
        QJsonObject sub{{"id", o.id}, {"order", o.orderId}, {"status", o.status}, {"source", placeToJson(o.source)},
                        {"destination", placeToJson(o.destination)}, {"items", itemsToJson(o.items)},
                        {"created", o.createdAtMs}, {"updated", o.updatedAtMs}, {"waybill", waybillToJson(o.waybill)}};
        if (o.driver)
            sub.insert("driver", driverToJson(*o.driver));
        subs.append(sub);
    }
    return {{"orders", orders}, {"sub_orders", subs}, {"next_order_id", s.nextOrderId},
            {"next_sub_order_id", s.nextSubOrderId}, {"next_item_id", s.nextItemId}, {"otp_resends", s.otpResends}};
}

// Replaces all orders and sub-orders; without those keys in the saved object the lists end up
// empty. Store, branches and drivers are not touched, so pass a state that already has them, such
// as one from demoOrdersDay.
void ordersDayFromJson(const QJsonObject& saved, OrdersBackendState& s)
{
    s.orders.clear();
    s.subOrders.clear();
    for (const QJsonValue& v : saved.value("orders").toArray()) {
        const QJsonObject o = v.toObject();
        OrdersBackendState::Order order;
        order.id = o.value("id").toInteger();
        order.reference = o.value("reference").toString();
        order.status = o.value("status").toString();
        order.shippingMethod = o.value("shipping").toString();
        order.paymentMethod = o.value("payment").toString();
        order.customerName = o.value("customer").toString();
        order.customerPhone = o.value("phone").toString();
        order.customerAddress = o.value("address").toString();
        order.otp = o.value("otp").toString();
        order.note = o.value("note").toString();
        order.items = itemsFromJson(o.value("items").toArray());
        order.createdAtMs = o.value("created").toInteger();
        order.updatedAtMs = o.value("updated").toInteger();
        order.waybill = waybillFromJson(o.value("waybill"));
        order.slotEnd = o.value("slot_end").toString();
        order.driver = driverFromJson(o.value("driver"));
        // Appended directly and not through addOrder, so the saved id, reference and times are
        // kept exactly as read.
        s.orders.append(order);
    }
    for (const QJsonValue& v : saved.value("sub_orders").toArray()) {
        const QJsonObject o = v.toObject();
        OrdersBackendState::SubOrder sub;
        sub.id = o.value("id").toInteger();
        sub.orderId = o.value("order").toInteger();
        sub.status = o.value("status").toString();
        sub.source = placeFromJson(o.value("source").toObject());
        sub.destination = placeFromJson(o.value("destination").toObject());
        sub.items = itemsFromJson(o.value("items").toArray());
        sub.createdAtMs = o.value("created").toInteger();
        sub.updatedAtMs = o.value("updated").toInteger();
        sub.waybill = waybillFromJson(o.value("waybill"));
        sub.driver = driverFromJson(o.value("driver"));
        s.subOrders.append(sub);
    }
    // A missing counter keeps its current value, while missing otp_resends becomes 0. The next ids
    // must lie above the loaded ones, or a later order could repeat an id.
    s.nextOrderId = saved.value("next_order_id").toInteger(s.nextOrderId);
    s.nextSubOrderId = saved.value("next_sub_order_id").toInteger(s.nextSubOrderId);
    s.nextItemId = saved.value("next_item_id").toInteger(s.nextItemId);
    s.otpResends = saved.value("otp_resends").toInt();
}
