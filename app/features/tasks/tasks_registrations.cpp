/*
 * Registers the task services with the locator and connects the task container to the realtime
 * targets. The factories look up what they need when they run, so registering a use case or the
 * container does not build it. RealtimeTargets has to be registered before this call, since the
 * connection is made only if it is found at that moment.
 */
#include "features/tasks/tasks_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/tasks/application/tasks_use_cases.h"
#include "features/tasks/data/datasources/remote_tasks_source.h"
#include "features/tasks/data/repositories/tasks_repository_impl.h"
#include "features/tasks/view/state/tasks_bloc.h"

namespace tavrin::tasks {

namespace {

// Works for a use case that can be constructed from the shared TasksRepository alone.
template <class UseCase>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<TasksRepository>()); });
}

// Wraps the session bloc in three callbacks that hold it weakly, so a TasksSession does not extend
// its life. Once the bloc is gone, actorId gives no id and the two registration callbacks do
// nothing.
TasksSession sessionOf(const std::shared_ptr<session::AppSessionBloc>& bloc)
{
    std::weak_ptr<session::AppSessionBloc> weak = bloc;
    TasksSession s;
    s.actorId = [weak]() -> std::optional<qint64> {
        const auto b = weak.lock();
        // One snapshot is held for both the check and the read, so the tenant tested is the tenant
        // whose user id is returned.
        const session::SnapshotPtr snap = b ? b->snapshot() : nullptr;
        if (!snap || !snap->activeTenant)
            return std::nullopt;
        return snap->activeTenant->userId;
    };
    s.registerResettable = [weak](session::SessionResettable* r) {
        if (auto b = weak.lock())
            b->registerResettable(r);
    };
    s.unregisterResettable = [weak](session::SessionResettable* r) {
        if (auto b = weak.lock())
            b->unregisterResettable(r);
    };
    return s;
}

} // namespace

void registerTasks(ServiceLocator& sl)
{
    sl.registerLazySingleton<RemoteTasksSource>([](ServiceLocator& s) -> std::shared_ptr<RemoteTasksSource> {
        return std::make_shared<RemoteTasksSourceImpl>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<TasksRepositoryImpl>(
        [](ServiceLocator& s) { return std::make_shared<TasksRepositoryImpl>(s.get<RemoteTasksSource>()); });
    sl.registerLazySingleton<TasksRepository>(
        [](ServiceLocator& s) -> std::shared_ptr<TasksRepository> { return s.get<TasksRepositoryImpl>(); });
    registerUseCase<UserTasksUsecase>(sl);
    registerUseCase<ReporterTasksUsecase>(sl);
    registerUseCase<TeamTasksUsecase>(sl);
    registerUseCase<AddCommentUsecase>(sl);
    registerUseCase<UpdateTaskUsecase>(sl);
    registerUseCase<TaskDropdownsUsecase>(sl);
    registerUseCase<FetchCommentUseCase>(sl);
    registerUseCase<ShowTaskUsecase>(sl);

    // One container for the whole run: the board, the details, the landing and the live frames
    // all reach the same one.
    sl.registerLazySingleton<TasksBloc>([](ServiceLocator& s) {
        // The use cases are resolved when the container is first built, not while registerTasks
        // runs.
        TasksUseCases u;
        u.addComment = s.get<AddCommentUsecase>();
        u.fetchComments = s.get<FetchCommentUseCase>();
        u.reporterTasks = s.get<ReporterTasksUsecase>();
        u.showTask = s.get<ShowTaskUsecase>();
        u.dropdowns = s.get<TaskDropdownsUsecase>();
        u.teamTasks = s.get<TeamTasksUsecase>();
        u.updateTask = s.get<UpdateTaskUsecase>();
        u.userTasks = s.get<UserTasksUsecase>();
        return std::make_shared<TasksBloc>(std::move(u), sessionOf(s.get<session::AppSessionBloc>()),
                                           s.get<TimerFactory>(), s.get<Clock>());
    });

    // Without realtime targets the rest of the registration still stands. With them, the get below
    // resolves the targets right away, during this call.
    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        auto* locator = &sl;
        // The container is looked up at each call, so storing this callback does not build it. The
        // raw pointer outlives the temporary shared pointer only because the locator keeps its own
        // reference, and the locator itself must outlive the callback, which holds just its
        // address.
        sl.get<realtime::RealtimeTargets>()->tasks = [locator]() -> realtime::TasksRealtimeSink* {
            return locator->get<TasksBloc>().get();
        };
    }
}

} // namespace tavrin::tasks
