/*
 * Decodes the backend's JSON replies into the delivery entities. The functions callers use build a
 * reply or an order from small readers, each wrapping its object in a Fields that throws at the
 * first bad value. at() and listOf() catch such an error on its way up and put the place in front,
 * so one bad nested value fails the whole decode with a path to it. Where a function takes the
 * current time, it stands in for dates that can't be read. Keys that are read and dropped can
 * still fail the reply.
 */
#include "features/delivery/data/models/delivery_wire.h"

#include "core/failures/decode_error.h"
#include "core/utils/json_reader.h"
#include "core/utils/scalar_text.h"

#include <QJsonArray>

namespace tavrin::delivery::wire {

namespace {

// A reader that throws at the first broken rule.
class Fields : public JsonReader {
public:
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    StatusCountMap counts(const char* key)
    {
        StatusCountMap out;
        const QJsonObject o = obj(key);
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const auto n = json::toInt(it.value());
            // fail() throws in this reader's mode, so the dereference below is reached only with a
            // number.
            if (!n)
                fail(key, QStringLiteral("holds a count that is not a whole number"));
            out.insert(it.key(), *n);
        }
        return out;
    }
};

// Runs one nested read, naming where it is in the error.
template <class F>
auto at(const QString& where, F&& read)
{
    // Each level adds its name in front as the error passes up, so a bad city in the second
    // sub-order reads: sub_orders[1] > shipping > pickup_location > address > city > and then the
    // message. Exceptions of other types pass through unchanged.
    try {
        return std::forward<F>(read)();
    } catch (const DecodeError& e) {
        throw DecodeError(where + QStringLiteral(" > ") + e.message());
    }
}

// Reads the entries in order, counting from 0 in the error's place. Nothing is skipped: one bad
// entry fails the whole list. An empty array gives an empty list.
template <class T, class F>
QList<T> listOf(const QString& where, const QJsonArray& array, F&& read)
{
    QList<T> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        out << at(QStringLiteral("%1[%2]").arg(where).arg(i), [&] { return read(array.at(i)); });
    return out;
}

// An unreadable date doesn't fail the reply: the entity gets now instead, so its date is still
// set.
QDateTime dateOrNow(const QString& text, const QDateTime& now) { return parseDate(text).value_or(now); }

LocalizedNames names(const QJsonValue& v)
{
    Fields f(v, "LocalizedNamesModel");
    LocalizedNames n;
    n.arabicName = f.text("arabic_name");
    n.englishName = f.text("english_name");
    return n;
}

Address address(const QJsonValue& v)
{
    Fields f(v, "AddressModel");
    // Read for their kind only: the position never leaves the reply.
    (void)f.optReal("latitude");
    (void)f.optReal("longitude");
    Address a;
    a.city = at(QStringLiteral("city"), [&] { return names(f.obj("city")); });
    a.district = at(QStringLiteral("district"), [&] { return names(f.obj("district")); });
    return a;
}

ShippingLocation location(const QJsonValue& v)
{
    Fields f(v, "ShippingLocationModel");
    ShippingLocation l;
    l.id = f.integer("id");
    // Kept as the JSON object, unlike city and district, which names() reduces to Arabic and
    // English.
    l.name = f.obj("name");
    l.address = at(QStringLiteral("address"), [&] { return address(f.obj("address")); });
    return l;
}

Shipping shipping(const QJsonValue& v)
{
    Fields f(v, "ShippingModel");
    Shipping s;
    s.pickupLocation = at(QStringLiteral("pickup_location"), [&] { return location(f.obj("pickup_location")); });
    s.dropoffLocation = at(QStringLiteral("dropoff_location"), [&] { return location(f.obj("dropoff_location")); });
    return s;
}

Item item(const QJsonValue& v)
{
    Fields f(v, "ItemModel");
    Item i;
    i.id = f.integer("id");
    i.name = f.text("name");
    i.sku = f.optText("sku").value_or(QString());
    i.quantity = f.text("quantity");
    return i;
}

DeliveryDriver driver(const QJsonValue& v)
{
    Fields f(v, "DriverModel");
    // Braces fill the members by position, so the order here must follow the struct's. They are
    // also evaluated left to right, so a bad id is reported ahead of a bad name.
    return DeliveryDriver{f.integer("id"), f.text("name"), f.optText("phone_number")};
}

// The driver may be absent, but one that is present must read in full or the reply fails. Shared
// by payments, orders and sub-orders.
std::optional<DeliveryDriver> optDriver(Fields& f)
{
    if (!f.has("driver"))
        return std::nullopt;
    return at(QStringLiteral("driver"), [&] { return driver(f.obj("driver")); });
}

PaymentRecord paymentRecord(const QJsonValue& v)
{
    Fields f(v, "PaymentRecordModel");
    PaymentRecord r;
    r.id = f.integer("id");
    r.paymentMethod = f.text("payment_method");
    r.amount = f.optText("amount");
    r.lastFourDigitsOfCardNumber = f.optText("last_four_digits_of_card_number");
    r.cardScheme = f.optText("card_scheme");
    return r;
}

OrderPayment payment(const QJsonValue& v)
{
    Fields f(v, "OrderPaymentModel");
    OrderPayment p;
    p.method = f.text("method");
    // Without the flag the order counts as unpaid.
    p.isPaid = f.optBool("is_paid").value_or(false);
    (void)f.optObj("localized_method");
    p.customerPaymentMethod = f.optText("customer_payment_method");
    // An unreadable paid_at gives no date. It doesn't fall back to now as updated_at does, which
    // would make up a time of payment.
    if (const auto paid = f.optText("paid_at"))
        p.paidAt = parseDate(*paid);
    p.totalPrice = f.optText("total_price");
    p.payments = listOf<PaymentRecord>(QStringLiteral("payments"), f.optArray("payments").value_or(QJsonArray{}), paymentRecord);
    p.driver = optDriver(f);
    return p;
}

// Keeps the id, reason, user and update time. The other keys are read and dropped, so a value the
// reader refuses in them still fails the reply.
Details details(const QJsonValue& v)
{
    Fields f(v, "DetailsModel");
    Details d;
    d.id = f.integer("id");
    (void)f.text("name");
    (void)f.text("changed_by");
    d.reason = f.text("reason");
    d.userId = f.optInteger("user_id");
    (void)f.integer("order_id");
    (void)f.optText("changed_at");
    // Not made local: kept in the zone the backend wrote.
    if (const auto t = f.optText("updated_at"))
        d.updatedAt = json::isoTime(*t, json::Zone::asWritten);
    (void)f.optText("created_at");
    return d;
}

StatusTab statusTab(const QJsonValue& v)
{
    // Only the outer shape is checked; the object's keys are carried over as they are.
    if (!v.isObject())
        throw DecodeError(QStringLiteral("a status entry is not an object"));
    return v.toObject();
}

BaseOrder baseOrder(const QJsonValue& v, const QDateTime& now)
{
    if (!v.isObject())
        throw DecodeError(QStringLiteral("BaseOrderModel is not an object"));
    // order_type picks the reading: "order" gives a single Order, "sub" a group of sub-orders
    // under one reference number. A missing or non-string type matches neither and reaches the
    // throw at the end, as does an unknown kind, which then fails the whole list it is in.
    const QJsonValue type = v.toObject().value(QLatin1String("order_type"));
    if (type.isString() && type.toString() == QLatin1String("order"))
        return order(v, now);
    if (type.isString() && type.toString() == QLatin1String("sub")) {
        Fields f(v, "SubGroupedModel");
        SubGroup g;
        g.referenceNumber = f.text("reference_number");
        g.orders = listOf<SubOrder>(QStringLiteral("orders"), f.array("orders"),
                                    [&](const QJsonValue& s) { return subOrder(s, now); });
        return g;
    }
    throw DecodeError(QStringLiteral("BaseOrderModel \"order_type\": unknown kind %1").arg(scalarText(type, NonScalarText::json)));
}

// The key serves both for the lookup and as the place named in errors, so the two can't drift
// apart.
BaseOrders baseOrders(Fields& f, const char* key, const QDateTime& now)
{
    return listOf<BaseOrder>(QString::fromLatin1(key), f.array(key), [&](const QJsonValue& e) { return baseOrder(e, now); });
}

} // namespace

