#include "features/orders/data/models/order_wire_models.h"

#include "core/app_session/support/json_reader.h"
#include "core/utils/json_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace tavrin::orders {

namespace {

using session::lenient::toInt;
using session::lenient::toReal;
using wire::textForm;

std::optional<QDateTime> isoTime(const QString& text)
{
    QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    if (t.timeSpec() != Qt::LocalTime)
        t = t.toUTC();
    return t;
}

// One JSON object read key by key; the first broken rule throws.
class Fields {
public:
    Fields(const QJsonValue& v, const char* model) : m_model(model)
    {
        if (!v.isObject())
            throw DecodeError(QStringLiteral("%1: expected a JSON object").arg(QLatin1String(model)));
        m_obj = v.toObject();
    }

    [[nodiscard]] const QJsonObject& object() const { return m_obj; }
    [[nodiscard]] bool has(const char* key) const
    {
        const QJsonValue v = m_obj.value(QLatin1String(key));
        return !v.isUndefined() && !v.isNull();
    }
    [[noreturn]] void fail(const char* key, const QString& what) const
    {
        throw DecodeError(QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(m_model), QLatin1String(key), what));
    }

    QJsonValue need(const char* key) const
    {
        if (!has(key))
            fail(key, QStringLiteral("is required"));
        return m_obj.value(QLatin1String(key));
    }

    QString text(const char* key) const { return textForm(need(key)); }
    std::optional<QString> optText(const char* key) const
    {
        return has(key) ? std::optional(text(key)) : std::nullopt;
    }

    qint64 whole(const char* key) const
    {
        const QJsonValue v = need(key);
        const auto n = toInt(v);
        if (!n)
            fail(key, QStringLiteral("is not a whole number: %1").arg(textForm(v)));
        return *n;
    }
    std::optional<qint64> optWhole(const char* key) const
    {
        return has(key) ? std::optional(whole(key)) : std::nullopt;
    }

    std::optional<double> optNumber(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        const QJsonValue v = m_obj.value(QLatin1String(key));
        const auto n = toReal(v);
        if (!n)
            fail(key, QStringLiteral("is not a number: %1").arg(textForm(v)));
        return n;
    }

    bool flag(const char* key) const { return wire::flagOf(need(key)); }

    QDateTime time(const char* key) const
    {
        const QJsonValue v = need(key);
        if (v.isDouble()) {
            const double ms = v.toDouble();
            if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15)
                fail(key, QStringLiteral("is not a time"));
            return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
        }
        if (v.isString()) {
            if (auto t = isoTime(v.toString()))
                return *t;
        }
        fail(key, QStringLiteral("is not a time: %1").arg(textForm(v)));
    }
    std::optional<QDateTime> optTime(const char* key) const
    {
        return has(key) ? std::optional(time(key)) : std::nullopt;
    }

    QJsonObject object(const char* key) const
    {
        const QJsonValue v = need(key);
        if (!v.isObject())
            fail(key, QStringLiteral("is not an object"));
        return v.toObject();
    }
    std::optional<QJsonObject> optObject(const char* key) const
    {
        return has(key) ? std::optional(object(key)) : std::nullopt;
    }

    QJsonArray list(const char* key) const
    {
        const QJsonValue v = need(key);
        if (!v.isArray())
            fail(key, QStringLiteral("is not a list"));
        return v.toArray();
    }
    QJsonArray optList(const char* key) const { return has(key) ? list(key) : QJsonArray{}; }

private:
    QJsonObject m_obj;
    const char* m_model;
};

CustomerEntity customer(const QJsonValue& v)
{
    const Fields f(v, "CustomerModel");
    return {f.whole("id"), f.text("full_name"), f.optText("phone_number"), f.optText("address")};
}

OrderLocationEntity location(const QJsonValue& v)
{
    const Fields f(v, "OrderLocationModel");
    OrderLocationEntity l;
    l.name = f.object("name");
    l.id = f.optWhole("id");
    l.code = f.optText("code");
    return l;
}

DeliveryTimeSlotEntity timeSlot(const QJsonValue& v)
{
    const Fields f(v, "DeliveryTimeSlotModel");
    DeliveryTimeSlotEntity s;
    s.id = f.optWhole("id");
    (void)f.optText("start");
    s.end = f.optText("end");
    s.display = f.optText("display");
    return s;
}

std::optional<WaybillSettings> waybill(const Fields& parent, const char* key)
{
    if (!parent.has(key))
        return std::nullopt;
    const Fields f(parent.need(key), "WaybillSettingsModel");
    WaybillSettings w;
    w.paper = f.optText("paper");
    for (const QJsonValue& p : f.optList("paper_options"))
        w.paperOptions << textForm(p);
    return w;
}

