/*
 * Turns the delivery screens' state into text and answers questions about it: which statuses count
 * as with-action, which destinations and pickup places can be offered as filters, how many filter
 * values are chosen. Each toString builds on those of its parts, so the whole state's text pulls
 * in the lists, the running action, the wallet and the filters. Nothing here changes a state in
 * place: failedWith works on a copy, and the two filter sources walk both order lists through
 * eachLocation.
 */
#include "features/delivery/view/state/orders_delivery_state.h"

#include <QJsonDocument>
#include <QStringList>

namespace tavrin::delivery {

OrdersDeliveryState::OrdersDeliveryState() = default;
OrdersDeliveryState::OrdersDeliveryState(const OrdersDeliveryState&) = default;
OrdersDeliveryState::OrdersDeliveryState(OrdersDeliveryState&&) noexcept = default;
OrdersDeliveryState& OrdersDeliveryState::operator=(const OrdersDeliveryState&) = default;
OrdersDeliveryState& OrdersDeliveryState::operator=(OrdersDeliveryState&&) noexcept = default;
OrdersDeliveryState::~OrdersDeliveryState() = default;

namespace {

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

QString failureText(const session::FailureRef& f) { return f ? f->toString() : QStringLiteral("null"); }

// std::set iterates in sorted order, so equal sets give equal text whatever the order of
// insertion. An empty set gives {}, and two values a and b give {a, b}.
template <class T, class F>
QString setText(const std::set<T>& s, F name)
{
    QStringList parts;
    for (const T& v : s)
        parts << name(v);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString entryText(const std::optional<OrderOrSub>& e)
{
    if (!e)
        return QStringLiteral("null");
    return std::visit([](const auto& v) { return v.toString(); }, *e);
}

// Every entry's drop-off and pickup locations, with-action list first, in list order.
template <class F>
void eachLocation(const OrdersDeliveryState& s, F visit)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction}) {
        for (const BaseOrder& entry : *list) {
            if (const auto* o = std::get_if<Order>(&entry)) {
                visit(o->shipping);
            } else {
                // A group's shipping is read from its sub-orders, so a group with none causes no
                // visit. std::get throws if BaseOrder ever holds a third type.
                for (const SubOrder& sub : std::get<SubGroup>(entry).orders)
                    visit(sub.shipping);
            }
        }
    }
}

} // namespace

QString OrdersListState::toString() const
{
    switch (kind) {
    case Kind::initial:
        return QStringLiteral("OrdersListState.initial(isSearch: %1)").arg(flag(isSearch));
    case Kind::loading:
        return QStringLiteral("OrdersListState.loading()");
    case Kind::loaded:
        return QStringLiteral("OrdersListState.loaded(list: %1)").arg(describeList(list));
    case Kind::error:
        break;
    }
    return QStringLiteral("OrdersListState.error(failure: %1)").arg(failureText(failure));
}

// The enum value is the index into names, so the texts must stay in the order of DeliveryAction:
// completeOrder has value 5 and reads names[5]. A new enumerator needs its text at the same
// position.
QString toString(DeliveryAction a)
{
    static const char* names[] = {"none", "scanOrder", "scanSubOrder", "assignSubOrder", "uploadSubPod",
                                  "completeOrder", "markAsPaid", "setOnTheWay", "deliveryIssue", "resendCustomerOtp"};
    return QStringLiteral("DeliveryAction.") + QLatin1String(names[static_cast<int>(a)]);
}

OperationFlow OperationFlow::loading(DeliveryAction a, QString target)
{
    OperationFlow f;
    f.kind = Kind::loading;
    f.action = a;
    f.target = std::move(target);
    return f;
}

