#include "features/tickets/view/page/ticket_sheet_hook.h"

#include "core/di/service_locator.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/domain/people_present.h"
#include "features/tickets/view/page/ticket_page.h"

namespace tavrin::tickets {

std::function<void(QWidget*)> supportChatOpener(ServiceLocator& sl)
{
    if (!sl.isRegistered<TicketChatBloc>())
        return {};
    std::weak_ptr<TicketChatBloc> bloc = sl.get<TicketChatBloc>();
    std::weak_ptr<TicketsDataSource> source = sl.get<TicketsDataSource>();
    LoadPeoplePresent people = sl.isRegistered<TicketsHooks>() ? sl.get<TicketsHooks>()->peoplePresent : LoadPeoplePresent{};
    return [bloc, source, people](QWidget* from) {
        auto b = bloc.lock();
        if (!b || !from)
            return;
        TicketSheetDeps deps{b, {}};
        deps.loads.fields = [source]() -> QCoro::Task<Result<TicketFieldsResponse>> {
            auto s = source.lock();
            if (!s)
                co_return std::unexpected(Failure::serverError());
            co_return co_await s->getFieldsData();
        };
        deps.loads.people = people;
        ChatModal::show(from, deps);
    };
}

void bindTicketsToKit(ui::KitEnvironment& env, ServiceLocator& sl)
{
    if (auto open = supportChatOpener(sl))
        env.hooks.openSupportChat = std::move(open);
}

} // namespace tavrin::tickets
