/*
 * Registers the tickets area in the locator as a chain: the data source feeds the repository, the
 * repository the use cases, and those the blocs. The entries are built on first use, so the
 * client, session, timer factory and clock need to be registered only by then. The link to the
 * realtime targets is the exception, as it is decided during the call.
 */
#include "features/tickets/tickets_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/tickets/application/tickets_use_cases.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"
#include "features/tickets/domain/people_present.h"
#include "features/tickets/view/state/tenant_data_bloc.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"

namespace tavrin::tickets {

namespace {

// Each use case is built around the repository the locator holds, so all of them share one
// instance.
template <class UseCase>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<TicketChatRepository>()); });
}

// The callbacks hold the session weakly, so the ticket bloc does not keep it alive; once it is
// gone, both do nothing. The resettable is a raw pointer and stays owned by its caller.
TicketsCollaborators collaboratorsOf(const std::shared_ptr<session::AppSessionBloc>& bloc)
{
    std::weak_ptr<session::AppSessionBloc> weak = bloc;
    TicketsCollaborators c;
    c.registerResettable = [weak](session::SessionResettable* r) {
        if (auto b = weak.lock())
            b->registerResettable(r);
    };
    c.unregisterResettable = [weak](session::SessionResettable* r) {
        if (auto b = weak.lock())
            b->unregisterResettable(r);
    };
    return c;
}

} // namespace

// With default hooks peoplePresent is an empty function, which throws when called, so a user of it
// has to test it first.
void registerTickets(ServiceLocator& sl) { registerTickets(sl, TicketsHooks{}); }

void registerTickets(ServiceLocator& sl, TicketsHooks hooks)
{
    // The hooks are moved into the factory once and copied out of it when first asked for.
    sl.registerLazySingleton<TicketsHooks>(
        [hooks = std::move(hooks)](ServiceLocator&) { return std::make_shared<TicketsHooks>(hooks); });
    sl.registerLazySingleton<TicketsDataSource>([](ServiceLocator& s) -> std::shared_ptr<TicketsDataSource> {
        return std::make_shared<TicketsDataSourceImpl>(s.get<net::DioDelegate>());
    });
    // The source is a TicketChatRepository by type as well. Registering this one under the base
    // type makes the use cases get the version that adds the failure icons.
    sl.registerLazySingleton<TicketChatRepository>([](ServiceLocator& s) -> std::shared_ptr<TicketChatRepository> {
        return std::make_shared<TicketChatRepositoryImpl>(s.get<TicketsDataSource>());
    });
    registerUseCase<FetchTicketUsecase>(sl);
    registerUseCase<FetchChatsUsecase>(sl);
    registerUseCase<SendChatUsecase>(sl);
    registerUseCase<MarkChatAsReadUsecase>(sl);
    registerUseCase<CreateTicketUsecase>(sl);
    registerUseCase<SearchEmployeeUsecase>(sl);

    // A single bloc for the whole locator, so the pages and the realtime sink below work on the
    // same state.
    sl.registerLazySingleton<TicketChatBloc>([](ServiceLocator& s) {
        TicketsUseCases u;
        u.createTicket = s.get<CreateTicketUsecase>();
        u.fetchChats = s.get<FetchChatsUsecase>();
        u.fetchTicket = s.get<FetchTicketUsecase>();
        u.markRead = s.get<MarkChatAsReadUsecase>();
        u.sendChat = s.get<SendChatUsecase>();
        return std::make_shared<TicketChatBloc>(std::move(u), collaboratorsOf(s.get<session::AppSessionBloc>()),
                                                s.get<TimerFactory>(), s.get<Clock>());
    });

    // A factory, unlike the entries above: each request gets a new bloc, so one employee search
    // does not see another's state.
    sl.registerFactory<TenantDataBloc>(
        [](ServiceLocator& s) { return std::make_shared<TenantDataBloc>(s.get<SearchEmployeeUsecase>()); });

    // Tested right now, so the realtime targets have to be registered before this call. Without
    // them the area still registers, but no sink is connected.
    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        auto* locator = &sl;
        // The bloc is looked up when the sink is asked for, so connecting it does not build the
        // bloc early. The function keeps a plain pointer to the locator, which therefore has to
        // outlive it.
        sl.get<realtime::RealtimeTargets>()->ticketChat = [locator]() -> realtime::TicketChatRealtimeSink* {
            return locator->get<TicketChatBloc>().get();
        };
    }
}

} // namespace tavrin::tickets
