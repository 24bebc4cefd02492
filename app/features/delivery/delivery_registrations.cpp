/*
 * Wires the delivery feature into the service locator: data sources, repositories, realtime
 * service, use cases and finally the OrdersDeliveryBloc that uses them. Each factory asks the
 * locator for its dependencies when it runs, so the order of these registrations among themselves
 * doesn't matter. The exception is the realtime hook, which is set during the call itself and only
 * if RealtimeTargets is registered by then. Clock, DioDelegate, AppSessionBloc and TimerFactory
 * are taken from the locator but not registered here.
 */
#include "features/delivery/delivery_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/reachability_monitor.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/delivery/data/datasources/driver_data_sources.h"
#include "features/delivery/data/repositories/driver_repositories_impl.h"

namespace tavrin::delivery {

namespace {

// Covers use cases whose constructor takes a single repository pointer. The orders repository is
// the default; a use case over another one has to name it, as the two wallet ones do.
template <class UseCase, class Repository = DriverOrdersRepository>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>([](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<Repository>()); });
}

} // namespace

void registerDelivery(ServiceLocator& sl, DeliveryEffects effects)
{
    // The explicit return type makes the factory yield the interface pointer that the other
    // factories ask for, not a pointer to the implementation.
    sl.registerLazySingleton<DriverOrdersDataSource>([](ServiceLocator& s) -> std::shared_ptr<DriverOrdersDataSource> {
        return std::make_shared<DriverOrdersDataSourceImpl>(s.get<net::DioDelegate>(), s.get<Clock>());
    });
    sl.registerLazySingleton<DriverWalletDataSource>([](ServiceLocator& s) -> std::shared_ptr<DriverWalletDataSource> {
        return std::make_shared<DriverWalletDataSourceImpl>(s.get<net::DioDelegate>(), s.get<Clock>());
    });
    sl.registerLazySingleton<DriverOrdersRepository>([](ServiceLocator& s) -> std::shared_ptr<DriverOrdersRepository> {
        return std::make_shared<DriverOrdersRepositoryImpl>(s.get<DriverOrdersDataSource>(), s.get<Clock>());
    });
    sl.registerLazySingleton<DriverWalletRepository>([](ServiceLocator& s) -> std::shared_ptr<DriverWalletRepository> {
        return std::make_shared<DriverWalletRepositoryImpl>(s.get<DriverWalletDataSource>());
    });
    sl.registerLazySingleton<DeliveryRealtimeService>(
        [](ServiceLocator& s) { return std::make_shared<DeliveryRealtimeService>(s.get<Clock>()); });
    // Checked once, now: if RealtimeTargets is registered after this call, its delivery slot is
    // not filled from here.
    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        // The callback keeps the locator by address, so the locator must outlive the targets. The
        // service is looked up on each call and handed out as a bare pointer, which owns nothing:
        // it stays valid only as long as the locator keeps its instance.
        auto* locator = &sl;
        sl.get<realtime::RealtimeTargets>()->delivery = [locator]() -> realtime::DeliveryRealtimeIngest* {
            return locator->get<DeliveryRealtimeService>().get();
        };
    }
    registerUseCase<ActiveOrdersUseCase>(sl);
    registerUseCase<ScanOrderUseCase>(sl);
    registerUseCase<AssignPartialOrderUseCase>(sl);
    registerUseCase<ReportDeliveryIssueUsecase>(sl);
    registerUseCase<OrderUploadPodUseCase>(sl);
    registerUseCase<CompleteOrderUseCase>(sl);
    registerUseCase<MarkAsPaidUseCase>(sl);
    registerUseCase<ResendCustomerOtpUsecase>(sl);
    registerUseCase<PartialOrderUploadPodUseCase>(sl);
    registerUseCase<SetOnTheWayUsecase>(sl);
    registerUseCase<ScanSubOrderUsecase>(sl);
    registerUseCase<WalletHistoryUseCase, DriverWalletRepository>(sl);
    registerUseCase<WalletTransferUseCase, DriverWalletRepository>(sl);

    // One container for the whole run, shared by every delivery screen and the landing page.
    sl.registerLazySingleton<OrdersDeliveryBloc>([effects = std::move(effects)](ServiceLocator& s) {
        // A use case added to DeliveryUseCases needs both a registration above and an assignment
        // here.
        DeliveryUseCases u;
        u.activeOrders = s.get<ActiveOrdersUseCase>();
        u.assignPartialOrder = s.get<AssignPartialOrderUseCase>();
        u.completeOrder = s.get<CompleteOrderUseCase>();
        u.markAsPaid = s.get<MarkAsPaidUseCase>();
        u.partialOrderUploadPod = s.get<PartialOrderUploadPodUseCase>();
        u.orderUploadPod = s.get<OrderUploadPodUseCase>();
        u.reportDeliveryIssue = s.get<ReportDeliveryIssueUsecase>();
        u.resendCustomerOtp = s.get<ResendCustomerOtpUsecase>();
        u.scanOrder = s.get<ScanOrderUseCase>();
        u.scanSubOrder = s.get<ScanSubOrderUsecase>();
        u.setOnTheWay = s.get<SetOnTheWayUsecase>();
        u.walletHistory = s.get<WalletHistoryUseCase>();
        u.walletTransfer = s.get<WalletTransferUseCase>();
        // Optional, and asked for when the container is built, not when registerDelivery runs;
        // without a registered monitor the container gets a null pointer.
        std::shared_ptr<net::ReachabilityMonitor> reachability =
            s.isRegistered<net::ReachabilityMonitor>() ? s.get<net::ReachabilityMonitor>() : nullptr;
        // The effects are passed from the lambda's own copy, not moved out of it, so the factory
        // stays intact after a run.
        return std::make_shared<OrdersDeliveryBloc>(std::move(u), s.get<session::AppSessionBloc>(), s.get<DeliveryRealtimeService>(),
                                                    std::move(reachability), s.get<TimerFactory>(), effects);
    });
}

} // namespace tavrin::delivery