// Gives local time: 10:00 UTC comes out as 13:00 on a device three hours ahead. Text that
// isoTime() can't read gives nullopt, and the caller decides what that means.
std::optional<QDateTime> parseDate(const QString& text)
{
    const auto t = json::isoTime(text);
    return t ? std::optional(t->toLocalTime()) : std::nullopt;
}

Order order(const QJsonValue& body, const QDateTime& now)
{
    Fields f(body, "OrderModel");
    Order o;
    o.localizedPaymentMethod = f.obj("localized_payment_method");
    o.paymentMethod = f.text("payment_method");
    o.customerPaymentMethod = f.optText("customer_payment_method");
    o.shippingMethod = f.text("shipping_method");
    // The total is text, not a number, and a missing one becomes "0".
    o.totalPrice = f.optText("total_price").value_or(QStringLiteral("0"));
    o.createdAt = f.text("created_at");
    o.updatedAt = dateOrNow(f.text("updated_at"), now);
    o.shipping = at(QStringLiteral("shipping"), [&] { return shipping(f.obj("shipping")); });
    // The period is optional, but once present its display, start and end are all read; start is
    // then dropped.
    if (f.has("delivery_period")) {
        o.deliveryPeriod = at(QStringLiteral("delivery_period"), [&] {
            Fields p(f.obj("delivery_period"), "DeliveryPeriodModel");
            DeliveryPeriod d;
            d.display = p.text("display");
            (void)p.text("start");
            d.end = p.text("end");
            return d;
        });
    }
    o.customer = at(QStringLiteral("customer"), [&] {
        Fields c(f.obj("customer"), "CustomerModel");
        Customer out;
        out.name = c.text("name");
        out.phoneNumber = c.text("phone_number");
        return out;
    });
    o.latestStatus = at(QStringLiteral("latest_status"), [&] { return details(f.obj("latest_status")); });
    o.shippingDetailsUpdatedAt = dateOrNow(f.text("shipping_details_updated_at"), now);
    o.id = f.integer("id");
    o.referenceNumber = f.text("reference_number");
    o.localizedStatus = f.textMap("localized_status");
    // Items and sub-orders may be missing on an order and then become empty lists. A sub-order's
    // own items are read with array(), not optArray(), and no further sub-orders are read from it,
    // so the nesting ends there.
    o.items = listOf<Item>(QStringLiteral("items"), f.optArray("items").value_or(QJsonArray{}), item);
    o.subOrders = listOf<SubOrder>(QStringLiteral("sub_orders"), f.optArray("sub_orders").value_or(QJsonArray{}),
                                   [&](const QJsonValue& s) { return subOrder(s, now); });
    if (f.has("payment"))
        o.payment = at(QStringLiteral("payment"), [&] { return payment(f.obj("payment")); });
    o.driver = optDriver(f);
    return o;
}

