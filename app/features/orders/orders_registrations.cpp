/*
 * Wires the orders feature into the service locator. Each factory lambda resolves its dependencies
 * from the locator it is given, which forms a chain from DioDelegate through data sources,
 * repositories and use cases up to OrdersBloc. The singletons are shared between pages, while the
 * bloc comes from a factory that builds a new one per request. DioDelegate, TimerFactory and Clock
 * are looked up but not registered here, so they must be in the locator before the first lookup
 * that needs them.
 */
#include "features/orders/orders_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/orders/application/orders_use_cases.h"
#include "features/orders/data/datasources/orders_config_remote_data_source.h"
#include "features/orders/data/datasources/orders_remote_data_source.h"
#include "features/orders/data/options/orders_options_fetcher.h"
#include "features/orders/data/realtime/orders_realtime_service.h"
#include "features/orders/data/repositories/orders_config_repository_impl.h"
#include "features/orders/data/repositories/orders_repository_impl.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/view/state/orders_bloc.h"

namespace tavrin::orders {

namespace {

// For use cases built from OrdersRepository alone. GetOrderConfigUseCase takes
// OrdersConfigRepository instead, so it is registered separately below.
template <class UseCase>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<OrdersRepository>()); });
}

} // namespace

void registerOrders(ServiceLocator& sl, OrdersCollaborators collaborators)
{
    sl.registerSingleton<OrdersCollaborators>(std::make_shared<OrdersCollaborators>(std::move(collaborators)));
    // The return type is spelled out because the service is registered under its interface, while
    // make_shared yields a pointer to the implementation.
    sl.registerLazySingleton<OrdersRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<OrdersRemoteDataSource> {
        return std::make_shared<OrdersRemoteDataSourceImpl>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<OrdersConfigRemoteDataSource>(
        [](ServiceLocator& s) -> std::shared_ptr<OrdersConfigRemoteDataSource> {
            return std::make_shared<OrdersConfigRemoteDataSourceImpl>(s.get<net::DioDelegate>());
        });
    sl.registerLazySingleton<OrdersRepository>([](ServiceLocator& s) -> std::shared_ptr<OrdersRepository> {
        return std::make_shared<OrdersRepositoryImpl>(s.get<OrdersRemoteDataSource>());
    });
    sl.registerLazySingleton<OrdersConfigRepository>([](ServiceLocator& s) -> std::shared_ptr<OrdersConfigRepository> {
        return std::make_shared<OrdersConfigRepositoryImpl>(s.get<OrdersConfigRemoteDataSource>());
    });

    registerUseCase<FetchOrdersUseCase>(sl);
    registerUseCase<FetchOrderDetailUseCase>(sl);
    registerUseCase<FetchDriversUseCase>(sl);
    registerUseCase<ConfirmAvailabilityUseCase>(sl);
    registerUseCase<CreateSubOrdersUseCase>(sl);
    registerUseCase<SetOrderReadyUseCase>(sl);
    registerUseCase<SetSubReadyUseCase>(sl);
    registerUseCase<CompleteOrderUseCase>(sl);
    registerUseCase<ResendOtpUseCase>(sl);
    registerUseCase<ReturnOrderUseCase>(sl);
    registerUseCase<AssignSubOrderDriverUseCase>(sl);
    sl.registerLazySingleton<GetOrderConfigUseCase>(
        [](ServiceLocator& s) { return std::make_shared<GetOrderConfigUseCase>(s.get<OrdersConfigRepository>()); });

    // One service for the whole run: every orders page listens to the same frames.
    sl.registerLazySingleton<OrdersRealtimeService>([](ServiceLocator&) { return std::make_shared<OrdersRealtimeService>(); });
    // Tested once, during this call: the hook is filled only if RealtimeTargets was registered
    // before registerOrders runs.
    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        // The hook looks the service up each time it is called, so filling it does not build the
        // service. It keeps a plain pointer to the locator, which must outlive it, and the pointer
        // it returns relies on the locator's shared ownership of the singleton.
        auto* locator = &sl;
        sl.get<realtime::RealtimeTargets>()->orders = [locator]() -> realtime::OrdersRealtimeIngest* {
            return locator->get<OrdersRealtimeService>().get();
        };
    }

    // Each orders page opens its own container and closes it with the page.
    sl.registerFactory<OrdersBloc>([](ServiceLocator& s) {
        // The fields are set by name, so a use case added to OrdersUseCases needs a line here as
        // well as a registration above.
        OrdersUseCases useCases;
        useCases.getConfig = s.get<GetOrderConfigUseCase>();
        useCases.fetchOrders = s.get<FetchOrdersUseCase>();
        useCases.fetchDrivers = s.get<FetchDriversUseCase>();
        useCases.confirmAvailability = s.get<ConfirmAvailabilityUseCase>();
        useCases.createSubOrders = s.get<CreateSubOrdersUseCase>();
        useCases.setOrderReady = s.get<SetOrderReadyUseCase>();
        useCases.completeOrder = s.get<CompleteOrderUseCase>();
        useCases.resendOtp = s.get<ResendOtpUseCase>();
        useCases.returnOrder = s.get<ReturnOrderUseCase>();
        useCases.setSubReady = s.get<SetSubReadyUseCase>();
        useCases.assignDriver = s.get<AssignSubOrderDriverUseCase>();
        useCases.fetchOrderDetail = s.get<FetchOrderDetailUseCase>();
        return std::make_shared<OrdersBloc>(std::move(useCases), s.get<OrdersRealtimeService>(),
                                            ordersOptionPrefetch(s.get<net::DioDelegate>()));
    });

    sl.registerLazySingleton<OrderFlagTicker>([](ServiceLocator& s) {
        auto timers = s.get<TimerFactory>();
        auto clock = s.get<Clock>();
        // The ticker refers to both; keep them alive as long as it lives.
        auto* ticker = new OrderFlagTicker(*timers, *clock);
        // The ticker holds plain references, so the deleter captures both shared pointers: they
        // are released only after the ticker's destructor has run and dropped any timer the
        // factory made.
        return std::shared_ptr<OrderFlagTicker>(ticker, [timers, clock](OrderFlagTicker* t) { delete t; });
    });
}

} // namespace tavrin::orders
