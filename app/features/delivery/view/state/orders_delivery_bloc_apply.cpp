// The apply side of the delivery container: one live or answered change at a time, into the
// lists, the counts and the cash figures.
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "features/delivery/data/delivery_log.h"

#include <algorithm>

namespace tavrin::delivery {

namespace {

// The type is matched by substring, case-sensitively, with "deleted" tested before "created". Text
// that holds neither word counts as an update, so an unfamiliar type still passes through the
// update path.
OrderChangeType changeTypeOf(const QString& type)
{
    if (type.contains(QLatin1String("deleted")))
        return OrderChangeType::deleted;
    if (type.contains(QLatin1String("created")))
        return OrderChangeType::created;
    return OrderChangeType::updated;
}

// Where a change is held now, and with which status. An empty optional around the Bucket means not
// held at all, while an empty status inside it means held without a status.
struct Bucket {
    bool inWithAction = false;
    std::optional<QString> status;
};

// Compares like with like: an order with the plain entries by id, a sub-order with the members of
// the groups by id. Sub-orders listed inside an Order are not looked at here; carrierOf finds
// those. withAction is only passed on into the result, so it must name the list that was given.
std::optional<Bucket> bucketIn(const BaseOrders& list, const OrderOrSub& change, bool withAction)
{
    for (const BaseOrder& entry : list) {
        if (const auto* order = std::get_if<Order>(&change)) {
            if (const auto* o = std::get_if<Order>(&entry); o && o->id == order->id)
                return Bucket{withAction, o->status()};
        } else if (const auto* g = std::get_if<SubGroup>(&entry)) {
            const qint64 id = std::get<SubOrder>(change).id;
            for (const SubOrder& sub : g->orders)
                if (sub.id == id)
                    return Bucket{withAction, sub.status()};
        }
    }
    return std::nullopt;
}

// The order that carries a sub-order in its own list: one that lists it, else the on-site order
// of its reference. Such a sub-order is shown through that order, never as a group of its own.
struct Carrier {
    bool inWithAction = false;
    qsizetype index = -1;
    const Order* order = nullptr;
    const SubOrder* held = nullptr; // the sub-order as the order lists it, none when it lists no such id
};

// An order that lists the sub-order wins at once, wherever it stands; a match by reference is only
// remembered and returned after both lists are through. If on-site order R1 does not list
// sub-order 7 but a later order does, the later one is the carrier. The pointers lead into the
// entries of s and hold only as long as those lists do.
std::optional<Carrier> carrierOf(const OrdersDeliveryState& s, const SubOrder& sub)
{
    std::optional<Carrier> byReference;
    for (const bool withAction : {true, false}) {
        const BaseOrders& list = withAction ? s.ordersWithAction : s.ordersWithoutAction;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const auto* o = std::get_if<Order>(&list.at(i));
            if (!o)
                continue;
            for (const SubOrder& listed : o->subOrders)
                if (listed.id == sub.id)
                    return Carrier{withAction, i, o, &listed};
            if (!byReference && o->isOnSite() && o->referenceNumber == sub.orderReferenceNumber)
                byReference = Carrier{withAction, i, o, nullptr};
        }
    }
    return byReference;
}

// Groups are asked before the carrier. A carrier found by reference alone does not count as
// holding the sub-order, because it has no status for that id; a deletion of such a sub-order is
// then dropped as not held.
std::optional<Bucket> statusBucketOf(const OrdersDeliveryState& s, const OrderOrSub& change)
{
    if (auto b = bucketIn(s.ordersWithAction, change, true))
        return b;
    if (auto b = bucketIn(s.ordersWithoutAction, change, false))
        return b;
    if (const auto* sub = std::get_if<SubOrder>(&change))
        if (auto c = carrierOf(s, *sub); c && c->held)
            return Bucket{c->inWithAction, c->held->status()};
    return std::nullopt;
}

// Order ids and sub-order ids are looked up alike, as the stored entries hold them.
std::optional<QDateTime> findUpdatedAtById(const OrdersDeliveryState& s, qint64 id)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction}) {
        for (const BaseOrder& entry : *list) {
            if (const auto* o = std::get_if<Order>(&entry)) {
                if (o->id == id)
                    return o->updatedAt;
            } else {
                for (const SubOrder& sub : std::get<SubGroup>(entry).orders)
                    if (sub.id == id)
                        return sub.updatedAt;
            }
        }
    }
    return std::nullopt;
}