SubOrder subOrder(const QJsonValue& body, const QDateTime& now)
{
    Fields f(body, "SubOrderModel");
    SubOrder s;
    s.id = f.integer("id");
    s.localizedStatus = f.obj("localized_status");
    s.orderReferenceNumber = f.text("order_reference_number");
    s.orderId = f.integer("order_id");
    s.shipping = at(QStringLiteral("shipping"), [&] { return shipping(f.obj("shipping")); });
    s.createdAt = f.text("created_at");
    s.updatedAt = dateOrNow(f.text("updated_at"), now);
    s.items = listOf<Item>(QStringLiteral("items"), f.array("items"), item);
    s.shippingDetailsUpdatedAt = dateOrNow(f.text("shipping_details_updated_at"), now);
    // Without the flag a sub-order counts as assigned to this driver.
    s.isAssignedToYou = f.optBool("is_assigned_to_you").value_or(true);
    s.driver = optDriver(f);
    return s;
}

OrderResponseEntity orderResponse(const QJsonValue& body, const QDateTime& now)
{
    Fields f(body, "OrderResponse");
    OrderResponseEntity r;
    r.allOrdersWithoutAction = baseOrders(f, "all_orders_without_action", now);
    r.allOrdersWithAction = baseOrders(f, "all_orders_with_action", now);
    // Statistics may be absent and then keep their default; the wallet balance below is read
    // without such a check.
    if (f.has("statistics")) {
        r.statistics = at(QStringLiteral("statistics"), [&] {
            Fields s(f.obj("statistics"), "StatisticsModel");
            Statistics out;
            out.allOrdersWithAction = s.counts("all_orders_with_action");
            out.allOrdersWithoutAction = s.counts("all_orders_without_action");
            out.allOrders = s.counts("all_orders");
            return out;
        });
    }
    r.walletBalance = at(QStringLiteral("wallet_balance"), [&] {
        Fields w(f.obj("wallet_balance"), "WalletBalanceModel");
        WalletBalance b;
        b.activeTotal = w.real("active_total");
        b.activeCollected = w.real("active_collected");
        b.inactiveTotal = w.real("inactive_total");
        return b;
    });
    // The tab for all goes first, so the backend's entry 0 lands at index 1. An error's place,
    // such as statuses[0], still counts by the backend's array.
    r.statuses << allStatusTab();
    r.statuses << listOf<StatusTab>(QStringLiteral("statuses"), f.array("statuses"), statusTab);
    return r;
}

