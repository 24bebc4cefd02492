// The delivery container's lifecycle: its handlers, the session reset, the reachability
// reload, the live messages it takes and the landing preview. The handlers live in one file per
// side (orders_delivery_bloc_<side>.cpp), so a change to one recompiles only its own.
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/networking/reachability_monitor.h"

namespace tavrin::delivery {

L10nText flashText(const QJsonObject& message, bool isError)
{
    // Keeps a missing or null entry apart from a blank one. With en "Saved" and no ar, both
    // languages read "Saved"; with ar present but blank, Arabic gets its own fallback text
    // instead. A value that is not a string reads as blank.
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
    // The realtime service, the reachability monitor and the session may each be null; the
    // container then runs without that source.
    if (m_realtime)
        m_realtimeSubscription = m_realtime->listen([this](const DeliveryRealtimeMessage& m) { onRealtimeMessage(m); });
    if (m_reachability)
        m_connectionListener = QObject::connect(m_reachability.get(), &net::ReachabilityMonitor::statusChanged, this,
                                                [this](bool connected) { onReachability(connected); });
    registerHandlers();
    // Registered last, so a session reset can only reach a container whose handlers are in place.
    if (m_session) {
        m_registered = true;
        m_session->registerResettable(this);
    }
}

// shutDown may already have run by now, so it has to bear a second call.
OrdersDeliveryBloc::~OrdersDeliveryBloc() { shutDown(); }

void OrdersDeliveryBloc::shutDown()
{
    // The session was given a bare pointer to this container, so it must be taken back before the
    // container goes. Clearing m_registered keeps a second call from unregistering again.
    if (m_registered && m_session)
        m_session->unregisterResettable(this);
    m_registered = false;
    // The timer exists only once a preview refresh has been asked for.
    if (m_landingTimer)
        m_landingTimer->stop();
    m_realtimeSubscription.cancel();
    QObject::disconnect(m_connectionListener);
    close();
}

void OrdersDeliveryBloc::registerHandlers()
{
    // Wraps a function that edits the state in place into a fail slot, which takes the state by
    // value and returns the changed copy. Each slot below thus names only the part of the state
    // that shows its failure.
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
    // Restartable, so a newer listing supersedes one still running and an older answer does not
    // land over it.
    on<E::ListActiveOrders>([this](const E::ListActiveOrders& e, Emitter emit) { return onListActiveOrders(e, emit); },
                            EventPolicy::Restartable, listFails);
    // A key typed while a search waits supersedes it: one search per pause of typing.
    on<E::SearchOrder>([this](const E::SearchOrder& e, Emitter emit) { return onSearchOrder(e, emit); }, EventPolicy::Restartable,
                       listFails);
    on<E::ReturnLocalList>([this](const E::ReturnLocalList& e, Emitter emit) { onReturnLocalList(e, emit); });
    on<E::RealTime>([this](const E::RealTime& e, Emitter emit) { onRealTime(e, emit); });
    on<E::ApplyOrderChange>([this](const E::ApplyOrderChange& e, Emitter emit) { onApplyOrderChange(e, emit); });
    on<E::SelectOrder>([this](const E::SelectOrder& e, Emitter emit) { onSelectOrder(e, emit); });
    on<E::FilteredStatus>([this](const E::FilteredStatus& e, Emitter emit) { onFilteredStatus(e, emit); });
    on<E::ApplyFilters>([this](const E::ApplyFilters& e, Emitter emit) { onApplyFilters(e, emit); });
    on<E::ScanOrder>([this](const E::ScanOrder& e, Emitter emit) {
        // The use case and the arguments are copied into the call, because the operation can
        // outlast this handler and its event. The other operations below do the same.
        auto uc = m_useCases.scanOrder;
        return runOp(emit, DeliveryAction::scanOrder, e.orderId, [uc, code = e.orderId] { return (*uc)(code); }, {});
    });
    on<E::AssignPartialOrder>([this](const E::AssignPartialOrder& e, Emitter emit) {
        auto uc = m_useCases.assignPartialOrder;
        AssignSubOrderParams p{e.orderId, e.isOnsite};
        // The target text is what the pages compare with their own StartedAction, so its format
        // must stay in step with startedBy.
        return runOp(emit, DeliveryAction::assignSubOrder, QString::number(e.orderId), [uc, p] { return (*uc)(p); }, {});
    });
    on<E::UploadPod>([](const E::UploadPod&, Emitter) {});
    on<E::UploadPartialOrderPod>([this](const E::UploadPartialOrderPod& e, Emitter emit) {
        // Either a file path or inline image data counts as a photo. A photo goes through
        // orderUploadPod when that use case was supplied; a proof without a photo, or a container
        // without that use case, takes partialOrderUploadPod.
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
    // Only the action goes back to idle; the lists, filters and wallet stay as they are.
    on<E::ReInitialize>([](const E::ReInitialize&, Emitter emit) {
        OrdersDeliveryState s = emit.state();
        s.action = OperationFlow::idle();
        emit(std::move(s));
    });
    // A failed refresh replaces the transactions with the error. Loading more is registered
    // without this slot, so the slot cannot wipe pages already shown.
    on<E::LoadWallet>([this](const E::LoadWallet&, Emitter emit) { return loadWallet(PageMode::refresh, emit); }, std::nullopt,
                      walletFails);
    on<E::LoadMoreWallet>([this](const E::LoadMoreWallet&, Emitter emit) { return loadWallet(PageMode::loadMore, emit); });
    on<E::TransferWallet>([this](const E::TransferWallet& e, Emitter emit) { return onTransferWallet(e, emit); }, std::nullopt,
                          transferFails);
}

void OrdersDeliveryBloc::onRealtimeMessage(const DeliveryRealtimeMessage& m)
{
    // A sub-order's frame is passed on as it came, including its with-action flag. A whole order's
    // flag is worked out from its current status.
    if (m.isSubOrder) {
        addEvent(*this, E::RealTime{m.oldStatus, m.orderWithAction, m.order, m.type});
    } else {
        // An order's own status says whether it waits for the driver; the frame's flag is not read.
        std::optional<QString> old = m.oldStatus;
        // An order that was "ready for pickup" is passed on with no old status. The match is
        // exact, including letter case.
        if (old == QStringLiteral("ready for pickup"))
            old.reset();
        addEvent(*this, E::RealTime{old, state().isWithActionStatus(statusOf(m.order)), m.order, m.type});
    }
    // The preview comes from its own request and not from the state's lists, so each live message
    // has to refresh it separately.
    refreshLandingOrders();
}

// Reloads only on the step from offline to online. m_wasOffline starts false, so a first
// "connected" does nothing; the sequence false, true, true reloads once, at the first true.
void OrdersDeliveryBloc::onReachability(bool connected)
{
    if (connected && m_wasOffline) {
        addEvent(*this, E::Initialize{true, {OrderTarget::all}});
        addEvent(*this, E::ListActiveOrders{});
    }
    m_wasOffline = !connected;
}

void OrdersDeliveryBloc::refreshLandingOrders()
{
    // A closed container must not start its timer again after shutDown stopped it.
    if (isClosed())
        return;
    // Loading is announced at once, before the delay, so the landing page reacts to the call and
    // not to the request.
    m_landing.m_loading = true;
    Q_EMIT m_landing.changed();
    if (!m_landingTimer) {
        m_landingTimer = m_timers->create();
        m_landingTimer->setSingleShot(true);
        // The generation is read when the timer fires, so the request belongs to the reset in
        // force at that moment.
        QObject::connect(m_landingTimer.get(), &Timer::timeout, this, [this] { runDetached(refreshPreview(m_generation)); });
    }
    // Each call restarts the wait: calls at 0, 100 and 200 ms lead to one request, at 500 ms.
    m_landingTimer->stop();
    m_landingTimer->start(kPreviewDelayMs);
}

QCoro::Task<> OrdersDeliveryBloc::refreshPreview(quint64 generation)
{
    // The container can be destroyed while the request is awaited. The guarded pointer is tested
    // first afterwards, because reading m_generation through a dead object would be invalid.
    QPointer<OrdersDeliveryBloc> self(this);
    auto call = (*m_useCases.activeOrders)();
    Result<OrderResponseEntity> reply = co_await std::move(call);
    // A reset meanwhile owns the preview now.
    if (!self || generation != m_generation)
        co_return;
    // On failure the orders, total and hasMore already shown stay, and only the loading mark is
    // cleared.
    if (reply) {
        BaseOrders kept;
        for (const BaseOrder& entry : reply->allOrdersWithAction) {
            // Groups with no orders left are dropped before counting, so they take up none of the
            // shown places; single orders are always kept.
            const auto* g = std::get_if<SubGroup>(&entry);
            if (!g || !g->orders.isEmpty())
                kept << entry;
        }
        // Seven kept entries give a total of 7, five shown and hasMore true; exactly five give
        // hasMore false.
        m_landing.m_hasMore = kept.size() > LandingPreview::kShown;
        m_landing.m_total = int(kept.size());
        m_landing.m_orders = kept.mid(0, LandingPreview::kShown);
    }
    m_landing.m_loading = false;
    Q_EMIT m_landing.changed();
}

// Drops everything the preview holds from the session before, then starts afresh only if a session
// is active.
void OrdersDeliveryBloc::onSessionReset(bool hasActiveSession)
{
    addEvent(*this, E::Initialize{true, {OrderTarget::all}});
    // The reset's own Initialize runs later; a preview answer arriving before it is dropped too.
    ++m_generation;
    // A refresh still waiting would fire with the new generation and pass the check in
    // refreshPreview, so raising the number alone is not enough.
    if (m_landingTimer)
        m_landingTimer->stop();
    m_landing.m_orders.clear();
    m_landing.m_hasMore = false;
    // No total means not known yet, which differs from a count of 0.
    m_landing.m_total.reset();
    m_landing.m_loading = false;
    Q_EMIT m_landing.changed();
    // Comes last, because it sets loading again; without a session the preview stays empty and not
    // loading.
    if (hasActiveSession)
        refreshLandingOrders();
}

} // namespace tavrin::delivery
