/*
 * Turns the JSON bodies of the orders endpoints and live frames into the order entities. Each
 * decode function runs its readers inside decoding(), so a DecodeError thrown at any depth ends
 * the whole read and comes back in the Result. A list body is first flattened by
 * ordersListBeforeDecode, then each entry goes through orderByType to mainOrder or subOrder. Those
 * two call each other: a main order reads its "sub_orders", and a sub-order may embed its complete
 * parent. Reads cast to void keep no value; they apply the key's reading rule.
 */
#include "features/orders/data/models/order_wire_models.h"

#include "core/utils/json_number.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tavrin::orders {

namespace {

using json::anyText;

// The orders bodies are read whole or not at all: the first broken rule throws. A time is an ISO
// text or milliseconds since the epoch.
class Fields : public JsonReader {
public:
    // Each model name passed here is a string literal, so the QLatin1String view over it stays
    // valid for the reader's whole life.
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    // Hides the base method of the same name, so readers in this namespace get the same accepted
    // time forms without passing them.
    QDateTime time(const char* key) { return JsonReader::time(key, json::TimeForms::isoTextOrMilliseconds); }
    std::optional<QDateTime> optTime(const char* key) { return JsonReader::optTime(key, json::TimeForms::isoTextOrMilliseconds); }
    // A missing list reads as an empty one, so callers loop over the result without a test.
    QJsonArray optList(const char* key) { return optArray(key).value_or(QJsonArray{}); }
};

CustomerEntity customer(const QJsonValue& v)
{
    // Braced initialisers run left to right, so the keys are read in this order and the first
    // broken one is the one reported: with both "id" and "full_name" missing, the error names
    // "id".
    Fields f(v, "CustomerModel");
    return {f.integer("id"), f.anyText("full_name"), f.optAnyText("phone_number"), f.optAnyText("address")};
}

OrderLocationEntity location(const QJsonValue& v)
{
    Fields f(v, "OrderLocationModel");
    OrderLocationEntity l;
    // The name is the one required key here; a location without "id" or "code" still reads.
    l.name = f.obj("name");
    l.id = f.optInteger("id");
    l.code = f.optAnyText("code");
    return l;
}

DeliveryTimeSlotEntity timeSlot(const QJsonValue& v)
{
    Fields f(v, "DeliveryTimeSlotModel");
    DeliveryTimeSlotEntity s;
    // No key inside the slot is required, but mainOrder requires the slot object itself, so an
    // empty object passes and a null slot fails the order.
    s.id = f.optInteger("id");
    (void)f.optAnyText("start");
    s.end = f.optAnyText("end");
    s.display = f.optAnyText("display");
    return s;
}

std::optional<WaybillSettings> waybill(Fields& parent, const char* key)
{
    // None means that the order carries no settings at all, which differs from settings whose
    // fields are empty.
    if (!parent.has(key))
        return std::nullopt;
    Fields f(parent.need(key), "WaybillSettingsModel");
    WaybillSettings w;
    w.paper = f.optAnyText("paper");
    // Entries are taken in their text form, so a numeric option such as 80 is kept as "80".
    for (const QJsonValue& p : f.optList("paper_options"))
        w.paperOptions << anyText(p);
    return w;
}

QList<OrderItemEntity> items(const QJsonArray& list)
{
    QList<OrderItemEntity> out;
    out.reserve(list.size());
    // An item that breaks a rule throws out of the loop, so an order is never returned with some
    // of its lines left out.
    for (const QJsonValue& v : list)
        out << wire::orderItem(v);
    return out;
}

// The last status change; an unreadable "changed_at" is none, never a failure.
std::optional<StatusEntry> statusEntry(Fields& order)
{
    if (!order.has("current_status_entry"))
        return std::nullopt;
    StatusEntry e;
    // Reads the raw object instead of going through the throwing readers, which is what lets a bad
    // "changed_at" pass. toObject() gives an empty object for any other kind of value.
    const QJsonValue entry = order.object().value(QLatin1String("current_status_entry"));
    const QJsonValue changed = entry.toObject().value(QLatin1String("changed_at"));
    if (!changed.isUndefined() && !changed.isNull())
        e.changedAt = json::isoTime(anyText(changed));
    return e;
}

ParentOrderSummary summaryOf(const OrderEntity& parent)
{
    // Fills the same summary as embeddedSummary, but from a complete order, so a sub-order's
    // parentSummary can be used whichever form the parent arrived in.
    ParentOrderSummary s;
    s.id = parent.id;
    s.status = parent.status;
    // Sums past the qint64 range stop at its end; wrapping would show a negative count.
    qint64 units = 0;
    // On overflow the builtin leaves the wrapped sum in units, so the next statement must replace
    // it. Overflow needs two operands of the same sign, hence the sign of this quantity picks the
    // end: the maximum minus 1, plus 3, becomes the maximum. An order without items gives 0, not
    // none.
    for (const auto& i : parent.items)
        if (__builtin_add_overflow(units, i.quantity, &units))
            units = i.quantity > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    s.quantity = units;
    s.createdAt = parent.createdAt;
    // Without main-order details the payment method and location keep their defaults.
    if (const auto* main = parent.mainDetails()) {
        s.paymentMethod = main->paymentMethod;
        s.location = main->responsibleLocation;
    }
    return s;
}

ParentOrderSummary embeddedSummary(const QJsonValue& v)
{
    Fields f(v, "EmbeddedOrderModel");
    ParentOrderSummary s;
    // An abridged parent may lack its id, which then reads as 0, while mainOrder fails without
    // one.
    s.id = f.optInteger("id").value_or(0);
    (void)f.optAnyText("reference_number");
    s.status = f.optAnyText("status");
    s.paymentMethod = f.optAnyText("payment_method");
    (void)f.optObj("localized_payment_method");
    (void)f.optAnyText("total_price");
    // Stays none when the key is missing, unlike summaryOf, which counts the items and so always
    // sets a number.
    s.quantity = f.optInteger("quantity");
    s.createdAt = f.optTime("created_at");
    (void)f.optTime("updated_at");
    if (f.has("source"))
        s.location = location(f.need("source"));
    // The value is dropped, but a destination that breaks a rule still fails the whole body.
    if (f.has("destination"))
        (void)location(f.need("destination"));
    (void)f.optAnyText("order_type");
    return s;
}

std::optional<StatusCounts> operationCounts(Fields& f, const char* key)
{
    // Taken from the raw object so that a value of another kind gives none instead of a failure.
    // An empty map, or one whose entries were all dropped by statusCounts, is none as well.
    const QJsonValue v = f.object().value(QLatin1String(key));
    if (!v.isObject())
        return std::nullopt;
    StatusCounts counts = wire::statusCounts(v);
    if (counts.isEmpty())
        return std::nullopt;
    return counts;
}

QJsonObject halfOf(const QJsonObject& body, const char* key)
{
    // Without its half a body stands in for it, so a flat body with "orders" and "sub_orders" at
    // the top reads like a split one. Both halves may then be the same object, which is harmless
    // because their keys differ. A half of the wrong kind throws.
    const QJsonValue v = body.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return body;
    if (!v.isObject())
        throw DecodeError(QStringLiteral("OrderResponseModel \"%1\": is not an object").arg(QLatin1String(key)));
    return v.toObject();
}

QJsonArray listOf(const QJsonObject& half, const char* key)
{
    // Missing and null both mean no entries; any other value that is not a list fails the body
    // instead of passing as an empty page.
    const QJsonValue v = half.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw DecodeError(QStringLiteral("OrderResponseModel \"%1\": is not a list").arg(QLatin1String(key)));
    return v.toArray();
}

std::optional<QJsonObject> paginationOf(const QJsonObject& o)
{
    const QJsonValue v = o.value(QLatin1String("pagination"));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isObject())
        throw DecodeError(QStringLiteral("OrderResponseModel \"pagination\": is not an object"));
    return v.toObject();
}