Wallet wallet(const QJsonValue& body, const QDateTime& now)
{
    Fields f(body, "WalletResponse");
    Wallet w;
    // The balance and the transaction amounts stay text, while cash and credit are read as
    // numbers.
    w.balance = f.text("balance");
    w.cash = f.real("cash");
    w.credit = f.real("credit");
    w.transactions.items = listOf<Transaction>(QStringLiteral("transactions"), f.array("transactions"), [&](const QJsonValue& v) {
        Fields t(v, "TransactionsModel");
        Transaction out;
        out.facilitatedBy = t.text("facilitated_by");
        out.type = t.text("type");
        out.transactionId = t.integer("transaction_id");
        out.accountType = t.text("account_type");
        out.orderId = t.optText("order_id");
        out.date = dateOrNow(t.text("date"), now);
        out.amount = t.text("amount");
        return out;
    });
    w.transactions.meta = at(QStringLiteral("pagination"), [&] {
        Fields p(f.obj("pagination"), "WalletPaginationModel");
        (void)p.integer("total");
        (void)p.integer("per_page");
        (void)p.integer("current_page");
        // Of the paging data only the next page's address is kept; without one the meta is built
        // from an empty optional. The other keys are read and dropped.
        const auto next = p.optText("next_page_url");
        (void)p.optText("prev_page_url");
        (void)p.optInteger("from");
        (void)p.optInteger("to");
        return std::make_shared<const net::UrlMeta>(next);
    });
    return w;
}

DriverActionResponse driverActionResponse(const QJsonValue& body)
{
    Fields f(body, "DriverActionResponse");
    DriverActionResponse r;
    r.message = f.obj("message");
    r.status = f.text("status");
    // data and order are optional and kept as JSON objects; order isn't decoded through order()
    // here.
    r.data = f.optObj("data");
    r.order = f.optObj("order");
    return r;
}

} // namespace tavrin::delivery::wire
