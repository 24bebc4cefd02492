/*
 * Wires the feature into the service locator, from the data source through the repository and use
 * cases up to the containers the views use. The builders look up their dependencies when they run,
 * not when they are registered. The realtime slot is different: whether its targets exist is
 * tested during this call, so they must be registered earlier for the slot to be filled.
 */
#include "features/notifications/notifications_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/notifications/application/notification_use_cases.h"
#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"

namespace tavrin::notifications {

namespace {

// Fits use cases whose constructor takes the repository alone; one with more dependencies needs a
// registration of its own.
template <class UseCase>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<NotificationsRepository>()); });
}

} // namespace

void registerNotifications(ServiceLocator& sl)
{
    // Registered under the interface, and the explicit return type converts the concrete pointer
    // to it.
    sl.registerLazySingleton<NotificationDataSource>([](ServiceLocator& s) -> std::shared_ptr<NotificationDataSource> {
        return std::make_shared<NotificationDataSourceImpl>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<NotificationsRepository>([](ServiceLocator& s) -> std::shared_ptr<NotificationsRepository> {
        return std::make_shared<NotificationsRepositoryImpl>(s.get<NotificationDataSource>());
    });
    registerUseCase<GetNotificationsListUseCase>(sl);
    registerUseCase<GetUploadedFilesUsecase>(sl);
    registerUseCase<NotificationSendResponseUseCase>(sl);
    registerUseCase<NotificationMarkAllReadUseCase>(sl);

    sl.registerLazySingleton<NotificationOperationsBloc>([](ServiceLocator& s) {
        return std::make_shared<NotificationOperationsBloc>(s.get<NotificationSendResponseUseCase>(),
                                                            s.get<GetUploadedFilesUsecase>());
    });
    // One stream for the whole run: the bells, the live frames and the list all see the same one.
    sl.registerLazySingleton<NotificationsStramBloc>([](ServiceLocator& s) {
        auto bloc = std::make_shared<NotificationsStramBloc>(s.get<GetNotificationsListUseCase>(),
                                                             s.get<NotificationOperationsBloc>(), s.get<TimerFactory>(),
                                                             s.get<Clock>());
        // Tested when the stream is built. Without a session there is nothing to join, and the
        // plain pointer is enough.
        if (!s.isRegistered<session::AppSessionBloc>())
            return bloc;
        auto appSession = s.get<session::AppSessionBloc>();
        // The session is given a raw pointer, so the stream has to be unregistered before it is
        // destroyed.
        appSession->registerResettable(bloc.get());
        // Weak, so that the stream's deleter does not keep the session alive.
        std::weak_ptr<session::AppSessionBloc> weakSession = appSession;
        // A second shared pointer around the same object, used for its deleter. The deleter holds
        // the original pointer, so the stream outlives the last outside user just long enough to
        // be unregistered, and is then released by the reset. If the session is already gone, the
        // unregister step is skipped. The lambda is mutable because reset changes its captured
        // copy.
        return std::shared_ptr<NotificationsStramBloc>(bloc.get(), [bloc, weakSession](NotificationsStramBloc* b) mutable {
            if (auto session = weakSession.lock())
                session->unregisterResettable(b);
            bloc.reset();
        });
    });
    sl.registerFactory<UploadNotificationHandlerBloc>([](ServiceLocator&) { return std::make_shared<UploadNotificationHandlerBloc>(); });

    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        auto* locator = &sl;
        // Looks the stream up on each call, so filling the slot does not build it. The result is a
        // plain pointer that owns nothing, and the captured locator must outlive the slot.
        sl.get<realtime::RealtimeTargets>()->notifications = [locator]() -> realtime::NotificationsRealtimeSink* {
            return locator->get<NotificationsStramBloc>().get();
        };
    }
}

} // namespace tavrin::notifications