// A sub-order's stored time, also where an order carries it in its own list.
std::optional<QDateTime> storedTimeOf(const OrdersDeliveryState& s, const OrderOrSub& change)
{
    // Searches in the same order as statusBucketOf: the lists' own entries first, then the
    // carrier's list. Nothing is returned for an id that is new to the state, and such a change
    // skips the time check.
    const qint64 id = idOf(change);
    if (auto t = findUpdatedAtById(s, id))
        return t;
    if (const auto* sub = std::get_if<SubOrder>(&change))
        if (auto c = carrierOf(s, *sub); c && c->held)
            return c->held->updatedAt;
    return std::nullopt;
}

const Order* findOrderById(const OrdersDeliveryState& s, qint64 id)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
        for (const BaseOrder& entry : *list)
            if (const auto* o = std::get_if<Order>(&entry); o && o->id == id)
                return o;
    return nullptr;
}

// A text that tells two sub-order lists apart by ids, statuses and order. Sub-order 11 with status
// "ready" and 12 without one give "11:ready,12:". No order and an order without sub-orders both
// give an empty text, and these compare equal.
QString sectionSig(const Order* order)
{
    if (!order)
        return {};
    QStringList parts;
    for (const SubOrder& sub : order->subOrders)
        parts << QString::number(sub.id) + QLatin1Char(':') + sub.status().value_or(QString());
    return parts.join(QLatin1Char(','));
}

using Delta = ListDelta;

// Returns the list without the change and records in delta what left and what came instead. A
// group is never edited in place: taking 11 out of {11, 12} puts the old group in gone and a new
// group {12} in came, while taking 11 out of {11} only fills gone.
BaseOrders removeFrom(const BaseOrders& list, const OrderOrSub& change, Delta& delta)
{
    BaseOrders out;
    if (const auto* order = std::get_if<Order>(&change)) {
        const auto held = [&](const BaseOrders::Entry& e) {
            const auto* o = std::get_if<Order>(e.get());
            return o && o->id == order->id;
        };
        // An order this list does not hold leaves both the list and the delta as they were, so
        // nothing is rebuilt or recounted for it.
        if (std::none_of(list.entries().begin(), list.entries().end(), held))
            return list;
        out.reserve(list.size());
        for (const BaseOrders::Entry& e : list.entries())
            held(e) ? delta.gone.append(e) : out.append(e);
        return out;
    }
    const SubOrder& sub = std::get<SubOrder>(change);
    out.reserve(list.size());
    for (const BaseOrders::Entry& e : list.entries()) {
        const auto* g = std::get_if<SubGroup>(e.get());
        if (!g || g->referenceNumber != sub.orderReferenceNumber) {
            out << e;
            continue;
        }
        SubGroup kept{g->referenceNumber, {}};
        for (const SubOrder& s : g->orders)
            if (s.id != sub.id)
                kept.orders << s;
        // The group has the right reference but not this id, so its own entry is passed on and no
        // change is recorded.
        if (kept.orders.size() == g->orders.size()) {
            out << e;
            continue;
        }
        delta.gone << e;
        if (!kept.orders.isEmpty()) {
            // The delta and the list are given the same entry object, not two equal copies.
            auto entry = std::make_shared<const BaseOrder>(std::move(kept));
            delta.came << entry;
            out << std::move(entry);
        }
    }
    return out;
}

