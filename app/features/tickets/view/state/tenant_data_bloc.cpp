/*
 * Searches the tenant's employees and keeps the found users in a member instead of the emitted
 * state. Initial emits the starting state again but leaves the users held.
 */
#include "features/tickets/view/state/tenant_data_bloc.h"

#include "features/tickets/data/datasources/tickets_data_source.h"

namespace tavrin::tickets {

TenantDataBloc::TenantDataBloc(std::shared_ptr<SearchEmployeeUsecase> search, QObject* parent)
    : Bloc(OptionState{}, QStringLiteral("TenantDataBloc"), parent), m_search(std::move(search))
{
    on<TenantDataEvent::Initial>([](const TenantDataEvent::Initial&, Emitter emit) { emit(OptionState{}); });
    on<TenantDataEvent::SearchEmployee>(
        [this](const TenantDataEvent::SearchEmployee& e, Emitter emit) -> QCoro::Task<> {
            const TicketPageParams params{std::nullopt, tickets::searchQuery(e.query)};
            const auto result = co_await (*m_search)(params);
            // A search replaced by a newer one stops here, so its late answer cannot overwrite the
            // list.
            if (emit.isDone())
                co_return;
            if (result)
                m_employees = result->employees.users;
        },
        EventPolicy::Restartable);
}

} // namespace tavrin::tickets