// Starts from the loading value so that action and target are filled in one place; failure and
// icon keep their empty defaults.
OperationFlow OperationFlow::loaded(DeliveryAction a, QString target, std::optional<DriverActionResponse> resp,
                                    std::optional<OrderOrSub> updated, bool triggerOnDashboard)
{
    OperationFlow f = loading(a, std::move(target));
    f.kind = Kind::loaded;
    f.resp = std::move(resp);
    f.updatedOrder = std::move(updated);
    f.triggerOnDashboard = triggerOnDashboard;
    return f;
}

OperationFlow OperationFlow::failed(DeliveryAction a, QString target, Failure failure, bool triggerOnDashboard)
{
    OperationFlow f = loading(a, std::move(target));
    f.kind = Kind::failure;
    // The icon is copied out before the next line moves the failure away; read afterwards, it
    // would come from a moved-from object.
    f.icon = failure.icon;
    f.failure = session::share(std::move(failure));
    f.triggerOnDashboard = triggerOnDashboard;
    return f;
}

QString OperationFlow::toString() const
{
    // delivery:: is needed because the member toString hides the free one inside this class.
    // Passing both strings in one arg() call fills the markers in one pass, so a %1 inside target
    // is kept as text.
    const QString of = QStringLiteral("action: %1, target: %2").arg(delivery::toString(action), target);
    switch (kind) {
    case Kind::idle:
        return QStringLiteral("OperationFlow.idle()");
    case Kind::loading:
        return QStringLiteral("OperationFlow.loading(%1)").arg(of);
    case Kind::loaded:
        return QStringLiteral("OperationFlow.loaded(%1, resp: %2, updatedOrder: %3, triggerOnDashboard: %4)")
            .arg(of, resp ? resp->toString() : QStringLiteral("null"), entryText(updatedOrder), flag(triggerOnDashboard));
    case Kind::failure:
        break;
    }
    return QStringLiteral("OperationFlow.failure(%1, failure: %2, icon: %3, triggerOnDashboard: %4)")
        .arg(of, failureText(failure), icon ? QString::number(int(*icon)) : QStringLiteral("null"), flag(triggerOnDashboard));
}

QString WalletSection::toString() const
{
    // The numbers become strings first because the many-argument arg() takes strings.
    // QString::number keeps six significant digits by default, so a cash of 12345.67 reads
    // 12345.7.
    return QStringLiteral("WalletSection(transactions: %1, balance: %2, cash: %3, credit: %4, isTransferring: %5, "
                          "transferResp: %6, transferError: %7)")
        .arg(transactions.toString(), balance, QString::number(cash), QString::number(credit), flag(isTransferring),
             transferResp ? transferResp->toString() : QStringLiteral("null"), failureText(transferError));
}

// Counts chosen values, not groups of filters: two kinds and one location give 3. isActive() rests
// on this sum, so a new filter set must be added here to count.
int OrderFilters::activeCount() const
{
    return int(kinds.size() + payments.size() + locations.size() + responsibleLocations.size() + statuses.size());
}

QString OrderFilters::toString() const
{
    auto same = [](const QString& v) { return v; };
    return QStringLiteral("OrderFilters(kinds: %1, payments: %2, locations: %3, responsibleLocations: %4, statuses: %5)")
        .arg(setText(kinds, [](OrderKind k) { return k == OrderKind::order ? QStringLiteral("OrderKind.order") : QStringLiteral("OrderKind.sub"); }),
             setText(payments, [](OrderPaymentFilter p) {
                 return p == OrderPaymentFilter::cod ? QStringLiteral("OrderPaymentFilter.cod") : QStringLiteral("OrderPaymentFilter.prepaid");
             }),
             setText(locations, same), setText(responsibleLocations, same), setText(statuses, same));
}

QString toString(OrderTarget t)
{
    return t == OrderTarget::all ? QStringLiteral("OrderTarget.all") : QStringLiteral("OrderTarget.selectedStatus");
}

QString toString(OrderChangeType t)
{
    switch (t) {
    case OrderChangeType::created:
        return QStringLiteral("OrderChangeType.created");
    case OrderChangeType::deleted:
        return QStringLiteral("OrderChangeType.deleted");
    case OrderChangeType::updated:
        break;
    }
    return QStringLiteral("OrderChangeType.updated");
}