QJsonValue cursorOf(const QJsonObject& half, const QJsonObject& body, const char* key)
{
    // The half's own pagination wins over the body's. Both are read before the loop starts, so a
    // malformed "pagination" in the body fails even when the half has a good one. A key holding
    // null counts as found and is returned as it is.
    for (const auto& p : {paginationOf(half), paginationOf(body)})
        if (p && p->contains(QLatin1String(key)))
            return p->value(QLatin1String(key));
    // An empty object satisfies the required read in cursor() and leaves the total and both links
    // unset, so a list without pagination still decodes.
    return QJsonObject{};
}

void cursor(Fields& pagination, const char* key, std::optional<QString>& next, std::optional<QString>& prev,
            std::optional<qint64>& total)
{
    // The cursor object is required, its three keys are not; each output is overwritten, with none
    // when its key is missing.
    Fields c(pagination.need(key), "OrderCursorModel");
    total = c.optInteger("total");
    next = c.optAnyText("next");
    prev = c.optAnyText("prev");
}

} // namespace

namespace wire {

QJsonValue ordersListBeforeDecode(const QJsonValue& value)
{
    // Left for the reader in decodeOrderPage to deal with. The helpers below may throw, so this
    // function has to be called inside decoding().
    if (!value.isObject())
        return value;
    const QJsonObject body = value.toObject();
    const QJsonObject orderHalf = halfOf(body, "order_info");
    const QJsonObject subHalf = halfOf(body, "sub_order_info");

    QJsonArray all = listOf(orderHalf, "orders");
    for (const QJsonValue& s : listOf(subHalf, "sub_orders"))
        all.append(s);

    QJsonObject out;
    // Inserting an undefined value adds no key, so a missing "status" stays missing and fails the
    // required read in decodeOrderPage.
    out.insert(QStringLiteral("status"), body.value(QLatin1String("status")));
    out.insert(QStringLiteral("orders"), all);
    out.insert(QStringLiteral("pagination"),
               QJsonObject{{QStringLiteral("orders_cursor"), cursorOf(orderHalf, body, "orders_cursor")},
                           {QStringLiteral("sub_orders_cursor"), cursorOf(subHalf, body, "sub_orders_cursor")}});
    // Anything but an object is left out, so an empty list under this key reads as no counts
    // instead of failing the page.
    if (const QJsonValue c = orderHalf.value(QLatin1String("order_statuses")); c.isObject())
        out.insert(QStringLiteral("order_statuses"), c);
    if (const QJsonValue c = subHalf.value(QLatin1String("sub_order_statuses")); c.isObject())
        out.insert(QStringLiteral("sub_order_statuses"), c);
    out.insert(QStringLiteral("message"), body.value(QLatin1String("message")));
    return out;
}

StatusCounts statusCounts(const QJsonValue& value)
{
    // Applied to the text before toLongLong, which would also accept surrounding spaces. "12"
    // passes; " 12" and "12.5" are dropped.
    static const QRegularExpression wholeText(QStringLiteral("^[+-]?[0-9]+$"));
    StatusCounts out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isDouble()) {
            // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3. The range check must come before
            // the cast, because converting a double outside the qint64 range is undefined
            // behaviour.
            const double d = std::trunc(v.toDouble());
            if (fitsInt64(d))
                out.insert(it.key(), static_cast<qint64>(d));
            continue;
        }
        const QString t = anyText(v);
        if (!wholeText.match(t).hasMatch())
            continue;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // A digit text too long for qint64 matches the pattern but fails here, and its key is
        // dropped rather than stored as 0.
        if (ok)
            out.insert(it.key(), n);
    }
    return out;
}