QList<OrderItemEntity> items(const QJsonArray& list)
{
    QList<OrderItemEntity> out;
    out.reserve(list.size());
    for (const QJsonValue& v : list)
        out << wire::orderItem(v);
    return out;
}

// The last status change; an unreadable "changed_at" is none, never a failure.
std::optional<StatusEntry> statusEntry(const Fields& order)
{
    if (!order.has("current_status_entry"))
        return std::nullopt;
    StatusEntry e;
    const QJsonValue entry = order.object().value(QLatin1String("current_status_entry"));
    const QJsonValue changed = entry.toObject().value(QLatin1String("changed_at"));
    if (!changed.isUndefined() && !changed.isNull())
        e.changedAt = isoTime(textForm(changed));
    return e;
}

ParentOrderSummary summaryOf(const OrderEntity& parent)
{
    ParentOrderSummary s;
    s.id = parent.id;
    s.status = parent.status;
    qint64 units = 0;
    for (const auto& i : parent.items)
        units += i.quantity;
    s.quantity = units;
    s.createdAt = parent.createdAt;
    if (const auto* main = parent.mainDetails()) {
        s.paymentMethod = main->paymentMethod;
        s.location = main->responsibleLocation;
    }
    return s;
}

ParentOrderSummary embeddedSummary(const QJsonValue& v)
{
    const Fields f(v, "EmbeddedOrderModel");
    ParentOrderSummary s;
    s.id = f.optWhole("id").value_or(0);
    (void)f.optText("reference_number");
    s.status = f.optText("status");
    s.paymentMethod = f.optText("payment_method");
    (void)f.optObject("localized_payment_method");
    (void)f.optText("total_price");
    s.quantity = f.optWhole("quantity");
    s.createdAt = f.optTime("created_at");
    (void)f.optTime("updated_at");
    if (f.has("source"))
        s.location = location(f.need("source"));
    if (f.has("destination"))
        (void)location(f.need("destination"));
    (void)f.optText("order_type");
    return s;
}

std::optional<StatusCounts> operationCounts(const Fields& f, const char* key)
{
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
    const QJsonValue v = body.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return body;
    if (!v.isObject())
        throw DecodeError(QStringLiteral("OrderResponseModel \"%1\": is not an object").arg(QLatin1String(key)));
    return v.toObject();
}

QJsonArray listOf(const QJsonObject& half, const char* key)
{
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
    for (const auto& p : {paginationOf(half), paginationOf(body)})
        if (p && p->contains(QLatin1String(key)))
            return p->value(QLatin1String(key));
    return QJsonObject{};
}

void cursor(const Fields& pagination, const char* key, std::optional<QString>& next, std::optional<QString>& prev,
            std::optional<qint64>& total)
{
    const Fields c(pagination.need(key), "OrderCursorModel");
    total = c.optWhole("total");
    next = c.optText("next");
    prev = c.optText("prev");
}

} // namespace

namespace wire {

QString textForm(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return session::lenient::toText(v).value_or(QString());
}

bool flagOf(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble() != 0;
    return textForm(v) == QLatin1String("true");
}

QJsonValue ordersListBeforeDecode(const QJsonValue& value)
{
    if (!value.isObject())
        return value;
    const QJsonObject body = value.toObject();
    const QJsonObject orderHalf = halfOf(body, "order_info");
    const QJsonObject subHalf = halfOf(body, "sub_order_info");

    QJsonArray all = listOf(orderHalf, "orders");
    for (const QJsonValue& s : listOf(subHalf, "sub_orders"))
        all.append(s);

    QJsonObject out;
    out.insert(QStringLiteral("status"), body.value(QLatin1String("status")));
    out.insert(QStringLiteral("orders"), all);
    out.insert(QStringLiteral("pagination"),
               QJsonObject{{QStringLiteral("orders_cursor"), cursorOf(orderHalf, body, "orders_cursor")},
                           {QStringLiteral("sub_orders_cursor"), cursorOf(subHalf, body, "sub_orders_cursor")}});
    if (const QJsonValue c = orderHalf.value(QLatin1String("order_statuses")); c.isObject())
        out.insert(QStringLiteral("order_statuses"), c);
    if (const QJsonValue c = subHalf.value(QLatin1String("sub_order_statuses")); c.isObject())
        out.insert(QStringLiteral("sub_order_statuses"), c);
    out.insert(QStringLiteral("message"), body.value(QLatin1String("message")));
    return out;
}

StatusCounts statusCounts(const QJsonValue& value)
{
    static const QRegularExpression wholeText(QStringLiteral("^[+-]?[0-9]+$"));
    StatusCounts out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isDouble()) {
            const double d = std::trunc(v.toDouble());
            if (fitsInt64(d))
                out.insert(it.key(), static_cast<qint64>(d));
            continue;
        }
        const QString t = textForm(v);
        if (!wholeText.match(t).hasMatch())
            continue;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            out.insert(it.key(), n);
    }
    return out;
}