// Must spell the key just as DeliveryDestinationFilterOption::key() does, since
// OrderFilters::locations holds texts of this form. With English names, a key does not depend on
// the shown language.
QString destinationKey(const ShippingLocation& location)
{
    return location.address.city.englishName + QLatin1Char('|') + location.address.district.englishName;
}

bool OrdersDeliveryState::isWithActionStatus(const std::optional<QString>& status) const
{
    if (!status || status->isEmpty())
        return true;
    // Only the wanted text is trimmed, but both sides are lowercased, so " Delivered " finds a tab
    // whose "en" is "delivered". The first tab that matches decides, even if a later one has the
    // same name.
    const QString wanted = status->trimmed().toLower();
    for (const StatusTab& tab : statuses) {
        if (tab.value(QLatin1String("en")).toString().toLower() == wanted)
            return tab.value(QLatin1String("type")).toString() == QLatin1String("with_action");
    }
    return true;
}

QList<DeliveryDestinationFilterOption> OrdersDeliveryState::availableDestinations() const
{
    QList<DeliveryDestinationFilterOption> out;
    QSet<QString> seen;
    eachLocation(*this, [&](const Shipping& shipping) {
        const Address& a = shipping.dropoffLocation.address;
        // A destination needs both English names: with one missing, the key would be half empty,
        // as in "Jeddah|", and distinct places would share it.
        if (a.city.englishName.isEmpty() || a.district.englishName.isEmpty())
            return;
        DeliveryDestinationFilterOption option{a.city, a.district};
        if (!seen.contains(option.key())) {
            seen.insert(option.key());
            out << option;
        }
    });
    return out;
}

// Duplicates are judged by the pickup id alone, so when two entries carry the same id with
// different names, the first one met is offered. The id is what OrderFilters::responsibleLocations
// stores as text.
QList<ShippingLocation> OrdersDeliveryState::availableResponsibleLocations() const
{
    QList<ShippingLocation> out;
    QSet<qint64> seen;
    eachLocation(*this, [&](const Shipping& shipping) {
        if (!seen.contains(shipping.pickupLocation.id)) {
            seen.insert(shipping.pickupLocation.id);
            out << shipping.pickupLocation;
        }
    });
    return out;
}

OrdersDeliveryState OrdersDeliveryState::failedWith(Failure f) const
{
    OrdersDeliveryState s = *this;
    s.activeOrders = OrdersListState::error(std::move(f));
    return s;
}

// tabCounts and customerOtpOrderId are not written, so two states that differ just there print
// alike although operator== tells them apart.
QString OrdersDeliveryState::toString() const
{
    QStringList tabs;
    for (const StatusTab& t : statuses)
        tabs << json(t);
    // The first arg() call fills the nine lowest markers, %1 to %9; the second then takes the
    // lowest ones left, so walletBalance goes to %10 and filters to %14. The order of the
    // arguments has to follow the numbers.
    return QStringLiteral("OrdersDeliveryState(activeOrders: %1, orderSelect: %2, selectedOrder: %3, activeSearch: %4, "
                          "filteredStatus: %5, ordersWithAction: %6, ordersWithoutAction: %7, statuses: [%8], "
                          "statistics: %9, walletBalance: %10, action: %11, customerOtp: %12, wallet: %13, filters: %14)")
        .arg(activeOrders.toString(), orderSelect.toString(), entryText(selectedOrder), flag(activeSearch),
             json(filteredStatus), describeList(ordersWithAction), describeList(ordersWithoutAction), tabs.join(QStringLiteral(", ")),
             statistics.toString())
        .arg(walletBalance.toString(), action.toString(), customerOtp ? maskedCode(*customerOtp) : QStringLiteral("null"),
             wallet.toString(), filters.toString());
}

} // namespace tavrin::delivery
