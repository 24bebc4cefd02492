#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "features/delivery/data/delivery_log.h"
#include "core/networking/reachability_monitor.h"

namespace tavrin::delivery {

namespace {

OrderChangeType changeTypeOf(const QString& type)
{
    if (type.contains(QLatin1String("deleted")))
        return OrderChangeType::deleted;
    if (type.contains(QLatin1String("created")))
        return OrderChangeType::created;
    return OrderChangeType::updated;
}

struct Bucket {
    bool inWithAction = false;
    std::optional<QString> status;
};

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

std::optional<Bucket> statusBucketOf(const OrdersDeliveryState& s, const OrderOrSub& change)
{
    if (auto b = bucketIn(s.ordersWithAction, change, true))
        return b;
    return bucketIn(s.ordersWithoutAction, change, false);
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

const Order* findOrderById(const OrdersDeliveryState& s, qint64 id)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
        for (const BaseOrder& entry : *list)
            if (const auto* o = std::get_if<Order>(&entry); o && o->id == id)
                return o;
    return nullptr;
}

QString sectionSig(const Order* order)
{
    if (!order)
        return {};
    QStringList parts;
    for (const SubOrder& sub : order->subOrders)
        parts << QString::number(sub.id) + QLatin1Char(':') + sub.status().value_or(QString());
    return parts.join(QLatin1Char(','));
}

BaseOrders removeFrom(BaseOrders list, const OrderOrSub& change)
{
    if (const auto* order = std::get_if<Order>(&change)) {
        list.removeIf([&](const BaseOrder& e) {
            const auto* o = std::get_if<Order>(&e);
            return o && o->id == order->id;
        });
        return list;
    }
    const SubOrder& sub = std::get<SubOrder>(change);
    BaseOrders out;
    for (const BaseOrder& e : list) {
        const auto* g = std::get_if<SubGroup>(&e);
        if (!g || g->referenceNumber != sub.orderReferenceNumber) {
            out << e;
            continue;
        }
        SubGroup kept{g->referenceNumber, {}};
        for (const SubOrder& s : g->orders)
            if (s.id != sub.id)
                kept.orders << s;
        if (!kept.orders.isEmpty())
            out << kept;
    }
    return out;
}

// The applied entry stands first in its list, an updated sub-order first in its group.
BaseOrders upsertInto(const BaseOrders& list, const OrderOrSub& change)
{
    BaseOrders out;
    if (const auto* order = std::get_if<Order>(&change)) {
        out << *order;
        for (const BaseOrder& e : list) {
            const auto* o = std::get_if<Order>(&e);
            if (!o || o->id != order->id)
                out << e;
        }
        return out;
    }
    const SubOrder& sub = std::get<SubOrder>(change);
    qsizetype found = -1;
    for (qsizetype i = 0; i < list.size() && found < 0; ++i)
        if (const auto* g = std::get_if<SubGroup>(&list.at(i)); g && g->referenceNumber == sub.orderReferenceNumber)
            found = i;
    SubGroup group{sub.orderReferenceNumber, {sub}};
    if (found >= 0)
        for (const SubOrder& s : std::get<SubGroup>(list.at(found)).orders)
            if (s.id != sub.id)
                group.orders << s;
    out << group;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (i != found)
            out << list.at(i);
    return out;
}

bool isSelected(const OrdersDeliveryState& s, const OrderOrSub& change)
{
    if (!s.selectedOrder || s.selectedOrder->index() != change.index())
        return false;
    return idOf(*s.selectedOrder) == idOf(change);
}

} // namespace

L10nText flashText(const QJsonObject& message, bool isError)
{
    auto entry = [&](const char* code) -> std::optional<QString> {
        const QJsonValue v = message.value(QLatin1String(code));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return v.toString().trimmed();
    };
    const QString en = entry("en").value_or(QString());
    const QString ar = entry("ar").value_or(en);
    return L10nText{en.isEmpty() ? (isError ? QStringLiteral("Something went wrong!") : QStringLiteral("Done")) : en,
                    ar.isEmpty() ? (isError ? QStringLiteral("حدث خطأ ما !") : QStringLiteral("تم")) : ar};
}

OrdersDeliveryBloc::OrdersDeliveryBloc(DeliveryUseCases useCases, std::shared_ptr<session::AppSessionBloc> session,
                                       std::shared_ptr<DeliveryRealtimeService> realtime,
                                       std::shared_ptr<net::ReachabilityMonitor> reachability, std::shared_ptr<TimerFactory> timers,
                                       DeliveryEffects effects, QObject* parent)
    : Bloc(OrdersDeliveryState{}, QStringLiteral("OrdersDeliveryBloc"), parent), m_useCases(std::move(useCases)),
      m_session(std::move(session)), m_realtime(std::move(realtime)), m_reachability(std::move(reachability)),
      m_timers(std::move(timers)), m_effects(std::move(effects))
{
    if (m_realtime)
        m_realtimeSubscription = m_realtime->listen([this](const DeliveryRealtimeMessage& m) { onRealtimeMessage(m); });
    if (m_reachability)
        m_connectionListener = QObject::connect(m_reachability.get(), &net::ReachabilityMonitor::statusChanged, this,
                                                [this](bool connected) { onReachability(connected); });
    registerHandlers();
    if (m_session) {
        m_registered = true;
        m_session->registerResettable(this);
    }
}

OrdersDeliveryBloc::~OrdersDeliveryBloc() { shutDown(); }

void OrdersDeliveryBloc::shutDown()
{
    if (m_registered && m_session)
        m_session->unregisterResettable(this);
    m_registered = false;
    if (m_landingTimer)
        m_landingTimer->stop();
    m_realtimeSubscription.cancel();
    QObject::disconnect(m_connectionListener);
    close();
}

void OrdersDeliveryBloc::registerHandlers()
{
    auto slot = [](auto field) {
        return [field](OrdersDeliveryState s, const Failure& f) {
            field(s, f);
            return s;
        };
    };
    const FailSlot listFails = slot([](OrdersDeliveryState& s, const Failure& f) { s.activeOrders = OrdersListState::error(f); });
    const FailSlot walletFails =
        slot([](OrdersDeliveryState& s, const Failure& f) { s.wallet.transactions = PagedAsync<Transaction>::error(f); });
    const FailSlot transferFails = slot([](OrdersDeliveryState& s, const Failure& f) {
        s.wallet.isTransferring = false;
        s.wallet.transferError = session::share(f);
    });

    on<E::Initialize>([this](const E::Initialize& e, Emitter emit) { onInitialize(e, emit); });
    on<E::ListActiveOrders>([this](const E::ListActiveOrders& e, Emitter emit) { return onListActiveOrders(e, emit); },
                            EventPolicy::Restartable, listFails);
    on<E::SearchOrder>([this](const E::SearchOrder& e, Emitter emit) { return onSearchOrder(e, emit); }, std::nullopt, listFails);
    on<E::ReturnLocalList>([this](const E::ReturnLocalList& e, Emitter emit) { onReturnLocalList(e, emit); });
    on<E::RealTime>([this](const E::RealTime& e, Emitter emit) { onRealTime(e, emit); });
    on<E::ApplyOrderChange>([this](const E::ApplyOrderChange& e, Emitter emit) { onApplyOrderChange(e, emit); });
    on<E::SelectOrder>([this](const E::SelectOrder& e, Emitter emit) { onSelectOrder(e, emit); });
    on<E::FilteredStatus>([this](const E::FilteredStatus& e, Emitter emit) { onFilteredStatus(e, emit); });
    on<E::ApplyFilters>([this](const E::ApplyFilters& e, Emitter emit) { onApplyFilters(e, emit); });
    on<E::ScanOrder>([this](const E::ScanOrder& e, Emitter emit) {
        auto uc = m_useCases.scanOrder;
        return runOp(emit, DeliveryAction::scanOrder, e.orderId, [uc, code = e.orderId] { return (*uc)(code); }, {});
    });
    on<E::AssignPartialOrder>([this](const E::AssignPartialOrder& e, Emitter emit) {
        auto uc = m_useCases.assignPartialOrder;
        AssignSubOrderParams p{e.orderId, e.isOnsite};
        return runOp(emit, DeliveryAction::assignSubOrder, QString::number(e.orderId), [uc, p] { return (*uc)(p); }, {});
    });
    on<E::UploadPod>([](const E::UploadPod&, Emitter) {});
    on<E::UploadPartialOrderPod>([this](const E::UploadPartialOrderPod& e, Emitter emit) {
        const bool photo = !e.params.filePath.isEmpty() || !e.params.imageBase64.isEmpty();
        OpCall call;
        if (photo && m_useCases.orderUploadPod)
            call = [uc = m_useCases.orderUploadPod, p = e.params] { return (*uc)(p); };
        else
            call = [uc = m_useCases.partialOrderUploadPod, p = e.params] { return (*uc)(p); };
        return runOp(emit, DeliveryAction::uploadSubPod, QString::number(e.params.id), std::move(call),
                     {e.previousStatus, e.returnToDashboard, false});
    });
    on<E::CompleteOrder>([this](const E::CompleteOrder& e, Emitter emit) { return onCompleteOrder(e, emit); });
    on<E::MarkAsPaid>([this](const E::MarkAsPaid& e, Emitter emit) {
        auto uc = m_useCases.markAsPaid;
        return runOp(emit, DeliveryAction::markAsPaid, QString::number(e.params.orderId), [uc, p = e.params] { return (*uc)(p); }, {});
    });
    on<E::SetOnTheWay>([this](const E::SetOnTheWay& e, Emitter emit) {
        auto uc = m_useCases.setOnTheWay;
        return runOp(emit, DeliveryAction::setOnTheWay, QString::number(e.orderId), [uc, id = e.orderId] { return (*uc)(id); },
                     {e.previousStatus, false, true});
    });
    on<E::ScanSubOrder>([this](const E::ScanSubOrder& e, Emitter emit) {
        auto uc = m_useCases.scanSubOrder;
        return runOp(emit, DeliveryAction::scanSubOrder, e.orderId, [uc, code = e.orderId] { return (*uc)(code); }, {});
    });
    on<E::DeliveryIssue>([this](const E::DeliveryIssue& e, Emitter emit) {
        auto uc = m_useCases.reportDeliveryIssue;
        return runOp(emit, DeliveryAction::deliveryIssue, e.params.orderId, [uc, p = e.params] { return (*uc)(p); },
                     {e.previousStatus, true, false});
    });
    on<E::SendOtp>([this](const E::SendOtp& e, Emitter emit) { onSendOtp(e, emit); });
    on<E::ResendCustomerOtp>([this](const E::ResendCustomerOtp& e, Emitter emit) { return onResendCustomerOtp(e, emit); });
    on<E::ReInitialize>([](const E::ReInitialize&, Emitter emit) {
        OrdersDeliveryState s = emit.state();
        s.action = OperationFlow::idle();
        emit(std::move(s));
    });
    on<E::LoadWallet>([this](const E::LoadWallet&, Emitter emit) { return loadWallet(PageMode::refresh, emit); }, std::nullopt,
                      walletFails);
    on<E::LoadMoreWallet>([this](const E::LoadMoreWallet&, Emitter emit) { return loadWallet(PageMode::loadMore, emit); });
    on<E::TransferWallet>([this](const E::TransferWallet& e, Emitter emit) { return onTransferWallet(e, emit); }, std::nullopt,
                          transferFails);
}

void OrdersDeliveryBloc::onRealtimeMessage(const DeliveryRealtimeMessage& m)
{
    if (m.isSubOrder) {
        add(E::RealTime{m.oldStatus, m.orderWithAction, m.order, m.type});
    } else {
        // An order's own status says whether it waits for the driver; the frame's flag is not read.
        std::optional<QString> old = m.oldStatus;
        if (old == QStringLiteral("ready for pickup"))
            old.reset();
        add(E::RealTime{old, state().isWithActionStatus(statusOf(m.order)), m.order, m.type});
    }
    refreshLandingOrders();
}

void OrdersDeliveryBloc::onReachability(bool connected)
{
    if (connected && m_wasOffline) {
        add(E::Initialize{true, {OrderTarget::all}});
        add(E::ListActiveOrders{});
    }
    m_wasOffline = !connected;
}

void OrdersDeliveryBloc::refreshLandingOrders()
{
    if (isClosed())
        return;
    m_landing.m_loading = true;
    Q_EMIT m_landing.changed();
    if (!m_landingTimer) {
        m_landingTimer = m_timers->create();
        m_landingTimer->setSingleShot(true);
        QObject::connect(m_landingTimer.get(), &Timer::timeout, this, [this] { runDetached(refreshPreview(m_generation)); });
    }
    m_landingTimer->stop();
    m_landingTimer->start(kPreviewDelayMs);
}

QCoro::Task<> OrdersDeliveryBloc::refreshPreview(quint64 generation)
{
    QPointer<OrdersDeliveryBloc> self(this);
    auto call = (*m_useCases.activeOrders)();
    Result<OrderResponseEntity> reply = co_await std::move(call);
    // A reset meanwhile owns the preview now.
    if (!self || generation != m_generation)
        co_return;
    if (reply) {
        BaseOrders kept;
        for (const BaseOrder& entry : reply->allOrdersWithAction) {
            const auto* g = std::get_if<SubGroup>(&entry);
            if (!g || !g->orders.isEmpty())
                kept << entry;
        }
        m_landing.m_hasMore = kept.size() > LandingPreview::kShown;
        m_landing.m_total = int(kept.size());
        m_landing.m_orders = kept.mid(0, LandingPreview::kShown);
    }
    m_landing.m_loading = false;
    Q_EMIT m_landing.changed();
}

void OrdersDeliveryBloc::onSessionReset(bool hasActiveSession)
{
    add(E::Initialize{true, {OrderTarget::all}});
    // The reset's own Initialize runs later; a preview answer arriving before it is dropped too.
    ++m_generation;
    if (m_landingTimer)
        m_landingTimer->stop();
    m_landing.m_orders.clear();
    m_landing.m_hasMore = false;
    m_landing.m_total.reset();
    m_landing.m_loading = false;
    Q_EMIT m_landing.changed();
    if (hasActiveSession)
        refreshLandingOrders();
}

void OrdersDeliveryBloc::onRealTime(const E::RealTime& e, Emitter)
{
    add(E::ApplyOrderChange{e.order, changeTypeOf(e.type), e.oldStatus, e.orderWithAction});
}

void OrdersDeliveryBloc::onApplyOrderChange(const E::ApplyOrderChange& e, Emitter emit)
{
    const OrdersDeliveryState& now = emit.state();
    OrderOrSub entry = e.order;
    const qint64 id = idOf(entry);
    const std::optional<QString> status = statusOf(entry);
    const std::optional<Bucket> bucket = statusBucketOf(now, entry);
    const std::optional<QDateTime> stored = findUpdatedAtById(now, id);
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
    if (auto* order = std::get_if<Order>(&entry); order && order->subOrders.isEmpty()) {
        if (const Order* held = findOrderById(now, id); held && !held->subOrders.isEmpty())
            order->subOrders = held->subOrders;
    }
    BaseOrders w = removeFrom(now.ordersWithAction, entry);
    BaseOrders o = removeFrom(now.ordersWithoutAction, entry);
    if (e.type != OrderChangeType::deleted) {
        if (e.orderWithAction)
            w = upsertInto(w, entry);
        else
            o = upsertInto(o, entry);
    }
    OrdersDeliveryState s = now;
    s.statistics = Statistics::fromLists(w, o);
    s.walletBalance = now.walletBalance.recomputeFromLists(w, o);
    s.ordersWithAction = std::move(w);
    s.ordersWithoutAction = std::move(o);
    const QJsonValue tabValue = s.filteredStatus.value(QLatin1String("en"));
    const bool reapply = !tabValue.isUndefined() && !tabValue.isNull()
        && (tabValue.toString() == allStatusTab().value(QLatin1String("en")).toString() || tabValue.toString() == status
            || (e.oldStatus && tabValue.toString() == *e.oldStatus));
    const bool selected = isSelected(s, entry);
    const StatusTab tab = s.filteredStatus;
    emit(std::move(s));
    deliveryWsLog()([&] { return QStringLiteral("change of #%1 applied (%2)").arg(id).arg(toString(e.type)); });
    if (reapply)
        add(E::FilteredStatus{tab, false});
    if (selected)
        add(E::SelectOrder{entry});
}

} // namespace tavrin::delivery