OrderItemEntity orderItem(const QJsonValue& v)
{
    const Fields f(v, "OrderItemModel");
    OrderItemEntity i;
    i.id = f.optWhole("id").value_or(0);
    i.name = f.object("name");
    i.quantity = f.whole("quantity");
    (void)f.whole("available_quantity");
    i.type = f.optText("type").value_or(QString());
    i.sku = f.optText("sku");
    i.price = f.optText("price");
    const auto priceInclTax = f.optText("price_incl_tax");
    i.total = f.has("total") ? f.optText("total") : priceInclTax;
    for (const char* key : {"parent_id", "standard_code", "standard_code_type", "standard_code_type_value",
                            "taxable_amount"})
        (void)f.optText(key);
    i.image = f.optText("image");
    i.imageViewUrl = f.optText("image_view_url");
    i.discountAmount = f.optText("discount_amount");
    i.taxPercent = f.optNumber("tax_percent");
    i.subTotal = f.optText("sub_total");
    i.rowTotalInclTax = f.optText("row_total_incl_tax");
    return i;
}

OrderPtr mainOrder(const QJsonValue& v, bool full)
{
    const Fields f(v, "MainOrderModel");
    const qint64 id = f.whole("order_id");
    QString status = f.text("status");
    Labels localizedStatus = f.object("localized_status");
    QDateTime createdAt = f.time("created_at");
    (void)f.time("updated_at");
    QList<OrderItemEntity> lines = items(f.list("items"));

    auto d = std::make_unique<MainOrderDetails>();
    d->customer = customer(f.need("customer"));
    d->responsibleLocation = location(f.need("responsible_location"));
    d->pickupLocation = location(f.need("pickup_location"));
    d->paymentMethod = f.optText("payment_method").value_or(QString());
    d->localizedPaymentMethod = f.object("localized_payment_method");
    d->localizedShippingMethod = f.object("localized_shipping_method");
    d->shippingMethod = f.optText("shipping_method");
    d->totalPrice = f.optText("total_price").value_or(QStringLiteral("0.00"));
    d->subTotal = f.optText("sub_total");
    d->discount = f.optText("discount");
    d->tax = f.optText("tax");
    (void)f.flag("send_to_pos");
    (void)f.optText("invoice_file_link");
    d->deliveryTimeSlot = timeSlot(f.need("delivery_time_slot"));
    for (const QJsonValue& s : f.list("sub_orders"))
        d->subOrders.push_back(subOrder(s, full));
    (void)f.text("order_type");
    (void)f.optText("reference_number");
    (void)f.optWhole("otp");
    (void)f.optText("invoice_file_name");
    (void)f.optText("waybill_file_name");
    d->waybillFileLink = f.optText("waybill_file_link");
    d->waybillSettings = waybill(f, "waybill_settings");
    d->note = f.optText("note");
    const auto qr = f.optText("qr_data");
    if (f.has("current_status_entry"))
        (void)f.object("current_status_entry");
    d->driver = f.optObject("driver");

    return std::make_shared<const OrderEntity>(id, qr, std::move(status), std::move(localizedStatus),
                                               std::move(createdAt), std::move(lines), std::move(d), statusEntry(f),
                                               full);
}

OrderPtr subOrder(const QJsonValue& v, bool full)
{
    const Fields f(v, "SubOrderModel");
    const qint64 id = f.whole("sub_order_id");
    QString status = f.text("status");
    Labels localizedStatus = f.object("localized_status");
    QDateTime createdAt = f.time("created_at");
    (void)f.time("updated_at");

    auto d = std::make_unique<SubOrderDetails>();
    d->source = location(f.need("source"));
    d->destination = location(f.need("destination"));
    (void)f.text("order_type");
    QList<OrderItemEntity> lines = items(f.optList("items"));
    d->driver = f.optObject("driver");
    (void)f.optText("pickup_confirmation_link");
    (void)f.optText("waybill_file_name");
    d->waybillFileLink = f.optText("waybill_file_link");
    d->waybillSettings = waybill(f, "waybill_settings");
    d->note = f.optText("note");
    (void)f.optWhole("quantity");
    if (const auto embedded = f.optObject("order")) {
        // A complete main order is kept whole; an abridged one only as a summary.
        if (embedded->contains(QLatin1String("responsible_location"))
            || embedded->value(QLatin1String("items")).isArray()) {
            d->parentOrder = mainOrder(*embedded, true);
            d->parentSummary = summaryOf(*d->parentOrder);
        } else {
            d->parentSummary = embeddedSummary(*embedded);
        }
    }
    const auto qr = f.optText("qr_data");

    return std::make_shared<const OrderEntity>(id, qr, std::move(status), std::move(localizedStatus),
                                               std::move(createdAt), std::move(lines), std::move(d), std::nullopt,
                                               full);
}

