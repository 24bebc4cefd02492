/*
 * Builds the text form of the events and of the parameter records they carry. Each toString here
 * formats its fields and passes them to name, which adds the event's prefix and brackets. Search
 * texts go through hiddenText, filter values through describeFilterValues, and the completion code
 * appears only as a length. Optional fields that are unset print as "null".
 */
#include "features/orders/view/state/orders_event.h"

#include "core/state/hidden_text.h"

#include <QJsonDocument>
#include <QStringList>

namespace tavrin::orders {

namespace {

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// Compact JSON stays on one line, which keeps an event's text on one line too.
QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
QString compact(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// Unset counts print as "null" and an empty map as "{}", so the two can be told apart. A single
// count of 3 prints as "{pending: 3}".
QString describeStatusCounts(const std::optional<StatusCounts>& counts)
{
    if (!counts)
        return QStringLiteral("null");
    QStringList parts;
    for (auto it = counts->cbegin(); it != counts->cend(); ++it)
        parts << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// For "resendOtp" and "orderId: 7" this gives "OrdersEvent.resendOtp(orderId: 7)". The parts are
// joined with + rather than arg, so a percent sign inside fields is left as it is.
QString name(const char* union_, const QString& fields)
{
    return QStringLiteral("OrdersEvent.") + QLatin1String(union_) + QLatin1Char('(') + fields + QLatin1Char(')');
}

} // namespace

// The number goes in first, then both texts in one arg call. Chained calls would let a "%3" inside
// availability be taken for the place of the items.
QString describeParams(const ConfirmAvailabilityParams& p)
{
    return QStringLiteral("ConfirmAvailabilityParams(orderId: %1, availability: %2, items: %3)")
        .arg(p.orderId)
        .arg(p.availability, compact(p.items));
}

QString describeParams(const CreateSubOrdersParams& p)
{
    // Each draft is printed as its own JSON object, in list order.
    QStringList drafts;
    for (const auto& d : p.subOrders)
        drafts << compact(d.toJson());
    return QStringLiteral("CreateSubOrdersParams(orderId: %1, subOrders: [%2])").arg(p.orderId).arg(drafts.join(QStringLiteral(", ")));
}

// A code of six characters prints as "<6ch>".
QString describeParams(const CompleteOrderParams& p)
{
    // The code is a secret: its length only.
    return QStringLiteral("CompleteOrderParams(orderId: %1, otp: <%2ch>)").arg(p.orderId).arg(p.otp.size());
}

QString describeParams(const AssignDriverParams& p) { return QStringLiteral("AssignDriverParams(body: %1)").arg(compact(p.body)); }

using E = OrdersEvent;

QString E::SelectDataset::toString() const { return name("selectDataset", QStringLiteral("dataset: ") + orders::toString(dataset)); }
QString E::SelectTab::toString() const { return name("selectTab", QStringLiteral("tab: ") + tab); }
QString E::SetView::toString() const { return name("setView", QStringLiteral("view: ") + orders::toString(view)); }

// Prints the fields as they were sent: an unset dataset or tab shows as "null", not as the active
// one it stands for.
QString E::LoadTab::toString() const
{
    return name("loadTab", QStringLiteral("dataset: %1, tab: %2, refresh: %3")
                               .arg(dataset ? orders::toString(*dataset) : QStringLiteral("null"), describeOptional(tab),
                                    boolText(refresh)));
}

QString E::LoadMore::toString() const
{
    return name("loadMore", QStringLiteral("dataset: %1, tab: %2")
                                .arg(dataset ? orders::toString(*dataset) : QStringLiteral("null"), describeOptional(tab)));
}

QString E::SearchOrders::toString() const { return name("searchOrders", QStringLiteral("query: ") + hiddenText(query)); }

QString E::SeedSearched::toString() const
{
    // Gives only the number of orders in the page, which keeps the text short and leaves their
    // contents out.
    const QString resp = response ? QStringLiteral("OrderResponseEntity(orders: %1)").arg(response->orders.size())
                                  : QStringLiteral("null");
    return name("seedSearched", QStringLiteral("query: %1, response: %2").arg(hiddenText(query), resp));
}

QString E::SetFilterValue::toString() const
{
    // Wraps the value in a map with a one-letter key to reuse the filter printing with its hiding
    // of texts.
    FilterValues one;
    one.insert(QStringLiteral("v"), value);
    QString v = describeFilterValues(one);
    // Cuts off "{v: " (4 characters) and "}" (1), hence size minus 5. For true, "{v: true}" has 9
    // characters, and mid(4, 4) leaves "true". The offsets depend on the key being one letter
    // long.
    v = v.mid(4, v.size() - 5); // the value alone, printed like any filter value
    return name("setFilterValue", QStringLiteral("key: %1, value: %2").arg(key, v));
}

QString E::SetFilters::toString() const { return name("setFilters", QStringLiteral("values: ") + describeFilterValues(values)); }
QString E::SelectOrder::toString() const { return name("selectOrder", QStringLiteral("order: ") + describeOrder(order)); }

QString E::LoadOrderDetail::toString() const
{
    // The numeric id is filled in first, then the two texts together, so neither text is searched
    // for place markers.
    return name("loadOrderDetail",
                QStringLiteral("orderId: %1, orderType: %2, seed: %3").arg(orderId).arg(orderType, describeOrder(seed)));
}

QString E::RealtimeChanges::toString() const
{
    // All five texts go into a single arg call, so their order must follow the numbers in the
    // pattern.
    return name("realtimeChanges", QStringLiteral("type: %1, order: %2, orderId: %3, oldStatus: %4, statusCounts: %5")
                                       .arg(type, describeOrder(order),
                                            orderId ? QString::number(*orderId) : QStringLiteral("null"),
                                            describeOptional(oldStatus), describeStatusCounts(statusCounts)));
}

QString E::RealtimeChangesBatch::toString() const
{
    // Keeps the order of the changes. Each part is a complete event text with its own
    // "OrdersEvent.realtimeChanges(" prefix.
    QStringList parts;
    for (const RealtimeChanges& c : changes)
        parts << c.toString();
    return name("realtimeChangesBatch", QStringLiteral("changes: [%1]").arg(parts.join(QStringLiteral(", "))));
}

QString E::ConfirmAvailability::toString() const
{
    // The parameters hold JSON that may contain percent signs; passing both texts in one call
    // keeps these from being read as place markers.
    return name("confirmAvailability", QStringLiteral("params: %1, oldStatus: %2").arg(describeParams(params), oldStatus));
}

QString E::CreateSubOrders::toString() const
{
    return name("createSubOrders", QStringLiteral("params: %1, oldStatus: %2").arg(describeParams(params), oldStatus));
}

QString E::ReceivingLocationsRequested::toString() const
{
    return name("receivingLocationsRequested", QStringLiteral("refresh: ") + boolText(refresh));
}

QString E::DriverCountsRequested::toString() const
{
    return name("driverCountsRequested", QStringLiteral("refresh: ") + boolText(refresh));
}

QString E::SetOrderReadyForPickup::toString() const
{
    // A number cannot contain a place marker, so chaining is harmless here, with the status text
    // coming last.
    return name("setOrderReadyForPickup", QStringLiteral("orderId: %1, oldStatus: %2").arg(orderId).arg(oldStatus));
}

QString E::CompleteOrder::toString() const
{
    // The completion code stays out of the text because describeParams for this record prints its
    // length only.
    return name("completeOrder", QStringLiteral("params: %1, oldStatus: %2").arg(describeParams(params), oldStatus));
}

QString E::ResendOtp::toString() const { return name("resendOtp", QStringLiteral("orderId: %1").arg(orderId)); }

QString E::SetSubOrderReadyForPickup::toString() const
{
    return name("setSubOrderReadyForPickup", QStringLiteral("orderId: %1, oldStatus: %2").arg(orderId).arg(oldStatus));
}

QString E::ReturnOrder::toString() const
{
    return name("returnOrder", QStringLiteral("orderId: %1, oldStatus: %2").arg(orderId).arg(oldStatus));
}

QString E::AssignDriver::toString() const
{
    // The request body is printed whole, as compact JSON.
    return name("assignDriver", QStringLiteral("params: %1, oldStatus: %2").arg(describeParams(params), oldStatus));
}

QString E::GetDrivers::toString() const
{
    // The driver search is typed text as well, so it is hidden like the order search.
    return name("getDrivers", QStringLiteral("search: %1, initialize: %2").arg(hiddenText(search), boolText(initialize)));
}

} // namespace tavrin::orders