// The applied entry stands first in its list, an updated sub-order first in its group.
BaseOrders upsertInto(const BaseOrders& list, const OrderOrSub& change, Delta& delta)
{
    BaseOrders out;
    out.reserve(list.size() + 1);
    // The new entry goes in front, and any entry with the same id goes to gone instead of the
    // result. The caller therefore need not remove the order from this list first, and must not,
    // or the old entry would be recorded by both steps.
    if (const auto* order = std::get_if<Order>(&change)) {
        auto entry = std::make_shared<const BaseOrder>(*order);
        delta.came << entry;
        out << std::move(entry);
        for (const BaseOrders::Entry& e : list.entries()) {
            const auto* o = std::get_if<Order>(e.get());
            if (!o || o->id != order->id)
                out << e;
            else
                delta.gone << e;
        }
        return out;
    }
    const SubOrder& sub = std::get<SubOrder>(change);
    qsizetype found = -1;
    for (qsizetype i = 0; i < list.size() && found < 0; ++i)
        if (const auto* g = std::get_if<SubGroup>(&list.at(i)); g && g->referenceNumber == sub.orderReferenceNumber)
            found = i;
    // The rebuilt group starts with the changed sub-order, followed by the others in their former
    // order: updating 12 in {11, 12, 13} gives {12, 11, 13}. With no group of that reference yet,
    // the group holds this one sub-order.
    SubGroup group{sub.orderReferenceNumber, {sub}};
    if (found >= 0) {
        delta.gone << list.entryAt(found);
        for (const SubOrder& s : std::get<SubGroup>(list.at(found)).orders)
            if (s.id != sub.id)
                group.orders << s;
    }
    auto entry = std::make_shared<const BaseOrder>(std::move(group));
    delta.came << entry;
    out << std::move(entry);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (i != found)
            out << list.entryAt(i);
    return out;
}

// The carrying order with the sub-order replaced in its place (added at the end when it listed
// none of that id), or dropped on a deletion.
Order carrying(Order order, const SubOrder& sub, bool deleted)
{
    // Works on its own copy of the order, so the state the order came from stays unchanged. A
    // deletion of an id the order does not list returns the copy as it was.
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.subOrders.size() && at < 0; ++i)
        if (order.subOrders.at(i).id == sub.id)
            at = i;
    if (deleted) {
        if (at >= 0)
            order.subOrders.removeAt(at);
    } else if (at >= 0) {
        order.subOrders[at] = sub;
    } else {
        order.subOrders << sub;
    }
    return order;
}

// The kinds are compared before the ids, since an order and a sub-order may have the same number
// without being the same thing.
bool isSelected(const OrdersDeliveryState& s, const OrderOrSub& change)
{
    if (!s.selectedOrder || s.selectedOrder->index() != change.index())
        return false;
    return idOf(*s.selectedOrder) == idOf(change);
}

} // namespace

// Makes the two lists the base that later changes are measured against: the shown list, the wallet
// and the tab counts start from nothing and take in each entry once. The statistics are returned
// rather than stored, so a caller that needs only the base can ignore them.
Statistics OrdersDeliveryBloc::followAfresh(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    m_followedWithAction = withAction;
    m_followedWithoutAction = withoutAction;
    m_shown.clear();
    m_wallet = WalletTally();
    m_tabCounts.start();
    // One pass, each order's status read once for the counts, the tabs and the cash alike.
    Statistics statistics;
    // Plain orders' statuses are counted apart and added at the end: few statuses, many orders.
    std::vector<std::pair<std::optional<QString>, int>> plain;
    for (const bool first : {true, false}) {
        plain.clear();
        for (const BaseOrder& entry : first ? withAction : withoutAction) {
            const auto* order = std::get_if<Order>(&entry);
            // A group has no status of its own here and is passed on with none; together with the
            // on-site orders it is counted through the whole entry below.
            const std::optional<QString> status = order ? order->status() : std::nullopt;
            if (order && !order->isOnSite()) {
                // With 500 plain orders in 4 statuses, this leaves 4 calls to addStatus instead of
                // 500 to add. The tally is cleared for each list, so the two lists stay apart.
                auto it = std::find_if(plain.begin(), plain.end(), [&](const auto& p) { return p.first == status; });
                if (it == plain.end())
                    plain.emplace_back(status, 1);
                else
                    ++it->second;
            } else {
                statistics.add(entry, status, first, 1);
            }
            m_tabCounts.take(entry, status);
            m_wallet.add(entry, status);
        }
        for (const auto& [status, n] : plain)
            statistics.addStatus(status, first, n);
    }
    m_tabCounts.finish(withAction, withoutAction);
    return statistics;
}

