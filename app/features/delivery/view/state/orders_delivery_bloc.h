#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/app_session/support/subscription.h"
#include "core/l10n/l10n_text.h"
#include "core/state/bloc.h"
#include "features/delivery/application/delivery_use_cases.h"
#include "features/delivery/data/realtime/delivery_realtime_service.h"
#include "features/delivery/view/state/orders_delivery_container.h"
#include "features/delivery/view/state/orders_delivery_event.h"
#include "features/delivery/view/state/orders_delivery_followers.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::session {
class AppSessionBloc;
}
namespace tavrin::net {
class ReachabilityMonitor;
}

namespace tavrin::delivery {

// The use cases the container calls.
struct DeliveryUseCases {
    std::shared_ptr<ActiveOrdersUseCase> activeOrders;
    std::shared_ptr<AssignPartialOrderUseCase> assignPartialOrder;
    std::shared_ptr<CompleteOrderUseCase> completeOrder;
    std::shared_ptr<MarkAsPaidUseCase> markAsPaid;
    std::shared_ptr<PartialOrderUploadPodUseCase> partialOrderUploadPod;
    // The hand-over with a photo; without it the photo goes as any proof does.
    std::shared_ptr<OrderUploadPodUseCase> orderUploadPod;
    std::shared_ptr<ReportDeliveryIssueUsecase> reportDeliveryIssue;
    std::shared_ptr<ResendCustomerOtpUsecase> resendCustomerOtp;
    std::shared_ptr<ScanOrderUseCase> scanOrder;
    std::shared_ptr<ScanSubOrderUsecase> scanSubOrder;
    std::shared_ptr<SetOnTheWayUsecase> setOnTheWay;
    std::shared_ptr<WalletHistoryUseCase> walletHistory;
    std::shared_ptr<WalletTransferUseCase> walletTransfer;
};

// What the container does outside its state: a flash over the app's window (both languages
// given; the screen shows the active one) and the way back to the orders dashboard.
struct DeliveryEffects {
    std::function<void(bool isError, const L10nText& text)> flash;
    std::function<void()> returnToDashboard;
};

// The flash text of a backend message: the entry of each language (Arabic falling back to the
// English entry when missing), trimmed, and the fallback when blank.
[[nodiscard]] L10nText flashText(const QJsonObject& message, bool isError);

// The landing page's preview of the orders waiting for the driver.
class LandingPreview : public QObject {
    Q_OBJECT
public:
    static constexpr int kShown = 5;
    [[nodiscard]] const BaseOrders& orders() const { return m_orders; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] std::optional<int> total() const { return m_total; }

Q_SIGNALS:
    void changed();

private:
    friend class OrdersDeliveryBloc;
    BaseOrders m_orders;
    bool m_loading = false;
    bool m_hasMore = false;
    std::optional<int> m_total;
};


// The one container of the driver's side, shared by every delivery screen and the landing page
// for the whole run; it returns to its initial state on every session change.
class OrdersDeliveryBloc : public OrdersDeliveryContainer, public session::SessionResettable {
public:
    static constexpr int kPreviewDelayMs = 300;
    static constexpr int kSearchDelayMs = 350;
    static constexpr int kWalletPageSize = 20;

    OrdersDeliveryBloc(DeliveryUseCases useCases, std::shared_ptr<session::AppSessionBloc> session,
                       std::shared_ptr<DeliveryRealtimeService> realtime, std::shared_ptr<net::ReachabilityMonitor> reachability,
                       std::shared_ptr<TimerFactory> timers, DeliveryEffects effects, QObject* parent = nullptr);
    ~OrdersDeliveryBloc() override;

    // A preview refresh 300 ms after the last call.
    void refreshLandingOrders();
    [[nodiscard]] const LandingPreview& landing() const { return m_landing; }
    void onSessionReset(bool hasActiveSession) override;
    // Leaves the session's reset list and ends the subscriptions, then the container.
    void shutDown();

private:
    using E = OrdersDeliveryEvent;
    void registerHandlers();
    void onRealtimeMessage(const DeliveryRealtimeMessage& message);
    void onReachability(bool connected);
    QCoro::Task<> refreshPreview(quint64 generation);

    // Listing.
    void onInitialize(const E::Initialize& e, Emitter emit);
    QCoro::Task<> onListActiveOrders(const E::ListActiveOrders& e, Emitter emit);
    QCoro::Task<> onSearchOrder(const E::SearchOrder& e, Emitter emit);
    void onReturnLocalList(const E::ReturnLocalList& e, Emitter emit);
    void onSelectOrder(const E::SelectOrder& e, Emitter emit);
    void onFilteredStatus(const E::FilteredStatus& e, Emitter emit);
    void onApplyFilters(const E::ApplyFilters& e, Emitter emit);
    // Live changes.
    void onRealTime(const E::RealTime& e, Emitter emit);
    void onApplyOrderChange(const E::ApplyOrderChange& e, Emitter emit);
    // The counts (returned), the tabs' counts, the cash figures and the shown list taken afresh
    // from these lists.
    [[nodiscard]] Statistics followAfresh(const BaseOrders& withAction, const BaseOrders& withoutAction);
    // Operations.
    using OpCall = std::function<QCoro::Task<Result<OrderActionResult>>()>;
    struct OpOptions {
        std::optional<QString> previousStatus;
        bool returnToDashboard = false;
        bool triggerOnDashboard = false;
    };
    QCoro::Task<> runOp(Emitter emit, DeliveryAction action, QString target, OpCall call, OpOptions options);
    QCoro::Task<> onCompleteOrder(const E::CompleteOrder& e, Emitter emit);
    void onSendOtp(const E::SendOtp& e, Emitter emit);
    QCoro::Task<> onResendCustomerOtp(const E::ResendCustomerOtp& e, Emitter emit);
    // Whether an outcome of `action` for `target` may be shown: not over another action's
    // finished outcome for the same order.
    [[nodiscard]] bool outcomeShows(DeliveryAction action, const QString& target) const;
    void flash(bool isError, const L10nText& text) const;
    // Wallet.
    QCoro::Task<> loadWallet(PageMode mode, Emitter emit);
    QCoro::Task<> onTransferWallet(const E::TransferWallet& e, Emitter emit);

    DeliveryUseCases m_useCases;
    std::shared_ptr<session::AppSessionBloc> m_session;
    std::shared_ptr<DeliveryRealtimeService> m_realtime;
    std::shared_ptr<net::ReachabilityMonitor> m_reachability;
    std::shared_ptr<TimerFactory> m_timers;
    DeliveryEffects m_effects;
    session::Subscription m_realtimeSubscription;
    QMetaObject::Connection m_connectionListener;
    bool m_wasOffline = false;
    LandingPreview m_landing;
    std::unique_ptr<Timer> m_landingTimer;
    // Raised by every reset of the lists: answers begun before it are dropped.
    quint64 m_generation = 0;
    // Raised by a reset and by each first wallet page: an older page never lands after it.
    quint64 m_walletGeneration = 0;
    bool m_registered = false;
    // What the state's lists add to the tabs' counts and the cash figures, and the shown list,
    // followed by each change through the entries it takes out and puts in; `m_followed*` are
    // the lists they stand for.
    BaseOrders m_followedWithAction;
    BaseOrders m_followedWithoutAction;
    TabCounter m_tabCounts;
    WalletTally m_wallet;
    ShownOrders m_shown;
};

} // namespace tavrin::delivery
