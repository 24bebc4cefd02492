/*
 * Connects the kit's support hooks to the ticket container found in the service locator.
 * supportChatOpener builds one callback that opens the sheet, and bindTicketsToKit reuses it for
 * the chat hook, the create-form hook and the floating button's port. The callbacks hold weak
 * references, so a hook left behind in the kit neither keeps the container alive nor acts once it
 * is gone. Bind after the tickets services are registered, because the locator is read at that
 * moment and not on each click.
 */
#include "features/tickets/view/page/ticket_sheet_hook.h"

#include "core/di/service_locator.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/domain/people_present.h"
#include "features/tickets/view/page/ticket_page.h"

namespace tavrin::tickets {

namespace {

// The ticket container as the kit's floating support button reads and drives it.
class TicketChatPortOverBloc : public ui::TicketChatPort {
public:
    TicketChatPortOverBloc(const std::shared_ptr<TicketChatBloc>& bloc, std::function<void(QWidget*)> open)
        : m_bloc(bloc), m_open(std::move(open))
    {
        // Signal to signal: each container state change is passed on, so the button knows when to
        // read hasUnReadChats again.
        connect(bloc.get(), &BlocBase::stateChanged, this, &TicketChatPort::stateChanged);
    }
    [[nodiscard]] bool hasUnReadChats() const override
    {
        // Once the container is gone this reads as no unread chats.
        const auto b = m_bloc.lock();
        return b && b->state().hasUnReadChats();
    }
    void started(bool initializeCreateTicket, bool initializeStreaming) override
    {
        if (auto b = m_bloc.lock())
            b->add(TicketChatEvent::Started{initializeCreateTicket, initializeStreaming});
    }
    void fetchTickets(bool emitLoading) override
    {
        if (auto b = m_bloc.lock())
            b->add(TicketChatEvent::FetchTickets{emitLoading});
    }
    void showChat(QWidget* context) override { m_open(context); }

private:
    std::weak_ptr<TicketChatBloc> m_bloc;
    std::function<void(QWidget*)> m_open;
};

} // namespace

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
        // The form fields load only when the sheet asks for them. The locked pointer lives in the
        // coroutine, so the data source outlasts its own request.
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
    auto open = supportChatOpener(sl);
    if (!open)
        return;
    const std::shared_ptr<TicketChatBloc> bloc = sl.get<TicketChatBloc>();
    env.hooks.openSupportChat = open;
    // The form, not the chat of whichever ticket was open last.
    env.hooks.openTicketForm = [weak = std::weak_ptr(bloc), open](QWidget* from) {
        // Added before the sheet is opened, and skipped when no ticket is selected.
        if (auto b = weak.lock(); b && b->state().selectedTicket)
            b->add(TicketChatEvent::DeselectTicket{});
        open(from);
    };
    // Lives as long as the hook: the root clears its hooks when it goes.
    std::shared_ptr<ui::TicketChatPort> port = std::make_shared<TicketChatPortOverBloc>(bloc, open);
    env.hooks.ticketChats = [port] { return port.get(); };
}

} // namespace tavrin::tickets