// Live changes join the queue as the same event that a finished driver action adds, so both go
// through onApplyOrderChange.
void OrdersDeliveryBloc::onRealTime(const E::RealTime& e, Emitter)
{
    addEvent(*this, E::ApplyOrderChange{e.order, changeTypeOf(e.type), e.oldStatus, e.orderWithAction});
}

// Drops what is not newer, builds both new lists along with their deltas, carries the counts, cash
// and shown list over by those deltas, and emits once. Events for the tab and the selection follow
// the emit, so that their handlers start from the new lists.
void OrdersDeliveryBloc::onApplyOrderChange(const E::ApplyOrderChange& e, Emitter emit)
{
    const OrdersDeliveryState& now = emit.state();
    OrderOrSub entry = e.order;
    const qint64 id = idOf(entry);
    const std::optional<QString> status = statusOf(entry);
    const std::optional<Bucket> bucket = statusBucketOf(now, entry);
    const std::optional<QDateTime> stored = storedTimeOf(now, entry);
    // An older time is dropped. An equal time is dropped only when the status and the sub-order
    // list are the same too: with 10:00 stored, a change of 09:59 goes, and one of 10:00 with
    // another status is applied. Deletions are not held to the time.
    if (e.type != OrderChangeType::deleted && stored) {
        const QDateTime t = updatedAtOf(entry);
        const QString incomingSig = std::holds_alternative<Order>(entry) ? sectionSig(&std::get<Order>(entry)) : QString();
        const bool repeat = t == *stored && bucket && status == bucket->status && incomingSig == sectionSig(findOrderById(now, id));
        if (t < *stored || repeat) {
            deliveryWsLog()([&] { return QStringLiteral("change of #%1 dropped: nothing newer").arg(id); });
            return;
        }
    }
    if (e.type == OrderChangeType::deleted && !bucket) {
        deliveryWsLog()([&] { return QStringLiteral("deletion of #%1 dropped: not held").arg(id); });
        return;
    }
    // An order that arrives without sub-orders takes over those already held under its id, so a
    // change sent without the list does not empty it.
    if (auto* order = std::get_if<Order>(&entry); order && order->subOrders.isEmpty()) {
        if (const Order* held = findOrderById(now, id); held && !held->subOrders.isEmpty())
            order->subOrders = held->subOrders;
    }
    const bool deleted = e.type == OrderChangeType::deleted;
    const auto* sub = std::get_if<SubOrder>(&entry);
    // A sub-order an order carries changes that order's list: no group of its own, no second
    // count; a group the backend listed it in follows the change as well.
    std::optional<Order> carrier;
    bool carrierWithAction = false;
    if (sub) {
        if (const std::optional<Carrier> c = carrierOf(now, *sub)) {
            carrier = carrying(*c->order, *sub, deleted);
            carrierWithAction = c->inWithAction;
        }
    }
    // True when the sub-order also stands in a group. In that case the group is updated beside the
    // carrier; a carried sub-order that is in no group gets none.
    const bool grouped = sub && (bucketIn(now.ordersWithAction, entry, true) || bucketIn(now.ordersWithoutAction, entry, false));
    Delta dw;
    Delta dO;
    // An order that stays goes first of its list, its old entries taken out there in the same
    // pass (upsertInto); the other list only loses them.
    const bool movesFirst = std::holds_alternative<Order>(entry) && !deleted;
    // When order 5 moves from the list without action to the one with action, the old entry goes
    // to dO.gone here and the new one to dw.came in upsertInto. The with-action list is left whole
    // at this step, as upsertInto takes out any old entry itself.
    BaseOrders w = movesFirst && e.orderWithAction ? now.ordersWithAction : removeFrom(now.ordersWithAction, entry, dw);
    BaseOrders o = movesFirst && !e.orderWithAction ? now.ordersWithoutAction : removeFrom(now.ordersWithoutAction, entry, dO);
    if (!deleted && (!carrier || grouped)) {
        if (e.orderWithAction)
            w = upsertInto(w, entry, dw);
        else
            o = upsertInto(o, entry, dO);
    }
    if (carrier) {
        BaseOrders& list = carrierWithAction ? w : o;
        Delta& delta = carrierWithAction ? dw : dO;
        // The carrier is looked up again by id, because the removal and the insertion above may
        // have shifted the index that carrierOf found.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (const auto* held = std::get_if<Order>(&list.at(i)); held && held->id == carrier->id) {
                // The old entry has to be recorded before replace puts the new one at the same
                // index.
                delta.gone << list.entryAt(i);
                list.replace(i, *carrier);
                delta.came << list.entryAt(i);
                break;
            }
    }
    OrdersDeliveryState s = now;
    // The counts, the cash figures and the shown list follow the entries that changed.
    if (!now.ordersWithAction.isSharedWith(m_followedWithAction) || !now.ordersWithoutAction.isSharedWith(m_followedWithoutAction))
        (void)followAfresh(now.ordersWithAction, now.ordersWithoutAction);
    s.statistics = now.statistics.adjusted(dw.gone, dw.came, dO.gone, dO.came);
    m_tabCounts.follow(dw, dO, w, o);
    s.tabCounts = m_tabCounts.counts();
    // A replaced entry is in both gone and came, so its old amount is taken off and its new one
    // added, and untouched entries are not read.
    for (const Delta* d : {&dw, &dO}) {
        for (const BaseOrder& gone : d->gone)
            m_wallet.add(gone, -1);
        for (const BaseOrder& came : d->came)
            m_wallet.add(came);
    }
    s.walletBalance = m_wallet.result(now.walletBalance, w, o);
    m_shown.follow(now, entry, w, o, dw, dO);
    // The new lists are remembered before they are moved into the state, so that the next change
    // can recognise them and skip the rebuild.
    m_followedWithAction = w;
    m_followedWithoutAction = o;
    s.ordersWithAction = std::move(w);
    s.ordersWithoutAction = std::move(o);
    const QJsonValue tabValue = s.filteredStatus.value(QLatin1String("en"));
    // The tab is applied again only if the change can touch it: it is the tab for all, or it names
    // the new or the old status. An order going from "ready" to "delivered" concerns the "ready"
    // tab through oldStatus. A tab without an "en" value is left alone.
    const bool reapply = !tabValue.isUndefined() && !tabValue.isNull()
        && (tabValue.toString() == allStatusTab().value(QLatin1String("en")).toString() || tabValue.toString() == status
            || (e.oldStatus && tabValue.toString() == *e.oldStatus));
    const bool selected = isSelected(s, entry);
    // An open order whose sub-order changed shows its list as it is now.
    const bool carrierSelected = carrier && !selected && isSelected(s, OrderOrSub{*carrier});
    // Copied out, like the two selection checks above, because s is moved away by the emit.
    const StatusTab tab = s.filteredStatus;
    emit(std::move(s));
    deliveryWsLog()([&] { return QStringLiteral("change of #%1 applied (%2)").arg(id).arg(toString(e.type)); });
    if (reapply)
        addEvent(*this, E::FilteredStatus{tab, false});
    if (selected)
        addEvent(*this, E::SelectOrder{entry});
    else if (carrierSelected)
        addEvent(*this, E::SelectOrder{OrderOrSub{*carrier}});
}

} // namespace tavrin::delivery