OrderItemEntity orderItem(const QJsonValue& v)
{
    Fields f(v, "OrderItemModel");
    OrderItemEntity i;
    i.id = f.optInteger("id").value_or(0);
    i.name = f.obj("name");
    // Required, unlike the id: a line without a quantity fails the order, a line without an id
    // reads as 0.
    i.quantity = f.integer("quantity");
    (void)f.integer("available_quantity");
    i.type = f.optAnyText("type").value_or(QString());
    i.sku = f.optAnyText("sku");
    i.price = f.optAnyText("price");
    const auto priceInclTax = f.optAnyText("price_incl_tax");
    // The tax-inclusive price stands in when there is no "total": with "price_incl_tax" of "11.50"
    // alone, the total is "11.50".
    i.total = f.has("total") ? f.optAnyText("total") : priceInclTax;
    for (const char* key : {"parent_id", "standard_code", "standard_code_type", "standard_code_type_value",
                            "taxable_amount"})
        (void)f.optAnyText(key);
    i.image = f.optAnyText("image");
    i.imageViewUrl = f.optAnyText("image_view_url");
    i.discountAmount = f.optAnyText("discount_amount");
    i.taxPercent = f.optReal("tax_percent");
    i.subTotal = f.optAnyText("sub_total");
    i.rowTotalInclTax = f.optAnyText("row_total_incl_tax");
    return i;
}