OrderPtr orderByType(const QJsonValue& v, bool full)
{
    const QJsonValue type = v.toObject().value(QLatin1String("order_type"));
    const QString wire = type.isUndefined() || type.isNull() ? QString() : textForm(type);
    if (v.isObject() && !type.isUndefined() && !type.isNull()) {
        if (const auto kind = orderTypeFromWire(wire))
            return *kind == OrderType::order ? mainOrder(v, full) : subOrder(v, full);
    }
    throw DecodeError(QStringLiteral("OrderBaseModel \"order_type\": unknown order type %1")
                          .arg(type.isUndefined() || type.isNull() ? QStringLiteral("none") : wire));
}

DriverEntity driver(const QJsonValue& v)
{
    const Fields f(v, "DriverModel");
    DriverEntity d;
    d.id = f.whole("id");
    d.name = f.text("name");
    d.employeeId = f.optWhole("employee_id");
    d.phoneNumber = f.optText("phone_number");
    d.firstName = f.optObject("first_name");
    d.middleName = f.optObject("middle_name");
    d.lastName = f.optObject("last_name");
    return d;
}

} // namespace wire

Result<OrderResponseEntity> decodeOrderPage(const QJsonValue& body)
{
    return decoding([&] {
        const Fields f(wire::ordersListBeforeDecode(body), "OrderResponseModel");
        (void)f.text("status");
        OrderResponseEntity page;
        for (const QJsonValue& o : f.list("orders"))
            page.orders.push_back(wire::orderByType(o, false));
        const Fields p(f.need("pagination"), "OrderPaginationModel");
        cursor(p, "orders_cursor", page.pagination.ordersNextCursor, page.pagination.ordersPrevCursor,
               page.pagination.ordersTotal);
        cursor(p, "sub_orders_cursor", page.pagination.subOrdersNextCursor, page.pagination.subOrdersPrevCursor,
               page.pagination.subOrdersTotal);
        page.orderStatusCounts = wire::statusCounts(f.optObject("order_statuses").value_or(QJsonObject{}));
        page.subOrderStatusCounts = wire::statusCounts(f.optObject("sub_order_statuses").value_or(QJsonObject{}));
        (void)f.optObject("message");
        return page;
    });
}

Result<OrderUpdateResponseEntity> decodeOrderUpdate(const QJsonValue& body)
{
    return decoding([&] {
        const Fields f(body, "OrderUpdateResponseModel");
        (void)f.text("status");
        OrderUpdateResponseEntity r;
        r.message = f.object("message");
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
        const Fields f(body, "OrderDetailResponseModel");
        QJsonObject order = f.object();
        if (!f.object().contains(QLatin1String("order_type")) && f.has("data"))
            order = f.object("data");
        const QJsonValue type = order.value(QLatin1String("order_type"));
        if (!type.isUndefined() && !type.isNull() && !type.isString())
            throw DecodeError(QStringLiteral("OrderDetailResponseModel \"order_type\": is not a text"));
        if (type.toString() == QLatin1String("sub_order"))
            return wire::subOrder(order, true);
        return wire::mainOrder(order, true);
    });
}

Result<OrderPtr> decodeMainOrderFrame(const QJsonValue& order)
{
    return decoding([&] { return wire::mainOrder(order, true); });
}

Result<OrderPtr> decodeSubOrderFrame(const QJsonValue& order)
{
    return decoding([&] { return wire::subOrder(order, true); });
}

Result<Paginated<DriverEntity>> decodeDriversPage(const QJsonValue& body)
{
    return decoding([&] {
        const Fields f(body, "DriversResponseModel");
        (void)f.text("status");
        Paginated<DriverEntity> page;
        for (const QJsonValue& d : f.list("data"))
            page.items << wire::driver(d);
        const Fields p(f.need("pagination"), "DriverPaginationModel");
        page.meta = std::make_shared<const net::UrlMeta>(p.optText("next_page_url"));
        return page;
    });
}

} // namespace tavrin::orders
