/*
 * Derives figures and answers from order data: money sums, driver and delivery checks, page
 * cursors and totals. Amounts go from text through moneyValue to the per-line getters, and
 * OrderItemsPricingX adds those up with sumOf, where one unreadable amount makes the whole sum
 * none. OrderEntity takes its type from the details object it owns, so callers can test the type
 * before asking for mainDetails or subDetails. OrderPaginationEntity keeps orders and sub-orders
 * apart; nextCursor and total prefer the orders side.
 */
#include "features/orders/domain/entities/order_entities.h"

#include "core/utils/json_reader.h"

#include <QJsonDocument>

namespace tavrin::orders {

QString orderTypeWire(OrderType t)
{
    return t == OrderType::order ? QStringLiteral("order") : QStringLiteral("sub_order");
}

std::optional<OrderType> orderTypeFromWire(const QString& wire)
{
    if (wire == QLatin1String("order"))
        return OrderType::order;
    if (wire == QLatin1String("sub_order"))
        return OrderType::subOrder;
    return std::nullopt;
}

QString toString(OrderType t)
{
    return t == OrderType::order ? QStringLiteral("OrderType.order") : QStringLiteral("OrderType.subOrder");
}

namespace {
size_t hashLabels(const std::optional<Labels>& l, size_t seed)
{
    // Compact JSON of a QJsonObject lists its keys in sorted order, so equal labels hash alike.
    return l ? ::qHash(QJsonDocument(*l).toJson(QJsonDocument::Compact), seed) : ::qHash(0, seed);
}
} // namespace

size_t qHash(const DriverEntity& d, size_t seed)
{
    seed = ::qHash(d.id, seed);
    // The xor bits keep a missing employeeId apart from a real -1, and below a missing phone
    // number from an empty one.
    seed = ::qHash(d.employeeId.value_or(-1), seed) ^ (d.employeeId ? 1u : 0u);
    seed = ::qHash(d.name, seed);
    seed = ::qHash(d.phoneNumber.value_or(QString()), seed) ^ (d.phoneNumber ? 2u : 0u);
    seed = hashLabels(d.firstName, seed);
    seed = hashLabels(d.middleName, seed);
    return hashLabels(d.lastName, seed);
}

std::optional<double> moneyValue(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return 0.0;
    return json::toReal(*text);
}

std::optional<double> OrderItemEntity::subTotalValue() const { return moneyValue(subTotal); }
std::optional<double> OrderItemEntity::discountValue() const { return moneyValue(discountAmount); }
std::optional<double> OrderItemEntity::rowTotalValue() const { return moneyValue(rowTotalInclTax); }

// The row total includes tax, so the tax is what remains after the discounted subtotal: row 115,
// subtotal 110 and discount 10 give 115 - (110 - 10) = 15. A missing discount counts as 0; an
// unreadable amount makes the tax none.
std::optional<double> OrderItemEntity::lineTax() const
{
    const auto row = rowTotalValue();
    const auto sub = subTotalValue();
    const auto discount = discountValue();
    if (!row || !sub || !discount)
        return std::nullopt;
    return json::finiteAmount(*row - (*sub - *discount));
}

std::optional<QString> OrderItemEntity::totalFormatted() const
{
    // Read without moneyValue, so a missing total gives none and not 0.00.
    const auto v = total ? json::toReal(*total) : std::nullopt;
    if (!v)
        return std::nullopt;
    return QString::number(*v, 'f', 2);
}

namespace {

// An empty list sums to 0. The check at each addition stops at the first missing figure or
// overflow, so 10 followed by an unreadable line gives none, never a partial 10.
template <class Figure>
std::optional<double> sumOf(const QList<OrderItemEntity>& items, Figure figure)
{
    double sum = 0.0;
    for (const auto& i : items) {
        const auto v = figure(i);
        const auto next = v ? json::finiteAmount(sum + *v) : std::nullopt;
        if (!next)
            return std::nullopt;
        sum = *next;
    }
    return sum;
}

} // namespace

// m_items refers to the caller's list, which must outlive this object.
std::optional<double> OrderItemsPricingX::subTotalSum() const
{
    return sumOf(m_items, [](const OrderItemEntity& i) { return i.subTotalValue(); });
}

std::optional<double> OrderItemsPricingX::discountSum() const
{
    return sumOf(m_items, [](const OrderItemEntity& i) { return i.discountValue(); });
}

std::optional<double> OrderItemsPricingX::taxSum() const
{
    return sumOf(m_items, [](const OrderItemEntity& i) { return i.lineTax(); });
}

std::optional<double> OrderItemsPricingX::totalInclTaxSum() const
{
    return sumOf(m_items, [](const OrderItemEntity& i) { return i.rowTotalValue(); });
}

std::optional<double> OrderItemsPricingX::taxPercent() const
{
    // The first line with a percentage speaks for the whole list: none, 15, 5 gives 15, not an
    // average.
    for (const auto& i : m_items)
        if (i.taxPercent)
            return i.taxPercent;
    return std::nullopt;
}

bool OrderItemsPricingX::hasLinePricing() const
{
    // Presence alone counts, so a blank or "0" text also returns true.
    for (const auto& i : m_items)
        if (i.rowTotalInclTax)
            return true;
    return false;
}

bool SubOrderDetails::isDriverAssigned() const
{
    if (!driver)
        return false;
    const QJsonValue name = driver->value(QLatin1String("name"));
    return name.isString() && !name.toString().isEmpty();
}

// details_ must not be null. Members initialise in declaration order and m_details is declared
// last, so type and currentStatusEntry can still read details_ before it is moved; declaring
// m_details earlier would make them dereference null.
OrderEntity::OrderEntity(qint64 id_, std::optional<QString> qrData_, QString status_, Labels localizedStatus_,
                         QDateTime createdAt_, QList<OrderItemEntity> items_,
                         std::unique_ptr<const OrderDetails> details_, std::optional<StatusEntry> currentStatusEntry_,
                         bool full_)
    : id(id_),
      type(details_->kind()),
      qrData(std::move(qrData_)),
      status(std::move(status_)),
      localizedStatus(std::move(localizedStatus_)),
      createdAt(std::move(createdAt_)),
      items(std::move(items_)),
      // Sub-orders never carry a status entry.
      currentStatusEntry(details_->kind() == OrderType::order ? std::move(currentStatusEntry_) : std::nullopt),
      full(full_),
      m_details(std::move(details_))
{
}

const MainOrderDetails* OrderEntity::mainDetails() const
{
    return dynamic_cast<const MainOrderDetails*>(m_details.get());
}

const SubOrderDetails* OrderEntity::subDetails() const
{
    return dynamic_cast<const SubOrderDetails*>(m_details.get());
}

OrderStatus OrderEntity::wireStatus() const { return orderStatusFromWire(status); }

bool OrderEntity::isOnSiteDel() const
{
    const auto* main = mainDetails();
    // Debug builds stop here on a sub-order; with asserts off the test below returns false.
    Q_ASSERT(main);
    return main && shippingMethodFromWire(main->shippingMethod) == ShippingMethod::onSiteDelivery;
}

bool OrderEntity::hasAssignedDriver() const
{
    const auto* sub = subDetails();
    return sub && sub->isDriverAssigned();
}

QString OrderEntity::subOrderWireKey() const
{
    // Only a missing qrData falls back to the id, as in suborder-42; an empty text is kept.
    return qrData ? *qrData : QStringLiteral("suborder-") + QString::number(id);
}

std::optional<QString> OrderPaginationEntity::nextCursor() const
{
    return ordersNextCursor ? ordersNextCursor : subOrdersNextCursor;
}

bool OrderPaginationEntity::hasMore() const { return ordersNextCursor || subOrdersNextCursor; }

// Not a sum: with 10 orders and 4 sub-orders this gives 10, while totalForDataset("all") gives 14.
std::optional<qint64> OrderPaginationEntity::total() const { return ordersTotal ? ordersTotal : subOrdersTotal; }

QString OrderPaginationEntity::toString() const
{
    const auto opt = [](const std::optional<QString>& t) { return t ? *t : QStringLiteral("none"); };
    const auto num = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QStringLiteral("none"); };
    // One multi-argument arg call fills all places in a single pass, so a %1 inside a cursor stays
    // as it is.
    return QStringLiteral("OrderPaginationEntity(orders next %1 prev %2 total %3, sub-orders next %4 prev %5 total %6)")
        .arg(opt(ordersNextCursor), opt(ordersPrevCursor), num(ordersTotal), opt(subOrdersNextCursor),
             opt(subOrdersPrevCursor), num(subOrdersTotal));
}

namespace {
bool isOrders(const QString& d) { return d == QLatin1String("orders"); }
bool isSubOrders(const QString& d) { return d == QLatin1String("subOrders") || d == QLatin1String("sub_orders"); }
} // namespace

std::optional<QString> OrderPaginationEntity::cursorFor(const QString& dataset) const
{
    if (isOrders(dataset))
        return ordersNextCursor;
    if (isSubOrders(dataset))
        return subOrdersNextCursor;
    // This covers "all" too, so hasMoreForDataset("all") is false; hasMore answers for both lists.
    return std::nullopt;
}

bool OrderPaginationEntity::hasMoreForDataset(const QString& dataset) const { return cursorFor(dataset).has_value(); }

std::optional<qint64> OrderPaginationEntity::totalForDataset(const QString& dataset) const
{
    if (isOrders(dataset))
        return ordersTotal;
    if (isSubOrders(dataset))
        return subOrdersTotal;
    if (dataset == QLatin1String("all")) {
        // One known total is enough, the other then counting as 0.
        if (!ordersTotal && !subOrdersTotal)
            return std::nullopt;
        return ordersTotal.value_or(0) + subOrdersTotal.value_or(0);
    }
    return std::nullopt;
}

} // namespace tavrin::orders