OrderPtr mainOrder(const QJsonValue& v, bool full)
{
    Fields f(v, "MainOrderModel");
    // The entity's own values are read into locals and the rest into the details, since both are
    // handed over in one constructor call at the end.
    const qint64 id = f.integer("order_id");
    QString status = f.anyText("status");
    Labels localizedStatus = f.obj("localized_status");
    QDateTime createdAt = f.time("created_at");
    (void)f.time("updated_at");
    QList<OrderItemEntity> lines = items(f.array("items"));

    auto d = std::make_unique<MainOrderDetails>();
    d->customer = customer(f.need("customer"));
    d->responsibleLocation = location(f.need("responsible_location"));
    d->pickupLocation = location(f.need("pickup_location"));
    d->paymentMethod = f.optAnyText("payment_method").value_or(QString());
    d->localizedPaymentMethod = f.obj("localized_payment_method");
    d->localizedShippingMethod = f.obj("localized_shipping_method");
    d->shippingMethod = f.optAnyText("shipping_method");
    // Kept as text; an order without a total price carries "0.00", not an empty string.
    d->totalPrice = f.optAnyText("total_price").value_or(QStringLiteral("0.00"));
    d->subTotal = f.optAnyText("sub_total");
    d->discount = f.optAnyText("discount");
    d->tax = f.optAnyText("tax");
    (void)f.boolean("send_to_pos");
    (void)f.optAnyText("invoice_file_link");
    d->deliveryTimeSlot = timeSlot(f.need("delivery_time_slot"));
    // The flag is passed down, so sub-orders inside a list entry are not marked full either. A
    // broken sub-order fails its main order.
    for (const QJsonValue& s : f.array("sub_orders"))
        d->subOrders.push_back(subOrder(s, full));
    (void)f.anyText("order_type");
    (void)f.optAnyText("reference_number");
    (void)f.optInteger("otp");
    (void)f.optAnyText("invoice_file_name");
    (void)f.optAnyText("waybill_file_name");
    d->waybillFileLink = f.optAnyText("waybill_file_link");
    d->waybillSettings = waybill(f, "waybill_settings");
    d->note = f.optAnyText("note");
    const auto qr = f.optAnyText("qr_data");
    // The entry must be an object when present, and this read enforces it. The lenient part, its
    // "changed_at", is left to statusEntry below.
    if (f.has("current_status_entry"))
        (void)f.obj("current_status_entry");
    d->driver = f.optObj("driver");

    // The entity is const from here on, so the pointer can be shared without one holder changing
    // the order under another. The locals are moved from and must not be used after this call.
    return std::make_shared<const OrderEntity>(id, qr, std::move(status), std::move(localizedStatus),
                                               std::move(createdAt), std::move(lines), std::move(d), statusEntry(f),
                                               full);
}

OrderPtr subOrder(const QJsonValue& v, bool full)
{
    Fields f(v, "SubOrderModel");
    // A sub-order has its own id key; an "order_id" in the same object is not looked at.
    const qint64 id = f.integer("sub_order_id");
    QString status = f.anyText("status");
    Labels localizedStatus = f.obj("localized_status");
    QDateTime createdAt = f.time("created_at");
    (void)f.time("updated_at");

    auto d = std::make_unique<SubOrderDetails>();
    d->source = location(f.need("source"));
    d->destination = location(f.need("destination"));
    (void)f.anyText("order_type");
    // Items are optional here and required in mainOrder; a sub-order without them has an empty
    // list.
    QList<OrderItemEntity> lines = items(f.optList("items"));
    d->driver = f.optObj("driver");
    (void)f.optAnyText("pickup_confirmation_link");
    (void)f.optAnyText("waybill_file_name");
    d->waybillFileLink = f.optAnyText("waybill_file_link");
    d->waybillSettings = waybill(f, "waybill_settings");
    d->note = f.optAnyText("note");
    (void)f.optInteger("quantity");
    if (const auto embedded = f.optObj("order")) {
        // A complete main order is kept whole; an abridged one only as a summary.
        if (embedded->contains(QLatin1String("responsible_location"))
            || embedded->value(QLatin1String("items")).isArray()) {
            // The embedded parent is marked full even when the sub-order itself is not, because
            // that mark describes the document each was read from.
            d->parentOrder = mainOrder(*embedded, true);
            d->parentSummary = summaryOf(*d->parentOrder);
        } else {
            d->parentSummary = embeddedSummary(*embedded);
        }
    }
    const auto qr = f.optAnyText("qr_data");

    // The status entry is none for sub-orders; no key is read for it.
    return std::make_shared<const OrderEntity>(id, qr, std::move(status), std::move(localizedStatus),
                                               std::move(createdAt), std::move(lines), std::move(d), std::nullopt,
                                               full);
}

OrderPtr orderByType(const QJsonValue& v, bool full)
{
    // toObject() gives an empty object for any other kind of value, so such an entry ends in the
    // error below with the type "none".
    const QJsonValue type = v.toObject().value(QLatin1String("order_type"));
    const QString wire = type.isUndefined() || type.isNull() ? QString() : anyText(type);
    if (v.isObject() && !type.isUndefined() && !type.isNull()) {
        // A type of another kind is compared in its text form, so the number 5 fails as unknown
        // order type 5.
        if (const auto kind = orderTypeFromWire(wire))
            return *kind == OrderType::order ? mainOrder(v, full) : subOrder(v, full);
    }
    throw DecodeError(QStringLiteral("OrderBaseModel \"order_type\": unknown order type %1")
                          .arg(type.isUndefined() || type.isNull() ? QStringLiteral("none") : wire));
}

DriverEntity driver(const QJsonValue& v)
{
    Fields f(v, "DriverModel");
    DriverEntity d;
    d.id = f.integer("id");
    d.name = f.anyText("name");
    d.employeeId = f.optInteger("employee_id");
    d.phoneNumber = f.optAnyText("phone_number");
    // The split names are optional objects, while the plain "name" above is required text.
    d.firstName = f.optObj("first_name");
    d.middleName = f.optObj("middle_name");
    d.lastName = f.optObj("last_name");
    return d;
}

} // namespace wire

Result<OrderResponseEntity> decodeOrderPage(const QJsonValue& body)
{
    return decoding([&] {
        // The flattening runs inside the lambda so that its own DecodeError also ends up in the
        // Result.
        Fields f(wire::ordersListBeforeDecode(body), "OrderResponseModel");
        (void)f.anyText("status");
        OrderResponseEntity page;
        // One unreadable entry fails the whole page; entries are not skipped.
        for (const QJsonValue& o : f.array("orders"))
            page.orders.push_back(wire::orderByType(o, false));
        Fields p(f.need("pagination"), "OrderPaginationModel");
        cursor(p, "orders_cursor", page.pagination.ordersNextCursor, page.pagination.ordersPrevCursor,
               page.pagination.ordersTotal);
        cursor(p, "sub_orders_cursor", page.pagination.subOrdersNextCursor, page.pagination.subOrdersPrevCursor,
               page.pagination.subOrdersTotal);
        // Missing counts become an empty map here, whereas decodeOrderUpdate reports them as none.
        page.orderStatusCounts = wire::statusCounts(f.optObj("order_statuses").value_or(QJsonObject{}));
        page.subOrderStatusCounts = wire::statusCounts(f.optObj("sub_order_statuses").value_or(QJsonObject{}));
        (void)f.optObj("message");
        return page;
    });
}

Result<OrderUpdateResponseEntity> decodeOrderUpdate(const QJsonValue& body)
{
    return decoding([&] {
        Fields f(body, "OrderUpdateResponseModel");
        (void)f.anyText("status");
        OrderUpdateResponseEntity r;
        r.message = f.obj("message");
        // An answer may come without an order; r.order then keeps its default and the message and
        // counts are still read.
        if (f.has("order"))
            r.order = wire::orderByType(f.need("order"), true);
        r.orderStatusCounts = operationCounts(f, "order_statuses");
        r.subOrderStatusCounts = operationCounts(f, "sub_order_statuses");
        return r;
    });
}

Result<OrderPtr> decodeOrderDetail(const QJsonValue& body)
{
    return decoding([&]() -> OrderPtr {
        Fields f(body, "OrderDetailResponseModel");
        QJsonObject order = f.object();
        if (!f.has("order_type") && f.has("data"))
            order = f.obj("data");
        const QJsonValue type = order.value(QLatin1String("order_type"));
        // toString() gives an empty text for a number, which would then be read as a main order,
        // so another kind is refused first.
        if (!type.isUndefined() && !type.isNull() && !type.isString())
            throw DecodeError(QStringLiteral("OrderDetailResponseModel \"order_type\": is not a text"));
        // A missing type, or any text but "sub_order", is read as a main order. orderByType
        // differs: it fails on both.
        if (type.toString() == QLatin1String("sub_order"))
            return wire::subOrder(order, true);
        return wire::mainOrder(order, true);
    });
}

Result<OrderPtr> decodeMainOrderFrame(const QJsonValue& order)
{
    // The caller has already chosen the kind, so "order_type" does not steer the reading here.
    return decoding([&] { return wire::mainOrder(order, true); });
}

Result<OrderPtr> decodeSubOrderFrame(const QJsonValue& order)
{
    return decoding([&] { return wire::subOrder(order, true); });
}

Result<Paginated<DriverEntity>> decodeDriversPage(const QJsonValue& body)
{
    return decoding([&] {
        Fields f(body, "DriversResponseModel");
        (void)f.anyText("status");
        Paginated<DriverEntity> page;
        for (const QJsonValue& d : f.array("data"))
            page.items << wire::driver(d);
        // The pagination object is required on the last page too; there its "next_page_url" is
        // missing or null.
        Fields p(f.need("pagination"), "DriverPaginationModel");
        page.meta = std::make_shared<const net::UrlMeta>(p.optAnyText("next_page_url"));
        return page;
    });
}

} // namespace tavrin::orders
